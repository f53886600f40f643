// The timeline player: kinds from ids, delays, cycles, the forced run, saving and restoring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/lessonkit/TimeUIControllerUtil.h"

using namespace engine;
using globe::TimeUIControllerUtil;
using DoType = TimeUIControllerUtil::DoType;
using Entry = TimeUIControllerUtil::TimeObject;

namespace {

void SetAlphaTo(ui::Graphic* g, float a) {
  Color c = g->color();
  c.a = a;
  g->SetColor(c);
}

class TimelineTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.25;  // exact in binary, so clocks and curve times are exact
  }

  // A timeline whose fields are set before it wakes, as scene data sets them.
  TimeUIControllerUtil* MakeTimeline(std::vector<Entry> entries, float speedScale = 1) {
    GameObject* go = GameObject::Create("Timeline");
    go->SetActive(false);
    auto* t = go->AddComponent<TimeUIControllerUtil>();
    t->global_SpeedScale = speedScale;
    t->timeObjects = std::move(entries);
    go->SetActive(true);
    return t;
  }

  static ui::Image* MakeImage(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    return go->AddComponent<ui::Image>();
  }

  static Entry Make(GameObject* go, DoType type, AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1)) {
    Entry e;
    e.go = go;
    e.doType = type;
    e.ac = std::move(curve);
    return e;
  }
};

// --- ids -------------------------------------------------------------------------------------------

TEST_F(TimelineTest, AnIdNamesTheKindOfEveryType) {
  struct Case {
    std::string id;
    DoType expected;
  };
  // Object "Arrow", speed 1, no delay, no hold: the timing text is "1.0".
  const std::vector<Case> cases = {
      {"Arrow_1.0 : None_1", DoType::None},
      {"Arrow_1.0 : SpriteFilled_Image_1", DoType::SpriteFilled_Image},
      {"Arrow_1.0 : Alpha_Image_1", DoType::Alpha_Image},
      {"Arrow_1.0 : Alpha_Text_1", DoType::Alpha_Text},
      {"Arrow_1.0 : Actice_1", DoType::Actice},
      {"Arrow_1.0 : Move_1", DoType::Move},
      {"Arrow_1.0 : UIMove_1", DoType::UIMove},
      {"Arrow_1.0 : LineRenderer_offSet_2", DoType::LineRenderer_offSet},
      {"Arrow_1.0 : Scale_1", DoType::Scale},
      {"Arrow_1.0 : Material_offset_1", DoType::Material_offset},
      {"Arrow_1.0 : RotateAround_1", DoType::RotateAround},
      {"Arrow_1.0 : LineRenderer_aplha_1", DoType::LineRenderer_aplha},
      {"Arrow_1.0 : custom_shader_offset_1", DoType::custom_shader_offset},
      {"Arrow_1.0 : custom_shader_alpha_1", DoType::custom_shader_alpha},
      {"Arrow_1.0 : custom_shader_active_1", DoType::custom_shader_active},
      {"Arrow_1.0 : RotateAroundUI_1", DoType::RotateAroundUI},
      {"Arrow_1.0 : uimove_7", DoType::UIMove},        // any letter case
      {"Arrow_1.0 : Move", DoType::Move},              // no suffix: the name has no "_" to lose
      {"Arrow_1.0 : 14_1", DoType::RotateAroundUI},    // the runtime's parser takes numbers too
  };
  std::string name = "Arrow";
  for (const Case& c : cases) {
    Entry e;
    e.id = c.id;
    DoType got = DoType::None;
    EXPECT_TRUE(TimeUIControllerUtil::TypeFromId(e, &name, got)) << c.id;
    EXPECT_EQ(got, c.expected) << c.id;
  }
  // The example of the editor's naming: delay 1.5 makes the total 2.5.
  Entry e;
  e.id = "Arrow_2.5 : UIMove_1";
  e.deltaTime = 1.5f;
  DoType got = DoType::None;
  EXPECT_TRUE(TimeUIControllerUtil::TypeFromId(e, &name, got));
  EXPECT_EQ(got, DoType::UIMove);
}

