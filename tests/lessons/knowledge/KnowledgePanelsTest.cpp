// The knowledge-mask lessons whose choice opens panels, on their own scenes
// (content/languagedistribution/, content/shijieqiwen/) with their lists, a small globe, one-colour
// textures and pictures and clips of known lengths in a content pack: the introduction panel's
// fold positions and unfolding on a choice, a choice after the click (the later of two quick
// presses), an unlisted code, the list read after or before the first choice; the two-level
// lesson's first-frame state, per-button flag sets (0 hiding everything), the second-level panel's
// positions and pictures, the animator state, the button group; picture addresses that are not
// content keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "lessons/knowledge/KnowledgePanels.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::LumavoModelTrackableHandler;
using namespace globe::knowledge;

namespace {

// Returns the whole file unchanged, or an empty string if it can't be opened.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Eight colours fill the 4 · 2 pixels. The result is the encoded file, ready to go into the pack.
std::string Png(Color c) {
  Texture2D* t = Texture2D::Create(4, 2);
  t->SetPixels(std::vector<Color>(8, c));
  t->Apply();
  return t->EncodeToPNG();
}

// The knowledge area has two material slots, one for each hemisphere texture, though both start
// from the same material asset.
constexpr const char* kGlobe = R"({ "objects": [
  { "id": 1, "name": "Earth" },
  { "id": 2, "name": "Earth002", "parent": 1 },
  { "id": 3, "name": "polySurface4", "parent": 2, "components": [ { "id": 31, "type": "MeshRenderer" } ] },
  { "id": 4, "name": "knowledgeArea", "parent": 2, "components": [ { "id": 41, "type": "MeshRenderer",
    "fields": { "materials": [ { "address": "Test/Area.mat" }, { "address": "Test/Area.mat" } ] } } ] } ] })";

struct Lesson {
  // Also the prefix of the pack addresses: "ShiJieQiWen" gives ShiJieQiWenConfig/data.xml and
  // ShiJieQiWenAudio/click.mp3, for example.
  const char* scene;
  const char* folder;      // content/<folder>
  const char* textures;    // the row's texture folder
  // The codes name the buttons and texture folders, and the ids name the narration clips.
  std::vector<std::string> codes, ids;
};
const Lesson kLanguages{"LanguageDistribution", "languagedistribution", "LanguageDistributionModel/WorldLanguages/",
                        {"Chinese", "English", "Spanish", "Arabic"}, {"hanyu", "yingyu", "xibanyayu", "alaboyu"}};
// Open recognises this lesson by its address, so tests must pass this object itself; a copy would
// be served without the animator files.
const Lesson kTemperature{"ShiJieQiWen", "shijieqiwen", "ShiJieQiWenModel/QiWen/", {"January", "July"},
                          {"yiyueqiwen", "qiyueqiwen"}};

