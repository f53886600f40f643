// The knowledge-panel lesson frame and its introduction panel, built in code for any module of the
// module table, with a small pack: each module's "data.xml" (topics t1 and t2), its click (0.5 s)
// and narration (t1 2 s, t2 3 s) by the scene's name.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/content/Catalogue.h"
#include "frame/common/AudioManagerCorvel.h"
#include "lessons/knowledge/CanvasControl.h"
#include "lessons/knowledge/IntroducePanel.h"
#include "lessons/knowledge/KnowledgeModules.h"
#include "lessons/knowledge/KnowledgePanel.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe::knowledgepanel;

namespace {

// The click clip in the pack has this length, and a choice waits for it before it takes effect.
// Tests step a little less or a little more than this to look at either side of that moment.
constexpr double kClick = 0.5;

// The broken form leaves both outer elements unclosed, so the document as a whole cannot be
// parsed. In the good form each Animation value is the name of a trigger in the controller below.
std::string DataXml(bool broken = false) {
  if (broken) return "<KnowledgeSet><KnowledgeItems><Knowledge><ID>t1</ID></Knowledge>";
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><KnowledgeSet><KnowledgeItems>"
         "<Knowledge><ID>t1</ID><Title>One</Title><Animation>Go1</Animation><Introduce>first topic</Introduce></Knowledge>"
         "<Knowledge><ID>t2</ID><Title>Two</Title><Animation>Go2</Animation><Introduce>second topic</Introduce></Knowledge>"
         "</KnowledgeItems></KnowledgeSet>";
}

// States t1, t2 played by name; triggers Go1, Go2 and Show lead from any state to A1, A2 and Shown.
const char* kController = R"({
  "parameters": [{"name": "Go1", "type": "Trigger"}, {"name": "Go2", "type": "Trigger"}, {"name": "Show", "type": "Trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle"}, {"name": "t1"}, {"name": "t2"}, {"name": "A1"}, {"name": "A2"}, {"name": "Shown"}],
    "anyStateTransitions": [
      {"to": "A1", "conditions": [{"parameter": "Go1", "mode": "If"}], "hasExitTime": false, "duration": 0},
      {"to": "A2", "conditions": [{"parameter": "Go2", "mode": "If"}], "hasExitTime": false, "duration": 0},
      {"to": "Shown", "conditions": [{"parameter": "Show", "mode": "If"}], "hasExitTime": false, "duration": 0}]}]})";

// The globe's spin as the earth-size items reach it: by its registered methods Run and Pause.
class Spin : public MonoBehaviour {
 public:
  // The calls are kept in order, so a test can check which method ran as well as how often.
  std::vector<std::string> calls;
  void Run() { calls.push_back("Run"); }
  void Pause() { calls.push_back("Pause"); }
  static void Reflect(TypeBuilder<Spin>& t) { t.Method("Run", &Spin::Run).Method("Pause", &Spin::Pause); }
};

}  // namespace
ENGINE_TEST_TYPE(Spin, engine::MonoBehaviour, "KnowledgeFrameTest.Spin")
namespace {

// One of toggle and button is set and the other stays null, depending on the module's list kind.
// The highlight exists for button lists only.
struct Item {
  GameObject* go = nullptr;
  ui::Toggle* toggle = nullptr;
  ui::Button* button = nullptr;
  KnowledgeMeta* meta = nullptr;
  GameObject* highlight = nullptr;
};

// One lesson of a module, built under an inactive root and then activated, as a scene loads.
struct Lesson {
  const KnowledgeModuleRow* row = nullptr;
  // The pointers only refer to objects that the scene or the registry holds. Once a test has
  // destroyed the root, those under it must not be used again.
  GameObject* root = nullptr;
  RectTransform* pane = nullptr;
  Transform* foldImage = nullptr;
  ui::Button* fold = nullptr;
  ui::Button* voice = nullptr;
  ui::Text* text = nullptr;
  ui::Image* image = nullptr;
  IntroducePanel* panel = nullptr;
  KnowledgePanel* list = nullptr;
  Animator* animator = nullptr;
  std::vector<Item> items;
  GameObject* objA = nullptr;
  GameObject* objB = nullptr;
  ui::Image* sun = nullptr;
  Sprite* spriteA = nullptr;
  Sprite* spriteB = nullptr;

