// The knowledge-mask lesson on the three major religions lesson's own scene
// (content/threemajorreligions/) with its list, a small globe whose knowledge area has two
// materials, one-colour hemisphere textures per code and clips of known lengths in a content pack:
// the mask table, the start and 3-D mode states, the textures on the area's two materials, the
// latest choice winning over a slow load, the detail opening after the click and only for a listed
// code, a list that arrives after the first choice, and narration names that are not simple names.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "lessons/knowledge/KnowledgeLesson.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::LumavoModelTrackableHandler;
using namespace globe::knowledge;

namespace {

// Binary mode keeps the bytes as they are on disk. A path that can't be opened gives an empty
// string and no error here, so a wrong path only shows later, as an empty file in the pack.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The vector must hold one colour per pixel, 4 · 2 = 8. With one colour throughout, a single pixel
// is enough for Slot to tell which picture was loaded.
std::string Png(Color c) {
  Texture2D* t = Texture2D::Create(4, 2);
  t->SetPixels(std::vector<Color>(8, c));
  t->Apply();
  return t->EncodeToPNG();
}

// The lesson's globe: the surface and the knowledge area with two materials.
constexpr const char* kGlobe = R"({ "objects": [
  { "id": 1, "name": "Earth" },
  { "id": 2, "name": "Earth002", "parent": 1 },
  { "id": 3, "name": "polySurface4", "parent": 2, "components": [ { "id": 31, "type": "MeshRenderer" } ] },
  { "id": 4, "name": "knowledgeArea", "parent": 2, "components": [ { "id": 41, "type": "MeshRenderer",
    "fields": { "materials": [ { "address": "Test/Area.mat" }, { "address": "Test/Area.mat" } ] } } ] } ] })";

// Each code's north and south colours.
struct CodeColours {
  // Names the texture folder in the pack and, for the three religions, the button under RightTop
  // as well.
  const char* code;
  Color north, south;
};
// The eight colours differ from one another, and their channels are only 0 or 1, so they survive
// the PNG round trip and can be compared exactly. Atlantis north is white, the same as Slot's
// answer for a missing texture, but its black south still makes Painted wait for a real one. The
// tests pick entries by index, so the order matters.
const CodeColours kCodes[] = {{"Christianity", {1, 0, 0, 1}, {0, 1, 0, 1}},
                              {"Islam", {0, 0, 1, 1}, {1, 1, 0, 1}},
                              {"Buddhism", {1, 0, 1, 1}, {0, 1, 1, 1}},
                              {"Atlantis", {1, 1, 1, 1}, {0, 0, 0, 1}}};

