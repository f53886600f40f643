// The component type registry: names, fields and callable methods of every type scene data can
// name.
//
// Registration is explicit: nothing registers itself when a library is loaded. Each library has
// ONE registration call, `Register<Library>Library()`, defined in its folder's Registration.cpp,
// which registers every type the library defines (in one list, so the library's names are
// readable in one place) and whatever other wiring it has (resource loaders, script commands,
// process resets). A type's fields and methods stay next to its class, in its Reflect function:
//
//   // engine/audio/Registration.cpp
//   void RegisterAudioLibrary() {
//     RegisterType<AudioSource, Behaviour>("AudioSource");
//     ...
//   }
//   // AudioControllerCorvel.cpp
//   void AudioControllerCorvel::Reflect(TypeBuilder<AudioControllerCorvel>& t) {
//     t.Field("volume", &AudioControllerCorvel::volume)
//      .Method("PlayClick", &AudioControllerCorvel::PlayClick);
//   }
//
// The library calls are made, in layer order, from one place each: engine::RegisterEngine()
// (engine/Registration.h) for the engine layer, then the system's libraries in
// app::RegisterLibraries() (app/Startup.h) for the application and its embedding; the test
// harness (engine/testing) makes the same calls for the libraries a test executable links. A
// new type therefore needs one line in its library's Registration.cpp; a new library needs a
// Registration.cpp and a line in the one place above it (see frame/Registration.h).
//
// Frame systems are not installed by the libraries: the player's ordered table
// (engine/player/FrameSystems.cpp) lists every one of them.
//
// A test executable may register its own types at load time with ENGINE_TEST_TYPE (test
// executables link their objects directly, so the initialiser always runs).
//
// Scene data can set only declared fields and call only declared methods: this is the allow-list
// for every content-bound call (button bindings, animation events, Invoke by name, host messages).
// Fields are read and written through FieldCodec<T> (engine/scene/FieldCodec.h), which knows the
// JSON form of each field type. This header names Json through <nlohmann/json_fwd.hpp>; a .cpp
// that defines a Reflect function includes engine/scene/Codecs.h for the codecs' bodies.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Object.h"