class PanelLessonTest : public servicetest::ServiceTest {
 protected:
  // The files held (pack file names) are served only when the gate opens.
  void Open(const Lesson& lesson, const std::string& list = "", const std::vector<std::string>& held = {}) {
    // Everything is set up in a fixed order: the pack, then the server with its held files, then
    // the store, then the scene, which starts asking for content as soon as it runs.
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    const std::string src = std::string(GLOBE_SOURCE_DIR "/content/") + lesson.folder + "/";
    const std::string scene = lesson.scene;
    // An empty list argument stands for the lesson's own data.xml, so a test that needs a changed
    // list passes the full text.
    pack.Add("Test/Area.mat", "t/area.mat", R"({ "shader": "Unlit/Texture" })", "Material")
        .Add(scene + "Model/TargetModels/Earth.prefab", "t/earth.prefab", kGlobe, "Prefab", {"Test/Area.mat"})
        .Add("CorvelCommonPrefabs/StuARModeMask.prefab", "common/mask.prefab",
             Read(GLOBE_SOURCE_DIR "/content/arcommon/StuARModeMask.prefab"), "Prefab")
        .Add(scene + "Config/data.xml", "t/data.xml", list.empty() ? Read(src + "data.xml") : list, "TextAsset")
        .Add(scene + "Audio/click.mp3", "t/click.wav", servicetest::Wav(0.25), "AudioClip");
    // Three seconds keep a narration sounding through the half-second waits of the tests, so
    // Playing can still find it and a silence means that it was stopped.
    for (const std::string& id : lesson.ids)
      pack.Add(scene + "Audio/" + id + ".ogg", "t/" + id + ".wav", servicetest::Wav(3), "AudioClip");
    for (size_t i = 0; i < lesson.codes.size(); ++i) {
      const std::string& code = lesson.codes[i];
      // Red rises by 0.2 per code, from 0.2 for the first to 0.8 for the fourth, so up to five
      // codes stay within range. Both hemispheres and both pictures of a code share the colour, as
      // these tests compare sprites and never colours.
      const Color c{0.2f * static_cast<float>(i + 1), 0, 1, 1};
      pack.Add(lesson.textures + code + "/earthN.png", "t/" + code + "N.png", Png(c), "Texture2D")
          .Add(lesson.textures + code + "/earthS.png", "t/" + code + "S.png", Png(c), "Texture2D")
          .Add("ShiJieQiWenTextures/" + code + "_detail.png", "t/" + code + "d.png", Png(c), "Sprite")
          .Add("ShiJieQiWenTextures/" + code + "_tuli.png", "t/" + code + "t.png", Png(c), "Sprite");
    }
    const bool animated = &lesson == &kTemperature;
    if (animated)
      pack.Add("ShiJieQiWenModel/QiWen/January.anim", "t/january.anim", Read(src + "January.anim"), "AnimationClip")
          .Add("ShiJieQiWenModel/QiWen/July.anim", "t/july.anim", Read(src + "July.anim"), "AnimationClip")
          .Add("ShiJieQiWenModel/QiWen/Season.controller", "t/season.controller", Read(src + "Season.controller"),
               "AnimatorController", {"ShiJieQiWenModel/QiWen/January.anim", "ShiJieQiWenModel/QiWen/July.anim"});
    server = std::make_unique<storetest::PackServer>(pack);
    // Marked before the store exists, so no request can slip through ahead of the gate.
    for (const std::string& f : held) server->SetMode(f, storetest::Serve::HoldBack);
    InitStore(server->Base());
    // Fetches the list ahead of the scene unless the test holds it; a held one could not arrive
    // before the gate opens.
    if (std::find(held.begin(), held.end(), "t/data.xml") == held.end()) Download(scene + "Config/data.xml");
    if (animated) Download("ShiJieQiWenModel/QiWen/Season.controller");
    SceneManager::RegisterScene(scene, SceneFile::Builder(src + scene + ".scene"));
    SceneManager::LoadScene(scene);
    // Exactly one frame, because the two-level test looks at the state that the first frame
    // leaves.
    StepFrames(1);
  }
  void OpenIn3D(const Lesson& lesson, const std::string& list = "") {
    Open(lesson, list);
    // Waits for the list as well as the globe and the first choice, so that later presses find
    // their items. A failed ASSERT ends this helper only, and the test goes on.
    ASSERT_TRUE(StepUntil([] { return Hub() && Hub()->ModelContent() && Btn()->knowledgeMeta && !Btn()->list.empty(); }));
  }
  static LumavoModelTrackableHandler* Hub() { return FindObjectOfType<LumavoModelTrackableHandler>(); }
  static KnowledgeBtnCanvas* Btn() { return FindObjectOfType<KnowledgeBtnCanvas>(); }
  static IntroducePanel* Intro() { return FindObjectOfType<IntroducePanel>(true); }
  static SecondIntroducePanel* Second() { return FindObjectOfType<SecondIntroducePanel>(true); }
  static ui::Button* Knowledge(const char* code) {
    // The object name picks the button; the code that it chooses is the detailCode of its
    // KnowledgeMeta, which some tests change.
    return GameObject::Find("RightTop")->transform()->Find(code)->GetComponent<ui::Button>();
  }
  static bool Shown(const char* name) {
    CanvasGroup* g = GameObject::Find(name)->GetComponent<CanvasGroup>();
    // A group with only some of the three properties on counts as not shown.
    return g->alpha() == 1 && g->interactable() && g->blocksRaycasts();
  }
  // Which of the two-level lesson's groups show: RightTop, TuLi, IntroducePanel, SecondLevel.
  static std::string Groups() {
    // For example, "1110" is everything but the second-level panel, and "1000" is the code buttons
    // alone.
    std::string s;
    for (const char* g : {"RightTop", "TuLi", "IntroducePanel", "SecondLevel"}) s += Shown(g) ? "1" : "0";
    return s;
  }
  static float PaneY(RectTransform* pane) { return pane->anchoredPosition().y; }
  // The sign tells the fold state, negative for folded, and the size of the value sets how far the
  // pane moves.
  static float ArrowY() { return Intro()->Arrow()->localScale().y; }
  // The clip names of the sources playing now.
  static std::string Playing() {
    // Names are joined with spaces and searched with find, so a test can ask for one clip without
    // caring what else sounds.
    std::string s;
    for (AudioSource* a : FindObjectsOfType<AudioSource>())
      if (a->isPlaying() && a->clip()) s += a->clip()->name() + " ";
    return s;
  }