TEST_F(TimelineTest, AnIdThatNamesNoKindFails) {
  const std::vector<std::string> ids = {
      "Arrow_1.0 : Alpha_Image",   // no suffix: the name's own last part is cut away
      "Arrow_2.0 : UIMove_1",      // a total that is not the entry's timing stays in the text
      "Board_1.0 : Move_1",        // another object's name stays in the text
      "Arrow_1.0 : Fade_1",        // no such kind
      "Arrow_1.0 : _1",            // nothing left
  };
  std::string name = "Arrow";
  for (const std::string& id : ids) {
    Entry e;
    e.id = id;
    DoType got = DoType::None;
    EXPECT_FALSE(TimeUIControllerUtil::TypeFromId(e, &name, got)) << id;
  }
}

TEST_F(TimelineTest, TheTimingTextRoundsAsTheRuntimePrintsFloats) {
  struct Case {
    float deltaTime, waittingTime, speed;
    int loopTime;
    const char* text;     // the runtime's one-decimal text of the total
    const char* printf_;  // what C's "%.1f" prints, where that differs
  };
  const std::vector<Case> cases = {
      {0.25f, 0, 1, -1, "1.3", "1.2"},   // 1.25: half away from zero, not half to even
      {0, 0, 4, -1, "0.3", "0.2"},       // 1 / 4
      {0.15f, 0, 1, -1, "1.2", "1.1"},   // 1.15f is 1.1499999...: seven digits first, then one
      {0.05f, 0, 1, -1, "1.1", "1.0"},   // 1.05f is 1.0499999...
      {0.25f, 0, 2, 5, "3.8", nullptr},  // (0.25 + 0.5) x 5 loops = 3.75
      {0, 0.5f, 2, 3, "3.0", nullptr},   // (0.5 + 0.5) x 3
      {-1.75f, 0, 1, -1, "-0.8", nullptr},
      {0, 0, 1, 1, "1.0", nullptr},      // a loop count of 1 does not multiply
  };
  std::string name = "Arrow";
  for (const Case& c : cases) {
    Entry e;
    e.deltaTime = c.deltaTime;
    e.waittingTime = c.waittingTime;
    e.speed = c.speed;
    e.loopTime = c.loopTime;
    DoType got = DoType::None;
    e.id = std::string("Arrow_") + c.text + " : Scale_1";
    EXPECT_TRUE(TimeUIControllerUtil::TypeFromId(e, &name, got)) << e.id;
    EXPECT_EQ(got, DoType::Scale) << e.id;
    if (c.printf_) {
      e.id = std::string("Arrow_") + c.printf_ + " : Scale_1";
      EXPECT_FALSE(TimeUIControllerUtil::TypeFromId(e, &name, got)) << e.id;
    }
  }
}

TEST_F(TimelineTest, InitSetsKindsAndABrokenIdLeavesForTheCatalogueOnce) {
  SceneManager::RegisterScene("Lesson", [] {});
  SceneManager::RegisterScene("StudentDownloadManager", [] {});
  SceneManager::LoadScene("Lesson");
  int catalogueLoads = 0;
  SceneManager::sceneLoaded += [&](Scene s, LoadSceneMode) { catalogueLoads += s.name() == "StudentDownloadManager"; };

  GameObject* arrow = GameObject::Create("Arrow");
  arrow->AddComponent<RectTransform>();
  Entry good = Make(arrow, DoType::None);
  good.id = "Arrow_1.0 : UIMove_1";
  Entry bad1 = Make(arrow, DoType::Scale);
  bad1.id = "Arrow_1.0 : Wobble_1";
  Entry bad2 = bad1;
  bad2.id = "Arrow_9.0 : Move_1";
  Entry child = Make(arrow, DoType::Scale);
  child.id = "not an editor id";  // sub-entries keep their authored kind
  good.childTimeObjects.push_back(child);
  auto* t = MakeTimeline({bad1, good, bad2});
  t->Init();

  EXPECT_EQ(t->timeObjects[1].doType, DoType::UIMove);
  EXPECT_EQ(t->timeObjects[0].doType, DoType::Scale);  // a failed parse leaves the kind
  EXPECT_EQ(t->timeObjects[1].childTimeObjects[0].doType, DoType::Scale);
  EXPECT_EQ(t->timeObjects[1].id, "Arrow_1.0 : UIMove_1");  // the id itself is kept
  EXPECT_TRUE(t->isInitOver);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lesson");  // not inside the call

  EXPECT_NE(LogText().find("Timeline entry \"Arrow_1.0 : Wobble_1\" names no action"), std::string::npos) << LogText();
  EXPECT_EQ(LogText().find("Arrow_9.0"), std::string::npos) << "one line, for the first broken entry";
  StepFrames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "StudentDownloadManager");
  EXPECT_EQ(catalogueLoads, 1);
}

