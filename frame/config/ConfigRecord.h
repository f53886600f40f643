// Shared pieces of the overlays' XML configuration records.
//
// Every globe overlay describes its items (spacecraft, buildings, countries, weather cities, quiz
// questions ...) in an XML file of the content store. The records in this folder are that content
// format: their root, container and item names and their element and attribute names are what the
// files carry, so they must not change. They are plain data with public fields, read with
// engine::XmlSerializer (engine/xml), owned by the overlay that loaded them.
//
// Text fields are ConfigText: an absent element or attribute leaves nullopt, <Name/> gives "". The
// readers need the difference (an absent pinyin text falls back to the plain one, an absent
// coordinate text has no value), and writing a record back leaves absent texts out, as the files
// were written. Array fields are std::optional<std::vector<...>> for the same reason: a missing
// container leaves the array absent, an empty one gives an empty array.
//
// Most sets are one array in a root element. GLOBE_CONFIG_SET declares such a set in one line, so
// the files' names read as a table:
//
//   GLOBE_CONFIG_SET(AerospaceSetCorvel, ModeItemCorvel, Aerospaces, "AerospaceSetCorvel", "Aerospaces", "Aerospace");
//
// declares `struct AerospaceSetCorvel { std::optional<std::vector<ModeItemCorvel>> Aerospaces; }`
// read from <AerospaceSetCorvel><Aerospaces><Aerospace>...</Aerospace></Aerospaces></AerospaceSetCorvel>.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/xml/XmlRecord.h"

namespace globe {

// A text field of a configuration record; nullopt when the file does not have it.
using ConfigText = std::optional<std::string>;

// The text, or "" when absent.
inline const std::string& TextOf(const ConfigText& text) {
  static const std::string kEmpty;
  return text ? *text : kEmpty;
}

// True when the text is absent or empty.
inline bool IsNullOrEmpty(const ConfigText& text) { return !text || text->empty(); }

}  // namespace globe

// A set record with one array field: Set holds std::optional<std::vector<Item>> Field, read from the
// root element `root` with the array in the container element `container`, one `item` per entry.
#define GLOBE_CONFIG_SET(Set, Item, Field, root, container, item)                                     \
  struct Set {                                                                                        \
    std::optional<std::vector<Item>> Field;                                                           \
    static void DescribeXml(engine::XmlRecord<Set>& x) { x.Root(root).Array(container, item, &Set::Field); } \
  }
