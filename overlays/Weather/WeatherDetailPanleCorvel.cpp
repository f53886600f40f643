/*
 * Turns a forecast record into the panel's texts, icons and flag. Init sets the texts at once and
 * starts one coroutine per icon, so models may arrive after it returns. The counter fill_ links
 * each load to the Init that asked for it. Codes become icon names through the table in
 * weatherData, while English city names become Chinese names or country keys through the two city
 * sets of m_WeatherStateListCtrl. Close ends the visit and gives taps back to the globe.
 */
#include "overlays/Weather/WeatherDetailPanleCorvel.h"

#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/ResourceLoaderCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/Weather/LatLongCorvel.h"
#include "overlays/Weather/WeatherManagerCorvel.h"
#include "overlays/Weather/WeatherStateListCtrlCorvel.h"

namespace globe {

namespace {
// Lets a scene leave a text field unassigned: the value is then dropped, so callers need no test
// of their own.
void Set(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

void WeatherItemScriptCorvel::Reflect(engine::TypeBuilder<WeatherItemScriptCorvel>& t) {
  t.Field("textTime", &WeatherItemScriptCorvel::textTime)
      .Field("textTemperature", &WeatherItemScriptCorvel::textTemperature)
      .Field("textWeek", &WeatherItemScriptCorvel::textWeek)
      .Field("textWind", &WeatherItemScriptCorvel::textWind)
      .Field("textDampness", &WeatherItemScriptCorvel::textDampness)
      .Field("imgWeatherIcon", &WeatherItemScriptCorvel::imgWeatherIcon)
      .Field("textWeatherDetail", &WeatherItemScriptCorvel::textWeatherDetail);
}

void WeatherItemScriptCorvel::Clear() {
  for (auto* t : {&textTime, &textTemperature, &textWeek, &textWind, &textDampness, &textWeatherDetail}) Set(*t, "");
  if (imgWeatherIcon) TransformExtensionsFunctionCorvel::RemoveAllChild(imgWeatherIcon->transform());
}

void WeatherDetailPanleCorvel::Reflect(engine::TypeBuilder<WeatherDetailPanleCorvel>& t) {
  t.Field("earthObj", &WeatherDetailPanleCorvel::earthObj)
      .Field("btnClose", &WeatherDetailPanleCorvel::btnClose)
      .Field("btnController", &WeatherDetailPanleCorvel::btnController)
      .Field("textPlace", &WeatherDetailPanleCorvel::textPlace)
      .Field("currentTemp", &WeatherDetailPanleCorvel::currentTemp)
      .Field("weatherItem", &WeatherDetailPanleCorvel::weatherItem)
      .Field("weatherprefab", &WeatherDetailPanleCorvel::weatherprefab)
      .Field("weatherData", &WeatherDetailPanleCorvel::weatherData)
      .Field("cityCountryInfo", &WeatherDetailPanleCorvel::cityCountryInfo)
      .Field("cityCountryflag", &WeatherDetailPanleCorvel::cityCountryflag)
      .Field("cityCountryName", &WeatherDetailPanleCorvel::cityCountryName)
      .Field("m_WeatherStateListCtrl", &WeatherDetailPanleCorvel::m_WeatherStateListCtrl)
      .Field("m_WeatherManager", &WeatherDetailPanleCorvel::m_WeatherManager);
}

// Without both the button and its controller nothing is registered. The listener holds a Ref, so a
// click after the panel is destroyed does nothing.
void WeatherDetailPanleCorvel::Start() {
  if (!btnController || !btnClose) return;
  engine::Ref<WeatherDetailPanleCorvel> self(this);
  btnController->RegisterListenEvent(btnClose.get(), [self](engine::GameObject*) {
    if (self) self->Close();
  });
}

void WeatherDetailPanleCorvel::Close() {
  engine::SceneManager::UnloadUnusedAssets();
  gameObject()->SetActive(false);
  UtilityCorvel::SetObjectActive(earthObj, true);
  // The flag is static, so this reaches the marker sphere without a reference to it.
  LatLongCorvel::isCanHitPOI = true;
}

// The first entry with a matching code wins. A table that has not loaded gives the same "unknown"
// as a code it lacks.
std::string WeatherDetailPanleCorvel::IconAsset(const std::string& code) const {
  if (weatherData && weatherData->weatherCodes && weatherData->weatherCodes->Items) {
    for (const auto& item : *weatherData->weatherCodes->Items) {
      if (TextOf(item.Code) == code) return TextOf(item.Asset);
    }
  }
  return "unknown";
}

// The holder is emptied at once, so the old icon does not stay visible while the new one loads.
// The holder is taken by value because the callback still needs it after this call has returned.
void WeatherDetailPanleCorvel::LoadIcon(const std::string& group, const std::string& code,
                                        engine::Ref<engine::GameObject> holder) {
  if (!holder) return;
  TransformExtensionsFunctionCorvel::RemoveAllChild(holder->transform());
  engine::Ref<WeatherDetailPanleCorvel> self(this);
  const uint64_t fill = fill_;
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      group, IconAsset(code), [self, fill, holder](engine::Prefab* model) {
        if (!self || !holder || fill != self->fill_) return;  // a later fill owns the holder
        engine::GameObject* icon = engine::Instantiate(model);
        // Cleared a second time because another load of the same fill may have put an icon here
        // meanwhile; the holder ends up with one.
        TransformExtensionsFunctionCorvel::RemoveAllChild(holder->transform());
        icon->transform()->SetParent(holder->transform(), false);
        TransformExtensionsFunctionCorvel::LocalReset(icon->transform());
      }));
}

void WeatherDetailPanleCorvel::Init(const CityWeatherData& weather, const std::string& CityEN,
                                    const std::string& cityCN) {
  // Must come before the LoadIcon calls, which copy the number. If a first Init made it 1 and a
  // second makes it 2, an icon still on its way with 1 is dropped on arrival.
  ++fill_;
  Set(currentTemp, weather.TemperatureRangeInC());
  if (weatherItem) {
    // Cleared even when the record has no days, so today's block goes blank and does not keep the
    // previous city.
    weatherItem->Clear();
    if (!weather.Days.empty()) {
      const CityWeatherCorvel& today = weather.Days[0];
      Set(weatherItem->textDampness, "");
      Set(weatherItem->textWind, today.wind + "   " + today.humidity);
      Set(weatherItem->textWeek, today.week);
      Set(weatherItem->textTime, today.date);
      Set(weatherItem->textTemperature, today.TemperatureRangeInC());
      LoadIcon("WeatherModels/loadModels/", today.weatherId, weatherItem->imgWeatherIcon);
    }
  }
  // The number of rows is set by the scene, not by the reply. With 5 rows and 3 days, rows 3 and 4
  // are only cleared; with 7 days, the last two are not shown.
  for (size_t i = 0; i < weatherprefab.size(); ++i) {
    const auto& row = weatherprefab[i];
    if (!row) continue;
    row->Clear();
    if (i >= weather.Days.size()) continue;
    const CityWeatherCorvel& day = weather.Days[i];
    // Index 0 is labelled as today whatever its date says, so the record must list today first.
    // The same day also fills weatherItem above.
    Set(row->textTime, i == 0 ? std::string("今天") : day.date);
    Set(row->textWeatherDetail, day.weatherText);
    Set(row->textDampness, "");
    Set(row->textTemperature, day.TemperatureRangeInC());
    Set(row->textWeek, day.week);
    // Humidity shares the wind text, on a second line here and after three spaces in today's
    // block, which is why textDampness stays empty.
    Set(row->textWind, day.wind + "\n" + day.humidity);
    LoadIcon("weather-models", day.weatherId, row->imgWeatherIcon);
  }
  // A caller that knows the Chinese name passes it; an empty cityCN falls back to a lookup of the
  // city named in the reply.
  Set(textPlace, !cityCN.empty() ? cityCN : FindChineseNameFromConfig(weather.currentCity, true));
  // This key serves twice: a city of the internal set gives "china", which loads "flag/china" and
  // is then compared with each country's AssetName.
  const std::string c = FindChineseNameFromConfig(CityEN, false);
  if (cityCountryflag) {
    engine::Sprite* flag = ResourceLoaderCorvel::LoadFromResources<engine::Sprite>("flag/" + c);
    if (flag) cityCountryflag->SetSprite(flag);
    // A missing flag leaves the old sprite in the image, so deactivating the object is what keeps
    // it from being seen.
    cityCountryflag->gameObject()->SetActive(flag != nullptr);
  }
  std::string countryName;
  if (weatherData && weatherData->countrySet && weatherData->countrySet->Countries) {
    for (const auto& country : *weatherData->countrySet->Countries) {
      if (TextOf(country.AssetName) == c) {
        countryName = TextOf(country.Chinese);
        break;
      }
    }
  }
  // Written even when no country matched, so an empty string replaces the previous city's country.
  Set(cityCountryName, countryName);
  if (cityCountryInfo && textPlace) {
    engine::Transform* info = cityCountryInfo->transform();
    const engine::Vector3 place = textPlace->transform()->localPosition();
    // Places the country block where the city name ends: a name at x = -100 that is 80 wide puts
    // it at -20. The new name must already be in textPlace, since preferredWidth is read from it.
    info->SetLocalPosition({place.x + textPlace->preferredWidth(), info->localPosition().y, 0});
  }
}

// Compares English names without regard to case and returns the Chinese city name or, with
// ischineseName false, the country key. The internal set is searched first, so a name found in
// both sets counts as "china". While either set is missing, the name comes back unchanged.
std::string WeatherDetailPanleCorvel::FindChineseNameFromConfig(const std::string& name, bool ischineseName) const {
  if (!m_WeatherStateListCtrl || !m_WeatherStateListCtrl->internalSet || !m_WeatherStateListCtrl->internationalSet) {
    return name;
  }
  if (const auto& items = m_WeatherStateListCtrl->internalSet->InternalItems) {
    for (const auto& city : *items) {
      if (engine::EqualsOrdinalIgnoreCase(engine::Trim(TextOf(city.CityEn)), name)) {
        return ischineseName ? TextOf(city.CityCn) : std::string("china");
      }
    }
  }
  if (const auto& items = m_WeatherStateListCtrl->internationalSet->InternationalItems) {
    for (const auto& city : *items) {
      if (engine::EqualsOrdinalIgnoreCase(TextOf(city.CityEn), name)) {
        return ischineseName ? TextOf(city.CityCn) : TextOf(city.Country);
      }
    }
  }
  // No match: a display name falls back to the name given, a country key to "china".
  return ischineseName ? name : std::string("china");
}

}  // namespace globe
