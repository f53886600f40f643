// XmlRecord: how a plain C++ record declares its XML form.
//
// The content's XML files (overlay item sets, knowledge lists, caption lists) were written for
// the runtime's XML serializer. A record here says, in one static function next to its fields,
// which XML names its fields carry; XmlSerializer (XmlSerializer.h) then reads and writes it:
//
//   struct ModeItem {
//     int id = 0;
//     std::optional<std::string> Chinese;    // absent element: nullopt; <Chinese/>: ""
//     float Latitude = 0;
//     static void DescribeXml(engine::XmlRecord<ModeItem>& x) {
//       x.Attribute("id", &ModeItem::id)
//        .Element("Chinese", &ModeItem::Chinese)
//        .Element("Latitude", &ModeItem::Latitude);
//     }
//   };
//   struct ModeItemSet {
//     std::optional<std::vector<ModeItem>> Items;
//     static void DescribeXml(engine::XmlRecord<ModeItemSet>& x) {
//       x.Root("ModeItemSet").Array("Items", "Item", &ModeItemSet::Items);
//     }
//   };
//
// Declarations:
//   Root(name)                  the document element's name when the record is a whole document
//   Element(name, &R::m)        a child element; a simple value is its text, a record its content
//   Attribute(name, &R::m)      an attribute of the record's element (simple values only)
//   Text(&R::m)                 the text content of the record's own element
//   Array(container, item, &m)  a std::vector wrapped in a container element, one item element
//                               per entry (<Items><Item/>...</Items>)
//   List(item, &R::m)           a std::vector written as repeated item elements directly in the
//                               record's element, no container (<SubTitles><SubTitle/>...)
//   Base<B>()                   the declarations of base record B, in its order (a derived item
//                               record carries its base's fields first)
// A member that is not declared is not part of the XML form (it keeps its default on reading).
// Member pointers of a base class may be used directly, too.
//
// Member types: std::string, bool, every integer type, float, double, enums with names
// (ENGINE_XML_ENUM below), nested records (any type with DescribeXml), engine::Vector2/3/4,
// Quaternion and Color (elements x, y, z, w / r, g, b, a). Wrapping a member in std::optional
// tells absent from present: an absent element or attribute leaves nullopt, where a plain member
// keeps its default. The same holds for arrays: std::optional<std::vector<T>> stays nullopt when
// the container is absent and becomes an empty vector for an empty container.
//
// A record of a type you cannot change declares itself with a free function
// `void DescribeXml(engine::XmlRecord<T>&)` in T's namespace (found by argument-dependent lookup).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/core/Result.h"
#include "engine/xml/XmlConvert.h"

