// WeatherManagerCorvel: the live weather overlay's controller and its weather service client.
//
// The service answers two GET requests under its base address (WeatherServiceBaseUrl, a setting
// with the --weather-service option):
//   globalUrl = base + "/Services/Weather/weather.global.php"   "City:code;City:code;..." for all cities
//   apiUrl    = base + "/Services/Weather/weather.php?location=<place>[&iscurrent=1]"
//                                                               a CityWeatherData XML document
// <place> is a city's English name or "lat,lon" and always goes out escaped as query text
// (engine::EscapeURL: "New York" -> "New+York", "39.9,116.4" -> "39.9%2C116.4"). Every request
// carries exactly one header, "Content-Type: application/x-www-form-urlencoded".
//
// A request (WeatherInfo) has 15 s of real time (not game time). Its outcome reaches the caller
// as text: the reply body, or "error" for a time-out, a transport failure, an HTTP error status
// or a reply larger than kMaxReplyBytes. A reply that arrives after the time-out is dropped with
// its request. The transfer policy is the engine's: https by default, certificate and host name
// always checked (engine/net/Transfer.h); there is no switch to turn them off.
//
// The request is logged through Debuger with the "location" value left out: it may be the
// device's own position.
//
// The forecast (getWeatherInfo) shows LoadingPanel while it runs. A good reply shows the forecast
// panel (weather) in place of the globe (earthObj); every failure (time-out, transport error,
// reply that is not a CityWeatherData document, a non-empty "error") shows ErrorNetworkPanel and
// reopens the marker tap gate (LatLongCorvel::isCanHitPOI), so taps never stay dead. Only the
// latest forecast request fills the panel: an earlier one that completes later is dropped.
//
// Init (first frame) also configures the list panel's five continent tabs from the international
// city set; a tab lists the cities whose Zone contains its key, and a row asks for that city's
// forecast. "GetBack" returns to the overlay catalogue.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "frame/config/WeatherCitySetsCorvel.h"
#include "overlays/Weather/CityWeatherData.h"
#include "overlays/base/BaseCtrlCorvel.h"

namespace globe {

class WeatherDetailPanleCorvel;

class WeatherManagerCorvel : public ListPanelBaseCtrlCorvel {
 public:
  ENGINE_TYPE_NAME("WeatherManagerCorvel")
  static void Reflect(engine::TypeBuilder<WeatherManagerCorvel>& t);

  // The service's base address (scheme and host, no trailing "/"); reset to the default at every
  // process reset.
  static std::string WeatherServiceBaseUrl;
  static constexpr const char* kDefaultWeatherServiceBaseUrl = "https://127.0.0.1:8443";
  static constexpr double kTimeoutSeconds = 15;
  static constexpr int64_t kMaxReplyBytes = 256 * 1024;

  WeatherManagerCorvel();

  // --- fields ---
  std::string apiUrl;
  std::string globalUrl;
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> ErrorNetworkPanel;
  engine::Ref<WeatherDetailPanleCorvel> weather;
  engine::Ref<engine::GameObject> earthObj;
  engine::Ref<engine::GameObject> LatLongShpere;  // the marker sphere; nothing reads it
  std::optional<InternationalSetCorvel> internationalSet;

  // The status list of every city; func gets the reply or "error".
  void getGlobalWeatherStatus(std::function<void(std::string)> func);
  // The forecast of a place (city English name or "lat,lon"); fills the forecast panel.
  void getWeatherInfo(const std::string& location, bool iscurrent, const std::string& cityEN,
                      const std::string& cityCN);
  // The forecast record of a place, handed to func on success.
  void getCityWeather(const std::string& location, std::function<void(CityWeatherData)> func);
  // One request (see the file comment); a task for this controller to run.
  engine::Task WeatherInfo(std::string url, std::function<void(std::string)> func);
  void ShowNetworkErrorPanel();

  std::vector<ListPanelControlCorvel::TabItem> OBORTagsProvider() const;
  void OnOBORTagsClick(const std::string& key);

  // The address of a forecast request.
  std::string ForecastUrl(const std::string& location, bool iscurrent) const;
  // The address as it is logged: the "location" value replaced by "(not logged)".
  static std::string LoggedUrl(const std::string& url);

  void OnEnable() override;

 protected:
  void Init() override;

 private:
  void OnForecast(uint64_t serial, const std::string& reply, const std::string& cityEN, const std::string& cityCN);
  void FailForecast();

  uint64_t forecastSerial_ = 0;
};

}  // namespace globe
