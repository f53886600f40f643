// FieldCodec<T>: how a field of type T is read from and written to scene data (JSON).
//
// This header is what a header needs to declare fields and codecs: the codec contract, the
// SerialContext, enum value names and the StructBuilder name. It names Json through
// <nlohmann/json_fwd.hpp> only. The codec bodies of the built-in field types, which need the
// whole JSON library, are in engine/scene/Codecs.h: include that in the .cpp that defines a
// Reflect function or reads and writes field values, never in a header.
//
// Every type a reflected field can have specialises FieldCodec with two static functions:
//   static void Read(T& value, const Json& j, SerialContext& ctx);   // bad value: ctx.Error(...)
//   static Json Write(const T& value, SerialContext& ctx);
// A bad value is reported through the context (with file, object, component and field name) and
// leaves the field as it was; a codec never throws out of a loader.
//
// The forms, as a person writes them in a scene file:
//   bool, numbers, strings        true, 2, 0.5, "text"
//   enums                         2, or "MiddleCenter" when the enum declares ENGINE_ENUM_NAMES
//   Vector2/3/4                   {"x": 1, "y": 2, "z": 3} or [1, 2, 3]
//   Quaternion                    {"x": 0, "y": 0, "z": 0, "w": 1}, or Euler angles [0, 90, 0]
//   Color                         {"r": 1, "g": 0.5, "b": 0, "a": 1} ("a" may be left out: 1),
//                                 [r, g, b(, a)], "#RRGGBB", "#RRGGBBAA" or a colour name
//   Rect                          {"x": 0, "y": 0, "width": 100, "height": 40}
//   Bounds                        {"center": [0, 0, 0], "size": [1, 1, 1]} ("extents" instead of size)
//   Ref<T> to an object/component {"ref": 12}   an id of the same file; an object's id given for a
//                                               component-typed field means that object's component
//                                 {"ref": 12, "path": "a/b"}   the object at that path below object 12
//                                               (a placed template's insides)
//   Ref<T> to a built-in asset    {"asset": "Path/Without/Ext"}   (loaded as a T)
//   Ref<T> to a content asset     {"address": "group/name.ext"}
//   no reference                  null
//   std::vector<T>                [ ... ]
//   std::map<std::string, T>      { "key": ..., ... }
//   plain structs                 { "field": ..., ... } for a struct with
//                                   static void Reflect(engine::StructBuilder<S>& s) {
//                                     s.Field("name", &S::name).Field("price", &S::price);
//                                   }
// A missing component of a vector, quaternion or rect is an error (a typo must not turn into a
// zero), and so is a key a codec does not know. Floats are written in their shortest exact form, so a
// written value reads back bit for bit.
#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// State shared by the reads and writes of one file: where we are (for messages) and how object
// references map to ids. The scene-file layer fills in the reference functions.
struct SerialContext {
  std::string file;
  std::string objectName;
  std::string componentName;
  std::string fieldName;  // a path inside the field as the codecs descend ("items[2].price")
  Diagnostics errors;
  // Resolves a reference as written in the file ({"ref": id}); null for an empty reference or
  // one that names nothing (then it reports why). Called from the fix-ups, once every object of
  // the file exists.
  std::function<Object*(const Json&)> resolveRef;
  // Writes a reference to an object; null Json for none.
  std::function<Json(const Object*)> writeRef;
  // Loads a built-in asset by path without extension, as the given type; null if none.
  std::function<Object*(const std::string& path, std::type_index type)> loadAsset;
  // Loads a content-store asset by address; when unset, address references are refused.
  std::function<Object*(const std::string& address, std::type_index type)> resolveAddress;
  // Work to run once every object of the file exists (reference fix-ups).
  std::vector<std::function<void()>> fixups;

  // Records an error, prefixed with where it happened.
  void Error(const std::string& message);
  // Queues fn as a fix-up that reports its errors with the place of now. The context must stay
  // where it is until RunFixups.
  void Defer(std::function<void()> fn);
  // Runs the queued fix-ups (including any they queue) and clears them.
  void RunFixups();

  // Appends a segment to fieldName for the span of a nested read or write.
  class FieldScope {
   public:
    FieldScope(SerialContext& ctx, const std::string& segment) : ctx_(ctx), saved_(ctx.fieldName) {
      ctx.fieldName += segment;
    }
    ~FieldScope() { ctx_.fieldName = std::move(saved_); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    SerialContext& ctx_;
    std::string saved_;
  };
};

// Names for an enum's values, so files can say "MiddleCenter" rather than 4. Declare at global
// namespace scope after the enum:
//   ENGINE_ENUM_NAMES(ui::TextAnchor, {ui::TextAnchor::UpperLeft, "UpperLeft"}, ...)
template <typename E>
struct EnumNames {
  static constexpr bool defined = false;
};
#define ENGINE_ENUM_NAMES(E, ...)                                   \
  template <>                                                       \
  struct engine::EnumNames<E> {                                     \
    static constexpr bool defined = true;                           \
    static constexpr std::pair<E, const char*> items[] = {__VA_ARGS__}; \
  };

namespace detail {
// The name of a C++ type for messages: its registered name, else its unqualified class name.
std::string TypeLabel(std::type_index type);
}  // namespace detail

// The fields of a plain struct, declared by its static Reflect function (engine/scene/Codecs.h).
template <typename S>
class StructBuilder;

}  // namespace engine
