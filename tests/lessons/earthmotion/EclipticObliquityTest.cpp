// The ecliptic obliquity lesson: the diagram's build and take-down at sample times, the camera
// pitch that switches between them (a switch finishes the running one at once), the rebuilds
// while the camera stays level, the reset, and the finger's tilt bounds.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/earthmotion/EclipticObliquity.h"

using namespace engine;
using namespace globe::earthmotion;

namespace {

using Ctrl = EclipticObliquityController;
using Cam = EclipticObliquityCameraCtrl;

class EclipticObliquityTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.01;
    SceneManager::CreateScene("Lesson");
    earth = GameObject::Create("Earth");
    controller = GameObject::Create("Controller")->AddComponent<Ctrl>();
    for (auto field : {&Ctrl::huangdaoxian, &Ctrl::chidaoxian, &Ctrl::arrow1, &Ctrl::arrow2, &Ctrl::arrow3, &Ctrl::arrow4})
      controller->*field = Ref<GameObject>(GameObject::Create("part"));
    for (auto field : {&Ctrl::huangdao, &Ctrl::chidao, &Ctrl::huangchijiaojiao, &Ctrl::du66, &Ctrl::du23}) {
      GameObject* label = GameObject::Create("label");
      label->AddComponent<RectTransform>();
      label->AddComponent<ui::Text>()->SetColor(Color(1, 1, 1, 1));
      controller->*field = Ref<GameObject>(label);
    }
    for (auto field : {&Ctrl::yuan1, &Ctrl::yuan2, &Ctrl::xian1, &Ctrl::xian2}) {
      GameObject* go = GameObject::Create("fill");
      go->AddComponent<RectTransform>();
      controller->*field = Ref<ui::Image>(go->AddComponent<ui::Image>());
    }
  }

  // A camera 10 from the earth at the given pitch (degrees, positive looking down).
  Cam* AddCamera(float pitch) {
    camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
    Pose(camGo->transform(), pitch);
    Cam* cam = camGo->AddComponent<Cam>();
    cam->earth = Ref<Transform>(earth->transform());
    controller->cameraCtrl = Ref<Cam>(cam);
    return cam;
  }
  static void Pose(Transform* t, float pitch) {
    const Quaternion rot = Quaternion::Euler(pitch, 0, 0);
    t->SetPositionAndRotation(rot * Vector3(0, 0, -10), rot);
  }

  // Which diagram objects are on, in the order huangdaoxian, chidaoxian, huangdao, chidao,
  // huangchijiaojiao, du66, du23, arrow1 to arrow4.
  std::string Shown() const {
    std::string s;
    for (auto field : {&Ctrl::huangdaoxian, &Ctrl::chidaoxian, &Ctrl::huangdao, &Ctrl::chidao, &Ctrl::huangchijiaojiao,
                        &Ctrl::du66, &Ctrl::du23, &Ctrl::arrow1, &Ctrl::arrow2, &Ctrl::arrow3, &Ctrl::arrow4})
      s += (controller->*field)->activeSelf() ? '1' : '0';
    return s;
  }
  static constexpr const char* kAll = "11111111111";
  static constexpr const char* kNone = "00000000000";
  float Fill(Ref<ui::Image> Ctrl::*field) const { return (controller->*field)->fillAmount(); }
  float Alpha(Ref<GameObject> Ctrl::*field) const { return (controller->*field)->GetComponent<ui::Text>()->color().a; }
  void ExpectWhole() const {
    EXPECT_EQ(Shown(), kAll);
    EXPECT_FLOAT_EQ(Fill(&Ctrl::xian1), 1);
    EXPECT_FLOAT_EQ(Fill(&Ctrl::xian2), 1);
    EXPECT_FLOAT_EQ(Fill(&Ctrl::yuan1), Ctrl::kLargeArc);
    EXPECT_FLOAT_EQ(Fill(&Ctrl::yuan2), Ctrl::kSmallArc);
  }
  void ExpectEmpty() const {
    EXPECT_EQ(Shown(), kNone);
    for (auto field : {&Ctrl::xian1, &Ctrl::xian2, &Ctrl::yuan1, &Ctrl::yuan2}) EXPECT_FLOAT_EQ(Fill(field), 0);
  }
  // Steps frames until `t` seconds have passed since the sequence started stepping.
  void StepTo(double t) {
    const int frames = static_cast<int>(t / frameTime + 0.5) - stepped_;
    StepFrames(frames);
    stepped_ += frames;
  }
  void RestartClock() { stepped_ = 0; }

  GameObject *earth = nullptr, *camGo = nullptr;
  Ctrl* controller = nullptr;

 private:
  int stepped_ = 0;
};