  static int CountStarted(const std::string& clip) {
    // Counts starts, not what sounds now, so a narration that was started twice shows even after
    // one of them ended. The record has to be cleared before the lesson opens, or earlier starts
    // would count.
    int n = 0;
    for (const std::string& c : AudioMonitor::StartedClips())
      if (c.find(clip) != std::string::npos) ++n;
    return n;
  }
  void TearDown() override {
    // Lets held requests finish before the base class takes the services down, also when a test
    // failed before opening the gate.
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }

  std::unique_ptr<storetest::PackServer> server;
};

TEST(IntroduceFoldTest, TheFoldEndsAtZeroUnfoldedAndAtTheArrowsScaleTimesTheHeightPlus80Folded) {
  struct Case {
    // A direction of 0 or more ends at 0. A negative one ends at direction · height + 80: -1 · 230
    // + 80 = -150, -0.5 · 230 + 80 = -35 and -2 · 100 + 80 = -120.
    float direction, height, end;
  } cases[] = {{1, 230, 0}, {0, 230, 0}, {0.5f, 230, 0}, {-1, 230, -150}, {-0.5f, 230, -35}, {-2, 100, -120}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(IntroduceFoldY(c.direction, c.height), c.end) << c.direction << " " << c.height;
}

TEST(ContentKeyTest, OnlySimpleNamesJoinedBySlashesAreContentKeys) {
  for (const char* ok : {"ShiJieQiWenTextures/January_detail.png", "a.png", "A/b/c-1.png"}) EXPECT_TRUE(IsContentKey(ok)) << ok;
  // Each part between slashes must be a simple name. A leading, doubled or trailing slash leaves
  // an empty part, and "." or ".." is refused in any place, so an address can't climb out of its
  // folder.
  for (const char* bad : {"", "/etc/passwd", "a//b.png", "../x.png", "a/../b.png", "a/./b", "http://host/x.png",
                          "C:\\x.png", "a/b/", "a b.png", "图/x.png"})
    EXPECT_FALSE(IsContentKey(bad)) << bad;
}

TEST_F(PanelLessonTest, AChoiceClicksThenNarratesUnfoldsAndTheFoldButtonFoldsByTheArrowsScale) {
  OpenIn3D(kLanguages);
  RectTransform* pane = Intro()->introducePanel.get();
  const float h = pane->rect().height;
  // Only the later of two presses within one click's length is chosen, once the click has sounded.
  Knowledge("English")->Press();
  StepFrames(2);
  Knowledge("Arabic")->Press();
  StepFrames(2);
  EXPECT_EQ(Btn()->knowledgeMeta->detailCode, "Chinese") << "nothing before the click has sounded";
  ASSERT_TRUE(StepUntil([] { return Btn()->knowledgeMeta->detailCode == "Arabic"; }));
  // Gives the unfolding move and the narration time to get going before the panel is checked.
  StepSeconds(0.5f);
  EXPECT_TRUE(Intro()->knowledge && Intro()->knowledge->ID == "alaboyu");
  EXPECT_NE(Intro()->textMesh->text().find("阿拉伯"), std::string::npos);
  ASSERT_TRUE(StepUntil([] { return Playing().find("alaboyu") != std::string::npos; })) << Playing();
  EXPECT_EQ(Playing().find("yingyu"), std::string::npos) << Playing();
  EXPECT_FLOAT_EQ(PaneY(pane), 0);

  // An arrow of vertical scale 0.5 folds the pane to -0.5·h + 80; the next fold unfolds it.
  globe::TransformExtensionsFunctionCorvel::SetScale(Intro()->Arrow(), 1, 0.5f, 0);
  Intro()->toggleBtn->Press();
  // The arrow flips within the press, while the pane takes time to move. For a height of 230 the
  // pane would end at -35.
  EXPECT_FLOAT_EQ(ArrowY(), -0.5f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(PaneY(pane), -0.5f * h + 80);
  EXPECT_EQ(CountLog("收起动画完成"), 1);
  // A choice while folded unfolds it and sets the arrow upright.
  Knowledge("Spanish")->Press();
  ASSERT_TRUE(StepUntil([] { return Btn()->knowledgeMeta->detailCode == "Spanish"; }));
  StepSeconds(0.5f);
  // Only the sign changes back; the size 0.5 set above is kept.
  EXPECT_FLOAT_EQ(ArrowY(), 0.5f);
  EXPECT_FLOAT_EQ(PaneY(pane), 0);
}

TEST_F(PanelLessonTest, AnUnlistedCodeOpensThePanelWithNoItemKeepingTheTextInSilence) {
  OpenIn3D(kLanguages);
  Knowledge("Chinese")->Press();
  ASSERT_TRUE(StepUntil([] { return Intro()->knowledge.has_value(); }));
  // Kept to show later that a choice without an item leaves the old text standing.
  const std::string text = Intro()->textMesh->text();
  Intro()->toggleBtn->Press();
  StepSeconds(0.5f);
  // The pane must really be folded here, or the check for 0 at the end would prove nothing about
  // unfolding.
  ASSERT_LT(PaneY(Intro()->introducePanel.get()), 0);
  Knowledge("English")->GetComponent<KnowledgeMeta>()->detailCode = "Atlantis";
  Knowledge("English")->Press();
  ASSERT_TRUE(StepUntil([] { return !Intro()->knowledge.has_value(); }));
  StepSeconds(0.5f);
  EXPECT_EQ(Intro()->textMesh->text(), text);
  EXPECT_EQ(Playing().find("hanyu"), std::string::npos) << "every clip stopped: " << Playing();
  EXPECT_FLOAT_EQ(PaneY(Intro()->introducePanel.get()), 0);
}

// The choice made on entering 3-D mode narrates once, whichever of the list and the globe arrives
// first: a list read after it fills the panel then.
TEST_F(PanelLessonTest, AListArrivingAfterTheFirstChoiceFillsItsPanelAndNarratesItOnce) {
  // Cleared before the scene opens, so that CountStarted sees only the starts of this lesson.
  AudioMonitor::Clear();
  Open(kLanguages, "", {"t/data.xml"});
  ASSERT_TRUE(StepUntil([] { return Hub()->ModelContent() && Btn()->knowledgeMeta; }));
  // Longer than the click, so a narration that didn't wait for the list would have started by now.
  StepSeconds(0.5f);
  EXPECT_FALSE(Intro()->knowledge.has_value());
  EXPECT_EQ(CountStarted("hanyu"), 0);
  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([] { return !Btn()->list.empty(); }));
  // The item is there in the same step in which the list is filled, with no new press.
  ASSERT_TRUE(Intro()->knowledge && Intro()->knowledge->ID == "hanyu");
  EXPECT_NE(Intro()->textMesh->text(), "");
  ASSERT_TRUE(StepUntil([] { return CountStarted("hanyu") > 0; }));
  // One more second gives a second start the chance to happen, so the count of 1 means once and
  // not just once so far.
  StepSeconds(1);
  EXPECT_EQ(CountStarted("hanyu"), 1);
  EXPECT_EQ(Btn()->knowledgeMeta->detailCode, "Chinese");
}

TEST_F(PanelLessonTest, AListArrivingBeforeTheGlobeLeavesTheFirstChoiceAsItWas) {
  AudioMonitor::Clear();
  // The other order: the list is read while the globe is held, and no choice exists until 3-D mode
  // is entered.
  Open(kLanguages, "", {"t/earth.prefab"});
  ASSERT_TRUE(StepUntil([] { return !Btn()->list.empty(); }));
  EXPECT_FALSE(Btn()->knowledgeMeta);
  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([] { return Hub()->ModelContent() && Btn()->knowledgeMeta; }));
  ASSERT_TRUE(Intro()->knowledge && Intro()->knowledge->ID == "hanyu");
  ASSERT_TRUE(StepUntil([] { return CountStarted("hanyu") > 0; }));
  StepSeconds(1);
  EXPECT_EQ(CountStarted("hanyu"), 1);
}