  // The state is found by asking for each name the controller defines, on layer 0. A state added
  // to the controller has to be added here too, or it is reported as "?".
  std::string AnimatorState() const {
    for (const char* s : {"Idle", "t1", "t2", "A1", "A2", "Shown"})
      if (animator->GetCurrentAnimatorStateInfo(0).IsName(s)) return s;
    return "?";
  }
};

// The module classes are registered under names such as "GlacialErosion.KnowledgePanel", so a test
// can pick one by the module's name at run time. An unknown name fails the expectation and gives
// null.
Component* AddByName(GameObject* go, const std::string& type) {
  const TypeInfo* info = TypeRegistry::Find(type);
  EXPECT_NE(info, nullptr) << type;
  return info ? info->add(*go) : nullptr;
}

// Unlike the size, the anchors and the position keep their defaults. Parenting without keeping the
// world position lets the element take its place relative to the parent.
RectTransform* UiObject(const std::string& name, Transform* parent, Vector2 size = {100, 40}) {
  GameObject* go = GameObject::Create(name);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetParent(parent, false);
  rt->SetSizeDelta(size);
  return rt;
}

class KnowledgeFrameTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    for (const KnowledgeModuleRow& row : kKnowledgeModules) {
      const std::string m = row.name;
      // Each entry gives the address that is asked for, the file in the pack, its bytes and its
      // asset type. The addresses end in .mp3 and .ogg, but the bytes behind them are WAV data
      // whose length the test chooses.
      pack.Add(row.group() + "data.xml", m + "/data.xml", DataXml(), "TextAsset")
          .Add(m + "Audio/click.mp3", m + "/click.wav", servicetest::Wav(kClick), "AudioClip")
          .Add(m + "Audio/t1.ogg", m + "/t1.wav", servicetest::Wav(2.0), "AudioClip")
          .Add(m + "Audio/t2.ogg", m + "/t2.wav", servicetest::Wav(3.0), "AudioClip");
    }
    // A module scene without its click, and one whose file does not parse.
    pack.Add("NoClickAudio/t1.ogg", "NoClick/t1.wav", servicetest::Wav(2.0), "AudioClip");
    // The store reads the pack here, so the entries have to be complete by now. A test that
    // changes the pack afterwards must initialise the store again.
    InitStoreFromDirectory();
    SerialContext ctx;
    auto controller = AnimatorController::FromText(kController, "Topics", ctx);
    ASSERT_TRUE(controller) << controller.Error();
    // The registry takes over the parsed controller, and every lesson's animator in the test uses
    // this one object.
    controller_ = ObjectRegistry::Adopt(std::move(*controller));
  }

  // The lesson of module m in a scene named scene (default: the module's name), with items of
  // these ids (toggles or buttons as the module's list is).
  Lesson Build(KnowledgeModule m, std::vector<std::string> ids = {"t1", "t2"}, std::string scene = {}) {
    Lesson l;
    l.row = &RowOf(m);
    const std::string name = l.row->name;
    // The scene's name decides where the click and narration are looked up, while the topic file
    // belongs to the module. Passing "NoClick" therefore gives a lesson with its topics but
    // without a click.
    const std::string sceneName = scene.empty() ? name : scene;
    Scene s = SceneManager::GetSceneByName(sceneName);
    // A test may build the same module twice, so an existing scene is used again. It is made
    // active before the objects are created, so that they belong to it.
    if (!s.IsValid()) s = SceneManager::CreateScene(sceneName);
    SceneManager::SetActiveScene(s);
    Warm(sceneName);
    l.root = GameObject::Create("Canvas");
    // While the root is inactive, the components added below do not start. All references are set
    // before the root is activated at the end.
    l.root->SetActive(false);
    auto* canvas = l.root->AddComponent<RectTransform>();
    canvas->SetSizeDelta({1280, 720});
    // The camera is not a child of the root, so destroying the root leaves it behind. A test that
    // builds many lessons and looks at the main camera has to destroy it as well.
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();

    l.pane = UiObject("Pane", canvas, {400, 300});
    // The pane starts at minus its own height of 300, which is its folded place. A shown pane
    // stands at 0.
    l.pane->SetAnchoredPosition({0, -300});
    l.fold = UiObject("Fold", l.pane)->gameObject()->AddComponent<ui::Button>();
    // The panel is given no reference to this image, only to the button it sits under. The sign of
    // its y scale tells the pane's state: positive when shown, negative when folded.
    l.foldImage = UiObject("ToggleImage", l.fold->transform());
    l.voice = UiObject("Voice", l.pane)->gameObject()->AddComponent<ui::Button>();
    l.text = UiObject("Text", l.pane)->gameObject()->AddComponent<ui::Text>();
    l.image = UiObject("Image", l.pane)->gameObject()->AddComponent<ui::Image>();
    l.panel = dynamic_cast<IntroducePanel*>(AddByName(l.pane->gameObject(), name + ".IntroducePanel"));
    l.panel->introducePanel = l.pane;
    l.panel->toggleBtn = l.fold;
    l.panel->voiceBtn = l.voice;
    l.panel->textMesh = l.text;
    l.panel->image = l.image;
    // The topic's sprite and the animation frames go to the same image here, so a check of the
    // image's sprite can be met by either effect.
    l.panel->animationImage = l.image;
    l.panel->fixHight = 120;

    GameObject* animated = GameObject::Create("Diagram");
    animated->transform()->SetParent(canvas);
    l.animator = animated->AddComponent<Animator>();
    l.animator->SetRuntimeAnimatorController(controller_);
    l.objA = GameObject::Create("ObjA");
    l.objB = GameObject::Create("ObjB");
    l.objA->transform()->SetParent(canvas);
    l.objB->transform()->SetParent(canvas);
    l.sun = UiObject("Sun", canvas)->gameObject()->AddComponent<ui::Image>();
    l.spriteA = ObjectRegistry::Adopt(std::make_unique<Sprite>());
    l.spriteB = ObjectRegistry::Adopt(std::make_unique<Sprite>());

    RectTransform* listRect = UiObject("List", canvas, {200, 400});
    ui::ToggleGroup* group = nullptr;
    // Only toggles need a group. It allows all of them to be off, since the lists start with
    // nothing chosen.
    if (l.row->list != ListKind::Button) {
      group = listRect->gameObject()->AddComponent<ui::ToggleGroup>();
      group->allowSwitchOff = true;
    }
    for (size_t i = 0; i < ids.size(); ++i) {
      Item item;
      item.go = UiObject("Item" + std::to_string(i), listRect)->gameObject();
      if (l.row->list == ListKind::Button) {
        item.button = item.go->AddComponent<ui::Button>();
        item.highlight = UiObject("Select_Image", item.go->transform())->gameObject();
        item.highlight->SetActive(false);
      } else {
        item.toggle = item.go->AddComponent<ui::Toggle>();
        // The toggle is switched off silently and before it joins the group, so building the list
        // raises no change event.
        item.toggle->SetIsOnWithoutNotify(false);
        item.toggle->SetGroup(group);
      }
      item.meta = dynamic_cast<KnowledgeMeta*>(AddByName(item.go, name + ".KnowledgeMeta"));
      item.meta->id = ids[i];
      item.meta->animator = l.animator;
      // The first item gets sprite A and object A, any later one sprite B and object B. Both
      // objects are in every item's objs, so an effect that hides objs and then shows activeObj
      // leaves just the item's own one on.
      item.meta->sprite = i == 0 ? l.spriteA : l.spriteB;
      item.meta->sprites = {Ref<Sprite>(l.spriteA), Ref<Sprite>(l.spriteB)};
      item.meta->objs = {Ref<GameObject>(l.objA), Ref<GameObject>(l.objB)};
      item.meta->activeObj = i == 0 ? l.objA : l.objB;
      item.meta->sun = l.sun;
      item.meta->showSun = i != 0;
      // Item 0 turns the camera to 10 degrees and item 1 to 20, so the angle shows which item was
      // applied.
      item.meta->cameraRotation = Vector3(10.0f * static_cast<float>(i + 1), 0, 0);
      l.items.push_back(item);
    }
    // The list component is added last, when its items already stand under it with their metas
    // filled in.
    l.list = dynamic_cast<KnowledgePanel*>(AddByName(listRect->gameObject(), name + ".KnowledgePanel"));
    l.list->introducePanel = Ref<MonoBehaviour>(l.panel);
    l.root->SetActive(true);
    // Warm has played clips of its own, and these must not count as plays of the lesson.
    AudioMonitor::Clear();
    return l;
  }

  // Loads the scene's clips into the audio service's pool, so that plays start in the frame they
  // are asked for (a first play waits for its load) and click lengths can be counted in frames.
  void Warm(const std::string& scene) {
    const std::string group = scene + "Audio/";
    for (const char* clip : {"click.mp3", "t1.ogg", "t2.ogg"}) {
      // A scene need not have all three clips: "NoClick" has only t1. Waiting for one that is not
      // in the catalogue would never end in a start.
      if (!engine::ContentStore::catalogue()->Find(group + clip)) continue;
      // The monitor is cleared for each clip, otherwise the start of the previous one would
      // satisfy the wait at once.
      AudioMonitor::Clear();
      globe::AudioManagerCorvel::PlayAudioClipInAssetBunle(group, clip);
      // A failed assertion leaves only this method, and Build carries on with the lesson.
      ASSERT_TRUE(StepUntil([&] { return !Started().empty(); })) << group << clip;
    }
    // The warmed clips are up to 3 s long, so they are stopped here and do not sound into the
    // lesson.
    globe::AudioManagerCorvel::StopAllClips();
  }

  // Steps until the list is wired (the file arrived).
  void Arrive(const Lesson& l) { ASSERT_TRUE(StepUntil([&] { return l.list->wired(); })); }

  // The narration and click clips started since the last Clear, by clip name.
  static std::vector<std::string> Started() { return AudioMonitor::StartedClips(); }
  // The name is matched as a part of the clip's name, so a test can say "t1" without the rest of
  // it.
  static int CountStarted(const std::string& clip) {
    int n = 0;
    for (const std::string& c : Started())
      if (c.find(clip) != std::string::npos) ++n;
    return n;
  }

  AnimatorController* controller_ = nullptr;
};

