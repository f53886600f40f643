// The knowledge lessons' scene animations on the test clock: icon pulse, mask sequence, arrow passes,
// the arrow shader's time, drift and blink across a disable, and the background switch on tagged
// animator states. Each is added by its registered scene name, as a scene file places it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "lessons/knowledgescene/SceneAnimations.h"

using namespace engine;
using namespace globe::knowledgepanel;

namespace {

template <typename T = Component>
T* AddByName(GameObject* go, const std::string& type) {
  const TypeInfo* info = TypeRegistry::Find(type);
  EXPECT_NE(info, nullptr) << type;
  return info ? dynamic_cast<T*>(info->add(*go)) : nullptr;
}

GameObject* Child(GameObject* parent, const char* name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

class SceneAnimationsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.01;
  }
  // Runs frames until the test clock (seconds since the last ResetClock) reaches `seconds`.
  void StepTo(double seconds) {
    if (seconds > clock_) StepSeconds(seconds - clock_);
    clock_ = std::max(clock_, seconds);
  }
  void ResetClock() { clock_ = 0; }
  double clock_ = 0;
};

TEST_F(SceneAnimationsTest, IconPulseGrowsAndShrinksOnEveryEnableAndOverlappingPulsesEndAtRest) {
  for (const char* type : {"ZhongGuoTieLuGanXianFenBu.Animation", "ZhongGuoTieLu.Animation"}) {
    SCOPED_TRACE(type);
    GameObject* station = GameObject::Create("Station");
    station->SetActive(false);
    Transform* icon = Child(station, "icon")->transform();
    icon->SetLocalScale({0.3f, 0.3f, 0.3f});
    AddByName(station, type);
    ResetClock();
    station->SetActive(true);
    StepTo(0.75);
    EXPECT_NEAR(icon->localScale().x, 0.45f, 0.01f);
    EXPECT_NEAR(icon->localScale().z, 0.45f, 0.01f);
    // A second enable midway through the shrink starts a pulse over the first; both end at rest.
    StepTo(1.0);
    station->SetActive(false);
    station->SetActive(true);
    StepTo(3.0);
    EXPECT_NEAR(icon->localScale().x, 0.3f, 1e-4f);
    EXPECT_EQ(Tweening::TotalActiveTweens(), 0) << "a pulse plays once";
    Object::DestroyImmediate(station);
  }

  // Without a direct child "icon" nothing pulses, a grandchild of that name included.
  GameObject* plain = GameObject::Create("Plain");
  Child(Child(plain, "Inner"), "icon");
  AddByName(plain, "ZhongGuoTieLu.Animation");
  StepFrames(2);
  EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
}

class MaskSequenceTest : public SceneAnimationsTest {
 protected:
  void Build(int textures) {
    go = GameObject::Create("Water");
    go->SetActive(false);
    renderer = go->AddComponent<MeshRenderer>();
    shared = Material::Create(Shader::Find("Unlit/Texture"));
    renderer->SetSharedMaterial(shared);
    for (int i = 0; i < textures; ++i) series.push_back(Texture2D::Create(2, 2));
    auto* mask = AddByName<MaskSequence>(go, "LiuShuiZuoYong.Animation");
    for (Texture2D* t : series) mask->maskSeries.emplace_back(t);
  }
  // Which texture of the series the renderer's material shows: its index, -1 for none or another.
  int Shown() const {
    Texture* t = renderer->material()->GetTexture(MaskSequence::kProperty);
    for (size_t i = 0; i < series.size(); ++i)
      if (series[i] == t) return static_cast<int>(i);
    return -1;
  }
  // The texture shown in the middle of each of the next `steps` steps of 0.08 s from now.
  std::vector<int> Track(int steps) {
    std::vector<int> shown;
    for (int i = 0; i < steps; ++i) {
      StepTo(clock_ + (i == 0 ? 0.04 : 0.08));
      shown.push_back(Shown());
    }
    return shown;
  }
  GameObject* go = nullptr;
  MeshRenderer* renderer = nullptr;
  Material* shared = nullptr;
  std::vector<Texture2D*> series;
};

