// The codecs of the built-in field types: scalars, enums, strings, maths types, references,
// lists, maps and plain structs (the forms are listed in engine/scene/FieldCodec.h).
//
// They need the whole JSON library, so this header belongs in .cpp files only: the ones that
// define a Reflect function (TypeBuilder::Field and StructBuilder::Field instantiate the codec of
// each field's type) and the ones that read or write field values. Headers include FieldCodec.h.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

namespace detail {
// A float as JSON in its shortest form that reads back to the same float (0.1f -> 0.1).
Json FloatJson(float v);
// Reads one reference; assign is called (now for assets, in a fix-up for ids) with each
// candidate for the target, most specific first, until it accepts one. See FieldCodec<Ref<T>>.
void ReadRef(const Json& j, SerialContext& ctx, std::type_index type,
             std::function<bool(Object*)> assign, std::function<void()> clear);
Json WriteRef(const Object* obj, SerialContext& ctx);
// The objects a reference to obj may stand for: obj, then (for a scene object) its components,
// or (for a component) its scene object.
std::vector<Object*> RefCandidates(Object* obj);
}  // namespace detail

// --- scalars ------------------------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
  static void Read(bool& v, const Json& j, SerialContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1)) v = j.get<long long>() != 0;
    else ctx.Error("expected a boolean");
  }
  static Json Write(const bool& v, SerialContext&) { return v; }
};

template <typename T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
struct FieldCodec<T> {
  static void Read(T& v, const Json& j, SerialContext& ctx) {
    if constexpr (std::is_integral_v<T>) {
      if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) { ctx.Error("number out of range"); return; }
        v = static_cast<T>(u);
      } else if (j.is_number_integer()) {
        auto s = j.get<long long>();
        if constexpr (std::is_unsigned_v<T>) {
          if (s < 0) { ctx.Error("number out of range"); return; }
          if (static_cast<unsigned long long>(s) > static_cast<unsigned long long>(std::numeric_limits<T>::max())) { ctx.Error("number out of range"); return; }
        } else {
          if (s < static_cast<long long>(std::numeric_limits<T>::min()) ||
              s > static_cast<long long>(std::numeric_limits<T>::max())) { ctx.Error("number out of range"); return; }
        }
        v = static_cast<T>(s);
      } else if (j.is_number()) {
        ctx.Error("expected a whole number");
      } else {
        ctx.Error("expected a number");
      }
    } else {
      if (j.is_number()) v = static_cast<T>(j.get<double>());
      else ctx.Error("expected a number");
    }
  }
  static Json Write(const T& v, SerialContext&) {
    if constexpr (std::is_same_v<T, float>) return detail::FloatJson(v);
    else return v;
  }
};

template <typename T>
  requires std::is_enum_v<T>
struct FieldCodec<T> {
  static void Read(T& v, const Json& j, SerialContext& ctx) {
    if (j.is_number_integer()) {
      v = static_cast<T>(j.get<long long>());
      return;
    }
    if constexpr (EnumNames<T>::defined) {
      if (j.is_string()) {
        for (auto& [value, name] : EnumNames<T>::items)
          if (j.get_ref<const std::string&>() == name) { v = value; return; }
        ctx.Error("unknown value '" + j.get<std::string>() + "'");
        return;
      }
      ctx.Error("expected a value name or a whole number");
    } else {
      ctx.Error("expected an enum value (whole number)");
    }
  }
  static Json Write(const T& v, SerialContext&) {
    if constexpr (EnumNames<T>::defined) {
      for (auto& [value, name] : EnumNames<T>::items)
        if (value == v) return name;
    }
    return static_cast<long long>(v);
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& v, const Json& j, SerialContext& ctx) {
    if (j.is_string()) v = j.get<std::string>();
    else if (j.is_null()) v.clear();
    else ctx.Error("expected a string");
  }
  static Json Write(const std::string& v, SerialContext&) { return v; }
};

// --- maths --------------------------------------------------------------------------------------

#define ENGINE_DECLARE_CODEC(T)                                   \
  template <>                                                     \
  struct FieldCodec<T> {                                          \
    static void Read(T& v, const Json& j, SerialContext& ctx);    \
    static Json Write(const T& v, SerialContext& ctx);            \
  };
ENGINE_DECLARE_CODEC(Vector2)
ENGINE_DECLARE_CODEC(Vector3)
ENGINE_DECLARE_CODEC(Vector4)
ENGINE_DECLARE_CODEC(Quaternion)
ENGINE_DECLARE_CODEC(Color)
ENGINE_DECLARE_CODEC(Rect)
ENGINE_DECLARE_CODEC(Bounds)
#undef ENGINE_DECLARE_CODEC

// --- references -----------------------------------------------------------------------------------

template <typename T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& v, const Json& j, SerialContext& ctx) {
    detail::ReadRef(
        j, ctx, typeid(T),
        [&v](Object* o) {
          if (T* t = dynamic_cast<T*>(o)) { v = Ref<T>(t); return true; }
          return false;
        },
        [&v] { v.reset(); });
  }
  static Json Write(const Ref<T>& v, SerialContext& ctx) { return detail::WriteRef(v.get_obj(), ctx); }
};