namespace engine {

template <class T>
class XmlRecord;

// Names of an enum's values in XML (the serializer writes and reads enums by name). Declare at
// global namespace scope after the enum:
//   ENGINE_XML_ENUM(StateLocationType, {StateLocationType::YaZhou, "YaZhou"}, ...)
template <class E>
struct XmlEnum {
  static constexpr bool defined = false;
};
#define ENGINE_XML_ENUM(E, ...)                                           \
  template <>                                                             \
  struct engine::XmlEnum<E> {                                             \
    static constexpr bool defined = true;                                 \
    static constexpr const char* typeName = #E;                           \
    static constexpr std::pair<E, const char*> items[] = {__VA_ARGS__};   \
  };

namespace detail {

struct XmlSchema;

// How a value of one C++ type is read and written: as text (simple values) or as the content of
// an element (records).
struct XmlValueType {
  const char* name;                                                        // for messages
  bool (*parse)(std::string_view text, void* value, std::string& error);  // simple values
  std::string (*format)(const void* value);                                // simple values
  const XmlSchema& (*schema)();                                            // records, else null
};

// How a member holds its value: plain, std::optional, std::vector or std::optional<std::vector>.
struct XmlSlot {
  bool sequence = false;
  void* (*prepare)(void* member) = nullptr;          // one value: make it present, return it
  void (*reset)(void* member) = nullptr;             // one value: back to absent (no-op for plain)
  const void* (*get)(const void* member) = nullptr;  // one value: the value, or null when absent
  void (*ensure)(void* member) = nullptr;            // sequence: make it present (empty when new)
  void* (*append)(void* member) = nullptr;           // sequence: append a default value, return it
  void (*reserve)(void* member, size_t more) = nullptr;  // sequence: room for more values
  bool (*present)(const void* member) = nullptr;     // sequence: present at all
  size_t (*count)(const void* member) = nullptr;
  const void* (*at)(const void* member, size_t index) = nullptr;
};

enum class XmlMemberKind { Element, Attribute, Text, Array, List };

struct XmlMember {
  XmlMemberKind kind = XmlMemberKind::Element;
  std::string name;  // element, attribute or container name; the item name of a List
  std::string item;  // the item name of an Array
  const XmlValueType* type = nullptr;  // the value's type, or the item type of a sequence
  const XmlSlot* slot = nullptr;
  std::function<void*(void* record)> access;  // the member inside a record
};

struct XmlSchema {
  std::string root;
  std::vector<XmlMember> members;
  // Lookup tables made once the members are declared (XmlIndexMembers): the member a child
  // element or an attribute of a name reads into, the text members, whether any member is a List.
  // A record has a handful of members, so a flat table searched in order beats a tree or a hash.
  struct Names {
    std::vector<std::pair<std::string, size_t>> entries;
    void Add(const std::string& name, size_t member) {
      if (Find(name) == kNone) entries.emplace_back(name, member);
    }
    size_t Find(std::string_view name) const {
      for (const auto& [n, member] : entries)
        if (n.size() == name.size() && n == name) return member;
      return kNone;
    }
    bool empty() const { return entries.empty(); }
  };
  static constexpr size_t kNone = static_cast<size_t>(-1);
  Names elementMembers;
  Names attributeMembers;
  std::vector<size_t> textMembers;
  bool hasList = false;
};

// Fills a schema's lookup tables from its members (the first member of a name wins).
void XmlIndexMembers(XmlSchema& schema);

template <class T>
concept XmlHasMemberDescribe = requires(XmlRecord<T>& r) { T::DescribeXml(r); };
template <class T>
concept XmlHasFreeDescribe = requires(XmlRecord<T>& r) { DescribeXml(r); };
template <class T>
concept XmlDescribed = XmlHasMemberDescribe<T> || XmlHasFreeDescribe<T>;

template <class V>
concept XmlSimple = std::is_same_v<V, std::string> || std::is_same_v<V, bool> || std::is_same_v<V, float> ||
                    std::is_same_v<V, double> ||
                    (std::is_integral_v<V> && !std::is_same_v<V, char> && !std::is_same_v<V, wchar_t> &&
                     !std::is_same_v<V, char8_t> && !std::is_same_v<V, char16_t> && !std::is_same_v<V, char32_t>) ||
                    (std::is_enum_v<V> && XmlEnum<V>::defined);

template <class T>
const XmlSchema& XmlSchemaOf();

template <class V>
bool XmlParseValue(std::string_view text, void* out, std::string& error) {
  if constexpr (std::is_same_v<V, std::string>) {
    static_cast<std::string*>(out)->assign(text);  // text is taken as written: nothing to check
    return true;
  } else {
    Result<V> r = [&] {
      if constexpr (std::is_same_v<V, bool>) return ParseXmlBool(text);
      else if constexpr (std::is_same_v<V, float>) return ParseXmlFloat(text);
      else if constexpr (std::is_same_v<V, double>) return ParseXmlDouble(text);
      else if constexpr (std::is_integral_v<V>) return ParseXmlInteger<V>(text);
      else {
        for (const auto& [value, name] : XmlEnum<V>::items)
          if (text == name) return Result<V>(value);
        return Result<V>::Failure("'" + std::string(text) + "' is not a valid value for " + XmlEnum<V>::typeName);
      }
    }();
    if (!r) {
      error = r.Error();
      return false;
    }
    *static_cast<V*>(out) = std::move(*r);
    return true;
  }
}

template <class V>
std::string XmlFormatValue(const void* p) {
  const V& v = *static_cast<const V*>(p);
  if constexpr (std::is_same_v<V, std::string>) return v;
  else if constexpr (std::is_same_v<V, bool>) return FormatXmlBool(v);
  else if constexpr (std::is_same_v<V, float>) return FormatXmlFloat(v);
  else if constexpr (std::is_same_v<V, double>) return FormatXmlDouble(v);
  else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) return FormatXmlSigned(v);
  else if constexpr (std::is_integral_v<V>) return FormatXmlUnsigned(v);
  else {
    for (const auto& [value, name] : XmlEnum<V>::items)
      if (v == value) return name;
    // A value without a name: written as its number, which reads back as an error.
    return FormatXmlSigned(static_cast<int64_t>(v));
  }
}

template <class V>
const XmlValueType& XmlValueTypeOf() {
  if constexpr (XmlSimple<V>) {
    static constexpr XmlValueType type{
        [] {
          if constexpr (std::is_same_v<V, std::string>) return "string";
          else if constexpr (std::is_same_v<V, bool>) return "boolean";
          else if constexpr (std::is_same_v<V, float>) return "float";
          else if constexpr (std::is_same_v<V, double>) return "double";
          else if constexpr (std::is_integral_v<V>) return XmlIntegerTypeName<V>();
          else return XmlEnum<V>::typeName;
        }(),
        &XmlParseValue<V>, &XmlFormatValue<V>, nullptr};
    return type;
  } else {
    static constexpr XmlValueType type{"record", nullptr, nullptr, &XmlSchemaOf<V>};
    return type;
  }
}

// The shape of a member type: its value type and how it holds it.
template <class M>
struct XmlShape {
  using Value = M;
  static constexpr XmlSlot slot{
      .sequence = false,
      .prepare = [](void* m) -> void* { return m; },
      .reset = [](void*) {},
      .get = [](const void* m) -> const void* { return m; },
  };
};
template <class V>
struct XmlShape<std::optional<V>> {
  using Value = V;
  static constexpr XmlSlot slot{
      .sequence = false,
      .prepare = [](void* m) -> void* { return &static_cast<std::optional<V>*>(m)->emplace(); },
      .reset = [](void* m) { static_cast<std::optional<V>*>(m)->reset(); },
      .get = [](const void* m) -> const void* {
        const auto& o = *static_cast<const std::optional<V>*>(m);
        return o ? &*o : nullptr;
      },
  };
};
template <class V>
struct XmlShape<std::vector<V>> {
  using Value = V;
  static_assert(!std::is_same_v<V, bool>, "a list of truth values: use std::vector<uint8_t> or a record");
  static constexpr XmlSlot slot{
      .sequence = true,
      .ensure = [](void*) {},
      .append = [](void* m) -> void* { return &static_cast<std::vector<V>*>(m)->emplace_back(); },
      .reserve = [](void* m, size_t more) {
        auto& v = *static_cast<std::vector<V>*>(m);
        v.reserve(v.size() + more);
      },
      .present = [](const void*) { return true; },
      .count = [](const void* m) { return static_cast<const std::vector<V>*>(m)->size(); },
      .at = [](const void* m, size_t i) -> const void* { return &(*static_cast<const std::vector<V>*>(m))[i]; },
  };
};
template <class V>
struct XmlShape<std::optional<std::vector<V>>> {
  using Value = V;
  using Opt = std::optional<std::vector<V>>;
  static_assert(!std::is_same_v<V, bool>, "a list of truth values: use std::vector<uint8_t> or a record");
  static constexpr XmlSlot slot{
      .sequence = true,
      .reset = [](void* m) { static_cast<Opt*>(m)->reset(); },
      .ensure = [](void* m) {
        auto& o = *static_cast<Opt*>(m);
        if (!o) o.emplace();
      },
      .append = [](void* m) -> void* {
        auto& o = *static_cast<Opt*>(m);
        if (!o) o.emplace();
        return &o->emplace_back();
      },
      .reserve = [](void* m, size_t more) {
        auto& o = *static_cast<Opt*>(m);
        if (!o) o.emplace();
        o->reserve(o->size() + more);
      },
      .present = [](const void* m) { return static_cast<const Opt*>(m)->has_value(); },
      .count = [](const void* m) {
        const auto& o = *static_cast<const Opt*>(m);
        return o ? o->size() : size_t{0};
      },
      .at = [](const void* m, size_t i) -> const void* { return &(**static_cast<const Opt*>(m))[i]; },
  };
};

template <class T>
const XmlSchema& XmlSchemaOf() {
  static const XmlSchema schema = [] {
    XmlSchema s;
    XmlRecord<T> r(s);
    if constexpr (XmlHasMemberDescribe<T>) T::DescribeXml(r);
    else DescribeXml(r);
    XmlIndexMembers(s);
    return s;
  }();
  return schema;
}

}  // namespace detail

