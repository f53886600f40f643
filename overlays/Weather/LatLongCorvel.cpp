/*
 * Places weather markers on a globe and asks for a city's forecast when its marker is tapped.
 * Awake loads the code table and the city set while Start requests the status text; whichever
 * arrives last triggers OnStatus, which parses the text and has one marker made or updated per
 * city. A tap raycasts to a marker and sends its coordinates to the weather manager. The shared
 * flag isCanHitPOI then blocks further taps until SelfKillAction sets it again. The device's own
 * position gets a separate marker, placed once from a location reading.
 */
#include "overlays/Weather/LatLongCorvel.h"

#include <cmath>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/text/TextMesh.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "frame/common/GlobalScriptCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "overlays/Weather/WeatherManagerCorvel.h"
#include "overlays/Weather/WeatherStateListCtrlCorvel.h"

namespace globe {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180.0f;

// Whether the trackable handler shows its content now (its globe surface is drawn): a marker
// made while the globe is on screen shows at once instead of waiting for the next found.
bool ContentShown() {
  auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>();
  return handler && handler->polySurface && handler->polySurface->enabled();
}

// Does nothing when the marker lacks the "Text" child or its TextMesh, so callers need not check.
void SetText(engine::Transform* poi, const std::string& text) {
  engine::Transform* t = poi ? poi->Find("Text") : nullptr;
  if (auto* mesh = t ? t->GetComponent<engine::TextMesh>() : nullptr) mesh->SetText(text);
}
}  // namespace

void LatLongCorvel::Reflect(engine::TypeBuilder<LatLongCorvel>& t) {
  t.Field("weatherManager", &LatLongCorvel::weatherManager).Field("earthRadius", &LatLongCorvel::earthRadius);
}

void LatLongCorvel::Awake() {
  engine::Ref<LatLongCorvel> self(this);
  auto arrived = [self] {
    // Run after each of the two loads; only the later one finds both tables present. If the status
    // has not come by then, the callback in Start handles it directly.
    if (self && self->pendingStatus_ && self->weatherCodes && self->internationalSet) {
      std::string status = *self->pendingStatus_;
      // Cleared before OnStatus runs, so a waiting status is used once.
      self->pendingStatus_.reset();
      self->OnStatus(status);
    }
  };
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<WeatherCodeSetCorvel>(
      "WeatherData/", "ConfigWeatherCode.xml", [self, arrived](const std::optional<WeatherCodeSetCorvel>& set) {
        // A failed load leaves its table empty, so a waiting status stays waiting and no markers
        // are made.
        if (!self || !set) return;
        self->weatherCodes = set;
        arrived();
      }));
  StartCoroutine(UtilitiesCorvel::InitXmlConfig<InternationalSetCorvel>(
      "WeatherData/", "InternationalSetCorvel.xml", [self, arrived](const std::optional<InternationalSetCorvel>& set) {
        if (!self || !set) return;
        self->internationalSet = set;
        arrived();
      }));
}

void LatLongCorvel::Start() {
  isCanHitPOI = true;
  // Matched against CityCn in CreatPOIOnEarth; these cities get no marker.
  ignoreCitys = {"维多利亚", "巴黎", "拉萨", "阿尔及尔"};
  if (!weatherManager) return;
  engine::Ref<LatLongCorvel> self(this);
  weatherManager->getGlobalWeatherStatus([self](std::string result) {
    if (!self) return;
    // The status is read against the city set and the code table; it waits for both.
    if (!self->weatherCodes || !self->internationalSet) {
      self->pendingStatus_ = result;
      return;
    }
    self->OnStatus(result);
  });
}