// --- containers ---------------------------------------------------------------------------------

template <typename T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& v, const Json& j, SerialContext& ctx) {
    if (!j.is_array()) { ctx.Error("expected a list"); return; }
    // Elements are read in place: fix-ups keep the address of what they will fill in.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      SerialContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        FieldCodec<bool>::Read(b, j[i], ctx);
        v[i] = b;
      } else {
        FieldCodec<T>::Read(v[i], j[i], ctx);
      }
    }
  }
  static Json Write(const std::vector<T>& v, SerialContext& ctx) {
    Json a = Json::array();
    for (size_t i = 0; i < v.size(); ++i) {
      SerialContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      if constexpr (std::is_same_v<T, bool>) a.push_back(static_cast<bool>(v[i]));
      else a.push_back(FieldCodec<T>::Write(v[i], ctx));
    }
    return a;
  }
};

template <typename T>
struct FieldCodec<std::map<std::string, T>> {
  static void Read(std::map<std::string, T>& v, const Json& j, SerialContext& ctx) {
    if (!j.is_object()) { ctx.Error("expected an object (a map of names to values)"); return; }
    v.clear();
    for (auto& [key, value] : j.items()) {
      SerialContext::FieldScope scope(ctx, "[\"" + key + "\"]");
      FieldCodec<T>::Read(v[key], value, ctx);
    }
  }
  static Json Write(const std::map<std::string, T>& v, SerialContext& ctx) {
    Json o = Json::object();
    for (auto& [key, value] : v) {
      SerialContext::FieldScope scope(ctx, "[\"" + key + "\"]");
      o[key] = FieldCodec<T>::Write(value, ctx);
    }
    return o;
  }
};

// --- plain structs ----------------------------------------------------------------------------------

// The fields of a plain serializable struct (a list item, a settings record), declared by its
// static Reflect function the way a component declares its fields with TypeBuilder.
template <typename S>
class StructBuilder {
 public:
  struct Entry {
    std::string name;
    std::function<void(S&, const Json&, SerialContext&)> read;
    std::function<Json(const S&, SerialContext&)> write;
  };

  template <typename M>
  StructBuilder& Field(const std::string& name, M S::*member) {
    entries_.push_back({name,
                        [member](S& s, const Json& j, SerialContext& ctx) { FieldCodec<M>::Read(s.*member, j, ctx); },
                        [member](const S& s, SerialContext& ctx) { return FieldCodec<M>::Write(s.*member, ctx); }});
    return *this;
  }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

namespace detail {
template <typename S>
concept ReflectedStruct = requires(StructBuilder<S>& b) { S::Reflect(b); };

template <typename S>
const StructBuilder<S>& StructFields() {
  static const StructBuilder<S> fields = [] {
    StructBuilder<S> b;
    S::Reflect(b);
    return b;
  }();
  return fields;
}
}  // namespace detail

// Scene-data hooks of a struct: OnBeforeSerialize() runs before its fields are written (on a copy,
// the value itself stays as it is), OnAfterDeserialize() after they were read. A container that the
// serializer cannot store as it is mirrors itself into plain lists there. A hook that throws is
// reported as the field's error.
namespace detail {
template <typename S>
concept BeforeSerializeHook = requires(S& s) { s.OnBeforeSerialize(); };
template <typename S>
concept AfterDeserializeHook = requires(S& s) { s.OnAfterDeserialize(); };
}  // namespace detail

template <typename S>
  requires detail::ReflectedStruct<S>
struct FieldCodec<S> {
  static void Read(S& v, const Json& j, SerialContext& ctx) {
    ReadFields(v, j, ctx);
    if constexpr (detail::AfterDeserializeHook<S>) {
      try {
        v.OnAfterDeserialize();
      } catch (const std::exception& e) {
        ctx.Error(e.what());
      }
    }
  }
  static Json Write(const S& v, SerialContext& ctx) {
    if constexpr (detail::BeforeSerializeHook<S>) {
      S copy = v;
      try {
        copy.OnBeforeSerialize();
      } catch (const std::exception& e) {
        ctx.Error(e.what());
      }
      return WriteFields(copy, ctx);
    } else {
      return WriteFields(v, ctx);
    }
  }

 private:
  static void ReadFields(S& v, const Json& j, SerialContext& ctx) {
    if (!j.is_object()) { ctx.Error("expected an object"); return; }
    const auto& entries = detail::StructFields<S>().entries();
    for (auto& [key, value] : j.items()) {
      const typename StructBuilder<S>::Entry* hit = nullptr;
      for (auto& e : entries)
        if (e.name == key) { hit = &e; break; }
      if (!hit) { ctx.Error("unknown field '" + key + "'"); continue; }
      SerialContext::FieldScope scope(ctx, "." + key);
      hit->read(v, value, ctx);
    }
  }
  static Json WriteFields(const S& v, SerialContext& ctx) {
    Json o = Json::object();
    for (auto& e : detail::StructFields<S>().entries()) {
      SerialContext::FieldScope scope(ctx, "." + e.name);
      o[e.name] = e.write(v, ctx);
    }
    return o;
  }
};

}  // namespace engine