TEST_F(KnowledgeFrameTest, TheExemplarClicksThenNarratesShowsAndSlidesInTheChosenTopic) {
  Lesson l = Build(KnowledgeModule::YanJiangHuoDong);
  EXPECT_FALSE(l.list->wired());
  Arrive(l);
  EXPECT_EQ(l.list->pointItemDict().size(), 2u);
  EXPECT_EQ(Started(), std::vector<std::string>{}) << "the exemplar selects nothing by itself";

  l.items[1].toggle->SetIsOn(true);
  StepFrames(1);
  EXPECT_EQ(CountStarted("click"), 1);
  EXPECT_EQ(l.panel->knowledge(), nullptr) << "nothing shows before the click has sounded";
  // The check falls just before the end of the click and the next one just after it. Together they
  // place the narration between those two moments.
  StepSeconds(kClick - 0.1);
  EXPECT_EQ(CountStarted("t2"), 0);
  StepSeconds(0.15);
  EXPECT_EQ(CountStarted("t2"), 1) << "narration one click length later";
  ASSERT_NE(l.panel->knowledge(), nullptr);
  EXPECT_EQ(l.panel->knowledge()->ID, "t2");
  EXPECT_EQ(l.text->text(), "second topic");
  EXPECT_EQ(l.image->sprite(), l.spriteB);
  StepSeconds(0.3);
  EXPECT_EQ(l.pane->anchoredPosition().y, 0.0f);
  EXPECT_GT(l.foldImage->localScale().y, 0.0f);

  // An id the file lacks: the click sounds, the panel keeps the previous topic.
  l.items[0].meta->id = "missing";
  l.items[0].toggle->SetIsOn(true);
  StepSeconds(kClick + 0.1);
  // The monitor has not been cleared since the first choice, so the total is two clicks.
  EXPECT_EQ(CountStarted("click"), 2);
  EXPECT_EQ(l.panel->knowledge()->ID, "t2");
  EXPECT_EQ(l.text->text(), "second topic");
}

