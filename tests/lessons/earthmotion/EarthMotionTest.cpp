// The earth-motion lesson frame: the year's schedule over the orbit (day lengths, tilt, polar
// covers), the speed slider and its start value, the wrap at the end of the orbit, a standstill at
// factor 0, the sun's direction on the orbiting earth's material, the city cards and lines, and
// the camera's pinch limits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/gestures/Gestures.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lessons/earthmotion/DayNightDuration.h"
#include "lessons/earthmotion/EarthMotion.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using namespace globe::earthmotion;

namespace {

// Shared ground for the schedule, slider, orbit and camera tests. Each test builds just the
// objects it needs, and those made by MakeOrbit are reached through the fields at the end.
class EarthMotionTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Many expected numbers rest on this step: at factor 1 and a revoluteSpeed of 0.1, one frame
    // moves the orbit by 0.1 * 0.05 = 0.005.
    frameTime = 0.05;
    SceneManager::CreateScene("Lesson");
  }

  // Each call creates its own material, so a value written to one cover cannot show up on the
  // other.
  static MeshRenderer* Renderer(const std::string& name) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->SetMaterial(Material::Create(Shader::Find("Unlit/Color")));
    return r;
  }
  static ui::Text* Label(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    return go->AddComponent<ui::Text>();
  }
  static ui::Slider* MakeSlider(float value) {
    GameObject* go = GameObject::Create("Speed");
    go->AddComponent<RectTransform>();
    auto* s = go->AddComponent<ui::Slider>();
    // Sets the value as if it had been saved with the scene, without telling any listener.
    s->SetValueWithoutNotify(value);
    return s;
  }

  // The day-length lesson's orbit: a controller, its earth on a circle of radius 5 round the sun
  // at (1, 2, 3), the big earth, both covers and their labels.
  void MakeOrbit(ui::Slider* slider = nullptr) {
    GameObject* sunGo = GameObject::Create("Sun");
    sunGo->transform()->SetPosition({1, 2, 3});
    GameObject* trackGo = GameObject::Create("Track");
    trackGo->transform()->SetPosition({1, 2, 3});
    auto* path = trackGo->AddComponent<SplinePath>();
    // Eight points at steps of 45 degrees, from (-5, 0, 0) for i = 0 to (5, 0, 0) for i = 4. The
    // first point is not repeated at the end: position 0.5 falls on point 4 because the stretch
    // back to the start counts as the eighth.
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
      path->points.push_back({-5 * std::cos(a), 0, 5 * std::sin(a)});
    }
    GameObject* big = GameObject::Create("BigEarth");
    upCover = Renderer("UpCover");
    downCover = Renderer("DownCover");
    upText = Label("UpText");
    downText = Label("DownText");
    speedLabel = Label("SpeedLabel");

    earth = GameObject::Create("Earth");
    earth->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(Shader::Find("Unlit/Color")));
    revolution = earth->AddComponent<DayNightDurationEarthRevolution>();
    // A tenth of the orbit per second at factor 1, so a full round takes ten seconds.
    revolution->revoluteSpeed = 0.1f;
    revolution->rotateSpeed = 90;
    revolution->track = Ref<SplinePath>(path);
    revolution->sun = Ref<Transform>(sunGo->transform());
    revolution->bigEarth = Ref<Transform>(big->transform());
    revolution->upCover = Ref<MeshRenderer>(upCover);
    revolution->downCover = Ref<MeshRenderer>(downCover);
    revolution->upText = Ref<ui::Text>(upText);
    revolution->downText = Ref<ui::Text>(downText);

    controller = GameObject::Create("Controller")->AddComponent<DayNightDurationController>();
    // The schedule writes into these four entries by index, in the order Murmansk, Beijing,
    // Singapore, Sydney, so they must exist before the first frame.
    controller->nations.resize(4);
    controller->earthRevolution = Ref<EarthMotionRevolution>(revolution);
    controller->speedLabel = Ref<ui::Text>(speedLabel);
    // Without a slider the reference stays empty, and a test sets the factor on the revolution
    // itself.
    if (slider) controller->speedSlider = Ref<ui::Slider>(slider);
  }

  // These are null until MakeOrbit has run. The objects belong to the scene, so nothing here
  // deletes them.
  GameObject* earth = nullptr;
  DayNightDurationEarthRevolution* revolution = nullptr;
  DayNightDurationController* controller = nullptr;
  MeshRenderer *upCover = nullptr, *downCover = nullptr;
  ui::Text *upText = nullptr, *downText = nullptr, *speedLabel = nullptr;
};

