// The ethnicity lesson on its own scene (content/ethnicitytraitsanddistribution/) with its list, a
// small globe whose area mesh has two materials, one-colour textures per group and clips of known
// lengths in a content pack: the first selection on the globe's arrival before and after the list,
// a group without a record, the detail panel opening and closing after the click, two presses within
// one click's length, the latest group's textures winning, and a narration name that is not simple.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "engine/audio/Audio.h"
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
#include "lessons/EthnicityTraitsAndDistribution/EthnicityLesson.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::LumavoModelTrackableHandler;
using namespace globe::ethnicity;

namespace {

// The bytes come back unchanged because the stream is opened in binary mode. A path that cannot be
// opened yields an empty string, not an error here.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The vector must hold 4 × 2 = 8 pixels to fill the texture. One colour throughout means that a
// test can identify the picture from a single pixel.
std::string Png(Color c) {
  Texture2D* t = Texture2D::Create(4, 2);
  t->SetPixels(std::vector<Color>(8, c));
  t->Apply();
  return t->EncodeToPNG();
}

// ethnicityArea carries the two material slots that the tests read back. Both name the same
// address, so telling the slots apart relies on the textures that the lesson puts on them. Slot
// finds this object by its path below Earth, so a renamed node here breaks every paint check.
constexpr const char* kGlobe = R"({ "objects": [
  { "id": 1, "name": "Earth" },
  { "id": 2, "name": "Earth002", "parent": 1 },
  { "id": 3, "name": "polySurface4", "parent": 2, "components": [ { "id": 31, "type": "MeshRenderer" } ] },
  { "id": 4, "name": "ethnicityArea", "parent": 2, "components": [ { "id": 41, "type": "MeshRenderer",
    "fields": { "materials": [ { "address": "Test/Area.mat" }, { "address": "Test/Area.mat" } ] } } ] } ] })";

// The position in this array is the number that North, South and Painted take: Painted(1) means
// White and Painted(3) means Brown. Reordering the codes changes what the tests check.
const char* kCodes[] = {"Yellow", "White", "Black", "Brown"};
// Each channel is a whole number of 255ths, so an 8-bit picture can hold it exactly: group 3 has
// red 120/255. North has no blue and South no red, so the two halves of a group differ even for
// group 0.
Color North(int i) { return {i * 40 / 255.0f, 1, 0, 1}; }
Color South(int i) { return {0, i * 40 / 255.0f, 1, 1}; }