TEST_F(KnowledgeFrameTest, TwoChoicesWithinOneClickShowOnlyTheSecond) {
  // The modules cover lists of toggles as well as of buttons, and lists with and without a first
  // selection.
  for (KnowledgeModule m : {KnowledgeModule::YanJiangHuoDong, KnowledgeModule::QiYaDaiMoShi, KnowledgeModule::GlacialErosion}) {
    Lesson l = Build(m);
    Arrive(l);
    StepSeconds(kClick + 0.5);  // first selections of the modules that make one have played
    AudioMonitor::Clear();
    auto choose = [&](int i) {
      if (l.items[i].toggle) l.items[i].toggle->SetIsOn(true);
      else l.items[i].button->onClick.Invoke();
    };
    choose(1);
    // The second choice comes at 0.2 s, while the first is still waiting for its click to end at
    // 0.5 s. It takes the first one's place and shows its topic at about 0.7 s, and the next check
    // is made at 0.8 s.
    StepSeconds(0.2);
    choose(0);
    StepSeconds(kClick + 0.1);
    EXPECT_EQ(CountStarted("t2"), 0) << l.row->name;
    EXPECT_EQ(CountStarted("t1"), 1) << l.row->name;
    EXPECT_EQ(l.text->text(), "first topic") << l.row->name;
    Object::DestroyImmediate(l.root);
  }
}

TEST_F(KnowledgeFrameTest, AChoiceBeforeTheFileArrivesShowsNothingThenOrLater) {
  Lesson l = Build(KnowledgeModule::YanJiangHuoDong);
  l.items[0].toggle->SetIsOn(true);
  EXPECT_TRUE(l.items[0].toggle->isOn()) << "the toggle still switches";
  Arrive(l);
  // A whole click length and more passes after the file's arrival, so a choice that had merely
  // been put off would have shown by now.
  StepSeconds(kClick + 0.5);
  EXPECT_EQ(l.panel->knowledge(), nullptr);
  EXPECT_EQ(CountStarted("click"), 0);
  // The same list answers a new choice, so the earlier one was dropped and the list itself works.
  l.items[1].toggle->SetIsOn(true);
  StepSeconds(kClick + 0.1);
  ASSERT_NE(l.panel->knowledge(), nullptr);
  EXPECT_EQ(l.panel->knowledge()->ID, "t2");
}

TEST_F(KnowledgeFrameTest, TheListsMakeTheirFirstSelectionAsTheirModuleSays) {
  struct Case {
    KnowledgeModule module;
    bool shownAtOnce;          // right after the file arrives, without a click
    bool shownAfterClick;      // one click length later
  };
  // The modules fall into three groups: no first selection, one that goes through the click, and
  // one that shows its topic directly as soon as the file is there.
  const Case cases[] = {
      {KnowledgeModule::YanJiangHuoDong, false, false},
      {KnowledgeModule::DiQiaoYunDong, false, true},
      {KnowledgeModule::ShuiXunHuan, false, true},
      {KnowledgeModule::QiYaDaiMoShi, false, true},
      {KnowledgeModule::GlacialErosion, true, true},
      {KnowledgeModule::TheInfluenceOfOceanCurrentsOnNavigation, true, true},
  };
  for (const Case& c : cases) {
    Lesson l = Build(c.module);
    Arrive(l);
    EXPECT_EQ(l.panel->knowledge() != nullptr, c.shownAtOnce) << l.row->name;
    StepSeconds(kClick + 0.1);
    EXPECT_EQ(l.panel->knowledge() != nullptr, c.shownAfterClick) << l.row->name;
    if (c.shownAfterClick) {
      EXPECT_EQ(l.panel->knowledge()->ID, "t1") << l.row->name;
    }
    // A click is expected only where the topic shows after one click length but not at once. The
    // exemplar and the lists that show at once both give 0.
    EXPECT_EQ(CountStarted("click"), c.shownAfterClick && !c.shownAtOnce ? 1 : 0) << l.row->name;
    if (l.items[0].highlight) {
      EXPECT_TRUE(l.items[0].highlight->activeSelf()) << l.row->name;
      EXPECT_FALSE(l.items[1].highlight->activeSelf()) << l.row->name;
    }
    Object::DestroyImmediate(l.root);
  }
}

TEST_F(KnowledgeFrameTest, AButtonPressedAgainClicksThenRestartsItsTopic) {
  Lesson l = Build(KnowledgeModule::GlacialErosion);
  Arrive(l);
  // This list has shown its first topic on arrival without a click, so one t1 start is already
  // counted before the button is pressed.
  StepSeconds(0.1);
  EXPECT_EQ(CountStarted("t1"), 1);
  l.items[0].button->onClick.Invoke();
  StepSeconds(0.1);
  EXPECT_EQ(CountStarted("click"), 1);
  EXPECT_EQ(CountStarted("t1"), 1);
  // By now 0.6 s have passed since the press, so the click of 0.5 s is over and the narration has
  // started a second time.
  StepSeconds(kClick);
  EXPECT_EQ(CountStarted("t1"), 2) << "the narration restarts";
  // The record's Animation value Go1 is a trigger that leads to A1. Playing the topic's id would
  // have led to the state t1.
  EXPECT_EQ(l.AnimatorState(), "A1");
  EXPECT_TRUE(l.items[0].highlight->activeSelf());
}

