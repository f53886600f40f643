// The world languages set: "LanguageMapData/" + "ConfigLanguageSet.xml", read by the world
// languages overlay. Its items do not extend ModeItemCorvel.
#pragma once

#include "frame/config/ConfigRecord.h"

namespace globe {

struct LanguageItemCorvel {
  int id = 0;  // attribute "id"
  ConfigText Area;
  ConfigText Country;
  ConfigText CountryId;
  ConfigText AssetName;
  ConfigText LanguageName;
  ConfigText LanguageId;
  ConfigText Describe;
  ConfigText Describe_PinYin;

  static void DescribeXml(engine::XmlRecord<LanguageItemCorvel>& x) {
    x.Attribute("id", &LanguageItemCorvel::id)
        .Element("Area", &LanguageItemCorvel::Area)
        .Element("Country", &LanguageItemCorvel::Country)
        .Element("CountryId", &LanguageItemCorvel::CountryId)
        .Element("AssetName", &LanguageItemCorvel::AssetName)
        .Element("LanguageName", &LanguageItemCorvel::LanguageName)
        .Element("LanguageId", &LanguageItemCorvel::LanguageId)
        .Element("Describe", &LanguageItemCorvel::Describe)
        .Element("Describe_PinYin", &LanguageItemCorvel::Describe_PinYin);
  }
};

GLOBE_CONFIG_SET(LanguageSetCorvel, LanguageItemCorvel, Languages, "LanguageSetCorvel", "Languages", "Language");

}  // namespace globe
