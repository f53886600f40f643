// The weather service's forecast record (XML root "CityWeatherData") and its day records, with
// the Celsius texts the forecast panel shows.
//
// Temperatures arrive in kelvin as single-precision numbers and are shown in whole degrees
// Celsius, truncated toward zero: the kelvin value widened to double, minus 273.15, cut to a
// 32-bit integer (293.15 K reads just below its decimal value and shows 19, not 20). A value that
// is not finite or whose Celsius value lies outside the 32-bit range has no whole-degree value;
// its text shows the placeholder "--" instead of the number.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/xml/XmlRecord.h"

namespace globe {

struct CityWeatherCorvel {
  std::string date;
  std::string week;
  std::string weatherId;
  std::string weatherText;
  std::string wind;
  std::string humidity;
  float temp_min_InK = 0;
  float temp_max_InK = 0;

  // "{min}°~{max}°" in whole degrees Celsius.
  std::string TemperatureRangeInC() const;
  // "date-week-weatherId-weatherText-wind-humidity-range".
  std::string ToString() const;

  static void DescribeXml(engine::XmlRecord<CityWeatherCorvel>& x) {
    using D = CityWeatherCorvel;
    x.Element("date", &D::date)
        .Element("week", &D::week)
        .Element("weatherId", &D::weatherId)
        .Element("weatherText", &D::weatherText)
        .Element("wind", &D::wind)
        .Element("humidity", &D::humidity)
        .Element("temp_min", &D::temp_min_InK)
        .Element("temp_max", &D::temp_max_InK);
  }
};

struct CityWeatherData {
  std::string error;  // empty or absent on success
  std::string currentCity;
  float temperatureInK = 0;
  std::vector<CityWeatherCorvel> Days;  // day 0 is today

  // Whole degrees Celsius of a kelvin value; nullopt when it has none (see the file comment).
  static std::optional<int> ToTemperatureC(float kelvin);
  // The whole-degree text of a kelvin value: the number, or "--".
  static std::string TemperatureText(float kelvin);
  // "{0}°" with the current temperature.
  std::string TemperatureRangeInC() const;

  static void DescribeXml(engine::XmlRecord<CityWeatherData>& x) {
    using W = CityWeatherData;
    x.Root("CityWeatherData")
        .Element("error", &W::error)
        .Element("currentCity", &W::currentCity)
        .Element("temperature", &W::temperatureInK)
        .Array("Days", "CityWeatherCorvel", &W::Days);
  }
};

}  // namespace globe