// --- the year's schedule -----------------------------------------------------------------------

TEST_F(EarthMotionTest, TheOrbitWritesTheYearsScheduleAtEveryPosition) {
  struct Row {
    float p;
    std::array<float, 4> day;  // Murmansk, Beijing, Singapore, Sydney
    float tilt, percent;
    const char *up, *down;
  };
  const char* day = "极昼范围";
  const char* night = "极夜范围";
  // The tilt rises evenly from -23.43 at 0 to 23.43 at 0.5 and falls back again: at 0.05 it is
  // -23.43 * 0.8 = -18.744. The percent is the size of the tilt divided by 23.43. The two labels
  // change places exactly at 0.25 and 0.75, and those rows already show the new order. The day
  // lengths change slowly near the solstices: Beijing loses 0.1 hours up to 0.05, but 2.7 from
  // there to 0.25.
  const Row rows[] = {
      {0.0f, {24, 15, 12.2f, 9.9f}, -23.43f, 1.0f, day, night},
      {0.025f, {24, 14.95f, 12.2f, 9.95f}, -21.087f, 0.9f, day, night},
      {0.05f, {24, 14.9f, 12.1f, 10}, -18.744f, 0.8f, day, night},
      {0.25f, {12, 12.2f, 12.1f, 12.15f}, 0.0f, 0.0f, night, day},
      {0.45f, {0, 9.5f, 12.1f, 14.3f}, 18.744f, 0.8f, night, day},
      {0.5f, {0, 9.4f, 12.1f, 14.4f}, 23.43f, 1.0f, night, day},
      {0.525f, {0, 9.45f, 12.1f, 14.35f}, 21.087f, 0.9f, night, day},
      {0.75f, {12, 12.2f, 12.1f, 12.15f}, 0.0f, 0.0f, day, night},
      {0.95f, {24, 14.9f, 12.2f, 10}, -18.744f, 0.8f, day, night},
      {0.99f, {24, 14.98f, 12.2f, 9.92f}, -22.4928f, 0.96f, day, night},
  };
  MakeOrbit();
  StepFrames(1);  // started: at the winter solstice
  EXPECT_FLOAT_EQ(revolution->process, 0.5f);
  // With the factor at 0 a frame still writes the schedule but does not move on, so each row is
  // checked at exactly the position set for it.
  revolution->factor = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.p);
    revolution->process = r.p;
    StepFrames(1);
    for (int i = 0; i < 4; ++i) {
      const DayNightDurationNationInfo& city = controller->nations[static_cast<size_t>(i)];
      EXPECT_NEAR(city.dayTime, r.day[static_cast<size_t>(i)], 1e-4f) << "city " << i;
      // Day and night must fill 24 hours at every position, polar day and polar night included,
      // where one of them is 0.
      EXPECT_FLOAT_EQ(city.dayTime + city.nightTime, 24.0f);
    }
    // The angle is read back in the range from 0 to 360, so a tilt of -18.744 is expected as
    // 341.256.
    EXPECT_NEAR(revolution->bigEarth->localEulerAngles().z, r.tilt < 0 ? r.tilt + 360 : r.tilt, 1e-3f);
    EXPECT_NEAR(upCover->material()->GetFloat("_Percent"), r.percent, 1e-5f);
    EXPECT_NEAR(downCover->material()->GetFloat("_Percent"), r.percent, 1e-5f);
    EXPECT_EQ(upText->text(), r.up);
    EXPECT_EQ(downText->text(), r.down);
  }
}

// --- the speed slider --------------------------------------------------------------------------

