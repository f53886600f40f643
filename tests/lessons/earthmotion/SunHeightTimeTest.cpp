// The sun height change and time difference lessons: the solar-term table and the earth's forward
// travel with its snap onto the target; the city clocks read from the earth's angle; and the
// lessons' astronomy against reference values (the subsolar latitude at the solstices and
// equinoxes, day lengths at given latitudes, local time from longitude).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lessons/earthmotion/DayNightDuration.h"
#include "lessons/earthmotion/SunHeightChange.h"
#include "lessons/earthmotion/TimeDifference.h"

using namespace engine;
using namespace globe::earthmotion;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr float kObliquity = 23.44f;  // degrees, the reference value

TEST(SunHeightTravelTest, TheEarthTravelsForwardAndLandsOnItsTargetEvenAfterALongFrame) {
  struct Case {
    const char* what;
    float p, target, dt, expected;
    bool arrived;
  };
  const Case cases[] = {
      {"a step forward", 0.5f, 0.75f, 0.1f, 0.53f, false},
      {"within 0.01: snaps", 0.745f, 0.75f, 0.01f, 0.75f, true},
      {"just past it: snaps back", 0.755f, 0.75f, 0.01f, 0.75f, true},
      {"a target behind: forward round the end", 0.95f, 0.25f, 0.5f, 0.1f, false},
      {"the overshoot carries over the end", 0.99f, 0.5f, 0.1f, 0.02f, false},
      {"a long frame reaches the target: lands on it", 0.5f, 0.75f, 1.0f, 0.75f, true},
      {"a long frame round the end: lands on it", 0.9f, 0.1f, 2.0f, 0.1f, true},
      {"exactly the distance: lands", 0.5f, 0.8f, 1.0f, 0.8f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool arrived = !c.arrived;
    EXPECT_NEAR(SunHeightChangeEarthRevolution::Travel(c.p, c.target, c.dt, &arrived), c.expected, 1e-5f);
    EXPECT_EQ(arrived, c.arrived);
  }
}

class SunHeightChangeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    SceneManager::CreateScene("Lesson");
  }
  static ui::Toggle* MakeToggle(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* t = go->AddComponent<ui::Toggle>();
    t->SetIsOnWithoutNotify(false);
    return t;
  }
};

TEST_F(SunHeightChangeTest, EachTermSendsTheEarthForwardToItsPlaceTiltsTheModelAndSetsItsCaption) {
  GameObject* trackGo = GameObject::Create("Track");
  auto* path = trackGo->AddComponent<SplinePath>();
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
    path->points.push_back({5 * std::cos(a), 0, 5 * std::sin(a)});
  }
  path->closed = true;
  GameObject* earthGo = GameObject::Create("Earth");
  auto* orbit = earthGo->AddComponent<SunHeightChangeEarthRevolution>();
  orbit->track = Ref<SplinePath>(path);
  GameObject* diqiu = GameObject::Create("Diqiu");
  GameObject* tipGo = GameObject::Create("Tip");
  tipGo->AddComponent<RectTransform>();
  auto* c = GameObject::Create("Controller")->AddComponent<SunHeightChangeController>();
  c->earthRevolution = Ref<EarthMotionRevolution>(orbit);
  c->diqiu = Ref<Transform>(diqiu->transform());
  c->tip = Ref<ui::Text>(tipGo->AddComponent<ui::Text>());
  ui::Toggle* toggles[] = {MakeToggle("ChunFen"), MakeToggle("XiaZhi"), MakeToggle("QiuFen"), MakeToggle("DongZhi")};
  c->chunfenBtn = Ref<ui::Toggle>(toggles[0]);
  c->xiazhiBtn = Ref<ui::Toggle>(toggles[1]);
  c->qiufenBtn = Ref<ui::Toggle>(toggles[2]);
  c->dongzhiBtn = Ref<ui::Toggle>(toggles[3]);
  StepFrames(1);
  // It opens on the winter solstice.
  EXPECT_FLOAT_EQ(orbit->process, 0.5f);
  EXPECT_NEAR(diqiu->transform()->eulerAngles().z, 23.43f, 1e-3f);

  struct Row { int toggle; float orbit, tilt; const char* caption; };
  const Row rows[] = {{0, 0.75f, 0, "此例为模拟地球春分日情景"},
                      {1, 0.0f, -23.43f, "此例为模拟地球夏至日情景"},
                      {2, 0.25f, 0, "此例为模拟地球秋分日情景"},
                      {3, 0.5f, 23.43f, "此例为模拟地球冬至日情景"}};
  float before = orbit->process;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caption);
    toggles[r.toggle]->SetIsOn(true);
    EXPECT_EQ(c->tip->text(), r.caption);
    EXPECT_FLOAT_EQ(orbit->targetVal, r.orbit);
    // Forward only: every frame moves the earth on (or lands it) until it is there.
    for (int i = 0; i < 80 && orbit->process != r.orbit; ++i) {
      StepFrames(1);
      const float moved = orbit->process - before - std::floor(orbit->process - before);
      EXPECT_LE(moved, 0.3f * 0.05f + 1e-5f);
      before = orbit->process;
    }
    EXPECT_FLOAT_EQ(orbit->process, r.orbit);
    EXPECT_FLOAT_EQ(orbit->rotateSpeed, 360.0f);
    StepSeconds(0.4);
    float z = diqiu->transform()->eulerAngles().z;
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, r.tilt, 0.05f);
    toggles[r.toggle]->SetIsOn(false);
  }
  // The slider turns the model's spin at twice its value.
  EXPECT_EQ(c->module().sliderTop, 2.0f);
}

