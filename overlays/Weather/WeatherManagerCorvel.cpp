/*
 * Fetches forecasts and the global status list over HTTP and shows the results. Requests run
 * through the WeatherInfo coroutine, which hands its callback either the reply text or the literal
 * "error". getWeatherInfo drives the forecast panel and numbers its requests so that only the
 * latest one may touch it; getCityWeather passes the record to its caller instead. Init loads the
 * international city set and builds the continent tabs, whose rows call getWeatherInfo. Failed
 * forecasts reopen the marker tap gate, which a successful one leaves to the panel's close.
 */
#include "overlays/Weather/WeatherManagerCorvel.h"

#include <memory>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/Debuger.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "frame/common/XmlSerializerHelperCorvel.h"
#include "overlays/Weather/LatLongCorvel.h"
#include "overlays/Weather/WeatherDetailPanleCorvel.h"

namespace globe {

std::string WeatherManagerCorvel::WeatherServiceBaseUrl = WeatherManagerCorvel::kDefaultWeatherServiceBaseUrl;

namespace {
// Its initialiser runs as a static one and registers a reset that puts the default address back,
// so a changed address does not survive a process reset.
const bool kResetRegistered = [] {
  engine::RegisterProcessReset(
      [] { WeatherManagerCorvel::WeatherServiceBaseUrl = WeatherManagerCorvel::kDefaultWeatherServiceBaseUrl; });
  return true;
}();

constexpr const char* kNetworkFailure = "网络连接失败，确认当前网络可用！";

// The base address without a trailing "/", so "base/" and "base" name the same service.
std::string Base() {
  std::string base = WeatherManagerCorvel::WeatherServiceBaseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

// The reply as a forecast record; nullopt (with the reason logged) when it is not one.
std::optional<CityWeatherData> ParseForecast(const std::string& reply) {
  // A bad reply shows up as an empty optional or as an exception; both become nullopt, so callers
  // have a single failure to test.
  try {
    std::optional<CityWeatherData> record = XmlSerializerHelperCorvel::Deserialize<CityWeatherData>(reply);
    if (!record) Debuger::Log("the weather reply is empty");
    return record;
  } catch (const std::exception& e) {
    Debuger::Log(e.what());
    return std::nullopt;
  }
}
}  // namespace

void WeatherManagerCorvel::Reflect(engine::TypeBuilder<WeatherManagerCorvel>& t) {
  (void)kResetRegistered;
  t.Field("LoadingPanel", &WeatherManagerCorvel::LoadingPanel)
      .Field("ErrorNetworkPanel", &WeatherManagerCorvel::ErrorNetworkPanel)
      .Field("weather", &WeatherManagerCorvel::weather)
      .Field("earthObj", &WeatherManagerCorvel::earthObj)
      .Field("LatLongShpere", &WeatherManagerCorvel::LatLongShpere);
}

// Both addresses are fixed at construction. A change to WeatherServiceBaseUrl affects managers
// created afterwards, not this one.
WeatherManagerCorvel::WeatherManagerCorvel()
    : apiUrl(Base() + "/Services/Weather/weather.php"), globalUrl(Base() + "/Services/Weather/weather.global.php") {}

void WeatherManagerCorvel::OnEnable() {
  UtilityCorvel::SetObjectActive(LoadingPanel, false);
  UtilityCorvel::SetObjectActive(ErrorNetworkPanel, false);
}

void WeatherManagerCorvel::Init() {
  ListPanelBaseCtrlCorvel::Init();
  engine::Ref<WeatherManagerCorvel> self(this);
  // The set is stored before the tab handlers are attached, so a tab click finds it loaded. If the
  // file cannot be read, the panel gets neither title nor tabs.
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<InternationalSetCorvel>(
      "WeatherData/", "InternationalSetCorvel.xml", [self](const std::optional<InternationalSetCorvel>& set) {
        if (!self || !set) return;
        self->internationalSet = set;
        if (!self->listPanel) return;
        self->listPanel->SetTitle("天气预报");
        self->listPanel->NoTags = false;
        // The list panel keeps these functions, so they test self in case the manager is gone when
        // they are called.
        self->listPanel->TagsProvider = [self] {
          return self ? self->OBORTagsProvider() : std::vector<ListPanelControlCorvel::TabItem>{};
        };
        self->listPanel->onTagClick = [self](const std::string& key) {
          if (self) self->OnOBORTagsClick(key);
        };
      }));
  if (auto* registry = GetComponent<ButtonControllerCorvel>()) {
    registry->RegisterListenEvent("GetBack", [](engine::GameObject*) { SceneListManagerCorvel::SceneTo("DownloadManager"); });
  }
}

std::vector<ListPanelControlCorvel::TabItem> WeatherManagerCorvel::OBORTagsProvider() const {
  return {{"Asia", "亚洲"}, {"Europe", "欧洲"}, {"America", "美洲"}, {"Africa", "非洲"}, {"Oceania", "大洋洲"}};
}

void WeatherManagerCorvel::OnOBORTagsClick(const std::string& key) {
  if (!listPanel) return;
  for (TagCorvel* tag : listPanel->GetComponentsInChildren<TagCorvel>(true)) tag->SetIsOn(false);
  listPanel->RemoveListContent();
  std::vector<ListPanelControlCorvel::ListContentItem> rows;
  if (internationalSet && internationalSet->InternationalItems) {
    engine::Ref<WeatherManagerCorvel> self(this);
    for (const InternationalItemCorvel& city : *internationalSet->InternationalItems) {
      // Zone is searched for the key as a substring, so a zone "Asia,Europe" puts a city under
      // both tabs, and "North America" matches "America".
      if (TextOf(city.Zone).find(key) == std::string::npos) continue;
      const std::string en = TextOf(city.CityEn);
      const std::string cn = TextOf(city.CityCn);
      // The names are captured by value, so a row does not depend on the city set staying in
      // place. The English name is both the query and the key for the country lookup.
      rows.push_back({nullptr, cn, [self, en, cn] {
                        if (self) self->getWeatherInfo(en, false, en, cn);
                      }});
    }
  }
  listPanel->GenerateListContent(rows);
  listPanel->ScrollViewToTop();
}

// Escaping keeps a "&" inside the place from starting a new parameter. LoggedUrl relies on this
// too, as it takes the next "&" as the end of the value.
std::string WeatherManagerCorvel::ForecastUrl(const std::string& location, bool iscurrent) const {
  std::string url = engine::Format("{0}?location={1}", apiUrl, engine::EscapeURL(location));
  if (iscurrent) url += "&iscurrent=1";
  return url;
}

// Keeps the place out of the log: "?location=Paris&iscurrent=1" becomes "?location=(not
// logged)&iscurrent=1". An address without "location=", such as globalUrl, is returned unchanged.
std::string WeatherManagerCorvel::LoggedUrl(const std::string& url) {
  const size_t at = url.find("location=");
  if (at == std::string::npos) return url;
  const size_t value = at + std::string("location=").size();
  const size_t end = url.find('&', value);
  return url.substr(0, value) + "(not logged)" + (end == std::string::npos ? std::string() : url.substr(end));
}

void WeatherManagerCorvel::getGlobalWeatherStatus(std::function<void(std::string)> func) {
  UtilityCorvel::SetObjectActive(LoadingPanel, true);
  engine::Ref<WeatherManagerCorvel> self(this);
  StartCoroutine(WeatherInfo(globalUrl, [self, func = std::move(func)](std::string result) {
    if (self) {
      UtilityCorvel::SetObjectActive(self->LoadingPanel, false);
      if (result == "error") UtilityCorvel::SetObjectActive(self->ErrorNetworkPanel, true);
    }
    // Outside the self test, so the caller hears of the result, "error" included, even when the
    // manager's panels are gone.
    if (func) func(result);
  }));
}

void WeatherManagerCorvel::getWeatherInfo(const std::string& location, bool iscurrent, const std::string& cityEN,
                                          const std::string& cityCN) {
  UtilityCorvel::SetObjectActive(LoadingPanel, true);
  // Of two quick requests numbered 4 and 5, the reply to 4 is ignored even if it arrives last or
  // fails, and the loading panel stays up until 5 is answered.
  const uint64_t serial = ++forecastSerial_;
  engine::Ref<WeatherManagerCorvel> self(this);
  StartCoroutine(WeatherInfo(ForecastUrl(location, iscurrent), [self, serial, cityEN, cityCN](std::string result) {
    if (self) self->OnForecast(serial, result, cityEN, cityCN);
  }));
}

void WeatherManagerCorvel::FailForecast() {
  ShowNetworkErrorPanel();
  // The marker that asked must not stay the last tap of the visit.
  LatLongCorvel::isCanHitPOI = true;
}

void WeatherManagerCorvel::OnForecast(uint64_t serial, const std::string& reply, const std::string& cityEN,
                                      const std::string& cityCN) {
  if (serial != forecastSerial_) return;  // a later request owns the panel
  if (reply == "error") {
    FailForecast();
    return;
  }
  std::optional<CityWeatherData> record = ParseForecast(reply);
  if (!record) {
    FailForecast();
    return;
  }
  // The service can report a failure inside a well-formed record, so parsing alone does not mean
  // success.
  if (record->error.empty()) {
    // Activated before Init, which starts the icon coroutines on this panel.
    if (weather) UtilityCorvel::SetObjectActive(weather->gameObject(), true);
    UtilityCorvel::SetObjectActive(earthObj, false);
    UtilityCorvel::SetObjectActive(LoadingPanel, false);
    if (weather) weather->Init(*record, cityEN, cityCN);
    return;
  }
  FailForecast();
  engine::Log::Error("getWeaterinfo error:" + record->error);
}

// Works without a serial or a loading panel, so parallel calls do not cancel each other. func runs
// on success only; a caller waiting for it gets no sign of failure beyond the log.
void WeatherManagerCorvel::getCityWeather(const std::string& location, std::function<void(CityWeatherData)> func) {
  StartCoroutine(WeatherInfo(ForecastUrl(location, false), [func = std::move(func)](std::string result) {
    if (result == "error") {
      LatLongCorvel::isCanHitPOI = true;
      engine::Log::Error(kNetworkFailure);
      return;
    }
    std::optional<CityWeatherData> record = ParseForecast(result);
    if (record && record->error.empty()) {
      if (func) func(std::move(*record));
      return;
    }
    LatLongCorvel::isCanHitPOI = true;
    // The place may be the device's position: the line does not name it.
    engine::Log::Error("获取当前位置天气失败!");
  }));
}

void WeatherManagerCorvel::ShowNetworkErrorPanel() {
  UtilityCorvel::SetObjectActive(LoadingPanel, false);
  UtilityCorvel::SetObjectActive(ErrorNetworkPanel, true);
}

// Calls func once per request. The parameters are taken by value because the coroutine runs on
// after its caller has returned. A reply whose whole text is "error" cannot be told from a
// failure.
engine::Task WeatherManagerCorvel::WeatherInfo(std::string url, std::function<void(std::string)> func) {
  Debuger::Log(LoggedUrl(url));
  std::optional<engine::HttpClient::CompletedArgs> outcome;  // before the client: outlives its events
  auto client = std::make_unique<engine::HttpClient>();
  client->headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  client->noProgressTimeoutMs = 0;  // the real-time limit below is the only one
  client->maxBytes = kMaxReplyBytes;
  // Attached before the download starts, so a completion cannot be missed.
  client->downloadDataCompleted += [&outcome](const engine::HttpClient::CompletedArgs& c) { outcome = c; };
  // Real time keeps the limit running even when game time is paused or scaled.
  const double start = engine::Time::realtimeSinceStartupAsDouble();
  client->DownloadDataAsync(url);
  // Checks once a frame whether the handler has stored an outcome, so the main loop is never
  // blocked.
  while (!outcome) {
    if (engine::Time::realtimeSinceStartupAsDouble() - start > kTimeoutSeconds) {
      client.reset();  // abandons the transfer; a late reply reaches nobody
      if (func) func("error");
      co_await engine::NextFrame();
      co_return;
    }
    co_await engine::NextFrame();
  }
  if (!outcome->error.empty()) {
    engine::Log::Error("getWeaterInfo error:" + outcome->error);
    if (func) func("error");
    co_return;
  }
  if (func) func(outcome->result);
}

}  // namespace globe
