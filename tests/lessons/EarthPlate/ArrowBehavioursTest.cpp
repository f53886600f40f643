// The earth plate lesson's arrow behaviours on a small arrow group built in code (two arrows on
// one shared material and a deactivated third): the pulse table, the colour set on the first
// frame, the alpha halved and restored, the pulse on an animator state's update, all through each
// renderer's own material and never on a deactivated arrow; and the lesson's own blink animator
// (content/earthplate/Blink.controller and Blink.anim) calling the alpha controller each loop.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "lessons/EarthPlate/ArrowBehaviours.h"

using namespace engine;
using namespace globe::earthplate;

namespace {

class ArrowBehavioursTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
    shared = Material::Create(Shader::Find("Unlit/Color"), "arrows");
    shared->SetColor(kGrey);
    group = GameObject::Create("Arrows");
    for (const char* name : {"a", "b", "off"}) {
      GameObject* arrow = GameObject::Create(name);
      arrow->transform()->SetParent(group->transform(), false);
      arrow->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    }
    Off()->SetActive(false);
  }
  MeshRenderer* Arrow(const char* name) const {
    return group->transform()->Find(name)->GetComponent<MeshRenderer>();
  }
  GameObject* Off() const { return group->transform()->Find("off")->gameObject(); }
  // The colour an arrow draws with (its own material once it has one).
  Color Drawn(const char* name) const {
    MeshRenderer* r = Arrow(name);
    return r->sharedMaterial()->color();
  }

  static constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
  Material* shared = nullptr;
  GameObject* group = nullptr;
};

TEST(PulseAlphaTest, RisesOverTheFirstHalfOfEachLoopAndFallsOverTheSecond) {
  struct Case {
    float time, alpha;
  } cases[] = {{0, 0},    {0.25f, 0.5f}, {0.5f, 1},    {0.75f, 0.5f}, {0.999f, 0.002f},
               {1, 0},    {1.5f, 1},     {2.25f, 0.5f}, {3.9f, 0.2f}};
  for (const Case& c : cases) EXPECT_NEAR(PulseAlpha(c.time), c.alpha, 1e-4f) << c.time;
}

TEST_F(ArrowBehavioursTest, TheColourAndTheAlphaChangeEachActiveArrowsOwnMaterialOnly) {
  auto* colour = group->AddComponent<ArrowColor>();
  colour->color = {1, 0.2f, 0.1f, 0.8f};
  auto* alpha = group->AddComponent<ArrowColorAlphaController>();
  StepFrames(1);
  for (const char* a : {"a", "b"}) EXPECT_EQ(Drawn(a), (Color{1, 0.2f, 0.1f, 0.8f})) << a;
  EXPECT_NE(Arrow("a")->sharedMaterial(), shared) << "its own material";
  EXPECT_EQ(shared->color(), kGrey) << "the shared material is left alone";

  alpha->ReduceAlpha();
  for (const char* a : {"a", "b"}) EXPECT_EQ(Drawn(a), (Color{1, 0.2f, 0.1f, 0.5f})) << a;
  alpha->IncreseAlpha();
  for (const char* a : {"a", "b"}) EXPECT_EQ(Drawn(a), (Color{1, 0.2f, 0.1f, 1})) << a;
  EXPECT_EQ(Drawn("off"), kGrey) << "a deactivated arrow keeps its colour";
  EXPECT_EQ(Arrow("off")->sharedMaterial(), shared);
}

TEST_F(ArrowBehavioursTest, ThePulseSetsTheStatesAlphaOnEveryActiveArrowBelowTheAnimator) {
  auto* animator = group->AddComponent<Animator>();
  AlphaBehaviour pulse;
  for (float t : {0.25f, 0.5f, 1.75f}) {
    AnimatorStateInfo info;
    info.normalizedTime = t;
    pulse.OnStateUpdate(animator, info, 0);
    for (const char* a : {"a", "b"}) {
      EXPECT_NEAR(Drawn(a).a, PulseAlpha(t), 1e-6f) << a << " " << t;
      EXPECT_EQ(Drawn(a).r, kGrey.r) << "red, green and blue kept";
    }
  }
  EXPECT_EQ(Drawn("off"), kGrey);
  EXPECT_EQ(shared->color(), kGrey);
}

TEST_F(ArrowBehavioursTest, TheLessonsBlinkClipHalvesTheAlphaForTheSecondHalfOfEachLoopAndRestoresIt) {
  auto read = [](const char* file) {
    std::ifstream in(std::string(GLOBE_SOURCE_DIR "/content/earthplate/") + file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  auto clip = AnimationClip::FromText(read("Blink.anim"), "Blink", "Blink.anim");
  ASSERT_TRUE(clip) << clip.Error();
  AnimationClip* blink = ObjectRegistry::Adopt(std::move(*clip));
  SerialContext ctx;
  ctx.loadAsset = [blink](const std::string&, std::type_index) -> Object* { return blink; };
  ctx.resolveAddress = [blink](const std::string&, std::type_index) -> Object* { return blink; };
  auto controller = AnimatorController::FromText(read("Blink.controller"), "Blink", ctx);
  ASSERT_TRUE(controller) << controller.Error();
  group->AddComponent<ArrowColorAlphaController>();
  group->AddComponent<Animator>()->SetRuntimeAnimatorController(ObjectRegistry::Adopt(std::move(*controller)));
  // Each second of a two-second loop: full alpha in the first, half in the second.
  for (float at : {0.5f, 1.5f, 2.5f, 3.5f}) {
    StepSeconds(at - Time::time());
    const float want = static_cast<int>(at) % 2 == 0 ? 1.0f : 0.5f;
    for (const char* a : {"a", "b"}) EXPECT_FLOAT_EQ(Drawn(a).a, want) << a << " at " << at;
  }
  EXPECT_EQ(Drawn("off"), kGrey);
}

}  // namespace
