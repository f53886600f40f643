// The weather overlay's sets, all in the group "WeatherData/": the cities at home
// ("InternalSet.xml"), the cities abroad ("InternationalSetCorvel.xml") and the weather codes with
// their icon assets ("ConfigWeatherCode.xml").
//
// A city's coordinate text (element "LatLongCorvel") is two decimal numbers joined by a comma,
// longitude first. InternationalItemCorvel::LatLongCorvel() parses it and has no value for a text
// that does not hold two numbers, so a reader skips that city instead of failing.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Vector2.h"
#include "frame/config/ConfigRecord.h"

namespace globe {

// A weather city at home.
struct InternalItemCorvel {
  int id = 0;  // attribute "id"
  ConfigText CityCn;
  ConfigText CityEn;
  ConfigText LatLongCorvel;  // the coordinate text, as written
  ConfigText TimeZone;
  ConfigText Zone;
  ConfigText Tab;
  ConfigText Country;

  // True when Tab is "true", ignoring case.
  bool IsTab() const;

  static void DescribeXml(engine::XmlRecord<InternalItemCorvel>& x) {
    using I = InternalItemCorvel;
    x.Attribute("id", &I::id)
        .Element("CityCn", &I::CityCn)
        .Element("CityEn", &I::CityEn)
        .Element("LatLongCorvel", &I::LatLongCorvel)
        .Element("TimeZone", &I::TimeZone)
        .Element("Zone", &I::Zone)
        .Element("Tab", &I::Tab)
        .Element("Country", &I::Country);
  }
};

GLOBE_CONFIG_SET(InternalSetCorvel, InternalItemCorvel, InternalItems, "InternalSet", "Internals", "Internal");

// A weather city abroad. CityEn keys the weather status and the marker; Country is the AssetName
// of a country item.
struct InternationalItemCorvel {
  ConfigText id;  // attribute "id"
  ConfigText CityCn;
  ConfigText CityEn;
  ConfigText TimeZone;
  ConfigText Zone;
  ConfigText Tab;
  ConfigText _LatLong;  // element "LatLongCorvel"
  ConfigText Country;

  // True when Tab is "true", ignoring case.
  bool IsTab() const;
  // The first two comma-separated pieces of the coordinate text as numbers (first, second); no
  // value when the text is absent, has fewer than two pieces or a piece is not a number.
  std::optional<engine::Vector2> LatLongCorvel() const;

  static void DescribeXml(engine::XmlRecord<InternationalItemCorvel>& x) {
    using I = InternationalItemCorvel;
    x.Attribute("id", &I::id)
        .Element("CityCn", &I::CityCn)
        .Element("CityEn", &I::CityEn)
        .Element("TimeZone", &I::TimeZone)
        .Element("Zone", &I::Zone)
        .Element("Tab", &I::Tab)
        .Element("LatLongCorvel", &I::_LatLong)
        .Element("Country", &I::Country);
  }
};

GLOBE_CONFIG_SET(InternationalSetCorvel, InternationalItemCorvel, InternationalItems, "InternationalSetCorvel",
                 "Internationals", "International");

// A marker list entry of the weather overlay's own format (root "POISet"). The overlay builds its
// markers from the international set; this format is kept for marker lists written by hand.
struct POIItemCorvel {
  ConfigText Code;  // attribute "Code"
  ConfigText CityCn;
  ConfigText CityEn;
  ConfigText _LatLong;  // element "LatLongCorvel"

  // The coordinate text split as the international set's is.
  std::optional<engine::Vector2> LatLongCorvel() const;

  static void DescribeXml(engine::XmlRecord<POIItemCorvel>& x) {
    using I = POIItemCorvel;
    x.Attribute("Code", &I::Code)
        .Element("CityCn", &I::CityCn)
        .Element("CityEn", &I::CityEn)
        .Element("LatLongCorvel", &I::_LatLong);
  }
};

GLOBE_CONFIG_SET(POISetCorvel, POIItemCorvel, Items, "POISet", "Items", "Item");

// A weather code of the weather service and the icon asset shown for it.
struct WeatherCodeCorvel {
  ConfigText Code;
  ConfigText Asset;

  // "Code:Asset" (an absent text writes as nothing).
  std::string ToString() const;

  static void DescribeXml(engine::XmlRecord<WeatherCodeCorvel>& x) {
    x.Element("Code", &WeatherCodeCorvel::Code).Element("Asset", &WeatherCodeCorvel::Asset);
  }
};

GLOBE_CONFIG_SET(WeatherCodeSetCorvel, WeatherCodeCorvel, Items, "WeatherCodeSetCorvel", "WeatherCodes",
                 "WeatherCodeCorvel");

}  // namespace globe
