// WeatherStateListCtrlCorvel: the weather overlay's city sets and the process-wide English ->
// Chinese city-name map ("WeatherData/" + "InternationCity.xml", one "English:Chinese" a line;
// the first entry of a name wins, lines with one or three and more pieces are ignored, and a
// missing or empty file keeps the map as it was). The markers and the forecast panel read them.
//
// WeatherDataCorvel holds the panel's weather code table and country set.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/config/CountrySetCorvel.h"
#include "frame/config/WeatherCitySetsCorvel.h"

namespace globe {

class WeatherStateListCtrlCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("WeatherStateListCtrlCorvel")
  static void Reflect(engine::TypeBuilder<WeatherStateListCtrlCorvel>& t);

  static inline std::map<std::string, std::string> i18nCityMap;

  std::optional<InternalSetCorvel> internalSet;
  std::optional<InternationalSetCorvel> internationalSet;

  // Replaces the city-name map from the file's text (see the file comment).
  static void ReadCityNames(const std::string& text);

  void Awake() override;
};

class WeatherDataCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("WeatherDataCorvel")
  static void Reflect(engine::TypeBuilder<WeatherDataCorvel>& t);

  std::optional<WeatherCodeSetCorvel> weatherCodes;
  std::optional<CountrySetCorvel> countrySet;

  void Start() override;
};

}  // namespace globe