template <class T>
class XmlRecord {
 public:
  explicit XmlRecord(detail::XmlSchema& schema) : schema_(schema) {}

  // The document element's name when T is read or written as a whole document.
  XmlRecord& Root(std::string name) {
    schema_.root = std::move(name);
    return *this;
  }

  // A child element named name; a simple value is its text, a record its content.
  template <class C, class M>
  XmlRecord& Element(std::string name, M C::*member) {
    using S = detail::XmlShape<M>;
    static_assert(!S::slot.sequence,
                  "a list is declared with Array (in a container element) or List (repeated elements)");
    CheckValue<typename S::Value>();
    return Add<C, M>(detail::XmlMemberKind::Element, std::move(name), {}, member);
  }

  // An attribute of the record's own element.
  template <class C, class M>
  XmlRecord& Attribute(std::string name, M C::*member) {
    using S = detail::XmlShape<M>;
    static_assert(!S::slot.sequence && detail::XmlSimple<typename S::Value>,
                  "an attribute holds a string, number, truth value or named enum");
    return Add<C, M>(detail::XmlMemberKind::Attribute, std::move(name), {}, member);
  }

  // The text content of the record's own element.
  template <class C, class M>
  XmlRecord& Text(M C::*member) {
    using S = detail::XmlShape<M>;
    static_assert(!S::slot.sequence && detail::XmlSimple<typename S::Value>,
                  "a text member holds a string, number, truth value or named enum");
    return Add<C, M>(detail::XmlMemberKind::Text, {}, {}, member);
  }