TEST_F(PanelLessonTest, TheTwoLevelLessonJudgesItsStartFlagOnTheFirstFrameAndRaisesEachButtonsOwnSet) {
  Open(kTemperature);
  EXPECT_EQ(Groups(), "1000") << "only the groups flagged 16";
  ASSERT_TRUE(StepUntil([] { return Hub()->ModelContent() && Btn()->knowledgeMeta; }));
  EXPECT_EQ(Groups(), "1111") << "3-D mode raises the first button's set, listed or not";
  // The next press must find a listed code, so the list has to be in before it.
  ASSERT_TRUE(StepUntil([] { return !Btn()->list.empty(); }));

  Knowledge("July")->Press();
  ASSERT_TRUE(StepUntil([] { return Btn()->knowledgeMeta->detailCode == "July"; }));
  EXPECT_EQ(Groups(), "1110");
  Animator* season = GameObject::Find("Season")->GetComponent<Animator>();
  // The animator needs frames to reach the state that the choice asked for.
  StepFrames(2);
  EXPECT_EQ(season->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("July"));
  EXPECT_TRUE(GameObject::Find("Season")->transform()->Find("July")->gameObject()->activeSelf());

  // A listed button whose set is 0 hides every group; an unlisted one raises nothing.
  Knowledge("January")->GetComponent<KnowledgeMeta>()->uiStateMask = 0;
  Knowledge("January")->Press();
  ASSERT_TRUE(StepUntil([] { return Btn()->knowledgeMeta->detailCode == "January"; }));
  EXPECT_EQ(Groups(), "0000");
  Btn()->knowledgeMeta->detailCode = "Atlantis";
  // Calling the handler directly skips the wait for the click, so the result can be checked on the
  // next line.
  Btn()->HandleKnowledgeClick(Knowledge("January"));
  EXPECT_EQ(Groups(), "0000");
  EXPECT_FALSE(Second()->knowledge.has_value());
}