TEST_F(KnowledgeFrameTest, SwitchingTogglesOfAnEveryChangeListSoundsOneClick) {
  Lesson l = Build(KnowledgeModule::DengGaoXian);
  Arrive(l);
  StepSeconds(kClick + 0.1);
  l.items[0].toggle->SetIsOn(true);  // the first selection showed t1 without switching a toggle
  StepSeconds(kClick + 0.1);
  AudioMonitor::Clear();
  l.items[1].toggle->SetIsOn(true);  // the group turns item 0 off in the same frame
  EXPECT_FALSE(l.items[0].toggle->isOn());
  StepSeconds(kClick + 0.1);
  // Both changes start the click in the same frame: the second restarts it and replaces the
  // first's follow-up.
  const auto clicks = AudioMonitor::Where(AudioEventKind::Started, {}, {});
  // The frame of each click start is collected, because two starts in one frame are heard as one,
  // while two starts in different frames would be two clicks.
  std::vector<int64_t> clickFrames;
  for (const AudioEvent& e : clicks)
    if (e.clip.find("click") != std::string::npos) clickFrames.push_back(e.frame);
  ASSERT_EQ(clickFrames.size(), 2u);
  EXPECT_EQ(clickFrames[0], clickFrames[1]) << "one click heard";
  EXPECT_EQ(CountStarted("t2"), 1) << "the topic shows once";
  EXPECT_EQ(l.panel->knowledge()->ID, "t2");
  // This module plays the state named like the item's id, so the animator is in t2 and not in A2,
  // where the record's trigger would lead.
  EXPECT_EQ(l.AnimatorState(), "t2");
}

// Each module's selection effect, for an item whose id is in the file and for one whose id is not.
TEST_F(KnowledgeFrameTest, EveryModulesEffectForAFoundAndAMissingId) {
  // The fields describe what can be seen after one selection. The expected state also tells how it
  // was reached: "t1" was played by the id, "A1" came from the record's trigger and "Shown" from
  // the trigger Show.
  struct Outcome {
    std::string panelId;      // "" for no record
    std::string state;        // the animator's state afterwards
    bool objAOn, objBOn;      // objs off, activeObj on (item 0's is objA)
    bool spriteShown;         // the panel's image shows the item's sprite
    bool framesSet;           // the panel's frames are the item's sprites
    bool cameraTurned;        // the main camera took the item's rotation
    bool panelObjectOn;
  };
  struct Case {
    KnowledgeModule module;
    Outcome found, missing;
  };
  // Before each selection: panel empty, animator Idle, both objects on, no sprite, camera straight.
  const Outcome none{"", "Idle", true, true, false, false, false, true};
  // Where the missing case is none, the whole effect depends on finding the record. The other
  // modules apply part of it regardless: DiQiuDaXiao still turns the camera, QiYaDaiMoShi still
  // switches the objects, and ShiJieQiHou also switches off the panel's object.
  const Case cases[] = {
      {KnowledgeModule::YanJiangHuoDong, {"t1", "Idle", true, true, true, false, false, true}, none},
      {KnowledgeModule::BianZhiZuoYong, {"t1", "t1", true, true, false, false, false, true}, none},
      {KnowledgeModule::DengGaoXian, {"t1", "t1", true, true, false, false, false, true}, none},
      {KnowledgeModule::FengLiZuoYong, {"t1", "t1", true, true, false, false, false, true}, none},
      {KnowledgeModule::LiuShuiZuoYong, {"t1", "t1", true, true, false, false, false, true}, none},
      {KnowledgeModule::ShuiXunHuan, {"t1", "t1", true, true, false, false, false, true},
       {"", "missing", true, true, false, false, false, true}},
      {KnowledgeModule::DiQiaoWuZhi, {"t1", "Idle", true, true, false, true, false, true},
       {"", "Idle", true, true, false, true, false, true}},
      {KnowledgeModule::DiQiaoYunDong, {"t1", "t1", true, true, false, false, false, true}, none},
      {KnowledgeModule::DiQiuDaXiao, {"t1", "t1", true, true, false, false, true, true},
       {"", "Idle", true, true, false, false, true, true}},
      {KnowledgeModule::QiYaDaiMoShi, {"t1", "Idle", true, false, false, false, false, true},
       {"", "Idle", true, false, false, false, false, true}},
      {KnowledgeModule::YangLiuDuiQiHou, {"t1", "Idle", true, false, false, false, false, true},
       {"", "Idle", true, false, false, false, false, true}},
      {KnowledgeModule::ShiJieQiHou, {"t1", "Idle", true, false, false, false, false, true},
       {"", "Idle", true, false, false, false, false, false}},
      {KnowledgeModule::GlacialErosion, {"t1", "A1", true, true, false, false, false, true}, none},
      {KnowledgeModule::GeologyAndConstruction, {"t1", "Shown", true, true, false, false, false, true},
       {"", "Shown", true, true, false, false, false, true}},
      {KnowledgeModule::TheInfluenceOfOceanCurrentsOnNavigation, {"t1", "A1", true, true, false, false, false, true},
       none},
  };
  // The table is compared with the module count, so a module added without a case fails here and
  // does not go untested.
  ASSERT_EQ(std::size(cases), kKnowledgeModuleCount) << "every module has its case";
  for (const Case& c : cases) {
    for (bool found : {true, false}) {
      // The single item is item 0, so its activeObj is object A. Object B goes off only where the
      // module hides the item's objs.
      Lesson l = Build(c.module, {found ? "t1" : "missing"});
      Arrive(l);
      StepSeconds(kClick + 0.1);  // let any first selection play out, then start from a clean state
      l.panel->SetKnowledge(nullptr);
      // A first selection with a missing id may have switched the pane off, so it is switched on
      // again before the effect is measured.
      l.pane->gameObject()->SetActive(true);
      l.image->SetSprite(nullptr);
      l.panel->SetAnimationFrames({});
      l.objA->SetActive(true);
      l.objB->SetActive(true);
      l.animator->Play("Idle", 0, 0.0f);
      Camera::main()->transform()->SetRotation(Quaternion::identity());
      StepFrames(2);

      // The selection is applied directly, without the click and its wait, so only the module's
      // own effect is seen. Two frames then let a trigger's transition take place.
      l.list->ApplySelection(*l.items[0].meta);
      StepFrames(2);
      const Outcome& want = found ? c.found : c.missing;
      const std::string what = std::string(l.row->name) + (found ? " found" : " missing");
      EXPECT_EQ(l.panel->knowledge() ? l.panel->knowledge()->ID : "", want.panelId) << what;
      const std::string state = want.state == "missing" ? "?" : want.state;
      if (want.state == "missing") {
        // Played by an id that names no state: the animator stays where it was.
        EXPECT_EQ(l.AnimatorState(), "Idle") << what;
      } else {
        EXPECT_EQ(l.AnimatorState(), state) << what;
      }
      EXPECT_EQ(l.objA->activeSelf(), want.objAOn) << what;
      EXPECT_EQ(l.objB->activeSelf(), want.objBOn) << what;
      // Sprite A is the item's sprite and also the first of its frames, so either effect puts it
      // in the shared image. The frame count on the next line tells the two apart.
      EXPECT_EQ(l.image->sprite() == l.spriteA, want.spriteShown || want.framesSet) << what;
      EXPECT_EQ(l.panel->animationFrames().size(), want.framesSet ? 2u : 0u) << what;
      EXPECT_EQ(Camera::main()->transform()->rotation() != Quaternion::identity(), want.cameraTurned) << what;
      EXPECT_EQ(l.pane->gameObject()->activeSelf(), want.panelObjectOn) << what;
      Object::DestroyImmediate(l.root);
      // The camera stands outside the root. If it stayed, the next lesson would have two cameras
      // with the main tag, and Camera::main could give the one already turned.
      Object::DestroyImmediate(Camera::main()->gameObject());
    }
  }
}