class EthnicityLessonTest : public servicetest::ServiceTest {
 protected:
  // The held names are pack file names such as "t/data.xml", not addresses; their answers wait
  // until a test opens the server's gate. A non-empty list is served in place of the lesson's own
  // data.xml.
  void Serve(const std::vector<std::string>& held = {}, const std::string& list = "") {
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    const std::string src = GLOBE_SOURCE_DIR "/content/ethnicitytraitsanddistribution/";
    pack.Add("Test/Area.mat", "t/area.mat", R"({ "shader": "Unlit/Texture" })", "Material")
        .Add("EthnicityTraitsAndDistributionModel/TargetModels/Earth.prefab", "t/earth.prefab", kGlobe, "Prefab", {"Test/Area.mat"})
        .Add("CorvelCommonPrefabs/StuARModeMask.prefab", "common/mask.prefab",
             Read(GLOBE_SOURCE_DIR "/content/arcommon/StuARModeMask.prefab"), "Prefab")
        .Add("EthnicityTraitsAndDistributionConfig/data.xml", "t/data.xml", list.empty() ? Read(src + "data.xml") : list,
             "TextAsset")
        .Add("EthnicityTraitsAndDistributionAudio/click.mp3", "t/click.wav", servicetest::Wav(0.25), "AudioClip");
    // Three narrations for four groups: Brown gets none. At 3 s they far outlast the 0.25 s click,
    // so a test can tell the two apart by time.
    for (const char* id : {"huangzhong", "baizhong", "heizhong"})
      pack.Add(std::string("EthnicityTraitsAndDistributionAudio/") + id + ".ogg", std::string("t/") + id + ".wav",
               servicetest::Wav(3), "AudioClip");
    // Each group gets a north and a south texture for the two area materials, and a sprite that
    // reuses the north colour.
    for (int i = 0; i < 4; ++i) {
      const std::string code = kCodes[i], folder = "EthnicityTraitsAndDistributionModel/RenZhong/" + code + "/";
      pack.Add(folder + "earthN.png", "t/" + code + "N.png", Png(North(i)), "Texture2D")
          .Add(folder + "earthS.png", "t/" + code + "S.png", Png(South(i)), "Texture2D")
          .Add("EthnicityTraitsAndDistributionTextures/" + code + ".png", "t/" + code + ".png", Png(North(i)), "Sprite");
    }
    server = std::make_unique<storetest::PackServer>(pack);
    // The hold has to be in place before InitStore and the scene can ask for anything, otherwise
    // an answer could slip through early.
    for (const std::string& f : held) server->SetMode(f, storetest::Serve::HoldBack);
    InitStore(server->Base());
    // Only the sprites are fetched ahead of the scene. The area textures, the clips and the list
    // are not, so holding one of those back delays the lesson while it is running.
    for (const auto& f : pack.files)
      if (f.type == "Sprite") Download(f.address);
    SceneManager::RegisterScene("EthnicityTraitsAndDistribution", SceneFile::Builder(src + "EthnicityTraitsAndDistribution.scene"));
    SceneManager::LoadScene("EthnicityTraitsAndDistribution");
    // The wait ends with the globe in place and a first selection made. It does not ask for the
    // list, so it also ends while data.xml is held back.
    ASSERT_TRUE(StepUntil([] { return Hub() && Hub()->ModelContent() && Btn()->ethnicityButtonMeta; }));
  }
  // A test may stop at a failed assertion with answers still held, so the gate opens before the
  // base class tears down. The server is null if a test never got as far as creating it.
  void TearDown() override {
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }
  static LumavoModelTrackableHandler* Hub() { return FindObjectOfType<LumavoModelTrackableHandler>(); }
  static ItemBtnCanvas* Btn() { return FindObjectOfType<ItemBtnCanvas>(); }
  static DetailCanvas* Detail() { return FindObjectOfType<DetailCanvas>(true); }
  static ui::Button* Group(const char* code) {
    return GameObject::Find("RightTop")->transform()->Find(code)->GetComponent<ui::Button>();
  }
  // All three values must agree. A panel that is visible but takes no presses does not count as
  // shown.
  static bool Shown(const char* name) {
    CanvasGroup* g = GameObject::Find(name)->GetComponent<CanvasGroup>();
    return g->alpha() == 1 && g->interactable() && g->blocksRaycasts();
  }
  // This is stricter than the opposite of Shown: a group at alpha 0.5 is neither shown nor hidden,
  // so a test cannot pass on a half-finished change.
  static bool Hidden(const char* name) {
    CanvasGroup* g = GameObject::Find(name)->GetComponent<CanvasGroup>();
    return g->alpha() == 0 && !g->interactable() && !g->blocksRaycasts();
  }
  // A slot without a Texture2D reads as white, which equals no group's North or South, so an
  // unpainted area never passes for a painted one.
  static Color Slot(int i) {
    auto* area = Hub()->ModelContent()->transform()->Find("Earth002/ethnicityArea")->GetComponent<MeshRenderer>();
    auto* tex = dynamic_cast<Texture2D*>(area->materials()[i]->mainTexture());
    return tex ? tex->GetPixel(0, 0) : Color{1, 1, 1, 1};
  }
  // Both slots must belong to the same group; the north of one group with the south of another is
  // not accepted.
  static bool Painted(int i) { return Slot(0) == North(i) && Slot(1) == South(i); }
  // Names are joined with a space after each, in the order the sources are found, so tests search
  // the text for a name. An empty result means that no source is playing a clip.
  static std::string Playing() {
    std::string s;
    for (AudioSource* a : FindObjectsOfType<AudioSource>())
      if (a->isPlaying() && a->clip()) s += a->clip()->name() + " ";
    return s;
  }
  // Gives an empty string before the first selection, so waits can poll it without a null check.
  static std::string Selected() { return Btn()->ethnicityButtonMeta ? Btn()->ethnicityButtonMeta->detailCode : ""; }

  // Null until Serve has filled the pack; the server is built from the finished pack.
  std::unique_ptr<storetest::PackServer> server;
};

// Only the list is held, so the globe and its textures arrive first. Yellow is selected and
// painted without a record, and the detail button has to stay hidden even after the list comes in,
// until White is pressed.
TEST_F(EthnicityLessonTest, AGlobeArrivingBeforeTheListHidesTheDetailButtonUntilAListedGroupIsChosen) {
  Serve({"t/data.xml"});
  ASSERT_TRUE(StepUntil([] { return Painted(0); }));
  EXPECT_EQ(Selected(), "Yellow");
  EXPECT_TRUE(Hidden("CenterBottom"));
  EXPECT_TRUE(Shown("RightTop") && Shown("LeftBottom"));
  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([] { return !EventDelegation::pointItemDict().empty(); }));
  // Two frames give a late reaction to the list the chance to show itself before the check.
  StepFrames(2);
  EXPECT_TRUE(Hidden("CenterBottom")) << "only the next selection shows it";
  Group("White")->Press();
  ASSERT_TRUE(StepUntil([] { return Painted(1); }));
  EXPECT_TRUE(Shown("CenterBottom"));
  // The brown group has no record: painted, the detail button hidden and let through.
  Group("Brown")->Press();
  ASSERT_TRUE(StepUntil([] { return Painted(3); }));
  EXPECT_TRUE(Hidden("CenterBottom"));
  // The selection mark moves from White to Brown although Brown has no record: being selected does
  // not depend on the list.
  EXPECT_EQ(GameObject::Find("RightTop")->transform()->Find("Brown/Select_Image")->gameObject()->activeSelf(), true);
  EXPECT_EQ(GameObject::Find("RightTop")->transform()->Find("White/Select_Image")->gameObject()->activeSelf(), false);
}

