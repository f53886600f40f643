// The weather service's replies: the forecast document with its Celsius texts, and the status
// list read into its map.
#include <cstdint>
#include <exception>
#include <string>

#include "frame/common/XmlSerializerHelperCorvel.h"
#include "overlays/Weather/CityWeatherData.h"
#include "overlays/Weather/LatLongCorvel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    if (auto record = globe::XmlSerializerHelperCorvel::Deserialize<globe::CityWeatherData>(text)) {
      (void)record->TemperatureRangeInC();
      for (const auto& day : record->Days) (void)day.ToString();
    }
  } catch (const std::exception&) {
    // Not a forecast document: the client shows its error panel.
  }
  (void)globe::LatLongCorvel::weatherStatusToDictionary(text);
  return 0;
}
