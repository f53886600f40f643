/*
 * Fills two scene components with the weather overlay's configuration: four XML sets kept per
 * component and one city-name map shared by the whole process. Awake and Start only begin the
 * loads, so a reader can still find a set empty for some time afterwards. A load that yields
 * nothing leaves the earlier value in place.
 */
#include "overlays/Weather/WeatherStateListCtrlCorvel.h"

#include "engine/content/TextAsset.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Strings.h"
#include "engine/scene/Codecs.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

namespace {
// The initializer runs once during static initialization, so no component has to exist for the map
// to be cleared at a reset.
const bool kResetRegistered = [] {
  engine::RegisterProcessReset([] { WeatherStateListCtrlCorvel::i18nCityMap.clear(); });
  return true;
}();
}  // namespace

void WeatherStateListCtrlCorvel::Reflect(engine::TypeBuilder<WeatherStateListCtrlCorvel>&) { (void)kResetRegistered; }

void WeatherStateListCtrlCorvel::ReadCityNames(const std::string& text) {
  if (text.empty()) return;
  // Cleared after the empty check, so a non-empty text without one usable line does leave the map
  // empty.
  i18nCityMap.clear();
  for (const std::string& line : engine::Split(text, std::vector<std::string>{"\n", "\r"},
                                               engine::SplitOptions::RemoveEmptyEntries)) {
    // Empty pieces are dropped before the count: "A::B" gives two pieces and is stored, "A:" gives
    // one and is skipped.
    const auto pieces = engine::Split(line, U':', engine::SplitOptions::RemoveEmptyEntries);
    if (pieces.size() == 2) i18nCityMap.emplace(pieces[0], pieces[1]);
  }
}

void WeatherStateListCtrlCorvel::Awake() {
  engine::Ref<WeatherStateListCtrlCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<InternalSetCorvel>(
      "WeatherData/", "InternalSet.xml", [self](const std::optional<InternalSetCorvel>& set) {
        if (self && set) self->internalSet = set;
      }));
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<InternationalSetCorvel>(
      "WeatherData/", "InternationalSetCorvel.xml", [self](const std::optional<InternationalSetCorvel>& set) {
        if (self && set) self->internationalSet = set;
      }));
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::TextAsset>(
      "WeatherData/", "InternationCity.xml", [](engine::TextAsset* text) {
        // Needs no self, since it writes only the static map.
        if (text) ReadCityNames(text->text());
      }));
}

void WeatherDataCorvel::Reflect(engine::TypeBuilder<WeatherDataCorvel>&) {}

void WeatherDataCorvel::Start() {
  engine::Ref<WeatherDataCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<WeatherCodeSetCorvel>(
      "WeatherData/", "ConfigWeatherCode.xml", [self](const std::optional<WeatherCodeSetCorvel>& set) {
        if (self && set) self->weatherCodes = set;
      }));
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<CountrySetCorvel>(
      "WeatherData/", "ConfigCountrySet.xml", [self](const std::optional<CountrySetCorvel>& set) {
        if (self && set) self->countrySet = set;
      }));
}

}  // namespace globe