// --- timing ----------------------------------------------------------------------------------------

TEST_F(TimelineTest, TheStartDelayAppliesInTheFirstCycleOnly) {
  ui::Image* img = MakeImage("Mark");
  Entry e = Make(img->gameObject(), DoType::Alpha_Image);
  e.deltaTime = 0.5f;
  e.isloop = true;
  e.loopTime = 0;
  auto* t = MakeTimeline({e});
  t->SaveState(t->timeObjects);

  // Frames of 0.25 s: two frames of delay (at 0.5 s the curve time is 0), a cycle of five frames
  // ending with the restart to the saved alpha 1, then cycles without delay.
  const std::vector<float> expected = {1, 0, 0.25f, 0.5f, 0.75f, 1, 1, 0.25f, 0.5f, 0.75f, 1, 1, 0.25f};
  for (size_t f = 0; f < expected.size(); ++f) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(img->color().a, expected[f]) << "frame " << f + 1;
  }
}

TEST_F(TimelineTest, EndlessCountedAndSingleCycles) {
  struct Case {
    const char* what;
    bool isloop;
    int loopTime;
    float at5, at6, at15, at16;  // alpha after these frames
  };
  // Alpha from 0.2 to 0.8 over a cycle of five frames; a restart writes the saved alpha 1 back.
  const std::vector<Case> cases = {
      {"endless (0)", true, 0, 1, 0.35f, 1, 0.35f},
      {"endless (-1)", true, -1, 1, 0.35f, 1, 0.35f},
      {"three cycles", true, 3, 1, 0.35f, 0.8f, 0.8f},
      {"one cycle", true, 1, 0.8f, 0.8f, 0.8f, 0.8f},
      {"not looping", false, 5, 0.8f, 0.8f, 0.8f, 0.8f},
  };
  for (const Case& c : cases) {
    ui::Image* img = MakeImage(c.what);
    Entry e = Make(img->gameObject(), DoType::Alpha_Image);
    e.targetAplha = Vector2(0.2f, 0.8f);
    e.isloop = c.isloop;
    e.loopTime = c.loopTime;
    auto* t = MakeTimeline({e});
    t->SaveState(t->timeObjects);
    std::vector<float> alpha;
    for (int f = 1; f <= 16; ++f) {
      StepFrames(1);
      alpha.push_back(img->color().a);
    }
    EXPECT_FLOAT_EQ(alpha[4], c.at5) << c.what;
    EXPECT_FLOAT_EQ(alpha[5], c.at6) << c.what;
    EXPECT_FLOAT_EQ(alpha[14], c.at15) << c.what;
    EXPECT_FLOAT_EQ(alpha[15], c.at16) << c.what;
    EXPECT_EQ(t->timeObjects[0].isEnd, c.at16 == 0.8f) << c.what;
    Object::DestroyImmediate(t->gameObject());
    Object::DestroyImmediate(img->gameObject());
  }
}