TEST_F(EclipticObliquityTest, TheDiagramBuildsOnItsTimelineAndTakesItselfDownInReverse) {
  // The build starts when the lesson starts, from an empty diagram.
  struct Step {
    double t;
    const char* shown;
    float xian1, xian2;  // -1: not checked
  };
  const Step build[] = {
      {0.15, kNone, 0, 0},
      {0.25, "11110000000", 0, 0},         // the lines and their labels
      {0.55, "11110001000", 0.5f, 0},      // the first line halfway (linear), its start arrow
      {0.85, "11110001100", 1, 0},         // drawn, its end arrow
      {0.95, "11110101100", 1, 0},         // the larger angle's label
      {1.25, "11110101110", 1, 0.5f},      // the second line halfway
      {1.55, "11110101111", 1, 1},
      {1.65, "11110111111", 1, 1},         // the smaller angle's label
      {1.75, kAll, 1, 1},                  // and last the obliquity's
  };
  for (const Step& s : build) {
    SCOPED_TRACE(s.t);
    StepTo(s.t);
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_NEAR(Fill(&Ctrl::xian1), s.xian1, 0.03f);
    EXPECT_NEAR(Fill(&Ctrl::xian2), s.xian2, 0.03f);
  }
  // The arcs grew with their lines (not linearly) to the two angles between the planes: the
  // smaller is the obliquity of the ecliptic (23.44 degrees), the larger its complement.
  ExpectWhole();
  EXPECT_NEAR(Ctrl::kSmallArc * 360, 23.44f, 0.25f);
  EXPECT_NEAR(Ctrl::kLargeArc * 360, 90 - 23.44f, 0.3f);
  EXPECT_FALSE(controller->isShowAnim) << "the build has completed";

  controller->HideAnim();
  EXPECT_TRUE(controller->isHideAnim);
  RestartClock();
  const Step takeDown[] = {
      {0.1, kAll, 1, 1},                   // the obliquity's label fading
      {0.25, "11110111111", 1, 1},         // gone
      {0.4, "11110111110", 1, -1},         // the second line shrinking: its end arrow is off
      {0.55, "11110101100", 1, 0},         // gone with its label and arc
      {0.7, "11110101000", -1, 0},
      {0.85, "11110000000", 0, 0},         // the first line, its arrows, arc and label gone
      {1.0, "11110000000", 0, 0},          // the plane labels fading
      {1.15, kNone, 0, 0},                 // gone with their lines
  };
  for (const Step& s : takeDown) {
    SCOPED_TRACE(s.t);
    StepTo(s.t);
    EXPECT_EQ(Shown(), s.shown);
    if (s.xian1 >= 0) {
      EXPECT_NEAR(Fill(&Ctrl::xian1), s.xian1, 1e-4f);
    }
    if (s.xian2 >= 0) {
      EXPECT_NEAR(Fill(&Ctrl::xian2), s.xian2, 1e-4f);
    }
    if (s.t == 0.1) {
      EXPECT_GT(Alpha(&Ctrl::huangchijiaojiao), 0.0f);
      EXPECT_LT(Alpha(&Ctrl::huangchijiaojiao), 1.0f);
    }
  }
  ExpectEmpty();
  // Every faded label is opaque white again for the next build.
  for (auto field : {&Ctrl::huangdao, &Ctrl::chidao, &Ctrl::huangchijiaojiao, &Ctrl::du66, &Ctrl::du23})
    EXPECT_EQ((controller->*field)->GetComponent<ui::Text>()->color(), Color(1, 1, 1, 1));
  EXPECT_TRUE(controller->isHideAnim);
  StepTo(1.25);
  EXPECT_FALSE(controller->isHideAnim);
}

TEST_F(EclipticObliquityTest, LeavingTheLevelViewFinishesTheBuildAtOnceAndComingBackFinishesTheTakeDown) {
  StepTo(0.5);  // part built
  controller->ControlDiagram(20);
  ExpectWhole();
  EXPECT_FALSE(controller->showSequence.IsActive());
  EXPECT_TRUE(controller->isHideAnim);
  StepFrames(55);  // part taken down
  EXPECT_EQ(Shown(), "11110101100");
  controller->ControlDiagram(30);
  EXPECT_EQ(Shown(), "11110101100") << "a take-down already running goes on";
  controller->ControlDiagram(5);
  ExpectEmpty();
  EXPECT_FALSE(controller->hideSequence.IsActive());
  EXPECT_TRUE(controller->isShowAnim);
  // The bounds of the level view are part of it.
  for (float p : {0.0f, 10.0f}) {
    controller->ControlDiagram(p);
    EXPECT_TRUE(controller->isShowAnim) << p;
    EXPECT_FALSE(controller->isHideAnim) << p;
  }
  for (float p : {-0.5f, 10.5f}) {
    controller->ControlDiagram(p);
    EXPECT_TRUE(controller->isHideAnim) << p;
    controller->ControlDiagram(5);
  }
}