// SetUp fills the pack, Serve starts the server and the store on it, and Open loads the scene. A
// test calls them in that order, because held files must be marked before anything asks for them.
class KnowledgeLessonTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    // The prefab lists the area material as a dependency because both slots of kGlobe refer to it.
    // The slots name the same asset, so Painted can only hold if the lesson gives each slot its
    // own material object: one shared object could not show north and south at once.
    pack.Add("Test/Area.mat", "t/area.mat", R"({ "shader": "Unlit/Texture" })", "Material")
        .Add("ThreeMajorReligionsModel/TargetModels/Earth.prefab", "t/earth.prefab", kGlobe, "Prefab", {"Test/Area.mat"})
        .Add("CorvelCommonPrefabs/StuARModeMask.prefab", "common/mask.prefab",
             Read(GLOBE_SOURCE_DIR "/content/arcommon/StuARModeMask.prefab"), "Prefab")
        .Add("ThreeMajorReligionsConfig/data.xml", "t/data.xml",
             Read(GLOBE_SOURCE_DIR "/content/threemajorreligions/data.xml"), "TextAsset")
        .Add("ThreeMajorReligionsAudio/click.mp3", "t/click.wav", servicetest::Wav(0.25), "AudioClip");
    for (const char* id : {"jidujiao", "yisilanjiao", "fojiao"})
      pack.Add(std::string("ThreeMajorReligionsAudio/") + id + ".ogg", std::string("t/") + id + ".wav",
               servicetest::Wav(0.5), "AudioClip");
    // Atlantis gets textures and a picture like the others, so a test can tell a code that is
    // missing from the list from one whose files are missing.
    for (const CodeColours& c : kCodes) {
      const std::string folder = std::string("ThreeMajorReligionsModel/ZongJiao/") + c.code + "/";
      pack.Add(folder + "earthN.png", std::string("t/") + c.code + "N.png", Png(c.north), "Texture2D")
          .Add(folder + "earthS.png", std::string("t/") + c.code + "S.png", Png(c.south), "Texture2D");
      pack.Add(std::string("ThreeMajorReligionsTextures/") + c.code + ".png", std::string("t/") + c.code + ".png",
               Png(c.north), "Sprite");
    }
    SceneManager::RegisterScene("ThreeMajorReligions",
                                SceneFile::Builder(GLOBE_SOURCE_DIR "/content/threemajorreligions/ThreeMajorReligions.scene"));
  }
  void TearDown() override {
    // Releases requests that still wait when a test ends early, before the base class tears down.
    // The server is null if Serve was never called.
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }

  // Serves the pack with the files held back; the pictures, the list (unless held) and the
  // addresses local are on the device first, so they load while a held file waits.
  void Serve(const std::vector<std::string>& held = {}, const std::vector<std::string>& local = {}) {
    server = std::make_unique<storetest::PackServer>(pack);
    // The modes are set before the store starts, so that its first request for a held file already
    // waits.
    for (const std::string& f : held) server->SetMode(f, storetest::Serve::HoldBack);
    InitStore(server->Base());
    for (const auto& f : pack.files)
      if (f.type == "Sprite") Download(f.address);
    // A held list can't be fetched here, since the gate opens only later, in the test itself.
    if (std::find(held.begin(), held.end(), "t/data.xml") == held.end()) Download("ThreeMajorReligionsConfig/data.xml");
    for (const std::string& a : local) Download(a);
  }
  void Open() {
    SceneManager::LoadScene("ThreeMajorReligions");
    StepFrames(1);
  }
  // Opens the lesson and waits until the globe has been handed over (3-D mode entered).
  void OpenIn3D() {
    Open();
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on. The list
    // is not waited for, so a test can enter 3-D mode while the list is held.
    ASSERT_TRUE(StepUntil([] { return Hub() && Hub()->ModelContent() && Btn()->knowledgeMeta; }));
  }
  static LumavoModelTrackableHandler* Hub() { return FindObjectOfType<LumavoModelTrackableHandler>(); }
  static KnowledgeBtnCanvas* Btn() { return FindObjectOfType<KnowledgeBtnCanvas>(); }
  static DetailCanvas* Detail() { return FindObjectOfType<DetailCanvas>(true); }
  static CanvasGroup* Group(const char* name) { return GameObject::Find(name)->GetComponent<CanvasGroup>(); }
  // Needs all three properties, so a half-shown group counts as not shown. A false here doesn't
  // prove that the group is fully hidden; the mask table test checks that side separately.
  static bool Shown(const char* name) {
    CanvasGroup* g = Group(name);
    return g->alpha() == 1 && g->interactable() && g->blocksRaycasts();
  }
  // Which groups are shown: RightTop, CenterBottom, DetailPanel.
  static std::string Groups() {
    // For example, "110" is the code buttons with the detail button, and "101" is the code buttons
    // with the open detail panel.
    std::string s;
    for (const char* g : {"RightTop", "CenterBottom", "DetailPanel"}) s += Shown(g) ? "1" : "0";
    return s;
  }
  static ui::Button* Knowledge(const char* code) {
    // Finds the button by its object name, which stays the same when a test changes the detailCode
    // of its KnowledgeMeta.
    return GameObject::Find("RightTop")->transform()->Find(code)->GetComponent<ui::Button>();
  }
  static ui::Button* DetailButton() { return GameObject::Find("DetailBtn")->GetComponent<ui::Button>(); }
  static std::string Marks() {
    // One digit per button in the order Christianity, Islam, Buddhism, so "010" means that only
    // Islam carries the selection mark.
    std::string s;
    for (const char* code : {"Christianity", "Islam", "Buddhism"})
      s += GameObject::Find("RightTop")->transform()->Find(std::string(code) + "/Select_Image")->gameObject()->activeSelf()
               ? "1"
               : "0";
    return s;
  }
  // The colour of the area's material slot (white when it has no texture).
  static Color Slot(int i) {
    auto* area = Hub()->ModelContent()->transform()->Find("Earth002/knowledgeArea")->GetComponent<MeshRenderer>();
    // The cast gives null both for an empty slot and for a texture of another type, and both read
    // as white.
    auto* tex = dynamic_cast<Texture2D*>(area->materials()[i]->mainTexture());
    return tex ? tex->GetPixel(0, 0) : Color{1, 1, 1, 1};
  }
  static bool Painted(const CodeColours& c) { return Slot(0) == c.north && Slot(1) == c.south; }

  std::unique_ptr<storetest::PackServer> server;
};