TEST_F(EarthMotionTest, TheSliderSetsTheFactorAndItsLabel) {
  struct Row {
    float v, dayNight, sunPoint;
    const char *dayNightLabel, *sunPointLabel;
  };
  // Up to the middle the factor is twice the slider's value. Above it, the factor climbs from 1 to
  // the lesson's top: at 0.75 that is 1 + 0.5 * 39 = 20.5 for a top of 40, and 1 + 0.5 * 59 = 30.5
  // for a top of 60.
  const Row rows[] = {{0, 0, 0, "0.0", "0.0"},        {0.25f, 0.5f, 0.5f, "0.5", "0.5"},
                      {0.5f, 1, 1, "1.0", "1.0"},     {0.75f, 20.5f, 30.5f, "20.5", "30.5"},
                      {1, 40, 60, "40.0", "60.0"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.v);
    EXPECT_NEAR(EarthMotionController::SpeedFactor(r.v, kDayNightDuration.sliderTop), r.dayNight, 1e-4f);
    EXPECT_NEAR(EarthMotionController::SpeedFactor(r.v, kSunDirectPoint.sliderTop), r.sunPoint, 1e-4f);
  }
  ui::Slider* slider = MakeSlider(0);
  MakeOrbit(slider);
  StepFrames(1);
  for (const Row& r : rows) {
    // No frame is stepped after the change, so the factor and the label must both be updated
    // inside the slider's own notification.
    slider->SetValue(r.v);
    EXPECT_NEAR(revolution->factor, r.dayNight, 1e-4f) << r.v;
    EXPECT_EQ(speedLabel->text(), r.dayNightLabel);
  }
}

