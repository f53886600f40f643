// The cyclone and anticyclone lesson on the test clock: the cyclone's chain (lines, bottom bands,
// the rising band's midpoint, cloud, rain) at several frame rates, a switch mid-chain that fires
// nothing of the system left, the slider's pace, and a flow line's travel after alignment in
// either creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lessons/cycloneandanticyclone/CycloneLesson.h"

using namespace engine;
using namespace globe::cyclone;

namespace {

// Fixture that builds the lesson's parts in code: lines that travel, bands that scroll, and a
// whole cyclone wired to its manager. Tests start the chain through the manager or the controller
// and read each stage from its renderer or particle system.
class CycloneLessonTest : public engine::testing::EngineTest {
 protected:
  // One material handed to every band and to the cloud, so a band that scrolled it directly would
  // move the others too.
  Material* shared = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    shared = Material::Create(Shader::Find("Unlit/Texture"), "Band");
  }

  PostionAnimation* Line(GameObject* parent, Vector3 from, Vector3 to) {
    GameObject* go = GameObject::Create("Line");
    go->AddComponent<RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<ui::Image>();
    auto* line = go->AddComponent<PostionAnimation>();
    line->initPos = from;
    line->targetPos = to;
    // The travel is derived from the two positions, so it has to be computed after both are set.
    line->ComputeTravel();
    return line;
  }
  UVAnimation* Band(GameObject* parent) {
    GameObject* go = GameObject::Create("Band");
    go->transform()->SetParent(parent->transform(), false);
    // The renderer gets its material before the animation is added, because the animation takes
    // its own material from it.
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    return go->AddComponent<UVAnimation>();
  }
  // Bands and cloud are hidden by disabling their renderer while the object stays active, so
  // activeSelf would not tell.
  static bool Shown(Component* c) { return c->GetComponent<Renderer>()->enabled(); }

  // Plain pointers to objects the scene owns. They are not to be used once the manager's object
  // has been destroyed.
  struct Cyclone {
    CycloneManager* manager;
    UVAnimation* up;
    ScaleAnimation* cloud;
    ParticleSystem* rain;
  };
  Cyclone MakeCyclone() {
    GameObject* root = GameObject::Create("Cyclone");
    auto* m = root->AddComponent<CycloneManager>();
    // The model, like the rain below, is not a child of the root. Hiding the root does not reach
    // either, so the manager has to switch them itself.
    m->model = Ref<GameObject>(GameObject::Create("CycloneModel"));
    m->lines = {Ref<PostionAnimation>(Line(root, {0, 0, 0}, {100, 0, 0})), Ref<PostionAnimation>(Line(root, {0, 0, 0}, {0, 50, 0}))};
    m->uvBottomRotate = {Ref<UVAnimation>(Band(root)), Ref<UVAnimation>(Band(root))};
    auto* up = Band(root);
    m->uvUpRotate = Ref<UVAnimation>(up);
    GameObject* cloudObj = GameObject::Create("Cloud");
    cloudObj->transform()->SetParent(root->transform(), false);
    // An authored scale other than 1 shows that the cloud grows back to its own size and not to a
    // fixed one.
    cloudObj->transform()->SetLocalScale({2, 2, 2});
    cloudObj->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    auto* cloud = cloudObj->AddComponent<ScaleAnimation>();
    m->scaleAnimation = Ref<ScaleAnimation>(cloud);
    GameObject* rainObj = GameObject::Create("Rain");
    auto* rain = rainObj->AddComponent<ParticleSystem>();
    // Without this the rain could play from the start, and the tests could not tell that the chain
    // began it.
    rain->main().playOnAwake = false;
    m->rains = {Ref<ParticleSystem>(rain)};
    StepFrames(1);  // Awake and Start of everything
    return {m, up, cloud, rain};
  }
};

