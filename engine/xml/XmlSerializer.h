// XmlSerializer: XML text to records and back, with the rules the content's XML files rely on.
//
//   engine::Result<ItemSet> set = engine::XmlSerializer::Deserialize<ItemSet>(text);
//   if (!set) engine::Log::Error(set.Error());
//   std::string xml = engine::XmlSerializer::Serialize(*set);
//
// Records declare their XML form with DescribeXml (XmlRecord.h). Reading follows the runtime's
// XML serializer, which the files were written for:
// - The document element must carry the record's Root name; otherwise the document is rejected
//   ("<Other xmlns=''> was not expected.").
// - Child elements may come in any order; elements and attributes the record does not declare
//   are skipped (also inside an array container). A repeated element: the last one counts.
// - Text is taken as written: <Name></Name> and <Name/> give "" for a string, which is distinct
//   from an absent element (the member keeps its default, or nullopt). White space is kept, also
//   a text of blanks only. CDATA sections count as text. A simple-valued element that holds child
//   elements is an error.
// - Numbers and truth values take the XML Schema forms (XmlConvert.h); a bad one, an empty one
//   included, fails the whole document with the element's path and position:
//     There is an error in XML document (5, 6): element TestSet/Items/Item[2]/Weight:
//     'heavy' is not a valid float
// - Namespaces are ignored: elements match by local name, xmlns declarations and prefixed
//   attributes (xsi:...) are skipped; xsi:nil="true" leaves an optional member absent.
// - Safety: a document with a DOCTYPE is refused, so no entity is ever declared or expanded; a
//   reference to any entity other than the five predefined ones is an error; documents larger
//   than XmlReadOptions::maxBytes (16 MiB unless set) are refused before parsing; records nested
//   deeper than 256 levels are refused. Input is UTF-8 (a byte-order mark is allowed).
// Nothing here throws out: every failure is an error text in the Result.
//
// Writing gives what the runtime's serializer writes: an XML declaration naming UTF-8, the root
// with the xsi/xsd namespace declarations, members in declaration order, absent optionals left
// out, an empty string as <Name />, two blanks of indentation and "\n" line ends.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/xml/XmlRecord.h"

namespace engine {

struct XmlReadOptions {
  static constexpr size_t kDefaultMaxBytes = size_t{16} << 20;
  // Documents larger than this (in bytes of UTF-8) are refused.
  size_t maxBytes = kDefaultMaxBytes;
};

namespace detail {
// Reads text into the record at `record` of the given schema; on failure sets error.
bool XmlRead(std::string_view text, void* record, const XmlSchema& schema, const XmlReadOptions& options,
             std::string& error) noexcept;
// The XML document of the record at `record`.
std::string XmlWrite(const void* record, const XmlSchema& schema);
}  // namespace detail

class XmlSerializer {
 public:
  // Parses text as the XML form of T: the record, or an error text.
  template <class T>
  static Result<T> Deserialize(std::string_view text, const XmlReadOptions& options = {}) {
    static_assert(detail::XmlDescribed<T>, "Deserialize<T>: T declares its XML form with DescribeXml");
    try {
      T record{};
      std::string error;
      if (!detail::XmlRead(text, &record, detail::XmlSchemaOf<T>(), options, error))
        return Result<T>::Failure(std::move(error));
      return Result<T>(std::move(record));
    } catch (const std::exception& e) {
      return Result<T>::Failure(std::string("There is an error in XML document: ") + e.what());
    }
  }

  // The XML document of record (its type needs a Root name).
  template <class T>
  static std::string Serialize(const T& record) {
    static_assert(detail::XmlDescribed<T>, "Serialize<T>: T declares its XML form with DescribeXml");
    return detail::XmlWrite(&record, detail::XmlSchemaOf<T>());
  }
};

}  // namespace engine