TEST_F(KnowledgeFrameTest, TheEarthSizeItemsSetSunAndCameraFoundOrNotAndUseTheirOwnPanel) {
  Lesson l = Build(KnowledgeModule::DiQiuDaXiao, {"missing", "t2"});
  Arrive(l);
  GameObject* globe = GameObject::Create("Globe");
  auto* spin = globe->AddComponent<Spin>();
  for (Item& item : l.items) item.meta->globeObj = spin;
  // With the flag off the item calls Pause. The second item keeps its default and calls Run, so
  // the recorded calls also show the order of the selections.
  l.items[0].meta->globeRotateFlag = false;
  l.list->ApplySelection(*l.items[0].meta);  // showSun false, camera (10, 0, 0), globe paused
  // The sun is hidden through its colour's alpha, so its object can stay active.
  EXPECT_EQ(l.sun->color().a, 0.0f);
  EXPECT_NEAR(Camera::main()->transform()->eulerAngles().x, 10.0f, 1e-3f);
  EXPECT_EQ(spin->calls, std::vector<std::string>{"Pause"});
  EXPECT_NEAR(globe->transform()->localEulerAngles().y, 40.0f, 1e-3f) << "a missing id still turns the globe";
  EXPECT_EQ(l.panel->knowledge(), nullptr);
  // An item with a panel of its own shows the record there.
  GameObject* own = GameObject::Create("OwnPane");
  own->SetActive(false);
  auto* ownPanel = dynamic_cast<IntroducePanel*>(AddByName(own, "DiQiuDaXiao.IntroducePanel"));
  own->SetActive(true);
  l.items[1].meta->introducePanel = ownPanel;
  l.list->ApplySelection(*l.items[1].meta);
  EXPECT_EQ(l.sun->color().a, 1.0f);
  EXPECT_NEAR(Camera::main()->transform()->eulerAngles().x, 20.0f, 1e-3f);
  EXPECT_EQ(spin->calls, (std::vector<std::string>{"Pause", "Run"}));
  ASSERT_NE(ownPanel->knowledge(), nullptr);
  EXPECT_EQ(ownPanel->knowledge()->ID, "t2");
  // The record went to the item's own panel and not to the lesson's, which still has none.
  EXPECT_EQ(l.panel->knowledge(), nullptr);
}