TEST_F(TimelineTest, ForceEndFollowsTheRampForOneCycleAndKeepsTheDelay) {
  struct Case {
    float speed;
    bool forced;
    float alphaAfterOneFrame;
    bool endedAfterOneFrame;
  };
  // The entry's own curve holds 0.5 and it loops endlessly; the ramp of a forced run ends at 1.
  // The saved alpha is 0.9, so a cycle that ended and restarted shows 0.9.
  const std::vector<Case> cases = {
      {-1, false, 0.5f, false},     // the authored scale 2: curve time 0.5
      {99.9f, false, 0.9f, false},  // its own curve, one cycle per frame, restarted
      {100, true, 1, true},
      {10000, true, 1, true},
  };
  for (const Case& c : cases) {
    ui::Image* img = MakeImage("Mark");
    SetAlphaTo(img, 0.9f);
    Entry e = Make(img->gameObject(), DoType::Alpha_Image, AnimationCurve::Constant(0, 1, 0.5f));
    e.isloop = true;
    e.loopTime = 0;
    Entry delayed = e;
    delayed.go = MakeImage("Late")->gameObject();
    delayed.id = "late";
    delayed.deltaTime = 0.5f;
    auto* t = MakeTimeline({e, delayed}, 2);
    t->SaveState(t->timeObjects);
    t->Pause();
    t->Play(c.speed);
    EXPECT_FLOAT_EQ(t->global_SpeedScale, c.speed == -1 ? 2 : c.speed);
    EXPECT_EQ(t->isForceEnd, c.forced) << c.speed;
    StepFrames(1);
    EXPECT_FLOAT_EQ(img->color().a, c.alphaAfterOneFrame) << c.speed;
    EXPECT_EQ(t->timeObjects[0].isEnd, c.endedAfterOneFrame) << c.speed;
    // The delay is seconds of frame time, whatever the speed: nothing ends before it is over.
    EXPECT_FALSE(t->timeObjects[1].isEnd);
    StepFrames(1);
    EXPECT_FALSE(t->timeObjects[1].isEnd);  // curve time 0 at exactly 0.5 s
    StepFrames(1);
    EXPECT_EQ(t->timeObjects[1].isEnd, c.forced) << c.speed;
    Object::DestroyImmediate(t->gameObject());
  }
}

TEST_F(TimelineTest, PauseKeepsTheClocksAndResetAllThenPlayStartsOver) {
  ui::Image* img = MakeImage("Mark");
  auto* t = MakeTimeline({Make(img->gameObject(), DoType::Alpha_Image)});
  t->SaveState(t->timeObjects);
  StepFrames(2);
  EXPECT_FLOAT_EQ(img->color().a, 0.5f);
  t->Pause();
  StepFrames(3);
  EXPECT_FLOAT_EQ(img->color().a, 0.5f);
  t->isPlaying = true;
  StepFrames(1);
  EXPECT_FLOAT_EQ(img->color().a, 0.75f);
  t->ResetPause();
  StepFrames(1);
  EXPECT_FLOAT_EQ(img->color().a, 0.75f);
  t->ResetAll();
  EXPECT_FALSE(t->isPlaying);
  EXPECT_FLOAT_EQ(img->color().a, 1);  // the saved alpha
  t->Play(-1);
  StepFrames(1);
  EXPECT_FLOAT_EQ(img->color().a, 0.25f);
}