// Both tables must be loaded: internationalSet is dereferenced here without a check, and the two
// callers test for it first.
void LatLongCorvel::OnStatus(std::string result) {
  if (result == "error") {
    engine::Log::Error("网络连接失败，确认当前网络可用！");
    std::vector<std::string> entries;
    if (internationalSet->InternationalItems) {
      // A failed request is replaced by a status text of the usual form, such as
      // "Rome:999;Oslo:999", so the markers still appear through the normal path, with the icon of
      // code 999.
      for (const auto& city : *internationalSet->InternationalItems) entries.push_back(TextOf(city.CityEn) + ":999");
    }
    // The match is on a part of the text, so a reply containing "invalid" ends here too and
    // creates no markers.
    result = engine::Join(";", entries);
  } else if (result.find("valid") != std::string::npos) {
    engine::Log::Error("error:" + result);
    return;
  }
  CreatPOIOnEarth(weatherStatusToDictionary(result));
}

// Reads "city:code" pairs split by semicolons: "A:1;B;A:2" gives only A with 1, because B has no
// code and the second A comes too late. Pieces after a second colon are ignored.
std::map<std::string, std::string> LatLongCorvel::weatherStatusToDictionary(const std::string& content) {
  std::map<std::string, std::string> map;
  for (const std::string& part : engine::Split(content, U';')) {
    if (part.empty()) continue;
    const auto pieces = engine::Split(part, U':');
    if (pieces.size() < 2) continue;
    map.emplace(pieces[0], pieces[1]);  // the first occurrence wins
  }
  return map;
}

// An empty code is looked up as 999. Without a table or a matching entry the result is nullopt,
// and the caller keeps the icon "unknown".
std::optional<std::string> LatLongCorvel::getCodeAssetByCode(const std::string& code) const {
  const std::string key = code.empty() ? "999" : code;
  if (!weatherCodes || !weatherCodes->Items) return std::nullopt;
  for (const auto& item : *weatherCodes->Items) {
    if (TextOf(item.Code) == key) return TextOf(item.Asset);
  }
  return std::nullopt;
}

// The globe's local z axis runs through the poles. Latitude 0 with longitude 0 lies on +y,
// longitude 90 on +x, and latitude 90 at (0, 0, earthRadius).
engine::Vector3 LatLongCorvel::LatLongToPoint(float lat, float lon) const {
  const float phi = lat * kDeg, lambda = lon * kDeg;
  return {earthRadius * std::cos(phi) * std::sin(lambda), earthRadius * std::cos(phi) * std::cos(lambda),
          earthRadius * std::sin(phi)};
}

// The result holds the latitude in x and the longitude in y, in degrees. The height p.z must lie
// within earthRadius, or asin has no value.
engine::Vector2 LatLongCorvel::PointToLatLong(engine::Vector3 p) const {
  const float lat = std::asin(p.z / earthRadius);
  const float lon = std::acos(p.y / (earthRadius * std::cos(lat)));
  return {lat / kDeg, lon / kDeg};
}

void LatLongCorvel::CreatPOIOnEarth(const std::map<std::string, std::string>& statusMap) {
  if (!internationalSet || !weatherCodes) return;
  engine::Ref<LatLongCorvel> self(this);
  // The prefab is loaded once for the whole set. The status map is captured by value because the
  // callback may run after this method has returned.
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      kMarkerGroup, "MarkerCorvel", [self, statusMap](engine::Prefab* templ) {
        if (!self || !self->internationalSet->InternationalItems) return;
        for (const auto& city : *self->internationalSet->InternationalItems) {
          if (self->ignoreCitys.count(TextOf(city.CityCn))) continue;
          // Stays in use both for a city missing from the status and for a code missing from the
          // table.
          std::string icon = "unknown";
          const auto it = statusMap.find(TextOf(city.CityEn));
          if (it == statusMap.end()) {
            engine::Log::Info(engine::Format("{0} is not exist in status map", TextOf(city.CityEn)));
          } else if (auto asset = self->getCodeAssetByCode(it->second)) {
            icon = *asset;
          }
          self->StartCoroutine(self->CreatePOI(city, templ, icon));
        }
      }));
}

