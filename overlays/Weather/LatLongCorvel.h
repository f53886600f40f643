// The live weather globe's markers.
//
// LatLongCorvel sits on the marker sphere. It loads the weather code table and the international
// city set, asks the weather service for the status list once per visit, and builds one marker
// (the template "weather-resouces" + "MarkerCorvel") per city, skipping "维多利亚", "巴黎", "拉萨"
// and "阿尔及尔". A city the status list does not name, or whose code the table does not have,
// shows the icon "unknown"; a failed status request shows every city with the icon of "999"; a
// status reply containing "valid" (a service error message) builds no marker.
//
// Sphere coordinates (radius earthRadius): x = R cos(lat) sin(lon), y = R cos(lat) cos(lon),
// z = R sin(lat): the north pole is +z, longitude 0 on +y, 90° east on +x.
//
// A tap (one touch released within GlobalScriptCorvel::TouchCheckSpan of its start) on a marker's
// collider (layer "POI") asks for that place's forecast and closes the process-wide tap gate
// isCanHitPOI; the forecast panel's close, a SelfKillCorvel object's end and every failed
// forecast request open it again.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "frame/config/WeatherCitySetsCorvel.h"

namespace engine {
class Prefab;
}

namespace globe {

class WeatherManagerCorvel;

class LatLongCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("LatLongCorvel")
  static void Reflect(engine::TypeBuilder<LatLongCorvel>& t);

  static inline bool isCanHitPOI = true;
  static constexpr const char* kMarkerGroup = "weather-resouces";

  engine::Ref<WeatherManagerCorvel> weatherManager;
  float earthRadius = 5;
  engine::RaycastHit outHit;
  std::optional<WeatherCodeSetCorvel> weatherCodes;
  std::optional<InternationalSetCorvel> internationalSet;
  std::set<std::string> ignoreCitys;
  float waitTime = 0;

  // Status list text -> city -> code (first occurrence wins; empty parts and parts without ":"
  // are skipped).
  static std::map<std::string, std::string> weatherStatusToDictionary(const std::string& content);
  // The icon asset of a code ("999" for an empty one); nullopt when the table has none.
  std::optional<std::string> getCodeAssetByCode(const std::string& code) const;

  engine::Vector3 LatLongToPoint(float lat, float lon) const;
  engine::Vector2 PointToLatLong(engine::Vector3 point) const;
  void hitPoint(engine::Vector3 screenPoint);
  void CreatPOIOnEarth(const std::map<std::string, std::string>& statusMap);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnStatus(std::string result);
  engine::Task CreatePOI(InternationalItemCorvel item, engine::Prefab* templ, std::string icon);

  std::optional<std::string> pendingStatus_;  // a reply that came before the sets
};

class MarkerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("MarkerCorvel")
  static void Reflect(engine::TypeBuilder<MarkerCorvel>& t);

  std::string code;
  std::string cityCn;
  std::string cityEn;
  float latitude = 0;
  float longitude = 0;
  engine::Ref<LatLongCorvel> latLong;

  void init();
};

class CurrentMarkerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CurrentMarkerCorvel")
  static void Reflect(engine::TypeBuilder<CurrentMarkerCorvel>& t);

  std::string cityCn;
  float latitude = 0;
  float longitude = 0;
  engine::Ref<LatLongCorvel> latLong;

  void Start() override;
  void Place(float lat, float lon);

 private:
  engine::Task ReadPosition();
};

// Hides its object liveTimeInSeconds after each enable and reopens the marker tap gate.
class SelfKillCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SelfKillCorvel")
  static void Reflect(engine::TypeBuilder<SelfKillCorvel>& t);

  float liveTimeInSeconds = 2.1f;
  void OnEnable() override;

 private:
  engine::Task SelfKillAction(float seconds);
};

}  // namespace globe