TEST_F(PanelLessonTest, TheSecondLevelClosesOnAChoiceOpensTo80BelowTheEdgeAndShowsTheListsPictures) {
  OpenIn3D(kTemperature);
  SecondIntroducePanel* second = Second();
  RectTransform* pane = second->introducePanel.get();
  const float h = second->height();
  // With anchor and pivot on the bottom edge, y is the distance of the panel's lower edge from its
  // parent's. At y = -h the top lies exactly on that edge and the panel is out of sight; at y =
  // -80 a panel 300 high would show 220.
  EXPECT_EQ(pane->anchorMin(), Vector2(0.5f, 0));
  EXPECT_EQ(pane->pivot(), Vector2(0.5f, 0));
  // The choice on entering 3-D mode (January).
  ASSERT_TRUE(StepUntil([&] { return second->knowledge.has_value() && second->detailImage->sprite(); }));
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(PaneY(pane), -h);
  EXPECT_EQ(second->titleMesh->text(), "一月世界气温分布");
  ASSERT_TRUE(StepUntil([&] { return second->tuLiImage->sprite() != nullptr; }));
  // Both panels ask for the same narration; a new choice of the month plays it again.
  Knowledge("January")->Press();
  ASSERT_TRUE(StepUntil([] { return Playing().find("yiyueqiwen") != std::string::npos; })) << Playing();
  StepSeconds(0.5f);

  // Cleared so that the counts below belong to this opening alone, not to the moves made on
  // entering 3-D mode.
  ClearLog();
  second->openBtn->Press();
  EXPECT_EQ(CountLog("创建动画"), 0) << "the move is built one frame later";
  StepFrames(1);
  EXPECT_EQ(CountLog("创建动画"), 1);
  // Half a second is enough for the move to end, so the pane is compared at its final place.
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(PaneY(pane), -80);
  second->closeBtn->Press();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(PaneY(pane), -h);
}

