// The weather markers' status list reading and their sphere points.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "overlays/Weather/LatLongCorvel.h"

using namespace engine;
using namespace globe;

namespace {

// Checks a parser of "name:code;" text, the conversion between latitude/longitude and a point on a
// sphere, and a marker that places itself through that conversion once a location fix arrives. The
// last test runs its four cases in one scene against one shared location service, so service and
// log are reset at the start of each.
class WeatherMarkersTest : public engine::testing::EngineTest {};

TEST_F(WeatherMarkersTest, StatusListSkipsEmptyAndColonlessPartsAndKeepsTheFirstCode) {
  const std::map<std::string, std::string> expected = {{"Tokyo", "100"}, {"New York", "104"}};
  // The empty part and "Broken" have no colon and add no entry. The second Tokyo does not replace
  // 100 with 999, so two entries remain.
  EXPECT_EQ(LatLongCorvel::weatherStatusToDictionary("Tokyo:100;;Broken;New York:104;Tokyo:999;"), expected);
  EXPECT_TRUE(LatLongCorvel::weatherStatusToDictionary("").empty());
}

TEST_F(WeatherMarkersTest, CitiesStandOnTheSphereByTheConvention) {
  GameObject* go = GameObject::Create("Sphere");
  auto* sphere = go->AddComponent<LatLongCorvel>();
  struct Case {
    float lat, lon;
    Vector3 point;
  };
  // These three points pin the axes: latitude 90 lies on +z, latitude 0 on +y at longitude 0 and
  // on +x at longitude 90, each 5 from the centre.
  for (const Case& c : {Case{0, 0, {0, 5, 0}}, Case{0, 90, {5, 0, 0}}, Case{90, 0, {0, 0, 5}}}) {
    const Vector3 p = sphere->LatLongToPoint(c.lat, c.lon);
    EXPECT_NEAR(p.x, c.point.x, 1e-4f);
    EXPECT_NEAR(p.y, c.point.y, 1e-4f);
    EXPECT_NEAR(p.z, c.point.z, 1e-4f);
  }
  // The way back returns latitude in x and longitude in y.
  const Vector2 ll = sphere->PointToLatLong(sphere->LatLongToPoint(39.9f, 116.4f));
  EXPECT_NEAR(ll.x, 39.9f, 1e-3f);
  EXPECT_NEAR(ll.y, 116.4f, 1e-3f);
}

// The current-location marker asks the location service once: a fix places it, a failure or a
// service that never gets a fix leaves it where the scene put it, with its log line.
TEST_F(WeatherMarkersTest, TheCurrentLocationMarkerFollowsTheLocationService) {
  struct Case {
    const char* name;
    bool enabled, fails, fix;
    const char* log;  // nullptr: placed
  };
  // "no fix" first: a simulated fix stays for the rest of the test.
  for (const Case& c : {Case{"no fix", true, false, false, "Timed out"}, Case{"fix", true, false, true, nullptr},
                        Case{"no permission", false, false, true, ""},
                        Case{"failing", true, true, true, "Unable to determine device location"}}) {
    SCOPED_TRACE(c.name);
    Input::location().Stop();
    ClearLog();
    InputInjector::SetLocationEnabledByUser(c.enabled);
    InputInjector::SetLocationFails(c.fails);
    if (c.fix) {
      LocationInfo fix;
      fix.latitude = 39.9f;
      fix.longitude = 116.4f;
      InputInjector::SetLocationFix(fix);
    }
    auto* sphere = GameObject::Create("Sphere")->AddComponent<LatLongCorvel>();
    GameObject* go = GameObject::Create("Marker_current");
    go->transform()->SetParent(sphere->transform());
    // Inactive while the component is added, so latLong is set before the marker first runs.
    go->SetActive(false);
    auto* current = go->AddComponent<CurrentMarkerCorvel>();
    current->latLong = sphere;
    go->SetActive(true);
    // Has to outlast the marker's own wait for a fix, or "Timed out" would not be logged yet.
    StepSeconds(22);
    const Vector3 p = go->transform()->localPosition();
    if (!c.log) {
      const Vector3 expected = sphere->LatLongToPoint(39.9f, 116.4f);
      EXPECT_NEAR(p.x, expected.x, 1e-4f);
      EXPECT_NEAR(p.z, expected.z, 1e-4f);
      EXPECT_FLOAT_EQ(current->latitude, 39.9f);
      // Nothing in this loop stops the service after the marker starts, so the marker must do it
      // once it has its fix.
      EXPECT_EQ(Input::location().status(), LocationServiceStatus::Stopped);
    } else {
      // Compared exactly: a marker that was never moved still has the zero position it was created
      // with.
      EXPECT_EQ(p.x, 0);
      EXPECT_EQ(p.y, 0);
      if (*c.log) {
        EXPECT_TRUE(LogContains(c.log)) << LogText();
      }
    }
  }
}

}  // namespace