TEST_F(EthnicityLessonTest, TheDetailOpensAndClosesOnlyOnceItsClickHasPlayedAndTheLaterOfTwoQuickPressesActs) {
  Serve();
  Group("White")->Press();
  ASSERT_TRUE(StepUntil([] { return Selected() == "White" && Shown("CenterBottom"); }));
  GameObject::Find("DetailBtn")->GetComponent<ui::Button>()->Press();
  StepFrames(2);
  EXPECT_TRUE(Hidden("DetailPanel")) << "not before the click has played";
  ASSERT_TRUE(StepUntil([] { return Shown("DetailPanel"); }));
  EXPECT_EQ(Detail()->title->text(), "白色人种");
  EXPECT_EQ(Detail()->image->sprite(), Btn()->ethnicityButtonMeta->detailSprite.get());
  // White's record names this narration, so finding it among the playing clips ties the panel to
  // the right entry.
  ASSERT_TRUE(StepUntil([] { return Playing().find("baizhong") != std::string::npos; })) << "the narration plays";

  // The close button, then a group button within the click's length: only the group acts.
  Detail()->closeBtn->Press();
  // Two frames separate the presses, which keeps the second one inside the 0.25 s click of the
  // first. The pending close must then be dropped.
  StepFrames(2);
  Group("Black")->Press();
  ASSERT_TRUE(StepUntil([] { return Selected() == "Black"; }));
  // Twice the click's length: a close that was still pending would have hidden the panel by now.
  StepSeconds(0.5f);
  EXPECT_TRUE(Shown("DetailPanel")) << "the panel stays open";
  // Closing: the click plays in full, then the panel hides and every clip stops.
  Detail()->closeBtn->Press();
  StepFrames(2);
  EXPECT_TRUE(Shown("DetailPanel"));
  ASSERT_TRUE(StepUntil([] { return Hidden("DetailPanel"); }));
  // Playing looks at every source found, so a leftover narration fails this as much as a leftover
  // click.
  EXPECT_EQ(Playing(), "");
}

// Both of Black's textures are held while White's are served, so Black's loads are certain to end
// after White has been painted.
TEST_F(EthnicityLessonTest, TheLatestGroupsTexturesStayWhenAnEarlierGroupsLoadsEndLater) {
  Serve({"t/BlackN.png", "t/BlackS.png"});
  Group("Black")->Press();
  // Longer than the 0.25 s click, so Black's press has acted before White is pressed. With a
  // shorter wait White would simply replace the pending press and no load would be overtaken.
  StepSeconds(0.4f);
  Group("White")->Press();
  ASSERT_TRUE(StepUntil([] { return Painted(1); }));
  server->server.gate.Open();
  // Time for Black's released textures to arrive; if they were still applied, the slots would turn
  // to group 2's colours.
  StepSeconds(1);
  EXPECT_TRUE(Painted(1));
}

TEST_F(EthnicityLessonTest, ANarrationNameThatIsNotASimpleNameIsRefusedWithOneWarning) {
  std::string list = Read(GLOBE_SOURCE_DIR "/content/ethnicitytraitsanddistribution/data.xml");
  // Only White's narration name changes, to one with a path in it. If the list no longer held this
  // ID, find would return npos and replace would throw, so the test cannot run on an unchanged
  // list by accident.
  list.replace(list.find("<ID>baizhong</ID>"), std::string("<ID>baizhong</ID>").size(), "<ID>../baizhong</ID>");
  Serve({}, list);
  ASSERT_TRUE(StepUntil([] { return !EventDelegation::pointItemDict().empty(); }));
  Group("White")->Press();
  ASSERT_TRUE(StepUntil([] { return Selected() == "White" && Shown("CenterBottom"); }));
  // Start-up messages are dropped so that the counts below cover the detail click alone.
  ClearLog();
  // Called directly instead of through the button, so there is no click to wait for and the panel
  // is checked without stepping a frame.
  Btn()->HandleDetailClick();
  EXPECT_TRUE(Shown("DetailPanel"));
  EXPECT_EQ(CountLog("is not a simple name"), 1) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

}  // namespace