TEST_F(CycloneLessonTest, TheCycloneChainReachesItsRainAtEveryFrameRate) {
  // Lines 0.2 s, a bottom band's cycle 2/3 s, the rising band's midpoint 1/3 s, the cloud 1.5 s.
  // At 60 fps a band steps 0.025 a frame, wider than a window of 0.01 around the midpoint.
  for (double fps : {60.0, 30.0, 24.0, 10.0}) {
    SCOPED_TRACE(fps);
    // At 10 fps a band moves 1.5 * 0.1 = 0.15 a frame, from 0.45 to 0.6 on a fresh cycle, and
    // never lands on 0.5. The midpoint has to be noticed as it is passed.
    frameTime = 1.0 / fps;
    Cyclone c = MakeCyclone();
    c.manager->Exit();  // as a topic switch does, before every play
    c.manager->Play();
    EXPECT_TRUE(c.manager->model->activeSelf());
    StepSeconds(0.15);
    EXPECT_FALSE(Shown(c.manager->uvBottomRotate[0].get())) << "the bands wait for the lines";
    // The clock now stands near 1.02 s. The rising band was due at 0.2 + 0.67 = 0.87 s and the
    // cloud is due at 1.2 s, so the checks fall between the two.
    StepSeconds(0.2 + 2.0 / 3.0);
    EXPECT_TRUE(Shown(c.up)) << "the first bottom cycle starts the rising band";
    EXPECT_FALSE(Shown(c.cloud));
    // Now about 1.5 s: the cloud has been growing since 1.2 s and ends at 2.7 s, so the rain must
    // still wait. The next step reaches 3.1 s, which leaves room for late frames at 10 fps.
    StepSeconds(1.0 / 3.0 + 0.15);
    EXPECT_TRUE(Shown(c.cloud)) << "the rising band's midpoint grows the cloud";
    EXPECT_FALSE(c.rain->isPlaying());
    StepSeconds(1.6);
    EXPECT_TRUE(c.rain->isPlaying());
    EXPECT_EQ(c.cloud->transform()->localScale(), Vector3(2, 2, 2));
    // The bands go on cycling; the cloud grows once.
    StepSeconds(3);
    EXPECT_TRUE(Shown(c.up));
    EXPECT_TRUE(c.manager->uvBottomRotate[1]->isPlay);
    // The midpoint comes round every 2/3 s but growing takes 1.5 s. A cloud restarted on each pass
    // would never be back at full size here.
    EXPECT_EQ(c.cloud->transform()->localScale(), Vector3(2, 2, 2));
    // Removes this chain before the next frame rate builds a new one; the frame after it lets the
    // destruction take effect.
    GameObject::Destroy(c.manager->gameObject());
    StepFrames(1);
  }
}

TEST_F(CycloneLessonTest, EachBandScrollsItsOwnMaterialAndRestartsWithoutAHiddenFrame) {
  frameTime = 0.05;
  GameObject* root = GameObject::Create("Root");
  UVAnimation* a = Band(root);
  UVAnimation* b = Band(root);
  b->speed = 3;
  StepFrames(1);
  ASSERT_NE(a->material.get(), shared);
  ASSERT_NE(a->material.get(), b->material.get());
  EXPECT_EQ(a->GetComponent<Renderer>()->sharedMaterial(), a->material.get());
  a->PlayUV();
  b->PlayUV();
  StepSeconds(0.3);
  // After 0.3 s the offsets are 1.5 * 0.3 = 0.45 and 3 * 0.3 = 0.9. Both are still below 1, so
  // neither band has restarted yet.
  EXPECT_NEAR(a->material->GetTextureOffset("_MainTex").x, 0.45f, 1e-4);
  EXPECT_NEAR(b->material->GetTextureOffset("_MainTex").x, 0.9f, 1e-4);
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2(0, 0));
  int hidden = 0;
  // Forty frames are 2 s, about three cycles of the first band and six of the second. Checking
  // after every frame catches a renderer that goes off for just one frame at a restart.
  for (int i = 0; i < 40; ++i) {
    StepFrames(1);
    if (!Shown(a) || !Shown(b)) ++hidden;
  }
  EXPECT_EQ(hidden, 0);
}