// The item and the icon name are taken by value, so the coroutine owns its copies and does not
// depend on the caller's loop variables.
engine::Task LatLongCorvel::CreatePOI(InternationalItemCorvel item, engine::Prefab* templ, std::string icon) {
  const std::optional<engine::Vector2> ll = item.LatLongCorvel();
  if (!ll) co_return;  // a coordinate text without two numbers places nothing
  const std::string name = TextOf(item.CityEn);
  engine::Transform* marker = nullptr;
  // Markers are children named after the city, so a second status updates the existing marker
  // instead of stacking another on top; with duplicate names the last child is taken.
  for (int i = 0; i < transform()->childCount(); ++i) {
    if (transform()->GetChild(i)->name() == name) marker = transform()->GetChild(i);
  }
  if (!marker) {
    engine::GameObject* go = engine::Instantiate(templ, transform(), false);
    go->SetName(name);
    marker = go->transform();
  }
  if (auto* m = marker->GetComponent<MarkerCorvel>()) {
    m->cityCn = TextOf(item.CityCn);
    m->cityEn = name;
    // The parsed pair has the longitude in x and the latitude in y, the reverse of PointToLatLong.
    m->latitude = ll->y;
    m->longitude = ll->x;
    m->latLong = engine::Ref<LatLongCorvel>(this);
    m->code = icon;
    // Has to come after the assignments, since it reads the coordinates, the names, the globe
    // reference and the icon.
    m->init();
  }
  co_await engine::WaitForEndOfFrame();
}

// A tap is one finger lifted within TouchCheckSpan of touching down; waitTime holds the moment it
// began. A longer press or drag is ignored, while a quick swipe still counts, as movement is not
// measured.
void LatLongCorvel::Update() {
  if (engine::Input::touchCount() != 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began) waitTime = engine::Time::time();
  if (engine::Time::time() - waitTime < GlobalScriptCorvel::TouchCheckSpan && touch.phase == engine::TouchPhase::Ended) {
    hitPoint({touch.position.x, touch.position.y, 0});
  }
}

void LatLongCorvel::hitPoint(engine::Vector3 screenPoint) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // Limits the ray to the "POI" layer, so colliders on other layers cannot block a marker.
  const int mask = 1 << engine::LayerMask::NameToLayer("POI");
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), outHit, camera->farClipPlane(), mask)) return;
  if (!isCanHitPOI || !weatherManager || !outHit.collider()) return;
  // The collider sits on a child; the marker component and the name that tells the kinds apart are
  // on its parent.
  engine::Transform* p = outHit.collider()->transform()->parent();
  if (!p) return;
  if (engine::EqualsOrdinalIgnoreCase(p->name(), "Marker_current")) {
    auto* current = p->GetComponent<CurrentMarkerCorvel>();
    if (!current) return;
    weatherManager->getWeatherInfo(engine::Format("{0},{1}", current->latitude, current->longitude), true,
                                   current->cityCn, "");
  } else {
    auto* marker = p->GetComponent<MarkerCorvel>();
    if (!marker) return;
    weatherManager->getWeatherInfo(engine::Format("{0},{1}", marker->latitude, marker->longitude), false,
                                   marker->cityEn, marker->cityCn);
  }
  // One request at a time: taps stay blocked until SelfKillAction releases them. The early returns
  // above leave the flag as it was.
  isCanHitPOI = false;
}

void MarkerCorvel::Reflect(engine::TypeBuilder<MarkerCorvel>& t) {
  t.Field("code", &MarkerCorvel::code)
      .Field("cityCn", &MarkerCorvel::cityCn)
      .Field("cityEn", &MarkerCorvel::cityEn)
      .Field("latitude", &MarkerCorvel::latitude)
      .Field("longitude", &MarkerCorvel::longitude)
      .Field("latLong", &MarkerCorvel::latLong);
}