using KnowledgeMaskTest = servicetest::ServiceTest;

TEST_F(KnowledgeMaskTest, AGroupIsShownExactlyWhenItsSetSharesTheRaisedFlag) {
  // A group shows when set & raised is not 0. For example 80 = 64 + 16 shares a bit with 16 and
  // with 64 but not with 32, and 120 = 64 + 32 + 16 + 8 shares 8 but not 4. A set of 0 shares
  // nothing, so it stays hidden whatever is raised.
  struct Case {
    int set, raised;
    bool shown;
  } cases[] = {{0, 1, false},   {0, 16, false},  {1, 1, true},   {80, 16, true}, {80, 64, true},
               {80, 32, false}, {120, 4, false}, {120, 8, true}, {16 | 8, 24, true}};
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Group");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* mask = go->AddComponent<CanvasGroupMask>();
    mask->uiStateMask = c.set;
    mask->Judge(c.raised);
    EXPECT_EQ(group->alpha() == 1 && group->interactable() && group->blocksRaycasts(), c.shown) << c.set << " " << c.raised;
    // Checked apart from the line above, as a group with only some of the three properties
    // switched off would pass that one.
    EXPECT_EQ(group->alpha() == 0 && !group->interactable() && !group->blocksRaycasts(), !c.shown) << c.set << " " << c.raised;
  }
  // Without a canvas group the judge changes nothing.
  GameObject* bare = GameObject::Create("Bare");
  auto* mask = bare->AddComponent<CanvasGroupMask>();
  mask->uiStateMask = 1;
  mask->Judge(1);
  EXPECT_EQ(mask->canvasGroup.get(), nullptr);
}

TEST_F(KnowledgeMaskTest, OnlySimpleNamesAreContentKeySegments) {
  for (const char* ok : {"jidujiao", "a_b-c.1", "X"}) EXPECT_TRUE(IsSimpleName(ok)) << ok;
  // Refused are the empty name, the two dot names, and names with a slash, backslash, colon, space
  // or non-ASCII letter. A dot inside a longer name is fine, as in "a_b-c.1".
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "http://x", "a b", "名字"}) EXPECT_FALSE(IsSimpleName(bad)) << bad;
}

TEST_F(KnowledgeLessonTest, TheStartHidesEveryMaskedGroupAnd3DModeChoosesTheFirstItemAndPaintsBothMaterials) {
  // Holding the globe back keeps the lesson out of 3-D mode while the list loads, so the start
  // state is seen with the list already read.
  Serve({"t/earth.prefab"});
  Open();
  ASSERT_TRUE(StepUntil([] { return !Btn()->list.empty(); }));
  EXPECT_EQ(Groups(), "000");
  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([] { return Hub()->ModelContent() && Btn()->knowledgeMeta; }));
  EXPECT_EQ(Marks(), "100");
  ASSERT_TRUE(StepUntil([&] { return Painted(kCodes[0]); }));
  EXPECT_EQ(Groups(), "110");  // listed: the buttons and the detail button

  Knowledge("Islam")->Press();
  // The mark moves within the press itself, with no frame in between; only the textures take time.
  EXPECT_EQ(Marks(), "010");
  ASSERT_TRUE(StepUntil([&] { return Painted(kCodes[1]); }));
  EXPECT_EQ(Groups(), "110");

  // Finding the globe after a choice keeps it.
  Hub()->HandleFound();
  StepFrames(2);
  EXPECT_EQ(Marks(), "010");
  EXPECT_EQ(Groups(), "110");
}

