// The AR globe lesson frame: the earth plate lesson's scene (the lesson skeleton with the frame's
// three classes) with a small globe and the real mode mask from a content pack, and the module
// table's columns for a few contrasting rows on a canvas built in code.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/StuARModeMaskCorvel.h"
#include "engine/ar/AR.h"
#include "engine/content/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "frame/common/SMFadeTransitionCorvel.h"
#include "frame/host/CommonSceneUtil.h"
#include "lessons/arframe/ArFrame.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::LumavoModelTrackableHandler;
using namespace globe::arframe;

namespace {

// Binary mode keeps the bytes as they are in the file. A file that can't be opened gives an empty
// string and no error, so a wrong path shows up only later, as content that fails to load.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A globe as the lesson's content has it: the surface "Earth_good" with a renderer.
constexpr const char* kGlobe = R"({ "objects": [
  { "id": 1, "name": "Earth" },
  { "id": 2, "name": "Earth_good", "parent": 1, "components": [ { "id": 21, "type": "MeshRenderer" } ] } ] })";

class ArFrameTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    // The globe has to be added first: the failed-load test removes the first entry of the pack to
    // take the globe away.
    pack.Add("EarthPlateModel/TargetModels/Earth.prefab", "earthplate/earth.prefab", kGlobe, "Prefab")
        .Add("CorvelCommonPrefabs/StuARModeMask.prefab", "common/mask.prefab",
             Read(GLOBE_SOURCE_DIR "/content/arcommon/StuARModeMask.prefab"), "Prefab");
    SceneManager::RegisterScene("EarthPlate", SceneFile::Builder(GLOBE_SOURCE_DIR "/content/earthplate/EarthPlate.scene"));
    // Counts entries into 3-D mode for the earth plate row only, as the event is looked up by row.
    EventDelegation::plainAR(rows::kEarthPlate) += [this] { ++plainARRaised; };
  }
  void TearDown() override {
    // Releases a globe request still held back, for instance when a test stops at a failed
    // assertion, before the base teardown runs.
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }

  // The store must be initialised before this call, because the scene asks for the globe and the
  // mask from it. After the single frame the scene is up, but its content may still be loading.
  void OpenLesson() {
    SceneManager::LoadScene("EarthPlate");
    StepFrames(1);
  }
  static LumavoModelTrackableHandler* Hub() { return FindObjectOfType<LumavoModelTrackableHandler>(); }
  static CanvasGroup* Legend() { return GameObject::Find("Legend")->GetComponent<CanvasGroup>(); }
  // Finds the mask only while it is active. A mask that has loaded but keeps itself inactive gives
  // null here, so the test without VR looks it up by type instead.
  static GameObject* Mask() { return GameObject::Find("ARModeMask"); }
  static bool Shown(CanvasGroup* g) { return g->alpha() == 1 && g->interactable() && g->blocksRaycasts(); }
  // Not the opposite of Shown: a group at alpha 0.5, or one at alpha 1 that ignores input, is
  // neither. Each check therefore proves that all three settings were made.
  static bool Hidden(CanvasGroup* g) { return g->alpha() == 0 && !g->interactable() && !g->blocksRaycasts(); }
  // Looks at renderers on inactive children too, and one that is disabled is enough to fail. An
  // object without renderers counts as shown, which is why the test globe carries a MeshRenderer.
  static bool ContentShown(GameObject* go) {
    for (Renderer* r : go->GetComponentsInChildren<Renderer>(true))
      if (!r->enabled()) return false;
    return true;
  }

  int plainARRaised = 0;
  std::unique_ptr<storetest::PackServer> server;
};

