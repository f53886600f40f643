// The front lessons on the test clock: the timeline after the mask's fade (bands one second
// apart, clouds, rain, the front line 5.5 s after the fade), each band's endless cycle on its own
// copy of a shared material.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lessons/fronts/FrontLesson.h"

using namespace engine;
using namespace globe::fronts;

namespace {

// Cold and Warm bind a component class to one module's row. The result still serves as the plain
// class, which is how the controller's fields hold it.
template <typename C>
using Cold = FrontOf<kColdFront, C>;
template <typename C>
using Warm = FrontOf<kWarmFront, C>;

class FrontLessonTest : public engine::testing::EngineTest {
 protected:
  // The bands of a test share this one material, so a component that wrote to it directly would
  // change all of them at once.
  Material* shared = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    shared = Material::Create(Shader::Find("Sprites/Default"), "Band");
  }
  // A band carries its fade and its scroll on the same renderer. The renderer starts disabled, so
  // Shown tells whether the controller has started the band yet.
  template <const FrontRow& R>
  GameObject* Band(const std::string& name, float fadeOutDelay = 1) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(shared);
    r->SetEnabled(false);
    go->AddComponent<FrontOf<R, FadeInOutMaterial>>();
    auto* uv = go->AddComponent<FrontOf<R, UVAnimation>>();
    uv->fadeOutDelay = fadeOutDelay;
    return go;
  }
  // The RectTransform and the Image go on before the animation, so it finds both on its object
  // when it is added.
  template <typename T>
  T* UIElement(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<ui::Image>();
    return go->AddComponent<T>();
  }
  // The object must have a renderer, as the result of GetComponent is used without a check.
  static bool Shown(GameObject* go) { return go->GetComponent<Renderer>()->enabled(); }
};

TEST_F(FrontLessonTest, TheTimelineStartsAfterTheMaskAndDrawsTheFrontLineFiveAndAHalfSecondsLater) {
  auto* mask = UIElement<Cold<FadeInOutAnimation>>("Mask");
  mask->startFade = 1;
  mask->endFade = 0;
  mask->playTime = 1;
  auto* cold = UIElement<Cold<ScaleAnimation>>("ColdMass");
  GameObject* target = GameObject::Create("ColdTarget");
  // The target lies 200 units to the right, which gives the cold air mass a visible distance to
  // travel and an exact place to end at.
  target->AddComponent<RectTransform>()->SetAnchoredPosition({200, 0});
  cold->gameObject()->AddComponent<Cold<PositionAnimation>>()->targetObj = Ref<GameObject>(target);
  auto* cloud = UIElement<Cold<ScaleAnimation>>("Cloud");
  cloud->gameObject()->SetActive(false);  // as the scene authors it
  auto* rain = UIElement<Cold<ScaleAnimation>>("Rain");
  GameObject* drops = GameObject::Create("Drops");
  drops->transform()->SetParent(rain->transform(), false);
  drops->AddComponent<ParticleSystem>();
  drops->SetActive(false);
  GameObject* line = GameObject::Create("FrontLine");
  // The line gets a copy of the material, so its fade and the bands' cannot touch each other.
  line->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(*shared));
  line->GetComponent<Renderer>()->SetEnabled(false);
  auto* lineFade = line->AddComponent<Cold<FadeInOutMaterial>>();

  GameObject* ctrlObj = GameObject::Create("UIController");
  auto* ui = ctrlObj->AddComponent<Cold<UIController>>();
  ui->mask = Ref<FadeInOutAnimation>(mask);
  ui->lengqituan = Ref<ScaleAnimation>(cold);
  ui->couldAnimation = {Ref<ScaleAnimation>(cloud)};
  ui->rainAnimation = Ref<ScaleAnimation>(rain);
  ui->Fade_ColdfrontLine_material = Ref<FadeInOutMaterial>(lineFade);
  ui->hot01 = Ref<GameObject>(Band<kColdFront>("hot01"));
  ui->cold01 = Ref<GameObject>(Band<kColdFront>("cold01"));
  ui->hot02 = Ref<GameObject>(Band<kColdFront>("hot02"));
  ui->cold02 = Ref<GameObject>(Band<kColdFront>("cold02"));
  ui->hot03 = Ref<GameObject>(Band<kColdFront>("hot03"));
  StepFrames(1);  // Start: the mask begins its fade
  EXPECT_TRUE(mask->gameObject()->activeSelf());
  // The clock is at about 0.95 s, just inside the mask's fade of 1 s. The following steps likewise
  // stop a little before or after an event, so that a shift in the timeline shows.
  StepSeconds(0.9);
  EXPECT_FALSE(Shown(ui->hot01.get())) << "nothing plays under the mask";
  StepSeconds(0.2);
  EXPECT_FALSE(mask->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(ui->hot01.get()));
  EXPECT_TRUE(Shown(ui->cold01.get()));
  EXPECT_FALSE(Shown(ui->hot02.get()));
  EXPECT_TRUE(cold->gameObject()->activeSelf());
  // At about 2.15 s the second pair of bands has started, one second after the first. The third
  // start is due at 3 s, and the clouds follow at 4 s.
  StepSeconds(1);
  EXPECT_TRUE(Shown(ui->cold02.get()));
  EXPECT_FALSE(Shown(ui->hot03.get()));
  StepSeconds(1);
  EXPECT_TRUE(Shown(ui->hot03.get()));
  EXPECT_FALSE(cloud->gameObject()->activeSelf());
  StepSeconds(1);
  EXPECT_TRUE(cloud->gameObject()->activeSelf());
  EXPECT_FALSE(drops->activeSelf());
  // The cold air mass has slid to its target.
  EXPECT_EQ(RectTransform::From(cold->transform())->anchoredPosition3D(), Vector3(200, 0, 0));
  // The clock reaches about 5.75 s. The clouds came at 4 s and their animation ends 1.5 s later,
  // so the rain has been on since 5.5 s.
  StepSeconds(1.6);
  EXPECT_TRUE(drops->activeSelf()) << "the first cloud group's end starts the rain";
  EXPECT_TRUE(rain->gameObject()->activeSelf());
  // The fade ended at 1 s; the line comes 1 + 1 + 1 + 1.5 + 1 s later, at 6.5 s.
  StepSeconds(0.6);
  EXPECT_FALSE(line->GetComponent<Renderer>()->enabled());
  // The clock goes from about 6.35 s to 6.6 s and so passes the line's moment at 6.5 s.
  StepSeconds(0.25);
  EXPECT_TRUE(line->GetComponent<Renderer>()->enabled());
}