TEST_F(CycloneLessonTest, SwitchingMidChainFiresNothingOfTheSystemLeft) {
  frameTime = 1.0 / 60;
  Cyclone c = MakeCyclone();
  GameObject* antiRoot = GameObject::Create("Anticyclone");
  auto* anti = antiRoot->AddComponent<AnticycloneManager>();
  anti->model = Ref<GameObject>(GameObject::Create("AnticycloneModel"));
  anti->lines = {Ref<PostionAnimation>(Line(antiRoot, {0, 0, 0}, {-40, 0, 0}))};
  anti->uvDropRotate = Ref<UVAnimation>(Band(antiRoot));
  anti->uvBottomRotate = {Ref<UVAnimation>(Band(antiRoot))};
  GameObject* ctrlObj = GameObject::Create("UIController");
  auto* ui = ctrlObj->AddComponent<UIController>();
  ui->cycloneManager = Ref<CycloneManager>(c.manager);
  ui->anticycloneManager = Ref<AnticycloneManager>(anti);
  GameObject* buttons = GameObject::Create("Buttons");
  // The buttons take the controller's keys as their names, and this order fixes the child indices
  // 0 and 1 used below.
  for (const char* key : {UIController::kCycloneKey, UIController::kAnticycloneKey}) {
    GameObject* b = GameObject::Create(key);
    b->transform()->SetParent(buttons->transform(), false);
    b->AddComponent<ui::Image>();
    b->AddComponent<ui::Button>();
  }
  ui->buttonRoot = Ref<GameObject>(buttons);
  StepFrames(1);
  EXPECT_FALSE(antiRoot->activeSelf());
  GameObject* cycloneButton = buttons->transform()->GetChild(0)->gameObject();
  GameObject* antiButton = buttons->transform()->GetChild(1)->gameObject();

  ui->ChangeShow(cycloneButton);
  // Lies between the rising band's start at 0.87 s and its midpoint at 1.2 s, so the cloud is
  // still pending when the switch comes.
  StepSeconds(1.1);  // the rising band has started, the cloud is about to grow
  ASSERT_TRUE(Shown(c.up));
  ui->ChangeShow(antiButton);
  EXPECT_FALSE(c.manager->gameObject()->activeSelf());
  EXPECT_FALSE(c.manager->model->activeSelf());
  EXPECT_TRUE(anti->model->activeSelf());
  // Long enough for the cyclone's remaining stages, which would have ended in rain at about 2.7 s,
  // so anything left pending would have shown itself.
  StepSeconds(5);
  EXPECT_FALSE(Shown(c.cloud));
  EXPECT_FALSE(Shown(c.up));
  EXPECT_FALSE(c.rain->isPlaying());
  EXPECT_FALSE(c.manager->lines[0]->isPlay);
  // The anticyclone: its line drawn, the sinking band's first cycle started the bottom band.
  EXPECT_EQ(RectTransform::From(anti->lines[0]->transform())->anchoredPosition3D(), Vector3(-40, 0, 0));
  EXPECT_TRUE(Shown(anti->uvBottomRotate[0].get()));

  // The chosen button shows its selected colour, the other its disabled one.
  const ui::ColorBlock chosen = antiButton->GetComponent<ui::Button>()->colors();
  const ui::ColorBlock other = cycloneButton->GetComponent<ui::Button>()->colors();
  // Compares fields of the same colour block, so the check holds whatever the default colours are.
  EXPECT_EQ(chosen.normalColor, chosen.selectedColor);
  EXPECT_EQ(chosen.highlightedColor, chosen.selectedColor);
  EXPECT_EQ(other.normalColor, other.disabledColor);

  // Back to the cyclone: its chain runs again from the lines, the anticyclone stops.
  ui->ChangeShow(cycloneButton);
  EXPECT_FALSE(antiRoot->activeSelf());
  EXPECT_FALSE(Shown(anti->uvBottomRotate[0].get()));
  // Rain is due 2.7 s after a start from the lines, so it is falling by now only if the chain
  // began again at the switch.
  StepSeconds(2.9);
  EXPECT_TRUE(c.rain->isPlaying());
}