TEST_F(ArFrameTest, TheGlobeArrivesUnderTheCameraAndTheLessonOpensInThreeDMode) {
  InitStoreFromDirectory();
  OpenLesson();
  EXPECT_TRUE(Hidden(Legend())) << "the scene's start alpha until 3-D mode";
  // The globe and the mask load independently, so the test waits for both and assumes no order.
  ASSERT_TRUE(StepUntil([] { return Hub()->ModelContent() != nullptr && Mask() != nullptr; }));
  StepSeconds(0.3);  // the slide in front of the camera

  GameObject* earth = Hub()->ModelContent();
  EXPECT_EQ(earth->name(), "Earth");
  EXPECT_EQ(earth->transform()->parent()->gameObject()->name(), "ARCamera");
  ASSERT_NE(Hub()->polySurface.get(), nullptr);
  EXPECT_EQ(Hub()->polySurface->gameObject()->name(), "Earth_good");
  EXPECT_EQ(plainARRaised, 1);
  EXPECT_TRUE(Hub()->EasyVR()) << "3-D mode";
  EXPECT_TRUE(ContentShown(earth));
  EXPECT_TRUE(Shown(Legend()));
  EXPECT_TRUE(Shown(GameObject::Find("Canvas")->GetComponent<CanvasGroup>())) << "mainCanvas";
  EXPECT_EQ(GameObject::Find("ARCamera")->GetComponent<ui::PhysicsRaycaster>(), nullptr) << "no raycaster in this row";
  EXPECT_FALSE(GameObject::Find("ARCamera")->GetComponent<ar::ARCameraBehaviour>()->enabled());

  // Scanning hides nothing of the canvas; a found globe shows the found groups again.
  CanvasControl::SetAlpha(Legend(), 0);
  // The legend was hidden by hand just before, so it can only be visible again through the found.
  // Scanning comes first because a found follows a scan.
  Hub()->SetToScanMode();
  Hub()->HandleFound();
  EXPECT_TRUE(Shown(Legend()));
  EXPECT_EQ(plainARRaised, 1) << "a found is no entry into 3-D mode";

  // The mask's 3-D button enters 3-D mode again: plain-AR raised, the content slides back.
  Mask()->GetComponent<globe::StuARModeMaskCorvel>()->plainARBtn->Press();
  StepSeconds(0.3);
  EXPECT_EQ(plainARRaised, 2);
  EXPECT_EQ(earth->transform()->parent()->gameObject()->name(), "ARCamera");
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(ArFrameTest, AMaskThatArrivesFirstEntersThreeDModeWithoutTheGlobeWhichIsHandedOverLater) {
  server = std::make_unique<storetest::PackServer>(pack);
  // Set before the lesson opens, so the globe's request is already held when it comes in and the
  // mask is sure to arrive first.
  server->SetMode("earthplate/earth.prefab", storetest::Serve::HoldBack);
  InitStore(server->Base());
  OpenLesson();
  ASSERT_TRUE(StepUntil([] { return Mask() != nullptr; }));
  ASSERT_EQ(Hub()->ModelContent(), nullptr);

  auto* camera = GameObject::Find("ARCamera")->GetComponent<ar::ARCameraBehaviour>();
  // Switched on by hand, so that finding it off after the press is the work of the press and not a
  // leftover state.
  camera->SetEnabled(true);
  Mask()->GetComponent<globe::StuARModeMaskCorvel>()->plainARBtn->Press();
  EXPECT_TRUE(Shown(Legend()));
  EXPECT_FALSE(camera->enabled()) << "3-D mode switches the AR camera off even without content";

  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([] { return Hub()->ModelContent() != nullptr; }));
  StepSeconds(0.3);
  // One raise comes from the press and one from the globe's arrival. The mask's arrival alone adds
  // none: the failed-load test has a mask and still counts 0.
  EXPECT_EQ(plainARRaised, 2);
  EXPECT_TRUE(ContentShown(Hub()->ModelContent()));
  EXPECT_EQ(Hub()->ModelContent()->transform()->parent()->gameObject()->name(), "ARCamera");
}

TEST_F(ArFrameTest, WithVRDisallowedTheMaskStaysHiddenAndTheGlobeIsStillShown) {
  // Set before the lesson opens, so it already holds when the mask arrives.
  globe::CommonSceneUtil::Instance().enableVR = false;
  InitStoreFromDirectory();
  OpenLesson();
  ASSERT_TRUE(StepUntil([] {
    // The true includes inactive objects. With Mask() this wait could not end, as the mask never
    // becomes active here.
    return Hub()->ModelContent() != nullptr && FindObjectOfType<globe::StuARModeMaskCorvel>(true) != nullptr;
  }));
  StepSeconds(0.3);
  EXPECT_EQ(Mask(), nullptr) << "the mask keeps itself inactive";
  EXPECT_TRUE(ContentShown(Hub()->ModelContent()));
  EXPECT_TRUE(Shown(Legend()));
}

