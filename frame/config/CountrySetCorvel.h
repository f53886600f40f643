// The country set: every country of the map with its continent and its picture texts.
//
// Read from "ConfigCountrySet.xml" in the groups "BuildingsData/" (buildings and nature-geology
// overlays), "CorvelCommonData/" (plants and animals), "StateData/" (countries overlay) and
// "WeatherData/" (weather overlay), and from the built-in resource "ConfigCountrySet" (overlay
// controller base). AssetName is the lower-case country key.
#pragma once

#include "frame/config/ModeItemCorvel.h"

namespace globe {

// The continent of a country.
enum class StateLocationTypeCorvel : int {
  YaZhou = 1,      // Asia
  FeiZhou = 2,     // Africa
  OuZhou = 3,      // Europe
  NanMeiZhou = 4,  // South America
  BeiMeiZhou = 5,  // North America
  DaYangZhou = 6,  // Oceania
  NanJiZhou = 7,   // Antarctica
};

struct CountryModeItemCorvel : ModeItemCorvel {
  ConfigText ShowCountry;  // "true" (any case) when the country is shown
  ConfigText Location;     // the continent's Chinese name
  ConfigText Dress;
  ConfigText Food;
  ConfigText Attraction;

  // True when ShowCountry is "true", ignoring case.
  bool IsShowCountry() const;
  // The continent named by the trimmed Location; Asia for any other text and for none.
  StateLocationTypeCorvel IsStateLocationType() const;

  static void DescribeXml(engine::XmlRecord<CountryModeItemCorvel>& x) {
    x.Base<ModeItemCorvel>()
        .Element("ShowCountry", &CountryModeItemCorvel::ShowCountry)
        .Element("Location", &CountryModeItemCorvel::Location)
        .Element("Dress", &CountryModeItemCorvel::Dress)
        .Element("Food", &CountryModeItemCorvel::Food)
        .Element("Attraction", &CountryModeItemCorvel::Attraction);
  }
};

GLOBE_CONFIG_SET(CountrySetCorvel, CountryModeItemCorvel, Countries, "CountrySetCorvel", "Countries", "Country");

}  // namespace globe
