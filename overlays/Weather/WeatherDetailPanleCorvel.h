// WeatherDetailPanleCorvel: the forecast panel. Init fills it from a forecast record: the place
// name with its country's flag and Chinese name, the current temperature, today's block and one
// row per forecast day, each with a 3-D weather icon ("WeatherModels/loadModels/" + asset for
// today, "weather-models" + asset for the rows).
//
// A row the reply has no day for is cleared, a code the table does not have shows the "unknown"
// icon, and a missing flag is hidden: the panel never shows a part of another city's forecast.
// An icon arrives for the fill it was asked for only; a later Init drops earlier ones.
// The close button frees unreferenced assets, hides the panel, shows the globe and reopens the
// marker tap gate.
//
// Today's block and each row are WeatherItemScriptCorvel components (their texts and icon
// holder as fields).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "overlays/Weather/CityWeatherData.h"

namespace globe {

class ButtonControllerCorvel;
class WeatherDataCorvel;
class WeatherStateListCtrlCorvel;
class WeatherManagerCorvel;

class WeatherItemScriptCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("WeatherItemScriptCorvel")
  static void Reflect(engine::TypeBuilder<WeatherItemScriptCorvel>& t);

  engine::Ref<engine::ui::Text> textTime;
  engine::Ref<engine::ui::Text> textTemperature;
  engine::Ref<engine::ui::Text> textWeek;
  engine::Ref<engine::ui::Text> textWind;
  engine::Ref<engine::ui::Text> textDampness;
  engine::Ref<engine::GameObject> imgWeatherIcon;
  engine::Ref<engine::ui::Text> textWeatherDetail;

  // Empties every text and removes the icon.
  void Clear();
};

class WeatherDetailPanleCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("WeatherDetailPanleCorvel")
  static void Reflect(engine::TypeBuilder<WeatherDetailPanleCorvel>& t);

  engine::Ref<engine::GameObject> earthObj;
  engine::Ref<engine::GameObject> btnClose;
  engine::Ref<ButtonControllerCorvel> btnController;
  engine::Ref<engine::ui::Text> textPlace;
  engine::Ref<engine::ui::Text> currentTemp;
  engine::Ref<WeatherItemScriptCorvel> weatherItem;
  std::vector<engine::Ref<WeatherItemScriptCorvel>> weatherprefab;
  engine::Ref<WeatherDataCorvel> weatherData;
  engine::Ref<engine::GameObject> cityCountryInfo;
  engine::Ref<engine::ui::Image> cityCountryflag;
  engine::Ref<engine::ui::Text> cityCountryName;
  engine::Ref<WeatherStateListCtrlCorvel> m_WeatherStateListCtrl;
  engine::Ref<WeatherManagerCorvel> m_WeatherManager;

  void Init(const CityWeatherData& weather, const std::string& CityEN, const std::string& cityCN);
  std::string FindChineseNameFromConfig(const std::string& name, bool ischineseName) const;
  void Close();

  void Start() override;

 private:
  std::string IconAsset(const std::string& code) const;
  void LoadIcon(const std::string& group, const std::string& code, engine::Ref<engine::GameObject> holder);

  uint64_t fill_ = 0;
};

}  // namespace globe