TEST_F(ArFrameTest, HomeHidesTheHomeGroupsAndLeavesOnlyAfterThePressAnimation) {
  InitStoreFromDirectory();
  OpenLesson();
  ASSERT_TRUE(StepUntil([] { return Hub()->ModelContent() != nullptr; }));
  ASSERT_TRUE(Shown(Legend()));
  GameObject::Find("BtnHome")->GetComponent<ui::Button>()->Press();
  StepFrames(1);
  // One frame after the press nothing has changed yet: both the hiding and the scene transition
  // wait for the press animation.
  EXPECT_TRUE(Shown(Legend()));
  EXPECT_EQ(FindObjectOfType<globe::SMFadeTransitionCorvel>(), nullptr) << "the press animation plays first";
  StepSeconds(0.5);
  EXPECT_TRUE(Hidden(Legend()));
  auto* fade = FindObjectOfType<globe::SMFadeTransitionCorvel>();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->screenId, "StudentDownloadManager");
}

TEST_F(ArFrameTest, AFailedGlobeLoadLeavesTheGroupsAndTheThreeDButtonStillWorks) {
  // Has to happen before the store is initialised from the pack, so that the store never knows the
  // globe.
  pack.files.erase(pack.files.begin());  // no globe in the pack
  InitStoreFromDirectory();
  OpenLesson();
  ASSERT_TRUE(StepUntil([] { return Mask() != nullptr; }));
  StepFrames(3);
  // The mask is there, but without a globe nothing has entered 3-D mode, so the legend keeps its
  // hidden start state until the button is pressed.
  EXPECT_EQ(plainARRaised, 0);
  EXPECT_TRUE(Hidden(Legend()));
  EXPECT_TRUE(LogContains("Asset Load Error: ")) << LogText();
  Mask()->GetComponent<globe::StuARModeMaskCorvel>()->plainARBtn->Press();
  EXPECT_TRUE(Shown(Legend()));
}