TEST(TimeDifferenceClockTest, TheClocksReadFourMinutesADegreeFromTheEarthsAngle) {
  struct Case { float z; CityClocks expected; };
  const Case cases[] = {
      {0, {6, 14, 1, 0}},
      {90, {0, 8, 19, 0}},        // a quarter turn: six hours back
      {359.9f, {6, 14, 1, 0}},    // 0.1 degree is 24 seconds: still the same minute
      {359.7f, {6, 14, 1, 1}},
      {180, {18, 2, 13, 0}},
      {7.5f, {5, 13, 0, 30}},
      {270, {12, 20, 7, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    const CityClocks k = ClocksAt(c.z);
    EXPECT_EQ(k.london, c.expected.london);
    EXPECT_EQ(k.beijing, c.expected.beijing);
    EXPECT_EQ(k.newYork, c.expected.newYork);
    EXPECT_EQ(k.minute, c.expected.minute);
  }
}

// --- reference astronomy -----------------------------------------------------------------------

// Hours of daylight at latitude phi when the sun stands over latitude delta (degrees), from
// cos(h) = -tan(phi) tan(delta), without refraction.
double DayLength(double phi, double delta) {
  const double x = -std::tan(phi * kPi / 180) * std::tan(delta * kPi / 180);
  if (x <= -1) return 24;
  if (x >= 1) return 0;
  return 2 * std::acos(x) * 180 / kPi / 15;
}

TEST(EarthMotionAstronomyTest, TheLessonsAgreeWithReferenceValues) {
  // The subsolar latitude: the big earth's tilt and the terms' model angles are the obliquity at
  // the solstices and zero at the equinoxes.
  EXPECT_NEAR(std::abs(EarthMotionRevolution::Tilt(0.0f)), kObliquity, 0.02f);
  EXPECT_NEAR(std::abs(EarthMotionRevolution::Tilt(0.5f)), kObliquity, 0.02f);
  EXPECT_NEAR(EarthMotionRevolution::Tilt(0.25f), 0.0f, 1e-4f);
  EXPECT_NEAR(EarthMotionRevolution::Tilt(0.75f), 0.0f, 1e-4f);
  for (const SolarTerm& t : kSolarTerms) {
    const bool solstice = t.orbit == 0.0f || t.orbit == 0.5f;
    EXPECT_NEAR(std::abs(t.angles.z), solstice ? kObliquity : 0.0f, 0.02f) << t.caption;
  }

  // Day lengths at the June solstice (orbit 0) and the December solstice (0.5) for the cities of
  // the day-length lesson, against the formula at their latitudes (within 0.3 h: the lesson's
  // figures include the sunrise and sunset refraction).
  struct City { int index; double latitude; };
  for (const City& c : {City{1, 39.9}, City{2, 1.35}, City{3, -33.87}}) {
    SCOPED_TRACE(c.index);
    EXPECT_NEAR(DayNightDurationEarthRevolution::DayLengths(0.0f)[static_cast<size_t>(c.index)],
                DayLength(c.latitude, kObliquity), 0.3);
    EXPECT_NEAR(DayNightDurationEarthRevolution::DayLengths(0.5f)[static_cast<size_t>(c.index)],
                DayLength(c.latitude, -kObliquity), 0.3);
  }
  // Murmansk (68.97 N) is inside the polar circle: polar day and polar night.
  EXPECT_EQ(DayLength(68.97, kObliquity), 24);
  EXPECT_FLOAT_EQ(DayNightDurationEarthRevolution::DayLengths(0.0f)[0], 24.0f);
  EXPECT_FLOAT_EQ(DayNightDurationEarthRevolution::DayLengths(0.5f)[0], 0.0f);

  // Local time from longitude: 15 degrees an hour. The clocks' offsets are their cities' zones
  // (Beijing 120 E, New York 75 W, London 0).
  const CityClocks k = ClocksAt(0);
  EXPECT_EQ((k.beijing - k.london + 24) % 24, 120 / 15);
  EXPECT_EQ((k.london - k.newYork + 24) % 24, 75 / 15);
  const CityClocks later = ClocksAt(345);  // the earth a further 15 degrees round
  EXPECT_EQ((later.london - k.london + 24) % 24, 1);
}

}  // namespace
