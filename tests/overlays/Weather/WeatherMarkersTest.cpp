// The weather markers' status list reading and their sphere points.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "overlays/Weather/LatLongCorvel.h"

using namespace engine;
using namespace globe;

namespace {

class WeatherMarkersTest : public engine::testing::EngineTest {};

TEST_F(WeatherMarkersTest, StatusListSkipsEmptyAndColonlessPartsAndKeepsTheFirstCode) {
  const std::map<std::string, std::string> expected = {{"Tokyo", "100"}, {"New York", "104"}};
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
  for (const Case& c : {Case{0, 0, {0, 5, 0}}, Case{0, 90, {5, 0, 0}}, Case{90, 0, {0, 0, 5}}}) {
    const Vector3 p = sphere->LatLongToPoint(c.lat, c.lon);
    EXPECT_NEAR(p.x, c.point.x, 1e-4f);
    EXPECT_NEAR(p.y, c.point.y, 1e-4f);
    EXPECT_NEAR(p.z, c.point.z, 1e-4f);
  }
  const Vector2 ll = sphere->PointToLatLong(sphere->LatLongToPoint(39.9f, 116.4f));
  EXPECT_NEAR(ll.x, 39.9f, 1e-3f);
  EXPECT_NEAR(ll.y, 116.4f, 1e-3f);
}

}  // namespace