TEST_F(KnowledgeFrameTest, TheFoldButtonFoldsByTheModulesDistanceAndBack) {
  struct Case {
    KnowledgeModule module;
    float foldScale;
    float folded;  // anchored Y of a 300-unit pane
  };
  // The folded y is the pane's 300 times the scale, less a part that stays in view. That part is
  // 0, 80 or, for FengLiZuoYong and DiQiaoYunDong, the fixHight of 120. At scale 1 this gives 300
  // - 120 = 180, and at 0.5 it gives 150 - 120 = 30, both downwards.
  const Case cases[] = {
      {KnowledgeModule::YanJiangHuoDong, 1, -300}, {KnowledgeModule::GlacialErosion, 1, -220},
      {KnowledgeModule::FengLiZuoYong, 1, -180},   {KnowledgeModule::YanJiangHuoDong, 0.5f, -150},
      {KnowledgeModule::QiYaDaiMoShi, 0.5f, -70},  {KnowledgeModule::DiQiaoYunDong, 0.5f, -30},
  };
  for (const Case& c : cases) {
    Lesson l = Build(c.module);
    const std::string what = std::string(l.row->name) + " at scale " + std::to_string(c.foldScale);
    l.foldImage->SetLocalScale(Vector3(1, c.foldScale, 1));
    Arrive(l);
    l.panel->SetKnowledge(&l.list->pointItemDict().at("t1"));
    StepSeconds(0.3);
    ASSERT_EQ(l.pane->anchoredPosition().y, 0.0f) << what;
    l.fold->onClick.Invoke();
    // Folding flips the sign of y and keeps its size. It also writes 0 to z, which was 1 before,
    // so the expected vectors have 0 there.
    EXPECT_EQ(l.foldImage->localScale(), Vector3(1, -c.foldScale, 0)) << what;
    StepSeconds(0.4);
    EXPECT_EQ(l.pane->anchoredPosition().y, c.folded) << what;
    EXPECT_GE(CountStarted("t1"), 1) << what << ": folding does not stop the narration";
    l.fold->onClick.Invoke();
    StepSeconds(0.4);
    EXPECT_EQ(l.pane->anchoredPosition().y, 0.0f) << what;
    EXPECT_EQ(l.foldImage->localScale(), Vector3(1, c.foldScale, 0)) << what;
    Object::DestroyImmediate(l.root);
  }
}

TEST_F(KnowledgeFrameTest, TwoQuickFoldPressesAndANewSelectionLeaveThePaneShown) {
  Lesson l = Build(KnowledgeModule::YanJiangHuoDong);
  Arrive(l);
  l.panel->SetKnowledge(&l.list->pointItemDict().at("t1"));
  StepSeconds(0.3);
  l.fold->onClick.Invoke();
  // No frame runs between the two presses, so the second one meets a slide that has not moved yet.
  // The pane has to end shown, as after any even number of presses.
  l.fold->onClick.Invoke();
  StepSeconds(0.4);
  EXPECT_EQ(l.pane->anchoredPosition().y, 0.0f);
  EXPECT_GT(l.foldImage->localScale().y, 0.0f);
  // Folded, then a new selection: upright again and back at 0, narration restarted.
  l.fold->onClick.Invoke();
  StepSeconds(0.4);
  EXPECT_EQ(l.pane->anchoredPosition().y, -300.0f);
  // The t1 narration from before is dropped from the count, so the check below sees only what the
  // new topic starts.
  AudioMonitor::Clear();
  l.panel->SetKnowledge(&l.list->pointItemDict().at("t2"));
  StepSeconds(0.3);
  EXPECT_EQ(l.pane->anchoredPosition().y, 0.0f);
  EXPECT_GT(l.foldImage->localScale().y, 0.0f);
  EXPECT_EQ(CountStarted("t2"), 1);
}

TEST_F(KnowledgeFrameTest, TheVoiceButtonReplaysTheNarrationOnceAfterTheLastClick) {
  Lesson l = Build(KnowledgeModule::YanJiangHuoDong);
  Arrive(l);
  l.panel->SetKnowledge(&l.list->pointItemDict().at("t1"));
  StepSeconds(0.5);
  l.voice->onClick.Invoke();
  // The second press comes before the first click has ended. It replaces the first one's replay,
  // so t1 starts again at 0.7 s from the first press and only once. The step below ends at 0.8 s.
  StepSeconds(0.2);
  l.voice->onClick.Invoke();
  StepSeconds(kClick + 0.1);
  EXPECT_EQ(CountStarted("click"), 2);
  EXPECT_EQ(CountStarted("t1"), 2) << "the first play and one replay";
}

TEST_F(KnowledgeFrameTest, ShuiXunHuanHidesItsPaneWithAnEmptyTextForNoRecord) {
  Lesson l = Build(KnowledgeModule::ShuiXunHuan, {"missing", "t2"});
  Arrive(l);
  // This list makes its first selection after a click, here with an id the file lacks. The extra
  // 0.3 s is enough for a slide to finish, so a pane still at -300 did not open.
  StepSeconds(kClick + 0.3);
  EXPECT_EQ(l.panel->knowledge(), nullptr);
  EXPECT_EQ(l.text->text(), "");
  EXPECT_EQ(l.pane->anchoredPosition().y, -300.0f);
}

TEST_F(KnowledgeFrameTest, DiQiaoWuZhiCyclesOneItemsFramesFromItsFirst) {
  Lesson l = Build(KnowledgeModule::DiQiaoWuZhi);
  Arrive(l);
  l.panel->SetAnimationFrames({Ref<Sprite>(l.spriteA), Ref<Sprite>(l.spriteB)});
  StepSeconds(0.2);
  // The frames are replaced 0.2 s into the first cycle. If that cycle kept running beside the new
  // one, the image would also change at its times, and the checks at 0.16 s and 0.31 s would not
  // both hold.
  l.panel->SetAnimationFrames({Ref<Sprite>(l.spriteB), Ref<Sprite>(l.spriteA)});
  EXPECT_EQ(l.image->sprite(), l.spriteB) << "the new cycle starts at its first frame";
  StepSeconds(0.16);
  EXPECT_EQ(l.image->sprite(), l.spriteA);
  StepSeconds(0.15);
  EXPECT_EQ(l.image->sprite(), l.spriteB) << "one cycle runs, not two";
  l.panel->SetAnimationFrames({});
  StepSeconds(0.5);
  EXPECT_EQ(l.image->sprite(), l.spriteB) << "no frames: the image stays";
}

