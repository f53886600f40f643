// SubTitleList and SubTitle: the caption list of the lesson content, an XML document
//
//   <SubTitles>
//     <SubTitle><ID>a1</ID><SubTitle>The first caption</SubTitle></SubTitle>
//     <SubTitle><ID>a2</ID><SubTitle>The second caption</SubTitle></SubTitle>
//   </SubTitles>
//
// read with Util::ReadFromXML<SubTitleList>. The items are repeated "SubTitle" elements directly
// under the root (no wrapping list element) and keep the order of the file. An item without a
// caption element has no caption text (nullopt), which is distinct from an empty one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/xml/XmlRecord.h"

namespace globe {

struct SubTitle {
  std::string ID;                           // element "ID"
  std::optional<std::string> SubTitleText;  // element "SubTitle"

  static void DescribeXml(engine::XmlRecord<SubTitle>& x) {
    x.Element("ID", &SubTitle::ID).Element("SubTitle", &SubTitle::SubTitleText);
  }
};

struct SubTitleList {
  std::vector<SubTitle> SubTitles;

  static void DescribeXml(engine::XmlRecord<SubTitleList>& x) {
    x.Root("SubTitles").List("SubTitle", &SubTitleList::SubTitles);
  }
};

}  // namespace globe