TEST_F(PanelLessonTest, APictureAddressThatIsNotAContentKeyIsRefusedWithOneWarning) {
  std::string list = Read(GLOBE_SOURCE_DIR "/content/shijieqiwen/data.xml");
  const std::string from = "<DetailImage>ShiJieQiWenTextures/July_detail.png</DetailImage>";
  // The shipped list must hold exactly this text: if find fails, replace throws and the test stops
  // there, so a changed list can't pass unnoticed. Only July's detail picture is altered; its
  // other picture keeps a good address.
  list.replace(list.find(from), from.size(), "<DetailImage>../../July_detail.png</DetailImage>");
  OpenIn3D(kTemperature, list);
  // January is chosen first so that a known picture is showing when the refused one is asked for.
  Knowledge("January")->Press();
  ASSERT_TRUE(StepUntil([] { return Second()->detailImage->sprite(); }));
  engine::Sprite* january = Second()->detailImage->sprite();
  ClearLog();
  Knowledge("July")->Press();
  // The second picture may still be January's, so the chosen code is checked too, and the half
  // second after it leaves time for July's loads.
  ASSERT_TRUE(StepUntil([] { return Second()->tuLiImage->sprite() && Btn()->knowledgeMeta->detailCode == "July"; }));
  StepSeconds(0.5f);
  EXPECT_EQ(CountLog("is not a content address"), 1) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  // Comparing the sprite itself shows that the refusal neither cleared nor replaced it.
  EXPECT_EQ(Second()->detailImage->sprite(), january) << "the picture stays";
}

using ButtonGroupTest = servicetest::ServiceTest;

TEST_F(ButtonGroupTest, AGroupFoldedAtStartHasHeight0AndEachPressTogglesItsButtons) {
  GameObject* owner = GameObject::Create("Group");
  owner->AddComponent<RectTransform>();
  auto* press = owner->AddComponent<ui::Button>();
  auto* group = owner->AddComponent<ButtonGroup>();
  std::vector<RectTransform*> members;
  for (const char* name : {"A", "B"}) {
    GameObject* b = GameObject::Create(name);
    members.push_back(b->AddComponent<RectTransform>());
    // The members start at a size that matches neither the folded nor the open state, so both
    // checks below show sizes that the group has set.
    members.back()->SetSizeDelta({120, 40});
    group->buttons.emplace_back(b);
  }
  // Set before the first frame, because that is when the group puts its start state on the
  // buttons.
  group->active = false;
  StepFrames(1);
  for (RectTransform* m : members) EXPECT_EQ(m->sizeDelta(), Vector2(300, 0));
  // The group reacts to the button on its own object. Each press turns the state round at once:
  // height 0, then 80, then 0 again, with the width staying 300.
  press->Press();
  for (RectTransform* m : members) EXPECT_EQ(m->sizeDelta(), Vector2(300, 80));
  press->Press();
  for (RectTransform* m : members) EXPECT_EQ(m->sizeDelta(), Vector2(300, 0));
}

}  // namespace