TEST_F(KnowledgeFrameTest, WithoutAClickClipAChoiceTakesEffectAtOnce) {
  Lesson l = Build(KnowledgeModule::YanJiangHuoDong, {"t1", "t2"}, "NoClick");
  Arrive(l);
  l.items[0].toggle->SetIsOn(true);
  // No frame is stepped between the choice and this check, so the topic must be shown within the
  // toggle's change itself.
  ASSERT_NE(l.panel->knowledge(), nullptr) << "the topic shows without waiting for a click that never sounds";
  EXPECT_EQ(l.panel->knowledge()->ID, "t1");
  EXPECT_EQ(CountLog("NoClickAudio/click.mp3' is not in the content"), 1);
  // The second choice also takes effect directly, but the missing click is not reported again.
  l.items[1].toggle->SetIsOn(true);
  EXPECT_EQ(l.panel->knowledge()->ID, "t2");
  EXPECT_EQ(CountLog("NoClickAudio/click.mp3' is not in the content"), 1) << "said once";
}

TEST_F(KnowledgeFrameTest, AKnowledgeFileThatDoesNotParseLeavesTheListEmptyWithOneLogLine) {
  pack.Add("GlacialErosionConfig/data.xml", "broken/data.xml", DataXml(true), "TextAsset");
  // Replace the good file by the broken one under the same address.
  std::vector<storetest::PackFile> files;
  for (auto& f : pack.files)
    if (!(f.address == "GlacialErosionConfig/data.xml" && f.file != "broken/data.xml")) files.push_back(f);
  // The filtered list holds one file for the address, the broken one. It goes back into the pack
  // before the store is initialised a second time.
  pack.files = files;
  pack.version = "broken";
  InitStoreFromDirectory();
  ClearLog();
  Lesson l = Build(KnowledgeModule::GlacialErosion);
  ASSERT_TRUE(StepUntil([&] { return LogContains("could not be read"); })) << LogText();
  // The extra time gives further log lines or a late wiring the chance to show before they are
  // counted.
  StepSeconds(0.5);
  EXPECT_FALSE(l.list->wired());
  EXPECT_TRUE(l.list->pointItemDict().empty());
  EXPECT_EQ(l.panel->knowledge(), nullptr);
  // The list never was wired, so the press has nothing to select and must not raise an exception
  // either.
  l.items[0].button->onClick.Invoke();
  StepSeconds(kClick + 0.1);
  EXPECT_EQ(l.panel->knowledge(), nullptr);
  EXPECT_EQ(CountLogOfType(LogType::Exception), 0);
  // Every log line that mentions the file is counted, whatever its wording, so a second report
  // from another place would be noticed.
  int lines = 0;
  for (const auto& line : logs())
    if (line.text.find("data.xml") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1) << LogText();
}

TEST(KnowledgeCanvasFit, CoverAndWidthFitNumbers) {
  // The larger of the two ratios wins, so that both sides are covered: 1920 / 1600 = 1.2 against
  // 1080 / 1200 = 0.9. In the next line the width decides again, with 2 against 0.5.
  EXPECT_FLOAT_EQ(CanvasControl::CoverScale({1920, 1080}, {1600, 1200}), 1.2f);
  EXPECT_FLOAT_EQ(CanvasControl::CoverScale({1000, 1000}, {500, 2000}), 2.0f);
  // The scale is 2400 / 2000 = 1.2. The height grows from 1000 to 1200, and y moves down by those
  // 200 units.
  auto fit = CanvasControl::FitToWidth(2400, {2000, 1000});
  ASSERT_TRUE(fit);
  EXPECT_FLOAT_EQ(fit->scale, 1.2f);
  EXPECT_FLOAT_EQ(fit->anchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(fit->anchoredPosition.y, -200.0f);
  // At an equal or smaller width there is nothing to enlarge, and the result is empty.
  EXPECT_FALSE(CanvasControl::FitToWidth(2000, {2000, 1000}));
  EXPECT_FALSE(CanvasControl::FitToWidth(1800, {2000, 1000}));
}

TEST(KnowledgeModuleTable, EveryModuleIsRegisteredUnderItsOwnNames) {
  for (const KnowledgeModuleRow& row : kKnowledgeModules) {
    const std::string m = row.name;
    for (const char* cls : {".KnowledgePanel", ".KnowledgeMeta", ".IntroducePanel"})
      EXPECT_NE(TypeRegistry::Find(m + cls), nullptr) << m + cls;
    // A canvas class is registered exactly for the modules whose row names a way home, so the
    // check fails both for a missing and for a surplus registration.
    EXPECT_EQ(TypeRegistry::Find(m + ".CanvasControl") != nullptr, row.home != HomeLookup::NoCanvas) << m;
    EXPECT_GT(row.effectCount, 0u) << m;
  }
  // A module's item declares only its own fields.
  EXPECT_NE(TypeRegistry::Find("DiQiuDaXiao.KnowledgeMeta")->FindField("globeRotateFlag"), nullptr);
  // The field is absent here although the tests set it through the common KnowledgeMeta class.
  // Registration is per module, and the same holds for the methods checked below.
  EXPECT_EQ(TypeRegistry::Find("YanJiangHuoDong.KnowledgeMeta")->FindField("globeRotateFlag"), nullptr);
  EXPECT_NE(TypeRegistry::Find("DiQiaoYunDong.IntroducePanel")->FindMethod("HandleHidePanel"), nullptr);
  EXPECT_EQ(TypeRegistry::Find("ShuiXunHuan.IntroducePanel")->FindMethod("HandleHidePanel"), nullptr);
}

}  // namespace
