// The globe graticule lesson's state behaviours on an effects animator built in code (a state per
// behaviour, each state's clip 1 s long, looping), stepped on the test clock: the hemisphere
// shading by the state's progress with its stop and its reset on leaving, the label groups that
// turn with the camera while their state runs, and the meridians' colour.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "lessons/CognizeTellurion/GraticuleBehaviours.h"

using namespace engine;
using namespace globe::graticule;

namespace {

constexpr const char* kController = R"({ "layers": [{ "name": "Base Layer", "defaultState": "Idle", "states": [
  { "name": "Idle", "clip": {"asset": "loop"} },
  { "name": "1-5-1", "clip": {"asset": "loop"}, "behaviours": [{"type": "NorthAndSouthAlphaBehaviour"}] },
  { "name": "1-5-2", "clip": {"asset": "loop"}, "behaviours": [{"type": "EastAndWestAlphaBehaviour"}] },
  { "name": "1-5-3", "clip": {"asset": "loop"},
    "behaviours": [{"type": "LatitudeLabelBehaviour"}, {"type": "LongitudeLabelBehaviour"}] } ] }] })";

class GraticuleTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    clip_ = AnimationClip::Create("loop");
    clip_->SetCurve("", "Transform", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 0));
    clip_->wrapMode = WrapMode::Loop;
    camera_ = GameObject::Create("ARCamera");
    effects_ = GameObject::Create("Earth_effects");
    for (const char* shaded : {"NorthAndSouth", "EastAndWest"}) {
      GameObject* go = GameObject::Create(shaded);
      go->transform()->SetParent(effects_->transform(), false);
      Material* m = Material::Create(Shader::Find("Standard"));
      go->AddComponent<MeshRenderer>()->SetMaterial(m);
      for (const char* p : {"_BottomColor", "_TopColor", "_WestColor", "_EastColor"}) m->SetColor(p, Color(0.2f, 0.4f, 0.6f, 0));
    }
    for (const char* group : {"NorthAndSouthLabel", "LatitudeLabel", "LongitudeLabel"}) {
      GameObject* g = GameObject::Create(group);
      for (int i = 0; i < 2; ++i) {
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(g->transform(), false);
        label->SetActive(std::string(group) != "NorthAndSouthLabel");
      }
    }
    SerialContext ctx;
    ctx.file = "Effects.controller";
    ctx.loadAsset = [this](const std::string& path, std::type_index) -> Object* { return path == "loop" ? clip_ : nullptr; };
    auto controller = AnimatorController::FromText(kController, "Effects", ctx);
    ASSERT_TRUE(controller) << controller.Error();
    animator_ = effects_->AddComponent<Animator>();
    animator_->SetRuntimeAnimatorController(ObjectRegistry::Adopt(std::move(*controller)));
    StepFrames(1);
  }

  // Steps until the current state's normalized time has reached t (at most ten seconds of frames).
  void StepToTime(float t) {
    for (int i = 0; i < 600 && animator_->GetCurrentAnimatorStateInfo(0).normalizedTime < t; ++i) StepFrames(1);
  }
  Color Shade(const char* child, const char* property) {
    return effects_->transform()->Find(child)->GetComponent<Renderer>()->material()->GetColor(property);
  }
  // Plays the state from its start and steps until its progress has passed t.
  void PlayTo(const char* state, float t) {
    animator_->Play(state, 0, 0.0f);
    StepFrames(1);
    StepToTime(t);
  }
  static bool LabelsShown(const char* group) {
    Transform* g = GameObject::Find(group)->transform();
    for (int i = 0; i < g->childCount(); ++i)
      if (!g->GetChild(i)->gameObject()->activeSelf()) return false;
    return true;
  }

  AnimationClip* clip_ = nullptr;
  GameObject* camera_ = nullptr;
  GameObject* effects_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(GraticuleTest, TheHemisphereShadingFollowsTheStatesProgressStopsAndResetsOnLeaving) {
  // The fade formulas at the points the lesson is built around.
  struct NS {
    float t, bottom, top;
  };
  for (const NS& c : {NS{0.25f, 0.25f, 0}, NS{0.5f, 0.5f, 0}, NS{0.75f, 0.5f, 0.25f}, NS{0.99f, 0.5f, 0.49f}}) {
    EXPECT_NEAR(NorthSouthAt(c.t).bottom, c.bottom, 1e-5) << c.t;
    EXPECT_NEAR(NorthSouthAt(c.t).top, c.top, 1e-5) << c.t;
  }
  EXPECT_NEAR(EastWestAt(0.6f).west, 0.2f, 1e-5);
  EXPECT_EQ(EastWestAt(0.6f).east, 0);
  EXPECT_TRUE(EastWestAt(0.8f).westUnchanged);
  EXPECT_NEAR(EastWestAt(0.8f).east, 0.1f, 1e-5);

  // North/south on the animator: the labels show on entry, the colours keep their rgb.
  PlayTo("1-5-1", 0.75f);
  const Color bottom = Shade("NorthAndSouth", "_BottomColor"), top = Shade("NorthAndSouth", "_TopColor");
  EXPECT_NEAR(bottom.a, 0.5f, 1e-5);
  EXPECT_NEAR(top.a, 0.25f, 0.05f);
  EXPECT_FLOAT_EQ(bottom.g, 0.4f);
  EXPECT_TRUE(LabelsShown("NorthAndSouthLabel"));
  // Updating stops once the top has reached 0.49 (also when the frames step over the round's last
  // hundredth); the next rounds of the loop keep the alphas.
  StepToTime(1.3f);
  EXPECT_GE(Shade("NorthAndSouth", "_TopColor").a, 0.49f);
  EXPECT_NEAR(Shade("NorthAndSouth", "_BottomColor").a, 0.5f, 1e-5);
  // Left: both alphas 0 and the labels hidden; entered again, the fade starts from 0.
  PlayTo("1-5-2", 0.6f);
  EXPECT_EQ(Shade("NorthAndSouth", "_BottomColor").a, 0);
  EXPECT_EQ(Shade("NorthAndSouth", "_TopColor").a, 0);
  EXPECT_FALSE(GameObject::Find("NorthAndSouthLabel")->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_NEAR(Shade("EastAndWest", "_WestColor").a, 0.2f, 0.05f);
  EXPECT_EQ(Shade("EastAndWest", "_EastColor").a, 0);
  StepToTime(0.8f);
  const float west = Shade("EastAndWest", "_WestColor").a;
  EXPECT_GT(west, 0.45f) << "about 0.5 from the third quarter, unchanged since";
  EXPECT_NEAR(Shade("EastAndWest", "_EastColor").a, 0.1f, 0.05f);
  PlayTo("1-5-1", 0.25f);
  EXPECT_NEAR(Shade("NorthAndSouth", "_BottomColor").a, 0.25f, 0.05f);
  EXPECT_EQ(Shade("NorthAndSouth", "_TopColor").a, 0);
  EXPECT_EQ(Shade("EastAndWest", "_WestColor").a, 0) << "east/west reset when its state was left";
}

TEST_F(GraticuleTest, TheLabelGroupsTurnWithTheCameraWhileTheirStateRuns) {
  PlayTo("1-5-3", 0.1f);
  for (float yaw : {30.0f, 75.0f}) {
    camera_->transform()->SetRotation(Quaternion::Euler(10, yaw, 0));
    StepFrames(1);
    for (const char* group : {"LatitudeLabel", "LongitudeLabel"}) {
      Transform* label = GameObject::Find(group)->transform()->GetChild(1);
      EXPECT_LT(Quaternion::Angle(label->rotation(), camera_->transform()->rotation()), 0.01f) << group << " " << yaw;
    }
  }
  // Another state: the labels stay where they were.
  PlayTo("Idle", 0.1f);
  camera_->transform()->SetRotation(Quaternion::Euler(0, 120, 0));
  StepFrames(2);
  EXPECT_GT(Quaternion::Angle(GameObject::Find("LatitudeLabel")->transform()->GetChild(0)->rotation(),
                              camera_->transform()->rotation()),
            10.0f);
}

TEST_F(GraticuleTest, ChangeLongitudeColorTurnsTheMeridiansCyan) {
  GameObject* earth = GameObject::Create("Earth_effects_with_meridians");
  auto* colour = earth->AddComponent<AnimationColor>();
  colour->ChangeLongitudeColor();  // no meridians: nothing
  GameObject* meridians = GameObject::Create("DQY_JingXian");
  meridians->transform()->SetParent(earth->transform(), false);
  std::vector<Renderer*> lines;
  for (int i = 0; i < 3; ++i) {
    GameObject* line = GameObject::Create("Line");
    line->transform()->SetParent(meridians->transform(), false);
    lines.push_back(line->AddComponent<MeshRenderer>());
    lines.back()->SetMaterial(Material::Create(Shader::Find("Standard")));
  }
  colour->ChangeLongitudeColor();
  for (Renderer* r : lines) {
    const Color c = r->material()->color();
    EXPECT_NEAR(c.r, 0.39f, 1e-5);
    EXPECT_NEAR(c.g, 0.98f, 1e-5);
    EXPECT_NEAR(c.b, 0.98f, 1e-5);
    EXPECT_EQ(c.a, 1);
  }
}

}  // namespace