namespace engine {

class Component;
class GameObject;
class Transform;
struct SerialContext;
using Json = nlohmann::json;

// A value handed to a method called by name (persistent bindings, animation events, host
// messages, Invoke). Only the kinds below can be passed, as in the original's bindings.
struct MethodArg {
  enum class Kind { None, String, Int, Float, Bool, Object };
  Kind kind = Kind::None;
  std::string s;
  int i = 0;
  float f = 0;
  bool b = false;
  Object* obj = nullptr;
  static MethodArg None() { return {}; }
  static MethodArg String(std::string v) { MethodArg a; a.kind = Kind::String; a.s = std::move(v); return a; }
  static MethodArg Int(int v) { MethodArg a; a.kind = Kind::Int; a.i = v; return a; }
  static MethodArg Float(float v) { MethodArg a; a.kind = Kind::Float; a.f = v; return a; }
  static MethodArg Bool(bool v) { MethodArg a; a.kind = Kind::Bool; a.b = v; return a; }
  static MethodArg ObjectArg(Object* v) { MethodArg a; a.kind = Kind::Object; a.obj = v; return a; }
};
const char* MethodArgKindName(MethodArg::Kind k);

struct FieldInfo {
  std::string name;
  std::function<void(Object&, const Json&, SerialContext&)> read;
  std::function<Json(const Object&, SerialContext&)> write;
};

struct MethodInfo {
  std::string name;
  MethodArg::Kind arg = MethodArg::Kind::None;  // the kind of its one parameter, or None
  std::function<void(Object&, const MethodArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index cpp = typeid(void);
  std::type_index baseCpp = typeid(void);
  // Adds a component of this type to a scene object; empty for abstract types and assets.
  std::function<Component*(GameObject&)> add;
  // Makes a free-standing object of a non-component type (state machine behaviours); empty for
  // components and types without a public default constructor.
  std::function<std::unique_ptr<Object>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  // The registered base type (resolved on first use), or null.
  const TypeInfo* base() const;
  // A field or method of this type or of a base; null if none.
  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
  // Every field of the type, bases first.
  std::vector<const FieldInfo*> AllFields() const;
  bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
 public:
  // The type registered under a name, or null.
  static const TypeInfo* Find(const std::string& name);
  // The type registered for a C++ type, or null.
  static const TypeInfo* Of(std::type_index t);
  // The most-derived registered type of an object, or null.
  static const TypeInfo* Of(const Object& obj);
  // Every registered type, in name order.
  static std::vector<const TypeInfo*> All();
  // Registers a type; a second type under the same name is a programmer error (the process
  // stops with a message, in every build).
  static TypeInfo& Add(TypeInfo info);
};

template <typename M>
struct FieldCodec;  // declared in engine/scene/FieldCodec.h; built-in types in engine/scene/Codecs.h

namespace detail {
template <typename T> struct MethodArgOf { static constexpr auto kind = MethodArg::Kind::None; };
template <> struct MethodArgOf<std::string> { static constexpr auto kind = MethodArg::Kind::String; };
template <> struct MethodArgOf<int> { static constexpr auto kind = MethodArg::Kind::Int; };
template <> struct MethodArgOf<float> { static constexpr auto kind = MethodArg::Kind::Float; };
template <> struct MethodArgOf<bool> { static constexpr auto kind = MethodArg::Kind::Bool; };
template <typename T> auto ArgValue(const MethodArg& a) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, std::string>) return a.s;
  else if constexpr (std::is_same_v<D, int>) return a.i;
  else if constexpr (std::is_same_v<D, float>) return a.f;
  else if constexpr (std::is_same_v<D, bool>) return a.b;
  else if constexpr (std::is_pointer_v<D>) return dynamic_cast<D>(a.obj);
}
}  // namespace detail

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Declares a serialized field.
  template <typename M>
  TypeBuilder& Field(const std::string& name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.read = [member](Object& o, const Json& j, SerialContext& ctx) {
      FieldCodec<M>::Read(static_cast<T&>(o).*member, j, ctx);
    };
    f.write = [member](const Object& o, SerialContext& ctx) {
      return FieldCodec<M>::Write(static_cast<const T&>(o).*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Declares a method callable by name with no parameter or one string, int, float, bool or
  // object parameter. A return value is ignored.
  template <typename R>
  TypeBuilder& Method(const std::string& name, R (T::*fn)()) {
    info_.methods.push_back({name, MethodArg::Kind::None, [fn](Object& o, const MethodArg&) { (static_cast<T&>(o).*fn)(); }});
    return *this;
  }
  template <typename R, typename A>
  TypeBuilder& Method(const std::string& name, R (T::*fn)(A)) {
    using D = std::decay_t<A>;
    constexpr auto kind = std::is_pointer_v<D> ? MethodArg::Kind::Object : detail::MethodArgOf<D>::kind;
    static_assert(kind != MethodArg::Kind::None, "a method called by name takes a string, int, float, bool or object");
    info_.methods.push_back({name, kind, [fn](Object& o, const MethodArg& a) {
                               (static_cast<T&>(o).*fn)(detail::ArgValue<A>(a));
                             }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {
template <typename T>
concept HasReflect = requires(TypeBuilder<T>& b) { T::Reflect(b); };
template <typename T>
concept Addable = std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>;

Component* AddComponentByFactory(GameObject& go, std::unique_ptr<Component> c);
template <typename T>
std::unique_ptr<T> MakeComponent();  // engine/scene/Component.h
// A Transform subtype replaces the object's transform instead of joining it.
Component* AddTransformByFactory(GameObject& go, std::unique_ptr<Transform> t);

}  // namespace detail

// Registers T (derived from Base) under a name, with the fields and methods of T::Reflect when
// it has one. Called from its library's registration call, once per process (see Add).
template <typename T, typename Base>
TypeInfo& RegisterType(const char* name) {
  using namespace detail;
  TypeInfo info;
  info.name = name;
  info.cpp = typeid(T);
  info.baseCpp = typeid(Base);
  if constexpr (Addable<T>) {
    if constexpr (std::is_base_of_v<Transform, T>)
      info.add = [](GameObject& go) -> Component* { return AddTransformByFactory(go, MakeComponent<T>()); };
    else
      info.add = [](GameObject& go) -> Component* { return AddComponentByFactory(go, MakeComponent<T>()); };
  } else if constexpr (!std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
  }
  TypeInfo& stored = TypeRegistry::Add(std::move(info));
  if constexpr (HasReflect<T>) {
    TypeBuilder<T> b(stored);
    T::Reflect(b);
  }
  return stored;
}

// Test executables only: registers T at load time (at namespace scope of a test source).
#define ENGINE_TEST_TYPE(T, Base, Name) ENGINE_TEST_TYPE_AT(T, Base, Name, __LINE__)
#define ENGINE_TEST_TYPE_AT(T, Base, Name, Line) ENGINE_TEST_TYPE_AT2(T, Base, Name, Line)
#define ENGINE_TEST_TYPE_AT2(T, Base, Name, Line) \
  namespace { const ::engine::TypeInfo& engine_test_type_##Line = ::engine::RegisterType<T, Base>(Name); }

// Declares the static name accessor inside a class body (optional, for messages and Refs).
#define ENGINE_TYPE_NAME(Name) \
  static const char* StaticTypeName() { return Name; }

}  // namespace engine