TEST_F(MaskSequenceTest, StepsThroughItsTexturesOnceAndRestartsFromTheFirstAfterADisable) {
  Build(3);
  go->SetActive(true);
  // The start goes back to the first texture after the enable has shown it: it shows two steps.
  EXPECT_EQ(Track(6), (std::vector<int>{0, 0, 1, 2, 2, 2}));
  EXPECT_EQ(shared->GetTexture(MaskSequence::kProperty), nullptr) << "the renderer's own copy changes";

  go->SetActive(false);
  EXPECT_EQ(Shown(), 0);
  go->SetActive(true);
  EXPECT_EQ(Track(2), (std::vector<int>{0, 1}));
  // Disabled midway: the next enable starts again from the first texture, one step each.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Track(5), (std::vector<int>{0, 1, 2, 2, 2}));
}

TEST_F(MaskSequenceTest, OneTextureShowsItAndAnEmptySeriesDoesNothing) {
  Build(1);
  go->SetActive(true);
  EXPECT_EQ(Track(3), (std::vector<int>{0, 0, 0}));
  Object::DestroyImmediate(go);
  series.clear();

  Build(0);
  Texture2D* authored = Texture2D::Create(2, 2);
  renderer->material()->SetTexture(MaskSequence::kProperty, authored);
  go->SetActive(true);
  StepTo(clock_ + 0.3);
  go->SetActive(false);
  go->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(renderer->material()->GetTexture(MaskSequence::kProperty), authored);
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(SceneAnimationsTest, ArrowPassesSlideThenFadeAndStartAgainOpaqueWhereTheyBegan) {
  // The single arrow slides down 1 unit; the pair slide 3 units towards each other's side.
  GameObject* single = GameObject::Create("Arrow");
  single->transform()->SetLocalPosition({0, 2, 0});
  SpriteRenderer* arrow = single->AddComponent<SpriteRenderer>();
  AddByName(single, "ShuiXunHuan.ArrowAnimation");

  GameObject* pair = GameObject::Create("Wind");
  SpriteRenderer* left = Child(pair, "Left")->AddComponent<SpriteRenderer>();
  SpriteRenderer* right = Child(pair, "Right")->AddComponent<SpriteRenderer>();
  left->transform()->SetLocalPosition({-1, 0, 0});
  right->transform()->SetLocalPosition({1, 0, 0});
  left->SetColor({1, 0.5f, 0, 1});
  auto* arrows = AddByName<ArrowPair>(pair, "FengLiZuoYong.ArrowAnimation");
  arrows->left = left;
  arrows->right = right;

  struct Sample {
    double at;
    float singleY, leftX, rightX, alpha;  // alpha < 0: between 0 and 1
  };
  // Two passes of 1.7 s: moving and opaque, stopped and fading, stopped and transparent, again.
  const Sample samples[] = {
      {1.55, 1, 2, -2, -1}, {1.69, 1, 2, -2, 0.02f}, {1.7 + 1.55, 1, 2, -2, -1},
  };
  for (const Sample& s : samples) {
    StepTo(s.at);
    SCOPED_TRACE(s.at);
    EXPECT_NEAR(single->transform()->localPosition().y, s.singleY, 1e-4f);
    EXPECT_NEAR(left->transform()->localPosition().x, s.leftX, 1e-4f);
    EXPECT_NEAR(right->transform()->localPosition().x, s.rightX, 1e-4f);
    for (SpriteRenderer* r : {arrow, left, right}) {
      if (s.alpha >= 0) EXPECT_NEAR(r->color().a, 0, s.alpha);
      else EXPECT_TRUE(r->color().a > 0.05f && r->color().a < 0.95f) << r->color().a;
    }
  }
  // Just after a pass ends the arrows are back, opaque, near where they began.
  StepTo(3.4 + 0.03);
  EXPECT_GT(single->transform()->localPosition().y, 1.9f);
  EXPECT_LT(left->transform()->localPosition().x, -0.8f);
  EXPECT_GT(right->transform()->localPosition().x, 0.8f);
  for (SpriteRenderer* r : {arrow, left, right}) EXPECT_FLOAT_EQ(r->color().a, 1);
  EXPECT_FLOAT_EQ(left->color().g, 0.5f) << "the fade keeps each arrow's own colour";
}

TEST_F(SceneAnimationsTest, ArrowShaderTimeRunsOnTheRenderersOwnMaterialUntilDestroyed) {
  for (bool target : {false, true}) {
    SCOPED_TRACE(target);
    GameObject* holder = GameObject::Create("Arrows");
    GameObject* drawn = target ? GameObject::Create("Drawn") : holder;
    auto* renderer = drawn->AddComponent<MeshRenderer>();
    Material* shared = Material::Create(Shader::Find("Unlit/Transparent"));
    renderer->SetSharedMaterial(shared);
    auto* flow = AddByName<ArrowShaderTime>(holder, "arrowCC");
    if (target) flow->targetMaterial = renderer;
    ResetClock();
    StepTo(0.5);
    EXPECT_NEAR(renderer->material()->GetFloat(ArrowShaderTime::kProperty), 0.5f, 0.02f);
    StepTo(2.5);
    EXPECT_NEAR(renderer->material()->GetFloat(ArrowShaderTime::kProperty), 0.5f, 0.02f) << "it restarts at 0";
    EXPECT_EQ(shared->GetFloat(ArrowShaderTime::kProperty), 0);
    Object::DestroyImmediate(holder);
    EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
    if (target) Object::DestroyImmediate(drawn);
  }
  // Without any renderer there is nothing to drive.
  AddByName(GameObject::Create("Bare"), "arrowCC");
  StepFrames(2);
  EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
}

TEST_F(SceneAnimationsTest, DriftAndBlinkResumesWhereItWasPausedByADisable) {
  GameObject* marker = GameObject::Create("Marker");
  marker->transform()->SetLocalPosition({1, 1, 5});
  SpriteRenderer* dot = Child(marker, "Dot")->AddComponent<SpriteRenderer>();
  GameObject* bare = Child(marker, "Bare");
  auto* loop = AddByName<DriftAndBlink>(marker, "MoveTweenLoop");
  loop->offset = {2, -1};
  loop->duration = 2;
  StepFrames(1);
  ClearLog();

  StepTo(1.0);
  EXPECT_NEAR(marker->transform()->localPosition().x, 2, 0.02f);
  EXPECT_NEAR(marker->transform()->localPosition().y, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(marker->transform()->localPosition().z, 5);
  EXPECT_NEAR(dot->color().a, 1, 0.01f);
  EXPECT_EQ(bare->transform()->localPosition(), Vector3::zero());

  marker->SetActive(false);
  EXPECT_TRUE(loop->wasVisibleOnDisable());
  const Vector3 paused = marker->transform()->localPosition();
  StepTo(3.0);
  marker->SetActive(true);
  EXPECT_EQ(marker->transform()->localPosition(), paused);
  // One second more finishes the pass it was in: back at the start, faded out, then round again.
  StepTo(3.5);
  EXPECT_NEAR(marker->transform()->localPosition().x, 2.5f, 0.02f);
  EXPECT_GT(dot->color().a, 0.3f);
  StepTo(4.0 + 0.5);
  EXPECT_NEAR(marker->transform()->localPosition().x, 1.5f, 0.02f);
  EXPECT_LT(dot->color().a, 0.6f);

  Object::DestroyImmediate(marker);
  EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
}

TEST_F(SceneAnimationsTest, BackgroundSwitchHidesAndShowsThePanelOnTaggedStatesOnly) {
  const std::string controllerText = std::string(R"({"parameters": [], "layers": [{"name": "Base Layer",
    "defaultState": "Idle", "states": [{"name": "Idle"},
      {"name": "Ice", "tag": "taitannike", "behaviours": [{"type": ")") + kBackgroundSwitchType + R"("}]},
      {"name": "Open", "tag": "varnosk", "behaviours": [{"type": ")" + kBackgroundSwitchType + R"("}]},
      {"name": "Other", "tag": "elsewhere", "behaviours": [{"type": ")" + kBackgroundSwitchType + R"("}]}]}]})";
  SerialContext ctx;
  auto controller = AnimatorController::FromText(controllerText, "Topics", ctx);
  ASSERT_TRUE(controller) << controller.Error();
  AnimatorController* topics = ObjectRegistry::Adopt(std::move(*controller));

  GameObject* animated = GameObject::Create("Topics");
  auto* animator = animated->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(topics);
  StepFrames(1);

  // Before the panel exists a tagged state changes nothing and reports nothing.
  animator->Play("Ice", 0, 0.0f);
  StepFrames(1);

  GameObject* canvas = GameObject::Create("MainCanvas");
  canvas->AddComponent<RectTransform>();
  GameObject* bg = Child(canvas, "ContentBg");
  auto* group = bg->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(true);
  const struct {
    const char* state;
    float alpha;
  } steps[] = {{"Ice", 0}, {"Other", 0}, {"Open", 1}, {"Other", 1}, {"Ice", 0}};
  for (const auto& s : steps) {
    animator->Play(s.state, 0, 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(group->alpha(), s.alpha) << s.state;
    EXPECT_TRUE(group->blocksRaycasts());
  }
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Warning), 0) << LogText();
}

}  // namespace