TEST_F(KnowledgeLessonTest, TheLatestChoiceKeepsTheAreaWhenAnEarlierChoicesTexturesArriveLater) {
  // The first choice, Christianity, waits on its held textures, while Islam's are already on the
  // device and can paint at once.
  Serve({"t/ChristianityN.png", "t/ChristianityS.png"},
        {"ThreeMajorReligionsModel/ZongJiao/Islam/earthN.png", "ThreeMajorReligionsModel/ZongJiao/Islam/earthS.png"});
  OpenIn3D();
  Knowledge("Islam")->Press();
  ASSERT_TRUE(StepUntil([&] { return Painted(kCodes[1]); }));
  server->server.gate.Open();
  for (const char* half : {"earthN.png", "earthS.png"}) {
    // The test loads the same two addresses itself to learn when the late textures have really
    // arrived. Without this the last check could pass simply because nothing had come yet.
    auto late = ContentStore::LoadAsset<Texture2D>(std::string("ThreeMajorReligionsModel/ZongJiao/Christianity/") + half);
    ASSERT_TRUE(StepUntil([&] { return late->isDone(); }));
    ASSERT_FALSE(late->failed());
  }
  // A few more frames give the lesson's own late load time to finish and, if it wrongly could, to
  // repaint the area.
  StepFrames(5);
  EXPECT_TRUE(Painted(kCodes[1]));
}

TEST_F(KnowledgeLessonTest, TheDetailOpensAfterTheClickEndsOnlyForAListedCodeAndClosesAgain) {
  Serve();
  OpenIn3D();
  Knowledge("Buddhism")->Press();
  DetailButton()->Press();
  // Two frames are meant to stay inside the click's 0.25 s, so the panel must still be closed.
  StepFrames(2);
  EXPECT_EQ(Groups(), "110") << "not before the click has played";
  ASSERT_TRUE(StepUntil([] { return Shown("DetailPanel"); }));
  EXPECT_EQ(Groups(), "101");
  EXPECT_EQ(Detail()->title->text(), "佛教");
  EXPECT_NE(Detail()->introText->text().find("古印度"), std::string::npos);
  ASSERT_NE(Detail()->image->sprite(), nullptr);
  EXPECT_EQ(Detail()->image->sprite(), Btn()->knowledgeMeta->detailSprite.get());

  Detail()->closeBtn->Press();
  EXPECT_EQ(Groups(), "110");

  // A code not in the list: no detail button, its textures still paint, the detail button does nothing.
  auto* meta = Knowledge("Islam")->GetComponent<KnowledgeMeta>();
  // The button keeps its name and place but now asks for a code that has textures and no list
  // entry.
  meta->detailCode = "Atlantis";
  Knowledge("Islam")->Press();
  EXPECT_EQ(Groups(), "100");
  ASSERT_TRUE(StepUntil([&] { return Painted(kCodes[3]); }));
  // Calls the handler directly, since the detail button's group is hidden. The second that follows
  // outlasts the click, so a delayed opening would be seen too.
  Btn()->HandleDetailClick();
  StepSeconds(1);
  EXPECT_EQ(Groups(), "100");
  EXPECT_EQ(Detail()->title->text(), "佛教");
}

TEST_F(KnowledgeLessonTest, AListArrivingAfterTheFirstChoiceGivesThatChoiceItsDetail) {
  Serve({"t/data.xml"});
  OpenIn3D();
  EXPECT_EQ(Groups(), "100") << "not listed while the list loads";
  // The textures are found by the code alone, so they paint before the list is there.
  ASSERT_TRUE(StepUntil([&] { return Painted(kCodes[0]); }));
  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([] { return !Btn()->list.empty(); }));
  EXPECT_EQ(Groups(), "110") << "the first choice gets its detail button once the list is read";
  EXPECT_EQ(Marks(), "100");
  EXPECT_TRUE(Painted(kCodes[0]));
  // Called directly, the handler opens the panel at once, without the wait for the click that a
  // press brings.
  Btn()->HandleDetailClick();
  EXPECT_EQ(Groups(), "101");
  EXPECT_EQ(Detail()->title->text(), "基督教");
  Detail()->closeBtn->Press();
  Knowledge("Islam")->Press();
  EXPECT_EQ(Groups(), "110");
}

TEST_F(KnowledgeLessonTest, ANarrationNameThatIsNotASimpleNameIsRefusedWithOneWarning) {
  Serve();
  OpenIn3D();
  ClearLog();
  // The full name is needed because the fixture's static method Knowledge hides the type of the
  // same name inside the test.
  globe::knowledge::Knowledge item;
  item.ID = "../../secret";
  item.Code = "Islam";
  PlayNarration(item);
  EXPECT_EQ(CountLog("is not a simple name"), 1) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

}  // namespace
