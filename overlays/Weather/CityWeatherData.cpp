/*
 * Turns kelvin readings into whole-degree Celsius texts and builds the records' strings from them.
 * The range texts go through TemperatureText and ToTemperatureC, so a reading without a value
 * shows as "--" in the same way in both records.
 */
#include "overlays/Weather/CityWeatherData.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Format.h"

namespace globe {

std::optional<int> CityWeatherData::ToTemperatureC(float kelvin) {
  // 300 K gives 26.85 and so 26; 272.5 K gives -0.65 and so 0. The limits below lie one beyond the
  // integer range because a value such as 2147483647.5 still cuts to a valid 2147483647.
  const double c = static_cast<double>(kelvin) - 273.15;
  // Casting a value outside the integer range is undefined; such a reading has no whole degrees.
  if (!std::isfinite(c) || c <= static_cast<double>(std::numeric_limits<int32_t>::min()) - 1.0 ||
      c >= static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0) {
    return std::nullopt;
  }
  return static_cast<int32_t>(c);  // truncation toward zero
}

std::string CityWeatherData::TemperatureText(float kelvin) {
  const std::optional<int> c = ToTemperatureC(kelvin);
  return c ? std::to_string(*c) : std::string("--");
}

std::string CityWeatherData::TemperatureRangeInC() const {
  return engine::Format("{0}°", TemperatureText(temperatureInK));
}

std::string CityWeatherCorvel::TemperatureRangeInC() const {
  return engine::Format("{0}°~{1}°", CityWeatherData::TemperatureText(temp_min_InK),
                        CityWeatherData::TemperatureText(temp_max_InK));
}

std::string CityWeatherCorvel::ToString() const {
  return engine::Format("{0}-{1}-{2}-{3}-{4}-{5}-{6}", date, week, weatherId, weatherText, wind, humidity,
                        TemperatureRangeInC());
}

}  // namespace globe