TEST_F(CycloneLessonTest, TheSliderSetsThePaceOfLinesAndBandsAndZeroHaltsTheChain) {
  frameTime = 0.05;
  Cyclone c = MakeCyclone();
  c.manager->Exit();
  c.manager->Play();
  // Speed 0 comes after Play, so the chain is running but its lines make no progress, and the
  // bands that wait for them never start.
  c.manager->SetSpeed(0);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(c.manager->lines[0]->curValue, 0);
  EXPECT_FALSE(Shown(c.manager->uvBottomRotate[0].get()));
  // The chain goes on from where it was halted, without another Play.
  c.manager->SetSpeed(2);  // lines in 0.1 s, a band cycle in 1/3 s
  StepSeconds(0.1 + 1.0 / 3.0 + 0.1);
  EXPECT_TRUE(Shown(c.up));
  EXPECT_FLOAT_EQ(c.up->speedRatio, 2);
  EXPECT_FLOAT_EQ(c.manager->lines[1]->speedRatio, 2);
}

TEST_F(CycloneLessonTest, ALineTravelsItsAlignedPathWhicheverIsCreatedFirst) {
  // The align rectangle is authored at 360 high and stands at 720: the hole's scale is 2.
  for (bool managerFirst : {true, false}) {
    SCOPED_TRACE(managerFirst);
    GameObject* board = GameObject::Create("Board");
    board->AddComponent<RectTransform>()->SetSizeDelta({1280, 720});
    GameObject* lineObj = nullptr;
    GameObject* alignObj = nullptr;
    auto makeLine = [&] {
      lineObj = GameObject::Create("Line");
      // Both objects are built inactive, so the activation order further down decides which
      // component wakes first.
      lineObj->SetActive(false);
      lineObj->AddComponent<RectTransform>();
      lineObj->transform()->SetParent(board->transform(), false);
      lineObj->AddComponent<ui::Image>();
      auto* line = lineObj->AddComponent<PostionAnimation>();
      line->initPos = {10, 10, 0};
      line->targetPos = {30, 10, 0};
    };
    auto makeAlign = [&] {
      alignObj = GameObject::Create("Align");
      alignObj->SetActive(false);
      auto* align = alignObj->AddComponent<CACUIAlignManager>();
      globe::UIAlignUtil::HoleData hole;
      hole.alignRectTransform = Ref<RectTransform>(RectTransform::From(board->transform()));
      hole.offset = {40, 20};
      hole.size = {10, 10};
      // 720 / 360 gives the scale of 2, which takes the authored target (30, 10) to (60, 20). The
      // start is replaced by the position the alignment gives the line.
      hole.adaptiveHeight = 360;
      align->holes = {hole};
      // Needs lineObj, so makeLine has to run before makeAlign whichever is activated first.
      align->holeUIElements = {Ref<RectTransform>(RectTransform::From(lineObj->transform()))};
    };
    makeLine();
    makeAlign();
    if (managerFirst) {
      alignObj->SetActive(true);
      lineObj->SetActive(true);
    } else {
      lineObj->SetActive(true);
      alignObj->SetActive(true);
    }
    auto* line = lineObj->GetComponent<PostionAnimation>();
    const Vector2 aligned = RectTransform::From(lineObj->transform())->anchoredPosition();
    EXPECT_EQ(line->initPos, Vector3(aligned.x, aligned.y, 0));
    EXPECT_EQ(line->targetPos, Vector3(60, 20, 0));
    const Vector3 travel = line->targetPos - line->initPos;
    // The authored path is 20 long. The length must be computed again after alignment, or the line
    // would travel the old distance.
    EXPECT_NEAR(line->offsetLen, travel.magnitude(), 1e-3);
    line->ResetInit();
    line->Play();
    StepSeconds(0.5);
    EXPECT_EQ(RectTransform::From(lineObj->transform())->anchoredPosition3D(), Vector3(60, 20, 0));
    // The line is a child of the board and goes with it; the aligner stands alone and is destroyed
    // separately.
    GameObject::Destroy(board);
    GameObject::Destroy(alignObj);
    StepFrames(1);
  }
}

}  // namespace