TEST_F(EclipticObliquityTest, TheCameraHeldLevelRebuildsOverTheWholeDiagramWithoutAChange) {
  AddCamera(5);
  StepTo(1.8);
  ExpectWhole();
  Sequence first = controller->showSequence;
  StepTo(4.0);  // rebuilt again and again over the whole diagram
  EXPECT_FALSE(controller->showSequence == first);
  EXPECT_TRUE(controller->isShowAnim);
  ExpectWhole();

}

TEST_F(EclipticObliquityTest, TiltedAwayDuringTheFirstBuildNothingOfTheDiagramComesBack) {
  Cam* cam = AddCamera(5);
  StepTo(0.4);
  Pose(camGo->transform(), 30);
  cam->targetPos = camGo->transform()->position();
  cam->targetRot = camGo->transform()->rotation();
  StepFrames(1);
  ExpectWhole();
  // From here on the take-downs only switch things off, frame after frame.
  std::string before = Shown();
  for (int i = 0; i < 300; ++i) {
    StepFrames(1);
    const std::string now = Shown();
    for (size_t k = 0; k < now.size(); ++k) ASSERT_FALSE(now[k] == '1' && before[k] == '0') << "frame " << i << ": " << now;
    before = now;
  }
  ExpectEmpty();
}

TEST_F(EclipticObliquityTest, ResetGlidesTheCameraBackAndRebuildsTheDiagramFromEmpty) {
  Cam* cam = AddCamera(5);
  StepTo(1.0);
  Pose(camGo->transform(), 30);
  cam->targetPos = camGo->transform()->position();
  cam->targetRot = camGo->transform()->rotation();
  StepFrames(30);  // the take-down runs
  ASSERT_TRUE(controller->isHideAnim);
  controller->OnClickReset();
  ExpectEmpty();
  EXPECT_TRUE(controller->isShowAnim);
  EXPECT_FALSE(controller->isHideAnim);
  // The camera glides, not jumps, back to its start pose; the diagram rebuilds meanwhile once the
  // camera is level again.
  StepFrames(1);
  const float pitch = Cam::Pitch(camGo->transform()->forward());
  EXPECT_LT(pitch, 30.0f);
  EXPECT_GT(pitch, 20.0f);
  StepFrames(300);
  EXPECT_NEAR(Cam::Pitch(camGo->transform()->forward()), 5.0f, 1e-3f);
  EXPECT_LT(Vector3::Distance(camGo->transform()->position(), cam->initPos), 1e-3f);
  ExpectWhole();
}

TEST_F(EclipticObliquityTest, AFingerTiltsTheTargetRoundTheEarthOnlyWithinZeroToFortyFiveDegrees) {
  Cam* cam = AddCamera(5);
  StepFrames(1);
  EXPECT_FLOAT_EQ(cam->slideSpeed, 2);
  // 2 degrees per pixel per second at 0.01 s a frame: 0.02 degrees per pixel, down for a finger
  // moving down.
  struct Case {
    const char* what;
    float from, dy, to;
  };
  const Case cases[] = {
      {"down", 5, -500, 15},
      {"up", 20, 500, 10},
      {"down to just inside the top", 40, -240, 44.8f},
      {"past the top: ignored whole", 40, -300, 40},
      {"past the level: ignored whole", 3, 200, 3},
      {"up to just above the level", 3, 140, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Quaternion rot = Quaternion::Euler(c.from, 0, 0);
    cam->targetPos = rot * Vector3(0, 0, -10);
    cam->targetRot = rot;
    cam->isSlide = true;
    GestureFinger f;
    f.lastScreenPosition = {400, 400};
    f.screenPosition = {400, 400 + c.dy};
    cam->Gesture_OnGesture({f});
    EXPECT_NEAR(Cam::Pitch(cam->targetRot * Vector3::forward()), c.to, 1e-3f);
    EXPECT_NEAR(cam->targetPos.magnitude(), 10, 1e-3f) << "round the earth";
    EXPECT_LT(Vector3::Distance(cam->targetPos, cam->targetRot * Vector3(0, 0, -10)), 1e-3f) << "still facing it";
  }
  // A finger that is not sliding (it went down on the interface, or lifted) does nothing.
  cam->isSlide = false;
  const Quaternion before = cam->targetRot;
  GestureFinger f;
  f.screenPosition = {400, 100};
  f.lastScreenPosition = {400, 400};
  cam->Gesture_OnGesture({f});
  EXPECT_EQ(cam->targetRot, before);
}

}  // namespace
