// Records of the family that nothing reads: an older university item with its marker and tab
// records, and the empty configuration record. They keep the names the files were written with;
// read as a whole document, each one's element carries the record's own name.
#pragma once

#include "frame/config/ConfigRecord.h"

namespace globe {

struct UniversityItemCorvel {
  ConfigText id;  // attribute "id"
  ConfigText Chinese;
  ConfigText English;
  ConfigText AssetName;
  ConfigText GlobeTexture;        // element "xh"
  ConfigText LatLongCorvel;       // element "xy"
  ConfigText Location;
  ConfigText GlobeChinese;        // element "xhzhongwen"
  ConfigText UniversityTextures;  // element "img"
  ConfigText UniversityNames;     // element "zhongwen"

  static void DescribeXml(engine::XmlRecord<UniversityItemCorvel>& x) {
    using U = UniversityItemCorvel;
    x.Root("UniversityItemCorvel")
        .Attribute("id", &U::id)
        .Element("Chinese", &U::Chinese)
        .Element("English", &U::English)
        .Element("AssetName", &U::AssetName)
        .Element("xh", &U::GlobeTexture)
        .Element("xy", &U::LatLongCorvel)
        .Element("Location", &U::Location)
        .Element("xhzhongwen", &U::GlobeChinese)
        .Element("img", &U::UniversityTextures)
        .Element("zhongwen", &U::UniversityNames);
  }
};

struct UniversityMarkerCorvel {
  ConfigText countryCN;
  ConfigText countryName;
  ConfigText chineseName;
  ConfigText schoolTextureName;
  ConfigText longitude;
  ConfigText latitude;

  static void DescribeXml(engine::XmlRecord<UniversityMarkerCorvel>& x) {
    using U = UniversityMarkerCorvel;
    x.Root("UniversityMarkerCorvel")
        .Element("countryCN", &U::countryCN)
        .Element("countryName", &U::countryName)
        .Element("chineseName", &U::chineseName)
        .Element("schoolTextureName", &U::schoolTextureName)
        .Element("longitude", &U::longitude)
        .Element("latitude", &U::latitude);
  }
};

struct UniversityTabCorvel {
  ConfigText assetName;
  ConfigText schoolTextureName;
  ConfigText ChineseName;
  ConfigText countryCN;

  static void DescribeXml(engine::XmlRecord<UniversityTabCorvel>& x) {
    using U = UniversityTabCorvel;
    x.Root("UniversityTabCorvel")
        .Element("assetName", &U::assetName)
        .Element("schoolTextureName", &U::schoolTextureName)
        .Element("ChineseName", &U::ChineseName)
        .Element("countryCN", &U::countryCN);
  }
};

// The empty configuration record.
struct XMLConfigCorvel {
  static void DescribeXml(engine::XmlRecord<XMLConfigCorvel>& x) { x.Root("XMLConfigCorvel"); }
};

}  // namespace globe
