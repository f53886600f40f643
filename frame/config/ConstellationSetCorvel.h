// The constellation set (root "ConstellationSet"). No screen reads it at present; it is kept with
// the family because the files exist in the content format.
//
// Each constellation names its related ones by Chinese name in "relevance", separated by "、".
// ConstellationMap() indexes the items by their pinyin name on first use and then links every item
// to its related items (Relevances). The links point into the set's own array: they stay valid
// while the set is moved, and a copy of the set starts unlinked and links itself on its first use
// of ConstellationMap().
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/config/ConfigRecord.h"

namespace globe {

struct ConstellationItemCorvel {
  ConfigText Id;             // attribute "ID"
  ConfigText ChineseName;    // attribute "ch_name"
  ConfigText Latin;          // attribute "latin"
  ConfigText Abbr;           // attribute "abbr"
  ConfigText ChinesePinYin;  // element "ch_pinyin"; the key of the set's map
  ConfigText Introduce;      // element "introduce"
  ConfigText _relevance;     // element "relevance": related constellations, separated by "、"

  // Not in the file: the related items, filled by ConstellationSetCorvel::ConstellationMap(), as
  // long as Relevance(); places of names that match no item stay null, at the end.
  std::vector<ConstellationItemCorvel*> Relevances;
  ConfigText UpperName;

  // _relevance split at "、", empty pieces kept; no value when it is absent or empty.
  std::optional<std::vector<std::string>> Relevance() const;

  static void DescribeXml(engine::XmlRecord<ConstellationItemCorvel>& x) {
    using C = ConstellationItemCorvel;
    x.Attribute("ID", &C::Id)
        .Attribute("ch_name", &C::ChineseName)
        .Attribute("latin", &C::Latin)
        .Attribute("abbr", &C::Abbr)
        .Element("ch_pinyin", &C::ChinesePinYin)
        .Element("introduce", &C::Introduce)
        .Element("relevance", &C::_relevance);
  }
};

class ConstellationSetCorvel {
 public:
  std::optional<std::vector<ConstellationItemCorvel>> ConstellationItems;

  ConstellationSetCorvel() = default;
  ConstellationSetCorvel(const ConstellationSetCorvel& other);
  ConstellationSetCorvel& operator=(const ConstellationSetCorvel& other);
  ConstellationSetCorvel(ConstellationSetCorvel&&) = default;
  ConstellationSetCorvel& operator=(ConstellationSetCorvel&&) = default;

  // The items by ChinesePinYin. The first use builds it and links the items' Relevances; later
  // uses return the same map. An item without a pinyin name is not in the map; of two items with
  // the same one only the first is (the format wants them distinct; the second is logged).
  const std::unordered_map<std::string, ConstellationItemCorvel*>& ConstellationMap();

  static void DescribeXml(engine::XmlRecord<ConstellationSetCorvel>& x) {
    x.Root("ConstellationSet")
        .Array("Constellations", "Constellation", &ConstellationSetCorvel::ConstellationItems);
  }

 private:
  void CopyItemsUnlinked(const ConstellationSetCorvel& other);

  std::optional<std::unordered_map<std::string, ConstellationItemCorvel*>> constellationMap_;
};

}  // namespace globe
