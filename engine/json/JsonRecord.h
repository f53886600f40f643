// JsonRecord: how a plain C++ record declares its JSON form for JsonUtility (JsonUtility.h).
//
// The same style as XML records (engine/xml/XmlRecord.h): one static function next to the fields
// names the JSON key of each field, exactly as the data writes it:
//
//   template <class T>
//   struct DataBaseCorvel {
//     bool status = false;
//     T data{};
//     int code = 0;
//     int64_t timestamp = 0;
//     static void DescribeJson(engine::JsonRecord<DataBaseCorvel>& j) {
//       j.Field("status", &DataBaseCorvel::status)
//        .Field("data", &DataBaseCorvel::data)
//        .Field("code", &DataBaseCorvel::code)
//        .Field("timestamp", &DataBaseCorvel::timestamp);
//     }
//   };
//
// Base<B>() takes the declarations of a described base record first. A field that is not
// declared is not part of the JSON form. A type you cannot change declares itself with a free
// function `void DescribeJson(engine::JsonRecord<T>&)` in T's namespace.
//
// Field types: bool, every integer type, float, double, std::string, enums (as their number, as
// the original utility writes them), nested records, std::vector of any of these,
// std::optional of any of these (absent or null: nullopt; written as null), engine::Vector2/3/4, Quaternion
// and Color as {"x":..,"y":..} / {"r":..,"g":..,"b":..,"a":..}.
//
// Reading is lenient in the original utility's way: a key the record lacks is skipped, a field
// without a key keeps its default, and a value of the wrong kind (a string where a number is
// expected, an object where a list is expected, a number beyond an integer's range) also leaves
// the field as it was, without an error. A number with a fraction read into an integer field is
// truncated toward zero. Inside a list, an entry of the wrong kind becomes a default entry, so the
// list keeps the length the data gives.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

template <class T>
class JsonRecord;

namespace detail {

using JsonIn = nlohmann::json;           // read: keys looked up by name
using JsonOut = nlohmann::ordered_json;  // written: keys in declaration order

struct JsonField {
  std::string key;
  std::function<void(void* record, const JsonIn& value)> read;
  std::function<JsonOut(const void* record)> write;
};

struct JsonSchema {
  std::vector<JsonField> fields;
};

template <class T>
concept JsonHasMemberDescribe = requires(JsonRecord<T>& r) { T::DescribeJson(r); };
template <class T>
concept JsonHasFreeDescribe = requires(JsonRecord<T>& r) { DescribeJson(r); };
template <class T>
concept JsonDescribed = JsonHasMemberDescribe<T> || JsonHasFreeDescribe<T>;

template <class T>
const JsonSchema& JsonSchemaOf();

// A float written as the shortest decimal that reads back as the same float ("0.1", not
// "0.10000000149011612").
JsonOut JsonFloat(float value);

template <class V>
struct JsonCodec {
  static_assert(JsonDescribed<V>,
                "JSON field type: bool, integer, float, double, std::string, enum, std::vector, "
                "std::optional, or a record with DescribeJson");
  static bool Read(V& value, const JsonIn& j) {
    if (!j.is_object()) return false;
    for (const JsonField& f : JsonSchemaOf<V>().fields) {
      auto it = j.find(f.key);
      if (it != j.end()) f.read(&value, *it);
    }
    return true;
  }
  static JsonOut Write(const V& value) {
    JsonOut out = JsonOut::object();
    for (const JsonField& f : JsonSchemaOf<V>().fields) out[f.key] = f.write(&value);
    return out;
  }
};

template <>
struct JsonCodec<bool> {
  static bool Read(bool& value, const JsonIn& j) {
    if (!j.is_boolean()) return false;
    value = j.get<bool>();
    return true;
  }
  static JsonOut Write(bool value) { return value; }
};

template <>
struct JsonCodec<std::string> {
  static bool Read(std::string& value, const JsonIn& j) {
    if (!j.is_string()) return false;
    value = j.get_ref<const std::string&>();
    return true;
  }
  static JsonOut Write(const std::string& value) { return value; }
};

template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct JsonCodec<I> {
  static bool Read(I& value, const JsonIn& j) {
    if (j.is_number_unsigned()) {
      const auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
      value = static_cast<I>(v);
      return true;
    }
    if (j.is_number_integer()) {
      const auto v = j.get<int64_t>();
      if constexpr (std::is_unsigned_v<I>) {
        if (v < 0 || static_cast<uint64_t>(v) > std::numeric_limits<I>::max()) return false;
      } else {
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) return false;
      }
      value = static_cast<I>(v);
      return true;
    }
    if (j.is_number_float()) {
      const double d = std::trunc(j.get<double>());
      // The bounds as doubles: min is exact, max + 1 is a power of two and exact too.
      const double lo = static_cast<double>(std::numeric_limits<I>::min());
      const double hi = static_cast<double>(std::numeric_limits<I>::max()) + 1.0;
      if (!(d >= lo && d < hi)) return false;
      value = static_cast<I>(d);
      return true;
    }
    return false;
  }
  static JsonOut Write(I value) { return value; }
};