TEST_F(EarthMotionTest, TheStartValueIsAppliedOnceEvenWhenTheSliderAlreadyHoldsIt) {
  // Saved at the start value, the slider reports no change; the lesson still runs at factor 1.
  ui::Slider* slider = MakeSlider(0.5f);
  int reports = 0;
  // The listener is added before the controller exists, so it would also count a change reported
  // during start-up.
  slider->onValueChanged.AddListener([&](float) { ++reports; });
  MakeOrbit(slider);
  StepFrames(1);
  EXPECT_FLOAT_EQ(revolution->factor, 1.0f);
  EXPECT_EQ(speedLabel->text(), "1.0");
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(controller->isExpand);

  // The sun's direct point starts at the top: factor 60.
  auto* sunSlider = MakeSlider(0.2f);
  // This slider is saved at 0.2, away from its start value, so here start-up has to move the
  // slider as well as set the factor.
  auto* sunLabel = Label("SunSpeed");
  GameObject* sunEarth = GameObject::Create("SunEarth");
  // The orbit gets no track or sun, since this part looks only at the slider, the label and the
  // factor.
  auto* sunOrbit = sunEarth->AddComponent<SunDirectPointEarthRevolution>();
  auto* sunController = GameObject::Create("SunController")->AddComponent<SunDirectPointController>();
  sunController->speedSlider = Ref<ui::Slider>(sunSlider);
  sunController->speedLabel = Ref<ui::Text>(sunLabel);
  sunController->earthRevolution = Ref<EarthMotionRevolution>(sunOrbit);
  StepFrames(1);
  EXPECT_FLOAT_EQ(sunSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(sunOrbit->factor, 60.0f);
  EXPECT_EQ(sunLabel->text(), "60.0");
}

// --- the orbit ---------------------------------------------------------------------------------

TEST_F(EarthMotionTest, TheOrbitWrapsToExactlyZeroAndStandsStillAtFactorZero) {
  ui::Slider* slider = MakeSlider(0.5f);
  MakeOrbit(slider);
  GameObject* spinner = GameObject::Create("Spinner");
  auto* spin = spinner->AddComponent<DayNightDurationEarthRotate>();
  spin->rotateSpeed = 20;
  StepFrames(1);
  revolution->process = 0.999f;
  StepFrames(1);  // 0.999 + 0.1 * 0.05: past the end
  // 0.999 + 0.005 is 1.004, and the 0.004 beyond the end is dropped instead of carried over. The
  // exact comparison with 0 depends on that.
  EXPECT_EQ(revolution->process, 0.0f);
  StepFrames(1);
  EXPECT_NEAR(revolution->process, 0.005f, 1e-6f);

  slider->SetValue(0);
  // One frame at factor 0 lets everything settle before the values to compare are taken.
  StepFrames(1);
  const float process = revolution->process;
  const Vector3 at = earth->transform()->position();
  const float z = earth->transform()->eulerAngles().z;
  const float beijing = controller->nations[1].dayTime;
  const float spun = spinner->transform()->localEulerAngles().y;
  StepFrames(10);
  EXPECT_EQ(revolution->process, process);
  EXPECT_EQ(earth->transform()->position(), at);
  EXPECT_NEAR(earth->transform()->eulerAngles().z, z, 1e-4f);
  EXPECT_EQ(controller->nations[1].dayTime, beijing);
  // Ten frames are half a second, and 20 degrees per second give 10 degrees. The spinner has
  // turned only a few degrees before this, so the angle cannot pass 360 and start again from 0.
  EXPECT_NEAR(spinner->transform()->localEulerAngles().y, spun + 10.0f, 1e-3f);  // the spin goes on
}

TEST_F(EarthMotionTest, TheOrbitingEarthsMaterialPointsAtTheSun) {
  MakeOrbit();
  StepFrames(1);
  // At the winter solstice the earth stands on the path's point at 0.5: 5 units along +x of the sun.
  const Vector3 start = earth->transform()->position();
  EXPECT_NEAR(start.x, 6.0f, 1e-4f);
  EXPECT_NEAR(start.z, 3.0f, 1e-4f);
  // Forty frames at 0.005 cover a fifth of the orbit, about 72 degrees, which is far more than the
  // distance of 1 asked for at the end.
  revolution->factor = 1;
  for (int frame = 0; frame < 40; ++frame) {
    StepFrames(1);
    // The expected direction uses the earth's position after the frame. A direction worked out
    // before the move would lag by 1.8 degrees, about 0.03, and fail the 1e-4 tolerance, so the
    // order of moving and lighting matters.
    const Vector3 toSun = (Vector3(1, 2, 3) - earth->transform()->position()).normalized();
    const Vector4 light = earth->GetComponent<MeshRenderer>()->material()->GetVector("_CustomLight");
    EXPECT_NEAR(light.x, toSun.x, 1e-4f);
    EXPECT_NEAR(light.y, toSun.y, 1e-4f);
    EXPECT_NEAR(light.z, toSun.z, 1e-4f);
    EXPECT_EQ(light.w, 0.0f);
  }
  EXPECT_GT(Vector3::Distance(earth->transform()->position(), start), 1.0f);  // it went round
}

// --- the city cards ----------------------------------------------------------------------------

class CityCardsTest : public engine::testing::EngineTest {
 protected:
  // Loads the lesson from a scene file, unlike the orbit tests. A failed ASSERT in SetUp keeps the
  // test body from running, so the body can use controller without checking it.
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.1;
    SceneManager::RegisterScene("CityCards", SceneFile::Builder(GLOBE_TEST_DIR "/fixtures/CityCards.scene"));
    ASSERT_TRUE(SceneManager::LoadScene("CityCards").IsValid());
    // The controller is found through its static instance, so its scene needs a frame to start
    // before the lines below read it.
    StepFrames(1);
    controller = DayNightDurationController::instance.get();
    ASSERT_NE(controller, nullptr);
    // Every line gets a material of its own, so lighting one cannot change the value read from
    // another.
    for (const char* line : {"moermansikexian", "beijingxian", "xinjiapoxian", "xinixian"})
      GameObject::Find("Lines/" + std::string(line))->GetComponent<MeshRenderer>()->SetMaterial(
          Material::Create(Shader::Find("Unlit/Color")));
    // Gives Beijing a known day of 9.4 hours, from which the card's night of 14.6 follows.
    controller->SetTime(1, 9.4f);
  }
  // Projects the point to the screen and taps there, so the tap takes the same way as a real one.
  // It needs a main camera, and the effect shows only once frames have been stepped.
  void TapWorld(Vector3 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    InputInjector::Tap({s.x, s.y});
  }
  // The values come in the order of the controller's nations, so position 1 is Beijing and
  // position 3 is Sydney.
  std::array<float, 4> Lights() const {
    std::array<float, 4> out{};
    int i = 0;
    for (const char* line : {"moermansikexian", "beijingxian", "xinjiapoxian", "xinixian"})
      out[static_cast<size_t>(i++)] =
          GameObject::Find("Lines/" + std::string(line))->GetComponent<MeshRenderer>()->material()->GetFloat("_LightValue");
    return out;
  }
  // The field is the name of a child of the card. That child must exist and carry a text, as
  // neither is checked.
  static std::string TextOf(DayNightDurationItem* item, const char* field) {
    return item->transform()->Find(field)->gameObject()->GetComponent<ui::Text>()->text();
  }
  DayNightDurationController* controller = nullptr;
};