TEST_F(TimelineTest, SubEntriesRunAfterTheirParentUnlessItIsInactive) {
  ui::Image* a = MakeImage("A");
  ui::Image* b = MakeImage("B");
  ui::Image* c = MakeImage("C");
  // An ended parent (a single cycle of five frames) keeps stepping its child.
  Entry ended = Make(a->gameObject(), DoType::SpriteFilled_Image);
  Entry child = Make(b->gameObject(), DoType::SpriteFilled_Image);
  child.speed = 0.25f;  // a cycle of 4 s
  ended.childTimeObjects.push_back(child);
  // An inactive parent skips its child for good.
  Entry off = Make(c->gameObject(), DoType::None);
  off.isActive = false;
  off.childTimeObjects.push_back(Make(c->gameObject(), DoType::SpriteFilled_Image));
  c->SetFillAmount(0.9f);
  auto* t = MakeTimeline({ended, off});
  StepFrames(8);
  EXPECT_TRUE(t->timeObjects[0].isEnd);
  EXPECT_FLOAT_EQ(t->timeObjects[0].childTimeObjects[0].updateTime, 2.0f);
  EXPECT_FLOAT_EQ(b->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(c->fillAmount(), 0.9f);
  EXPECT_FLOAT_EQ(t->timeObjects[1].childTimeObjects[0].updateTime, 0);
}

TEST_F(TimelineTest, OrbitsTurnWithTheSpeedAndCountEveryFrameAfterTheirFirstCycle) {
  GameObject* centre = GameObject::Create("Centre");
  centre->transform()->SetLocalPosition(Vector3(1, 2, 5));
  GameObject* planet = GameObject::Create("Planet");
  Entry orbit = Make(planet, DoType::RotateAround);
  orbit.speed = 90;
  orbit.radius = 2;
  orbit.targetGameObjectPos = centre;
  orbit.isloop = true;
  orbit.loopTime = 0;
  GameObject* moon = GameObject::Create("Moon");
  Entry counted = orbit;
  counted.go = moon;
  counted.loopTime = 3;
  auto* t = MakeTimeline({orbit, counted});

  StepFrames(4);  // 1 s: a quarter turn
  Vector3 p = planet->transform()->localPosition();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  EXPECT_EQ(p.z, 0);  // always 0, whatever the centre's z
  StepFrames(12);     // 4 s: a full turn
  p = planet->transform()->localPosition();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_FALSE(t->timeObjects[0].isEnd);
  // Not restarted at a cycle end, so the end test holds on every frame: three frames, three counts.
  EXPECT_TRUE(t->timeObjects[1].isEnd);
  EXPECT_FLOAT_EQ(t->timeObjects[1].updateAngle, 90 * 0.75f);
}

// --- saving and restoring --------------------------------------------------------------------------

TEST_F(TimelineTest, SavedValuesOfEveryKindAreRestoredAndTheForcedRunShowsTheEnds) {
  Shader* shader = Shader::Find("Standard");
  Material* shared = Material::Create(shader, "Shared");
  shared->SetMainTextureOffset(Vector2(0.1f, 0.2f));
  shared->SetVector("_Speed", Vector4(3, 4, 5, 6));
  shared->SetFloat("_Alpha", 0.7f);
  shared->SetInt("_On", 0);

  ui::Image* img = MakeImage("Fill");
  img->SetFillAmount(0.3f);
  GameObject* label = GameObject::Create("Label");
  auto* rt = label->AddComponent<RectTransform>();
  rt->SetAnchoredPosition3D(Vector3(10, 20, 0));
  GameObject* target = GameObject::Create("Target");
  target->AddComponent<RectTransform>()->SetAnchoredPosition3D(Vector3(110, -20, 0));
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
  GameObject* line = GameObject::Create("Line");
  auto* lr = line->AddComponent<LineRenderer>();
  Gradient faint;
  faint.SetAlphaKeys({GradientAlphaKey(0.2f, 0), GradientAlphaKey(0.2f, 1)});
  lr->SetColorGradient(faint);
  GameObject* flag = GameObject::Create("Flag");
  flag->SetActive(false);

  auto linear = AnimationCurve::Linear(0, 0, 1, 1);
  Entry move = Make(label, DoType::UIMove);
  move.targetGameObjectPos = target;
  Entry grow = Make(label, DoType::Scale);
  grow.id = "grow";
  grow.targetScale = Vector3(2, 2, 2);
  std::vector<Entry> entries = {
      Make(img->gameObject(), DoType::SpriteFilled_Image), move, grow,
      Make(flag, DoType::Actice), Make(box, DoType::custom_shader_alpha),
      Make(box, DoType::custom_shader_active), Make(box, DoType::custom_shader_offset),
      Make(line, DoType::LineRenderer_aplha)};
  entries[4].targetAplha = Vector2(0, 0.4f);
  entries[4].id = "alpha";
  entries[5].id = "on";
  entries[6].id = "speed";
  entries[6].targetAplha = Vector2(9, 8);
  auto* t = MakeTimeline(entries);
  t->SaveState(t->timeObjects);

  t->Play(10000);
  StepFrames(1);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  EXPECT_EQ(rt->anchoredPosition3D(), Vector3(110, -20, 0));
  EXPECT_EQ(label->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(flag->activeSelf());
  EXPECT_FLOAT_EQ(shared->GetFloat("_Alpha"), 0.4f);
  EXPECT_EQ(shared->GetInt("_On"), 1);
  // Play restored the saved x and y first, which writes z and w as 0; the run then sets x.
  EXPECT_EQ(shared->GetVector("_Speed"), Vector4(8, 4, 0, 0));
  EXPECT_FLOAT_EQ(lr->colorGradient().Evaluate(0.5f).a, 1);

  t->ResetAll();
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.3f);
  EXPECT_EQ(rt->anchoredPosition3D(), Vector3(10, 20, 0));
  EXPECT_EQ(label->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(flag->activeSelf());
  EXPECT_FLOAT_EQ(shared->GetFloat("_Alpha"), 0.7f);
  EXPECT_EQ(shared->GetInt("_On"), 0);
  EXPECT_EQ(shared->GetVector("_Speed"), Vector4(3, 4, 0, 0));
  EXPECT_FLOAT_EQ(lr->colorGradient().Evaluate(0.5f).a, 0.2f);

  // Destroying the timeline (a scene unload) leaves shared materials as they were saved.
  t->Play(10000);
  StepFrames(1);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Alpha"), 0.4f);
  Object::DestroyImmediate(t->gameObject());
  EXPECT_FLOAT_EQ(shared->GetFloat("_Alpha"), 0.7f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.3f);
}

TEST_F(TimelineTest, TextureScrollsMoveByTheSpeedEveryFrameAndAreRestored) {
  Shader* shader = Shader::Find("Standard");
  Material* shared = Material::Create(shader, "River");
  shared->SetMainTextureOffset(Vector2(0.5f, 0.25f));
  GameObject* river = GameObject::Create("River");
  river->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
  GameObject* line = GameObject::Create("Line");
  auto* lr = line->AddComponent<LineRenderer>();
  Material* lineAsset = Material::Create(shader, "LineMat");
  lr->SetSharedMaterial(lineAsset);
  Entry scroll = Make(river, DoType::Material_offset);
  scroll.speed = 0.125f;
  scroll.isloop = true;
  scroll.loopTime = 0;
  scroll.id = "river";
  Entry lineScroll = scroll;
  lineScroll.go = line;
  lineScroll.doType = DoType::LineRenderer_offSet;
  auto* t = MakeTimeline({scroll, lineScroll}, 2);
  t->SaveState(t->timeObjects);
  StepFrames(3);  // per frame, not per second: 3 x 0.125 x 2
  EXPECT_FLOAT_EQ(shared->mainTextureOffset().x, 0.5f + 0.75f);
  EXPECT_FLOAT_EQ(shared->mainTextureOffset().y, 0.25f);
  EXPECT_FLOAT_EQ(lr->material()->mainTextureOffset().x, 0.75f);
  EXPECT_FLOAT_EQ(lineAsset->mainTextureOffset().x, 0);  // the line scrolls its own copy
  t->ResetAll();
  EXPECT_EQ(shared->mainTextureOffset(), Vector2(0.5f, 0.25f));
  EXPECT_EQ(lr->material()->mainTextureOffset(), Vector2(0, 0));
}

TEST_F(TimelineTest, EntriesOnOneObjectWithOneIdShareTheLaterSave) {
  ui::Image* img = MakeImage("Mark");
  img->SetFillAmount(0.4f);
  Entry alpha = Make(img->gameObject(), DoType::Alpha_Image);
  alpha.id = "same";
  Entry fill = Make(img->gameObject(), DoType::SpriteFilled_Image);
  fill.id = "same";
  auto* t = MakeTimeline({alpha, fill});
  t->SaveState(t->timeObjects);
  ASSERT_EQ(t->backUpDataDic.size(), 1u);
  EXPECT_EQ(t->backUpDataDic.begin()->second->GetDoType(), DoType::SpriteFilled_Image);
  t->Play(10000);
  StepFrames(1);
  img->SetFillAmount(0.9f);
  SetAlphaTo(img, 0.5f);
  t->ResetAll();
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.4f);  // both entries restore the fill
  EXPECT_FLOAT_EQ(img->color().a, 0.5f);     // nobody restores the alpha
}

TEST_F(TimelineTest, MissingObjectsAndComponentsAreSkipped) {
  GameObject* bare = GameObject::Create("Bare");  // no image, no rectangle, no renderer
  Entry noObject = Make(nullptr, DoType::Scale);
  std::vector<Entry> entries = {noObject};
  for (DoType type : {DoType::SpriteFilled_Image, DoType::Alpha_Text, DoType::UIMove, DoType::LineRenderer_offSet,
                      DoType::Material_offset, DoType::custom_shader_alpha, DoType::RotateAroundUI})
    entries.push_back(Make(bare, type));
  entries.push_back(Make(bare, static_cast<DoType>(42)));  // a number no kind has
  auto* t = MakeTimeline(entries);
  t->SaveState(t->timeObjects);
  EXPECT_TRUE(t->backUpDataDic.empty());
  t->Play(10000);
  StepFrames(2);
  t->ResetAll();
  EXPECT_EQ(CountLogOfType(LogType::Error) + CountLogOfType(LogType::Exception), 0) << LogText();
}

}  // namespace
