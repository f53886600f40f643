// ModeItemCorvel, the common overlay item, and the item records that extend it.
//
// An item is one object of an overlay's globe model: the overlay keeps its items by AssetName and
// finds the item of a picked object by the object's name. A derived record carries the base fields
// first, then its own (when written; reading takes the children in any order).
#pragma once

#include "frame/config/ConfigRecord.h"

namespace globe {

struct ModeItemCorvel {
  int id = 0;                  // attribute "id"
  ConfigText Chinese;          // Chinese name
  ConfigText Chinese_PinYin;   // the Chinese name in the pinyin text encoding
  ConfigText English;          // English name
  ConfigText AssetName;        // name of the item's object on the globe model
  ConfigText Describe;         // description
  ConfigText Describe_PinYin;  // the description in the pinyin text encoding

  static void DescribeXml(engine::XmlRecord<ModeItemCorvel>& x) {
    x.Attribute("id", &ModeItemCorvel::id)
        .Element("Chinese", &ModeItemCorvel::Chinese)
        .Element("Chinese_PinYin", &ModeItemCorvel::Chinese_PinYin)
        .Element("English", &ModeItemCorvel::English)
        .Element("AssetName", &ModeItemCorvel::AssetName)
        .Element("Describe", &ModeItemCorvel::Describe)
        .Element("Describe_PinYin", &ModeItemCorvel::Describe_PinYin);
  }
};

// A sea animal and where it lives.
struct SeaAnimalCorvel : ModeItemCorvel {
  float Latitude = 0;
  float Longtitude = 0;

  static void DescribeXml(engine::XmlRecord<SeaAnimalCorvel>& x) {
    x.Base<ModeItemCorvel>()
        .Element("Latitude", &SeaAnimalCorvel::Latitude)
        .Element("Longtitude", &SeaAnimalCorvel::Longtitude);
  }
};

// A famous person, placed at a point of the globe.
struct FamousPersonCorvel : ModeItemCorvel {
  float Latitude = 0;
  float Longtitude = 0;
  ConfigText Country;

  static void DescribeXml(engine::XmlRecord<FamousPersonCorvel>& x) {
    x.Base<ModeItemCorvel>()
        .Element("Latitude", &FamousPersonCorvel::Latitude)
        .Element("Longtitude", &FamousPersonCorvel::Longtitude)
        .Element("Country", &FamousPersonCorvel::Country);
  }
};

// A university, placed at a point of the globe.
struct UniversityCorvel : ModeItemCorvel {
  float Latitude = 0;
  float Longtitude = 0;

  static void DescribeXml(engine::XmlRecord<UniversityCorvel>& x) {
    x.Base<ModeItemCorvel>()
        .Element("Latitude", &UniversityCorvel::Latitude)
        .Element("Longtitude", &UniversityCorvel::Longtitude);
  }
};

// A famous building and the country or ocean it belongs to.
struct BuildModeItemCorvel : ModeItemCorvel {
  ConfigText Country;
  ConfigText Ocean;

  static void DescribeXml(engine::XmlRecord<BuildModeItemCorvel>& x) {
    x.Base<ModeItemCorvel>()
        .Element("Country", &BuildModeItemCorvel::Country)
        .Element("Ocean", &BuildModeItemCorvel::Ocean);
  }
};

// A plant or animal, its kind and the ocean or country it belongs to.
struct PlantAndAnimalModeItemCorvel : ModeItemCorvel {
  ConfigText Type;
  ConfigText Ocean;
  ConfigText Country;

  static void DescribeXml(engine::XmlRecord<PlantAndAnimalModeItemCorvel>& x) {
    x.Base<ModeItemCorvel>()
        .Element("Type", &PlantAndAnimalModeItemCorvel::Type)
        .Element("Ocean", &PlantAndAnimalModeItemCorvel::Ocean)
        .Element("Country", &PlantAndAnimalModeItemCorvel::Country);
  }
};

// A city on the Belt and Road and the line it lies on.
struct OBORCityItemCorvel : ModeItemCorvel {
  ConfigText Line;

  static void DescribeXml(engine::XmlRecord<OBORCityItemCorvel>& x) {
    x.Base<ModeItemCorvel>().Element("Line", &OBORCityItemCorvel::Line);
  }
};

}  // namespace globe