TEST_F(CityCardsTest, ATapOnACityLineShowsItsCardAndLightsOnlyItsLine) {
  EXPECT_FALSE(controller->timeModule->gameObject()->activeSelf());  // hidden until the first tap
  TapWorld({0, 4, 0});  // no line there
  StepFrames(3);
  EXPECT_FALSE(controller->timeModule->gameObject()->activeSelf());
  TapWorld({4, 0, 0});  // a collider that is no city line
  StepFrames(3);
  EXPECT_FALSE(controller->isShowNationTime);

  TapWorld({0, 1, 0});  // Beijing's line
  StepFrames(1);
  EXPECT_TRUE(controller->timeModule->gameObject()->activeSelf());
  DayNightDurationItem* first = controller->currentItem.get();
  ASSERT_NE(first, nullptr);
  // The first tap puts two cards in play: the one from the scene, which is filled in and still
  // current, and nextItem, which scrolls into its place. Both are for Beijing.
  EXPECT_EQ(first, controller->initItem.get());
  EXPECT_EQ(TextOf(first, "Title"), "北京");
  EXPECT_EQ(TextOf(first, "SubTitle"), "中国");
  EXPECT_EQ(TextOf(first, "Day"), "9.4");
  EXPECT_EQ(TextOf(first, "Night"), "14.6");
  ASSERT_TRUE(controller->nextItem);
  EXPECT_EQ(controller->nextItem->info(), &controller->nations[1]);
  EXPECT_TRUE(controller->isStartScroll);
  EXPECT_EQ(Lights(), (std::array<float, 4>{0, 1, 0, 0}));

  // A tap while the card scrolls is ignored.
  TapWorld({0, -3, 0});
  StepFrames(3);
  // Sydney's line was tapped, yet Beijing's is still the lit one. Taking the tap would have
  // swapped cards in the middle of a scroll.
  EXPECT_EQ(Lights(), (std::array<float, 4>{0, 1, 0, 0}));
  // The card follows the running schedule.
  controller->SetTime(1, 10.0f);
  StepFrames(1);
  // No tap came in between, so the card must read its nation's entry again while it is shown, and
  // not just when it is created.
  EXPECT_EQ(TextOf(controller->nextItem.get(), "Day"), "10.0");

  // After a second of scrolling the new card is the one in view and the first is gone.
  StepSeconds(1.0);
  EXPECT_FALSE(controller->isStartScroll);
  // The first card no longer exists, so the plain pointer first must not be used from here on. The
  // controller's references can be tested for this, as they read as empty.
  EXPECT_FALSE(controller->initItem);
  ASSERT_TRUE(controller->currentItem);
  EXPECT_EQ(controller->currentItem->info(), &controller->nations[1]);
  EXPECT_FALSE(controller->nextItem);
  StepFrames(1);  // the list closes up: the new card is in view, at the top
  auto* shown = dynamic_cast<RectTransform*>(controller->currentItem->transform());
  // With one card left the list is 100 high, and the card sits at half of that, -50.
  EXPECT_FLOAT_EQ(shown->anchoredPosition().y, -50.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<RectTransform*>(controller->nationItemParent.get())->rect().height, 100.0f);

  TapWorld({0, -3, 0});  // Sydney
  StepFrames(1);
  EXPECT_EQ(Lights(), (std::array<float, 4>{0, 0, 0, 1}));
  EXPECT_EQ(controller->nextItem->info(), &controller->nations[3]);
  // 7 is past the four lines. The call must still switch off the line that was lit, Sydney's, and
  // not return early.
  controller->SetLineHightlight(7);  // no such line: all dark
  EXPECT_EQ(Lights(), (std::array<float, 4>{0, 0, 0, 0}));
}