TEST_F(FrontLessonTest, TwoBandsOnOneMaterialCycleEndlesslyEachOnItsOwnCopy) {
  GameObject* a = Band<kWarmFront>("a", 0.5f);
  GameObject* b = Band<kWarmFront>("b", 0.5f);
  auto* uvA = a->GetComponent<UVAnimation>();
  auto* uvB = b->GetComponent<UVAnimation>();
  // Band b scrolls to a farther offset than band a. At the same moment the two offsets must
  // differ, which they could not do on a single material.
  uvB->end = 2;
  uvB->endOffset = {2, 0};
  GameObject* ctrlObj = GameObject::Create("UIController");
  // The controller gets no fields here, because the test calls its PlayUVWithFade directly for
  // each band.
  auto* ui = ctrlObj->AddComponent<Warm<UIController>>();
  StepFrames(1);
  ASSERT_NE(uvA->material.get(), shared);
  ASSERT_NE(uvA->material.get(), uvB->material.get());
  EXPECT_EQ(a->GetComponent<FadeInOutMaterial>()->material.get(), uvA->material.get()) << "the fade works on the copy";
  ui->PlayUVWithFade(uvA);
  ui->PlayUVWithFade(uvB);
  StepSeconds(0.75);
  const float midA = uvA->material->mainTextureOffset().x;
  EXPECT_GT(midA, 0.2f);
  EXPECT_LT(midA, 1.0f);
  EXPECT_GT(uvB->material->mainTextureOffset().x, midA);
  // The shared material keeps its offset and alpha while both bands are playing, so neither scroll
  // nor fade has leaked into it.
  EXPECT_EQ(shared->mainTextureOffset(), Vector2(0, 0));
  EXPECT_FLOAT_EQ(shared->color().a, 1);
  // Many cycles later the bands still scroll and fade in and out.
  float lowest = 1, highest = 0, lowestOffset = 1;
  // 200 frames of 0.05 s make 10 s. The extremes are sampled once a frame, so the limits below
  // leave room for a fade whose end values fall between two frames.
  for (int i = 0; i < 200; ++i) {
    StepFrames(1);
    lowest = std::min(lowest, uvA->material->color().a);
    highest = std::max(highest, uvA->material->color().a);
    lowestOffset = std::min(lowestOffset, uvA->material->mainTextureOffset().x);
  }
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highest, 0.8f);
  EXPECT_LT(lowestOffset, 0.1f) << "each cycle restarts from start";
}

}  // namespace