template <>
struct JsonCodec<float> {
  static bool Read(float& value, const JsonIn& j) {
    if (!j.is_number()) return false;
    value = static_cast<float>(j.get<double>());
    return true;
  }
  static JsonOut Write(float value) { return JsonFloat(value); }
};

template <>
struct JsonCodec<double> {
  static bool Read(double& value, const JsonIn& j) {
    if (!j.is_number()) return false;
    value = j.get<double>();
    return true;
  }
  static JsonOut Write(double value) { return value; }
};

template <class E>
  requires std::is_enum_v<E>
struct JsonCodec<E> {
  using U = std::underlying_type_t<E>;
  static bool Read(E& value, const JsonIn& j) {
    U u{};
    if (!JsonCodec<U>::Read(u, j)) return false;
    value = static_cast<E>(u);
    return true;
  }
  static JsonOut Write(E value) { return static_cast<U>(value); }
};

template <class V>
struct JsonCodec<std::vector<V>> {
  static bool Read(std::vector<V>& value, const JsonIn& j) {
    if (!j.is_array()) return false;
    std::vector<V> items;
    items.reserve(j.size());
    for (const JsonIn& e : j) {
      V item{};
      JsonCodec<V>::Read(item, e);
      items.push_back(std::move(item));
    }
    value = std::move(items);
    return true;
  }
  static JsonOut Write(const std::vector<V>& value) {
    JsonOut out = JsonOut::array();
    for (const V& item : value) out.push_back(JsonCodec<V>::Write(item));
    return out;
  }
};

template <class V>
struct JsonCodec<std::optional<V>> {
  static bool Read(std::optional<V>& value, const JsonIn& j) {
    if (j.is_null()) {
      value.reset();
      return true;
    }
    V v{};
    if (!JsonCodec<V>::Read(v, j)) return false;
    value = std::move(v);
    return true;
  }
  static JsonOut Write(const std::optional<V>& value) { return value ? JsonCodec<V>::Write(*value) : JsonOut(); }
};

template <class T>
const JsonSchema& JsonSchemaOf() {
  static const JsonSchema schema = [] {
    JsonSchema s;
    JsonRecord<T> r(s);
    if constexpr (JsonHasMemberDescribe<T>) T::DescribeJson(r);
    else DescribeJson(r);
    return s;
  }();
  return schema;
}

}  // namespace detail

template <class T>
class JsonRecord {
 public:
  explicit JsonRecord(detail::JsonSchema& schema) : schema_(schema) {}

  // A field under the JSON key `key`.
  template <class C, class M>
  JsonRecord& Field(std::string key, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member belongs to the record or one of its bases");
    detail::JsonField f;
    f.key = std::move(key);
    f.read = [member](void* r, const detail::JsonIn& j) { detail::JsonCodec<M>::Read(static_cast<T*>(r)->*member, j); };
    f.write = [member](const void* r) { return detail::JsonCodec<M>::Write(static_cast<const T*>(r)->*member); };
    schema_.fields.push_back(std::move(f));
    return *this;
  }

  // The fields of base record B, before the ones that follow.
  template <class B>
  JsonRecord& Base() {
    static_assert(std::is_base_of_v<B, T> && detail::JsonDescribed<B>, "Base<B>: B is a described base of the record");
    for (const detail::JsonField& f : detail::JsonSchemaOf<B>().fields) {
      detail::JsonField copy;
      copy.key = f.key;
      copy.read = [inner = f.read](void* r, const detail::JsonIn& j) { inner(static_cast<B*>(static_cast<T*>(r)), j); };
      copy.write = [inner = f.write](const void* r) { return inner(static_cast<const B*>(static_cast<const T*>(r))); };
      schema_.fields.push_back(std::move(copy));
    }
    return *this;
  }

 private:
  detail::JsonSchema& schema_;
};

// The engine's plain value types, with the keys the original utility writes for them.
inline void DescribeJson(JsonRecord<Vector2>& j) { j.Field("x", &Vector2::x).Field("y", &Vector2::y); }
inline void DescribeJson(JsonRecord<Vector3>& j) { j.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z); }
inline void DescribeJson(JsonRecord<Vector4>& j) {
  j.Field("x", &Vector4::x).Field("y", &Vector4::y).Field("z", &Vector4::z).Field("w", &Vector4::w);
}
inline void DescribeJson(JsonRecord<Quaternion>& j) {
  j.Field("x", &Quaternion::x).Field("y", &Quaternion::y).Field("z", &Quaternion::z).Field("w", &Quaternion::w);
}
inline void DescribeJson(JsonRecord<Color>& j) {
  j.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
}

}  // namespace engine