// --- the camera --------------------------------------------------------------------------------

TEST_F(EarthMotionTest, APinchStopsAtTheDistanceLimitsAndADragTurnsTheCameraUnlessItStartsOnAButton) {
  GameObject* earthGo = GameObject::Create("Earth");
  earthGo->transform()->SetPosition({1, 0, 0});
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>();
  // The offset from the earth is (0, 3, -4), whose length is 5, between the limits of 3 and 8.
  // Both pinches therefore have room to move before they are stopped.
  camGo->transform()->SetPosition({1, 3, -4});  // 5 from the earth
  auto* cam = camGo->AddComponent<DayNightDurationCamCtrl>();
  cam->earth = Ref<Transform>(earthGo->transform());
  cam->scaleFactor = 4;
  cam->minDis = 3;
  cam->maxDis = 8;
  // The camera's starting place must be known before the first gesture, since InitPos brings it
  // back there at the end.
  StepFrames(1);
  EXPECT_EQ(cam->rotateSpeed, 2.0f);
  const Vector3 dir = Vector3(0, 3, -4).normalized();
  struct Case { float from, to; float expected; };
  // The second pinch starts where the first one stopped, so the camera goes from 5 to 3 and then
  // from 3 to 8. Both are wide enough to overshoot and be held at the limit.
  for (const Case& c : {Case{100, 500, 3}, Case{500, 100, 8}}) {  // spread: nearer; close: farther
    InputInjector::Pinch({640, 360}, c.from, c.to, 6);
    StepFrames(8);
    const Vector3 offset = camGo->transform()->position() - earthGo->transform()->position();
    EXPECT_NEAR(offset.magnitude(), c.expected, 1e-4f);
    // A dot product of 1 means that the camera moved straight along its line to the earth and did
    // not swing sideways.
    EXPECT_NEAR(Vector3::Dot(offset.normalized(), dir), 1.0f, 1e-5f);
  }
  // A one-finger drag that starts on a button leaves the camera where it is.
  uitest::MakeEventSystem();
  // The button covers 200 by 100 from the corner. The next drag starts at its middle, (100, 50),
  // and ends at (160, 50), still on it.
  uitest::MakeButton(uitest::MakeCanvas()->transform(), "Button", Rect(0, 0, 200, 100));
  const Vector3 before = camGo->transform()->position();
  InputInjector::Drag({100, 50}, {160, 50}, 5);
  StepFrames(7);
  EXPECT_EQ(camGo->transform()->position(), before);
  // One that starts away from the interface turns the camera round the earth, at its distance.
  InputInjector::Drag({640, 360}, {700, 360}, 5);
  StepFrames(7);
  EXPECT_NEAR(Vector3::Distance(camGo->transform()->position(), earthGo->transform()->position()), 8.0f, 1e-3f);
  // A cosine below 0.999 means that the camera has turned by more than about 2.5 degrees, which
  // rounding cannot explain.
  EXPECT_LT(Vector3::Dot((camGo->transform()->position() - earthGo->transform()->position()).normalized(), dir), 0.999f);
  // By now the camera is both turned and 8 away, so returning to the first position shows that
  // InitPos resets the distance as well as the direction.
  cam->InitPos();
  EXPECT_EQ(camGo->transform()->position(), Vector3(1, 3, -4));
}

}  // namespace