void MarkerCorvel::init() {
  if (!latLong) return;
  const engine::Vector3 p = latLong->LatLongToPoint(latitude, longitude);
  transform()->SetLocalPosition(p);
  // The marker's forward axis points out from the globe's centre. Subtracting the point one degree
  // further north makes the up hint point south, and the extra 90 degrees then turn the marker
  // about its own forward axis.
  const engine::Quaternion q = engine::Quaternion::LookRotation(p, p - latLong->LatLongToPoint(latitude + 1, longitude));
  transform()->SetLocalRotation(q * engine::Quaternion::Euler(0, 0, 90));
  engine::Transform* poi = transform()->Find("POI");
  const auto& names = WeatherStateListCtrlCorvel::i18nCityMap;
  const auto it = names.find(cityEn);
  // A city without a translated name shows its cityEn text.
  SetText(poi, it != names.end() ? it->second : cityEn);
  // By now code holds the name of the icon texture, not the number from the status; "1000" is
  // redirected to the texture "unknown".
  if (code == "1000") code = "unknown";
  engine::Ref<MarkerCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Texture>(
      LatLongCorvel::kMarkerGroup, code, [self](engine::Texture* texture) {
        if (!self) return;
        engine::Transform* img = self->transform()->Find("POI/Img");
        engine::Transform* text = self->transform()->Find("POI/Text");
        auto* imgRenderer = img ? img->GetComponent<engine::MeshRenderer>() : nullptr;
        if (imgRenderer) {
          // A new material for this marker, because one shared between markers would show the same
          // icon on them.
          engine::Material* m = engine::Material::Create(engine::Shader::FindOrFallback("Sprites/Default"), "MarkerIcon");
          m->SetMainTexture(texture);
          imgRenderer->SetMaterial(m);
        }
        // Read after the load and not before it, so the marker follows what the globe shows at
        // that moment.
        const bool shown = ContentShown();
        if (imgRenderer) imgRenderer->SetEnabled(shown);
        if (auto* r = text ? text->GetComponent<engine::Renderer>() : nullptr) r->SetEnabled(shown);
      }));
}

void CurrentMarkerCorvel::Reflect(engine::TypeBuilder<CurrentMarkerCorvel>& t) {
  t.Field("cityCn", &CurrentMarkerCorvel::cityCn).Field("latLong", &CurrentMarkerCorvel::latLong);
}

void CurrentMarkerCorvel::Start() { StartCoroutine(ReadPosition()); }

engine::Task CurrentMarkerCorvel::ReadPosition() {
  using engine::LocationServiceStatus;
  engine::LocationService& location = engine::Input::location();
  if (!location.isEnabledByUser()) co_return;
  location.Start();
  int triesLeft = 20;
  // Polls once a second for at most 20 seconds while the service starts up.
  while (location.status() == LocationServiceStatus::Initializing && triesLeft > 0) {
    co_await engine::WaitForSeconds(1);
    --triesLeft;
  }
  if (triesLeft < 1) {
    engine::Log::Info("Timed out");
    co_return;
  }
  if (location.status() == LocationServiceStatus::Failed) {
    engine::Log::Info("Unable to determine device location");
    co_return;
  }
  const engine::LocationInfo fix = location.lastData();
  Place(fix.latitude, fix.longitude);
  // One reading is enough: the marker is placed once and does not follow the device, so the
  // service is stopped.
  location.Stop();
}

void CurrentMarkerCorvel::Place(float lat, float lon) {
  if (!latLong) return;
  const engine::Vector3 p = latLong->LatLongToPoint(lat, lon);
  transform()->SetLocalPosition(p);
  transform()->SetLocalRotation(engine::Quaternion::LookRotation(p));
  // Stored for hitPoint, which sends these coordinates when the marker is tapped.
  latitude = lat;
  longitude = lon;
  SetText(transform()->Find("POI"), "当前位置");
}

void SelfKillCorvel::Reflect(engine::TypeBuilder<SelfKillCorvel>& t) {
  t.Field("liveTimeInSeconds", &SelfKillCorvel::liveTimeInSeconds);
}

// Starts the countdown on each activation, so the object can be shown again and hides itself after
// liveTimeInSeconds.
void SelfKillCorvel::OnEnable() { StartCoroutine(SelfKillAction(liveTimeInSeconds)); }

engine::Task SelfKillCorvel::SelfKillAction(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  gameObject()->SetActive(false);
  // Allows marker taps again after hitPoint has blocked them.
  LatLongCorvel::isCanHitPOI = true;
}

}  // namespace globe