  // A std::vector in a container element, one item element per entry. Elements of other names
  // inside the container are skipped.
  template <class C, class M>
  XmlRecord& Array(std::string container, std::string item, M C::*member) {
    using S = detail::XmlShape<M>;
    static_assert(S::slot.sequence, "Array takes a std::vector or std::optional<std::vector> member");
    CheckValue<typename S::Value>();
    return Add<C, M>(detail::XmlMemberKind::Array, std::move(container), std::move(item), member);
  }

  // A std::vector written as repeated item elements directly inside the record's element.
  template <class C, class M>
  XmlRecord& List(std::string item, M C::*member) {
    using S = detail::XmlShape<M>;
    static_assert(S::slot.sequence, "List takes a std::vector or std::optional<std::vector> member");
    CheckValue<typename S::Value>();
    return Add<C, M>(detail::XmlMemberKind::List, std::move(item), {}, member);
  }

  // The declarations of base record B, before the ones that follow.
  template <class B>
  XmlRecord& Base() {
    static_assert(std::is_base_of_v<B, T> && detail::XmlDescribed<B>, "Base<B>: B is a described base of the record");
    for (const detail::XmlMember& m : detail::XmlSchemaOf<B>().members) {
      detail::XmlMember copy = m;
      copy.access = [inner = m.access](void* r) { return inner(static_cast<B*>(static_cast<T*>(r))); };
      schema_.members.push_back(std::move(copy));
    }
    return *this;
  }

 private:
  template <class V>
  static constexpr void CheckValue() {
    static_assert(detail::XmlSimple<V> || detail::XmlDescribed<V>,
                  "XML member type: string, bool, integer, float, double, an enum with ENGINE_XML_ENUM, "
                  "or a record with DescribeXml");
  }

  template <class C, class M>
  XmlRecord& Add(detail::XmlMemberKind kind, std::string name, std::string item, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member belongs to the record or one of its bases");
    using S = detail::XmlShape<M>;
    detail::XmlMember m;
    m.kind = kind;
    m.name = std::move(name);
    m.item = std::move(item);
    m.type = &detail::XmlValueTypeOf<typename S::Value>();
    m.slot = &S::slot;
    m.access = [member](void* r) -> void* { return &(static_cast<T*>(r)->*member); };
    schema_.members.push_back(std::move(m));
    return *this;
  }

  detail::XmlSchema& schema_;
};

// The engine's plain value types, with the element names their fields have.
inline void DescribeXml(XmlRecord<Vector2>& x) { x.Element("x", &Vector2::x).Element("y", &Vector2::y); }
inline void DescribeXml(XmlRecord<Vector3>& x) {
  x.Element("x", &Vector3::x).Element("y", &Vector3::y).Element("z", &Vector3::z);
}
inline void DescribeXml(XmlRecord<Vector4>& x) {
  x.Element("x", &Vector4::x).Element("y", &Vector4::y).Element("z", &Vector4::z).Element("w", &Vector4::w);
}
inline void DescribeXml(XmlRecord<Quaternion>& x) {
  x.Element("x", &Quaternion::x).Element("y", &Quaternion::y).Element("z", &Quaternion::z).Element("w", &Quaternion::w);
}
inline void DescribeXml(XmlRecord<Color>& x) {
  x.Element("r", &Color::r).Element("g", &Color::g).Element("b", &Color::b).Element("a", &Color::a);
}

}  // namespace engine