// The columns Start, Plain-AR, Found and Home for rows that differ in each, through the names the
// scenes use. Every group starts at 0.5 so that untouched groups are seen as untouched.
TEST_F(ArFrameTest, EachRowShowsAndHidesItsOwnGroups) {
  struct Case {
    const char* module;
    // A reference and not a copy, because the test compares addresses to see that the control uses
    // this very row of the table.
    const ArFrameRow& row;
    std::vector<const char*> start0, start1;  // set at creation (mainCanvas aside)
    std::vector<const char*> plainAR, found, home;
  };
  const Case cases[] = {
      {"EarthPlate", rows::kEarthPlate, {}, {}, {"legendCanvas"}, {"legendCanvas"}, {"legendCanvas"}},
      {"ContinentsAndOceans", rows::kContinentsAndOceans, {}, {}, {}, {}, {}},
      {"EthnicityTraitsAndDistribution", rows::kEthnicityTraitsAndDistribution, {"detailCanvas", "btnCenterBottom"},
       {"LeftBottom", "btnRightTop"}, {"btnRightTop", "LeftBottom"}, {}, {}},
      {"SailingExplore", rows::kSailingExplore, {"detailCanvas"}, {"eventBtnCanvas", "arBtnCanvas"}, {"eventBtnCanvas"},
       {}, {}},
      {"ShijieRenkou", rows::kShijieRenkou, {}, {}, {"btnCanvas", "detailCanvas", "legendCanvas"},
       {"btnCanvas", "detailCanvas", "legendCanvas"}, {"btnCanvas", "detailCanvas", "legendCanvas"}},
  };
  const char* groups[] = {"legendCanvas", "btnCanvas",   "detailCanvas", "arBtnCanvas",    "eventBtnCanvas",
                          "LeftBottom",   "btnRightTop", "btnCenterBottom"};
  // Converts to std::string so that names are compared by content; comparing the char pointers
  // would depend on where the literals are stored.
  auto in = [](const std::vector<const char*>& list, const std::string& g) {
    for (const char* x : list)
      if (g == x) return true;
    return false;
  };
  InitStoreFromDirectory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    SceneManager::CreateScene(c.module);
    GameObject* hubObject = GameObject::Create("ObjectTarget");
    auto* hub = hubObject->AddComponent<LumavoModelTrackableHandler>();
    GameObject* canvas = GameObject::Create("Canvas");
    // Kept inactive until the groups are assigned, since the control applies its start column as
    // soon as it is activated.
    canvas->SetActive(false);
    std::map<std::string, CanvasGroup*> made;
    for (const char* g : groups) {
      GameObject* go = GameObject::Create(g);
      go->transform()->SetParent(canvas->transform(), false);
      made[g] = go->AddComponent<CanvasGroup>();
      made[g]->SetAlpha(0.5f);
    }
    // The type is created by its registered name, such as "EarthPlate.CanvasControl". The cast
    // gives null if that name belongs to another kind of component, and the assertion stops the
    // test before the pointer is used.
    auto* control = dynamic_cast<CanvasControl*>(canvas->AddComponent(std::string(c.module) + ".CanvasControl"));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(&control->Row(), &c.row);
    for (const char* g : groups) {
      // Pairs each group name with the control's field of the same name through a pointer to
      // member, so the loop can fill the fields as a scene would.
      for (auto [name, field] : {std::pair{"legendCanvas", &CanvasControl::legendCanvas}, {"btnCanvas", &CanvasControl::btnCanvas},
                                 {"detailCanvas", &CanvasControl::detailCanvas}, {"arBtnCanvas", &CanvasControl::arBtnCanvas},
                                 {"eventBtnCanvas", &CanvasControl::eventBtnCanvas}, {"LeftBottom", &CanvasControl::LeftBottom},
                                 {"btnRightTop", &CanvasControl::btnRightTop},
                                 {"btnCenterBottom", &CanvasControl::btnCenterBottom}})
        if (std::string(name) == g) control->*field = made[g];
    }
    // Taken before the control is activated and subscribes; the count must be back at this value
    // once the control is disabled.
    const size_t listeners = EventDelegation::plainAR(c.row).Count();
    canvas->SetActive(true);  // Awake and OnEnable with the fields set, as a scene load runs them
    for (const char* g : groups) {
      // Groups in neither start list must keep 0.5. For SailingExplore, detailCanvas goes to 0,
      // eventBtnCanvas to 1 and legendCanvas stays at 0.5. These values are exact in binary, so
      // plain equality is enough.
      float want = in(c.start0, g) ? 0.0f : in(c.start1, g) ? 1.0f : 0.5f;
      EXPECT_EQ(made[g]->alpha(), want) << "start " << g;
    }
    // Without this reset a value left by the step before could pass for the result of the next:
    // eventBtnCanvas of SailingExplore is already 1 from the start column when plain-AR should set
    // it to 1.
    for (const char* g : groups) made[g]->SetAlpha(0.5f);
    EventDelegation::HandlePlainAR(c.row);
    for (const char* g : groups) EXPECT_EQ(made[g]->alpha(), in(c.plainAR, g) ? 1.0f : 0.5f) << "plain-AR " << g;
    for (const char* g : groups) made[g]->SetAlpha(0.5f);
    hub->OnFound("");
    for (const char* g : groups) EXPECT_EQ(made[g]->alpha(), in(c.found, g) ? 1.0f : 0.5f) << "found " << g;
    for (const char* g : groups) made[g]->SetAlpha(0.5f);
    // Home is the only column that hides: its groups go to 0, the others stay at 0.5. It also
    // starts a scene transition, which is waited for at the end of the pass.
    control->GoHome();  // the home action, as the press runs it after the animation
    for (const char* g : groups) EXPECT_EQ(made[g]->alpha(), in(c.home, g) ? 0.0f : 0.5f) << "home " << g;
    canvas->SetActive(false);
    EXPECT_EQ(EventDelegation::plainAR(c.row).Count(), listeners) << "a disabled control leaves the event";
    // Each row builds objects with the same names, so they are removed at once; a lookup by name
    // or type in the next pass could otherwise meet the old ones.
    Object::DestroyImmediate(canvas);
    Object::DestroyImmediate(hubObject);
    StepUntil([] { return FindObjectOfType<globe::SMFadeTransitionCorvel>() == nullptr; });
  }
  // Every module's three scene types are registered.
  for (const ArFrameRow* row : kArFrameRows) {
    SCOPED_TRACE(std::string(row->module));
    // Scene files name their component types by string, so each module needs all three names, such
    // as "EarthPlate.ARControl", in the registry. This loop covers the whole table, not just the
    // five rows above.
    for (const char* cls : {".ARControl", ".BtnCanvas", ".CanvasControl"})
      EXPECT_NE(TypeRegistry::Find(std::string(row->module) + cls), nullptr) << cls;
  }
}

}  // namespace
