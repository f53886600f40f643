// The page file: a list of page entries shared by the page-list lessons and the world population
// lesson ("cognitivechange_data/ConfigPageMakerSet.xml", "commoncelestialbodies_data/data.xml",
// "worldpopulation_data/ConfigPageMakerSet.xml").
//
//   <PageMakerSet>
//     <PageMakers>
//       <PageMaker><ID/><FirstTitle/><SecondTitle/><AssetName/><Describe/><VoiceName/></PageMaker>
//       ...
//     </PageMakers>
//   </PageMakerSet>
//
// Every field is a text; children may come in any order and unknown elements are skipped. A
// document without "PageMakers" has no entries (pageMakers empty), as does one with an empty list.
// Parse with Util::ReadFromXML<PageMakerSet>(text), which throws on a text that is not one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/xml/XmlRecord.h"

namespace globe {

struct PageMaker {
  std::string ID, FirstTitle, AssetName, SecondTitle, Describe, VoiceName;
  static void DescribeXml(engine::XmlRecord<PageMaker>& x) {
    x.Element("ID", &PageMaker::ID)
        .Element("FirstTitle", &PageMaker::FirstTitle)
        .Element("AssetName", &PageMaker::AssetName)
        .Element("SecondTitle", &PageMaker::SecondTitle)
        .Element("Describe", &PageMaker::Describe)
        .Element("VoiceName", &PageMaker::VoiceName);
  }
};

struct PageMakers {
  std::vector<PageMaker> PageMakerList;
  static void DescribeXml(engine::XmlRecord<PageMakers>& x) { x.List("PageMaker", &PageMakers::PageMakerList); }
};

struct PageMakerSet {
  std::optional<PageMakers> pageMakers;
  // The entries in file order (none without a "PageMakers" element).
  const std::vector<PageMaker>& Entries() const {
    static const std::vector<PageMaker> kNone;
    return pageMakers ? pageMakers->PageMakerList : kNone;
  }
  static void DescribeXml(engine::XmlRecord<PageMakerSet>& x) {
    x.Root("PageMakerSet").Element("PageMakers", &PageMakerSet::pageMakers);
  }
};

}  // namespace globe
