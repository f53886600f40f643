// The panorama screen in its real scene (content/vr360/VR360.scene, and the VR360CN edition) with
// a small pack: the viewer's auto turn, drag, pinch and clamps, UI presses, the levelling of the
// auto button, the list with its fade and marks, the comment board's slide, the narration of both
// editions, late and failed panorama loads; and VR mode with a simulated gyroscope: the rig's
// pose, the title board, gaze-dwell on the buttons, the exit overlay and the return.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Skybox.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/common/AudioControllerCorvel.h"
#include "frame/common/SMFadeTransitionCorvel.h"
#include "overlays/VR360/VR360UIBaseCorvel.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

// Runs each test against a freshly opened scene built from a pack written to a temporary remote
// folder. Open comes first in every test: it writes the pack, downloads it, loads the scene and
// fills ui and viewer, which the other helpers read. A test then injects touches or a gyroscope
// attitude, or calls a click handler directly, steps frames and compares the state. Sky materials,
// narration clips and list items are told apart by the short key that Open puts into their
// addresses and texts.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The gyroscope attitude that turns the rig about 9.5 degrees right and 4.7 down from level: the
// left eye then looks at the middle of the title board's "Next" button.
const Quaternion kLevel = Quaternion::Euler(90, 0, 0);
// These are angles of the device's attitude, not of the rig, so they don't resemble the 9.5 and
// 4.7 degrees above. They hold only for a board that was placed while the rig stood level, which
// is why the gaze test enters VR with kLevel first.
const Quaternion kOnNext = Quaternion::Euler(79.37f, -63.64f, -64.03f);
// And about 8.4 degrees left and 4.7 down: on "Previous".
const Quaternion kOnPrevious = Quaternion::Euler(80.34f, 60.67f, 61.02f);

// The scene owns the objects behind ui and viewer. A second Open in the same test loads the scene
// anew and replaces both pointers, so nothing taken from them may be kept across the call.
class VR360Test : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // Touch positions in the tests are pixels of this resolution, for instance (1197, 684) for the
    // list button; another size would move the UI from under them.
    Screen::SetResolution(1280, 720);
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    SceneFile::InstallSceneResolver();
  }
  void TearDown() override {
    // Work still running has to end before the base fixture goes; a test that never becomes idle
    // fails here.
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }
  // The pixels don't matter, because the checks compare material names and texture pointers, never
  // colours.
  static std::string Png() {
    Texture2D t(2, 2);
    return t.EncodeToPNG();
  }
  // Opens the edition's scene on a set of the given keys (item names "Name <key>"); the keys in
  // `noMaterial` have no sky material in the pack.
  void Open(const std::vector<std::string>& keys, const std::set<std::string>& noMaterial = {},
            const std::string& module = "VR360") {
    // Narration builds the clip names from this, so it has to follow the edition opened last.
    module_ = module;
    storetest::TestPack pack;
    std::vector<std::string> addresses;
    // The items keep the order of the keys, and next and previous walk that order: with a, b, c
    // the item after c is a.
    std::string xml = "<VR360SetCorvel><VR360Items>";
    for (const auto& k : keys)
      xml += "<VR360ItemCorvel><Id>" + k + "</Id><Name>Name " + k + "</Name><CommentCorvel>About " + k +
             "</CommentCorvel></VR360ItemCorvel>";
    xml += "</VR360Items></VR360SetCorvel>";
    pack.Add(module + "Data/ConfigVR360Set.xml", "set.xml", xml)
        .Add("VR360Textures/default.jpg", "tex/default.png", Png(), "Texture2D")
        .Add(module + "Skyboxes/default.mat", "mat/default.mat", ReadText(GLOBE_SOURCE_DIR "/content/vr360/default.mat"), "Material");
    // Only the address carries the edition's extension; the stored file is a .wav in both
    // editions.
    const std::string extension = module == "VR360CN" ? ".mp3" : ".ogg";
    for (const auto& k : keys) {
      pack.Add(module + "Audios/" + k + extension, "audio/" + k + ".wav", servicetest::Wav(6.0), "AudioClip");
      // The narration is already in the pack at this point, so such a key can be picked and has a
      // clip, but its sky material fails to load.
      if (noMaterial.count(k)) continue;
      pack.Add("VR360Textures/" + k + ".png", "tex/" + k + ".png", Png(), "Texture2D");
      // The material names its texture by address, so that address must match the one added just
      // above. The "skybox_" stem in the material's own address is what Shown later strips to get
      // the key back.
      pack.Add(module + "Skyboxes/" + k + "/skybox_" + k + ".mat", "mat/" + k + ".mat",
               R"({"shader": "Skybox/Panoramic", "textures": {"_MainTex": {"texture": {"address": "VR360Textures/)" + k +
                   R"(.png"}}}})",
               "Material");
    }
    // Collected after the last Add, so that the one label covers the whole pack and a single
    // download brings everything.
    for (const auto& f : pack.files) addresses.push_back(f.address);
    pack.Label("vr360", addresses);
    pack.WriteTo(dataDir() + "/remote");
    auto init = ContentStore::Initialize(dataDir() + "/remote");
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    // On the device, as after the catalogue's download.
    auto download = ContentStore::DownloadDependencies("vr360");
    ASSERT_TRUE(StepUntil([&] { return download->isDone(); }));
    SceneManager::RegisterScene(module, SceneFile::Builder(GLOBE_SOURCE_DIR "/content/vr360/" + module + ".scene"));
    SceneManager::LoadScene(module);
    StepFrames(2);
    ui = FindObjectOfType<VR360UIBaseCorvel>();
    ASSERT_NE(ui, nullptr);
    // With no keys no panorama would ever come up, so then only the set is waited for. Otherwise
    // the wait lasts until a keyed sky material has replaced the default one.
    ASSERT_TRUE(StepUntil([&] { return ui->setLoaded && (keys.empty() || !Shown().empty()); })) << LogText();
    viewer = ui->viewer360.get();
    ASSERT_NE(viewer, nullptr);
  }
  // The key of the panorama on the main backdrop ("" for the default material).
  std::string Shown() const {
    Material* m = ui->skybox ? ui->skybox->material() : nullptr;
    if (!m || m == ui->defaultSkybox.get()) return "";
    const std::string name = m->name();  // "skybox_<key>"
    // Seven is the length of "skybox_", so "skybox_b" gives "b". Any other name comes back with a
    // "?" in front: it can't equal a key, and a failed check prints it.
    return name.rfind("skybox_", 0) == 0 ? name.substr(7) : "?" + name;
  }
  // Hands out the set's own entry, found by its Id, or an empty handle when no entry has the key.
  VR360Item Item(const std::string& key) const {
    for (const auto& item : ui->vR360Set)
      if (TextOf(item->Id) == key) return item;
    return {};
  }
  // The key of the picked item, which changes as soon as a load is asked for; Shown follows only
  // once the material has arrived. The tests of late and failed loads rest on this difference.
  std::string Current() const { return ui->currentVRItem ? TextOf(ui->currentVRItem->Id) : ""; }
  // Goes straight to the loader, without the list panel and its fade, so a test can start from a
  // known panorama whatever the random first one was.
  void ShowAndWait(const std::string& key) {
    ui->LoadVR360Item(Item(key));
    ASSERT_TRUE(StepUntil([&] { return Shown() == key; })) << key;
  }
  AudioSource* Narration(const std::string& key) const {
    // Each pooled clip sits on a child of the audio controller named after its key.
    Transform* pool = AudioControllerCorvel::Instance()->transform();
    // The child's name has an underscore before the key that the pack address lacks: key a gives
    // "VR360Audios/_a.ogg", or "VR360CNAudios/_a.mp3" in the other edition.
    const std::string name = module_ + "Audios/_" + key + (module_ == "VR360CN" ? ".mp3" : ".ogg");
    for (int i = 0; i < pool->childCount(); ++i)
      if (pool->GetChild(i)->gameObject()->name() == name) return pool->GetChild(i)->GetComponent<AudioSource>();
    return nullptr;
  }
  // A clip without a pooled source counts as not playing, so a false result doesn't tell a stopped
  // narration from one that was never started.
  bool Playing(const std::string& key) const {
    AudioSource* s = Narration(key);
    return s && s->isPlaying();
  }
  bool AutoButtonUsable() const { return ui->AutoButton->GetComponent<ui::Button>()->interactable(); }
  std::string CommentTitle() const { return ui->comment->title->text(); }
  VRCameraCorvel* Rig() const { return ui->vrCamera.get(); }
  VRModeManagerCorvel* Mode() const { return ui->vrModeManager.get(); }
  // The attitude is set before the click, so the rig already has it when the board is placed.
  // Callers pass kLevel to get the board where kOnNext and kOnPrevious expect it.
  void EnterVR(Quaternion attitude) {
    InputInjector::SetGyro(true, attitude);
    Mode()->OnEnterVRClick(nullptr);
    StepSeconds(0.5);  // the title board is placed after 0.3 s
  }

  std::string module_;
  VR360UIBaseCorvel* ui = nullptr;
  Viewer360Corvel* viewer = nullptr;
};

TEST_F(VR360Test, OpensOnARandomPanoramaWithItsCommentNarrationAndMarkedRow) {
  std::set<std::string> firsts;
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    // The first panorama is drawn while the scene opens, so the seed has to be set before Open.
    // Fixed seeds make the draws the same on every run.
    Random::InitState(seed);
    Open({"a", "b", "c"});
    firsts.insert(Current());
    EXPECT_EQ(Shown(), Current());
    EXPECT_EQ(CommentTitle(), "Name " + Current());
    EXPECT_TRUE(Playing(Current()));
    ASSERT_EQ(ui->listItems.size(), 3u);
    // Compares the item itself rather than its text, so exactly the row that holds the current
    // item may be marked.
    for (auto& row : ui->listItems) EXPECT_EQ(row->selectedBG->activeSelf(), row->data == ui->currentVRItem);
    EXPECT_EQ(ui->listItems[1]->nameText->text(), "Name b");
  }
  EXPECT_GT(firsts.size(), 1u) << "the first panorama is drawn at random";
}

TEST_F(VR360Test, AutoModeTurnsATenthOfADegreePerFrameWithTheHorizonLevel) {
  Open({"a"});
  // The view has been turning since the scene came up, so the test measures a difference and not
  // an absolute yaw.
  const float before = viewer->yad;
  StepFrames(20);
  // The turn counts frames, not seconds: 20 frames of 0.1 degrees make 2.
  EXPECT_NEAR(viewer->yad - before, 2.0f, 1e-3f);
  EXPECT_EQ(viewer->pitch, 0.0f);
  EXPECT_LT(Quaternion::Angle(viewer->transform()->rotation(), Viewer360Corvel::RotationOf(viewer->yad, 0)), 0.01f);
  EXPECT_FALSE(AutoButtonUsable());
}

TEST_F(VR360Test, ADragTurnsByHandWithinThePitchClampAndAPinchZoomsWithinTheFieldOfViewClamp) {
  Open({"a"});
  Input::SetMultiTouchEnabled(true);
  InputInjector::Drag({700, 400}, {600, 400}, 10);  // 100 px to the left
  // Four frames more than the drag's ten steps, so the release has been handled too.
  StepFrames(14);
  EXPECT_FALSE(viewer->autoMode);
  EXPECT_TRUE(viewer->controlEnable);
  EXPECT_TRUE(AutoButtonUsable()) << "manual mode makes the auto button usable";
  // Measured after the first drag, when the view is already in manual mode; otherwise the slow
  // turn would mix into the result. From here 100 px at 0.1 degrees each must take 10 degrees off
  // the yaw.
  const float yaw = viewer->yad;
  InputInjector::Drag({600, 400}, {700, 400}, 10);
  StepFrames(14);
  EXPECT_NEAR(viewer->yad, yaw - 0.1f * 100, 0.01f) << "a drag to the right turns the view left";

  struct Case { float dy; float pitch; };
  // The cases build on each other. 2000 px up would be 200 degrees and stops at 90; 3000 px down
  // from there stops at -90; 300 px up then adds 30 and gives -60, which also shows that the
  // excess beyond a clamp isn't stored.
  for (const Case& c : {Case{2000, 90}, Case{-3000, -90}, Case{300, -60}}) {
    InputInjector::Drag({640, 200}, {640, 200 + c.dy}, 10);
    StepFrames(14);
    EXPECT_EQ(viewer->pitch, c.pitch) << c.dy;
  }
  auto* camera = viewer->GetComponent<Camera>();
  struct Zoom { float from, to, fov; };
  // These run in order as well. Spreading the fingers narrows the field of view by 0.1 degrees per
  // px: 850 px ends at the lower clamp of 40, closing by 890 px ends at 90, and spreading by 100
  // px takes 10 off, giving 80.
  for (const Zoom& z : {Zoom{50, 900, 40}, Zoom{900, 10, 90}, Zoom{100, 200, 80}}) {
    InputInjector::Pinch({640, 400}, z.from, z.to, 10);
    StepFrames(14);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), z.fov) << z.from << " -> " << z.to;
  }
}

TEST_F(VR360Test, APressOnTheUINeverSwitchesToManualModeNorTurnsTheView) {
  Open({"a"});
  // Along the comment board's title bar, then on the list button.
  InputInjector::Drag({400, 40}, {800, 60}, 10);
  StepFrames(14);
  InputInjector::Press({1197, 684});
  StepFrames(3);
  InputInjector::Release();
  StepFrames(30);
  EXPECT_TRUE(viewer->autoMode);
  EXPECT_FALSE(viewer->controlEnable);
  EXPECT_EQ(viewer->pitch, 0.0f);
}

TEST_F(VR360Test, TheAutoButtonLevelsTheViewAtItsYawInOneSecondThenTheSlowTurnGoesOn) {
  Open({"a"});
  // 300 px up gives about 30 degrees of pitch; the check below makes sure there is a real tilt to
  // level out.
  InputInjector::Drag({640, 200}, {700, 500}, 10);
  StepFrames(14);
  ASSERT_GT(viewer->pitch, 20.0f);
  const float yaw = viewer->yad;
  ui->OnAutoClick();
  EXPECT_FALSE(AutoButtonUsable());
  StepSeconds(0.5);
  EXPECT_FALSE(viewer->autoMode) << "still levelling";
  ASSERT_TRUE(StepUntil([&] { return viewer->autoMode; }));
  EXPECT_FALSE(viewer->controlEnable);
  EXPECT_FALSE(AutoButtonUsable());
  // Auto mode comes on at the end of the levelling, and the first 0.1 degree step follows one
  // frame later, hence the yaw plus 0.1 below.
  StepFrames(1);
  const float levelled = viewer->yad;
  EXPECT_NEAR(levelled, yaw + 0.1f, 1e-3f) << "the slow turn goes on from the yaw it had";
  EXPECT_LT(Quaternion::Angle(viewer->transform()->rotation(), Viewer360Corvel::RotationOf(levelled, 0)), 0.01f);
  StepFrames(10);
  EXPECT_NEAR(viewer->yad, levelled + 1.0f, 1e-3f);
}

TEST_F(VR360Test, TheCommentBoardSlidesOnATitleTapAndIgnoresTapsDuringASlide) {
  Open({"a"});
  CommentCorvel* board = ui->comment.get();
  auto* rt = static_cast<RectTransform*>(board->transform());
  EXPECT_TRUE(board->isHide);
  EXPECT_EQ(rt->anchoredPosition(), board->hiddenAnchoredPos);
  board->OnTitleClik();
  // Five frames put the board in the middle of its slide, the only time a tap is dropped.
  StepFrames(5);
  EXPECT_TRUE(board->busy);
  board->OnTitleClik();  // ignored, not queued
  StepSeconds(0.35);
  EXPECT_FALSE(board->busy);
  EXPECT_FALSE(board->isHide);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
  // Longer than a whole slide, so a second slide that had merely been queued would have hidden the
  // board by now.
  StepSeconds(0.5);
  EXPECT_FALSE(board->isHide) << "the ignored tap did not hide it afterwards";
  EXPECT_NE(ui->comment->description->text().find("About"), std::string::npos);
  board->OnTitleClik();
  StepSeconds(0.35);
  EXPECT_TRUE(board->isHide);
  EXPECT_EQ(rt->anchoredPosition(), board->hiddenAnchoredPos);
}

TEST_F(VR360Test, AListPickFadesToThePanoramaAndMovesTheMarkButRepickingTheCurrentRestartsNothing) {
  Random::InitState(1);
  Open({"a", "b", "c"});
  const std::string first = Current();
  // Never the first panorama, so the pick below is a real change.
  const std::string other = first == "b" ? "c" : "b";
  ui->OnListButtonClick(nullptr);
  EXPECT_TRUE(ui->listPanel->activeSelf());
  VR360ListItemCorvel* row = nullptr;
  for (auto& r : ui->listItems)
    if (TextOf(r->data->Id) == other) row = r.get();
  ASSERT_NE(row, nullptr);
  row->OnItemClick();
  StepSeconds(0.5);
  EXPECT_EQ(Current(), first) << "the fade covers the screen first";
  // The swap happens behind the fade, so it is waited for rather than expected at a set time.
  ASSERT_TRUE(StepUntil([&] { return Shown() == other; }));
  EXPECT_FALSE(ui->listPanel->activeSelf());
  for (auto& r : ui->listItems) EXPECT_EQ(r->selectedBG->activeSelf(), r.get() == row);
  EXPECT_EQ(CommentTitle(), "Name " + other);
  EXPECT_TRUE(Playing(other));
  EXPECT_FALSE(Playing(first));

  // The same row again: the fade runs and the list closes, but nothing reloads or restarts.
  StepSeconds(1.5);
  // Kept as a pointer: a reload would put another material object on the backdrop even for the
  // same key.
  Material* shown = ui->skybox->material();
  const float played = Narration(other)->time();
  ui->OnListButtonClick(nullptr);
  row->OnItemClick();
  StepSeconds(1.2);
  EXPECT_FALSE(ui->listPanel->activeSelf());
  EXPECT_EQ(ui->skybox->material(), shown);
  EXPECT_GT(Narration(other)->time(), played) << "the narration was not restarted";
  StepSeconds(1.5);
  EXPECT_TRUE(FindObjectsOfType<SMFadeTransitionCorvel>(true).empty()) << "each fade removes itself";
}

TEST_F(VR360Test, EachEditionPlaysItsOwnNarrationFiles) {
  struct Case { const char* module; const char* controller; };
  for (const Case& c : {Case{"VR360", "VR360UICorvel"}, Case{"VR360CN", "VR360CNUICorvel"}}) {
    Open({"a"}, {}, c.module);
    // The two scene files carry different controller classes, and the class decides the module
    // name and the narration extension.
    EXPECT_EQ(ui->TypeName(), c.controller);
    EXPECT_EQ(ui->GetModuleName(), c.module);
    EXPECT_TRUE(Playing("a")) << c.module << ": " << LogText();
    EXPECT_EQ(Shown(), "a");
  }
  // After the loop ui is the controller of the VR360CN scene, so .mp3 is the right answer here.
  EXPECT_EQ(ui->NarrationFile("k"), "k.mp3");
}

TEST_F(VR360Test, AMaterialThatArrivesForAnEarlierPickIsNotShown) {
  Random::InitState(1);
  Open({"a", "b", "c"});
  const std::string first = Current();
  std::vector<std::string> rest;
  for (const char* k : {"a", "b", "c"})
    if (k != first) rest.push_back(k);
  ui->LoadVR360Item(Item(rest[0]));
  // No frame runs between the two calls, so the second pick is made while the first one's material
  // is still on its way.
  ui->LoadVR360Item(Item(rest[1]));
  ASSERT_TRUE(StepUntil([&] { return !Shown().empty(); }));
  // Gives the material of the dropped pick time to arrive and, if it were wrongly accepted, to
  // replace the shown one.
  StepFrames(30);
  EXPECT_EQ(Shown(), rest[1]);
  EXPECT_EQ(Current(), rest[1]);
  EXPECT_EQ(CommentTitle(), "Name " + rest[1]) << "the comment follows the shown panorama";
  EXPECT_TRUE(Playing(rest[1]));
  EXPECT_FALSE(Playing(rest[0]));
}

TEST_F(VR360Test, APanoramaThatFailsToLoadLeavesThePreviousOneCurrentAndSilent) {
  Random::InitState(1);
  Open({"a", "b", "c"}, {"c"});
  ShowAndWait("a");
  ui->LoadVR360Item(Item("c"));
  EXPECT_EQ(Current(), "c");
  // The pick made c current at once; the failed load has to put a back. Both keys are checked
  // because the item and the backdrop change at different moments.
  ASSERT_TRUE(StepUntil([&] { return Current() == "a" && Shown() == "a"; })) << LogText();
  EXPECT_TRUE(LogContains("Asset Load Error: "));
  EXPECT_FALSE(Playing("c"));
  EXPECT_FALSE(Playing("a")) << "the narration is stopped, not restarted";
  EXPECT_EQ(CommentTitle(), "Name a");
  // In VR mode the next gaze goes on from the panorama shown.
  ui->OnVRNextClick();
  // Next after a is b. Had the failed c stayed current, next would have wrapped round to a.
  EXPECT_EQ(Current(), "b");
}

// --- VR mode ---------------------------------------------------------------------------------

TEST_F(VR360Test, TheRigFollowsTheGyroscopeFromItsDocumentedPoseAndPlacesTheBoardOnce) {
  Open({"a", "b"});
  ASSERT_NE(Rig(), nullptr);
  EXPECT_FALSE(Rig()->gameObject()->activeSelf());
  EXPECT_EQ(GameObject::Find("VRCanvas"), Mode()->gameObject());
  InputInjector::SetGyro(true, Quaternion::identity());
  Mode()->OnEnterVRClick(nullptr);
  StepFrames(1);
  EXPECT_TRUE(Input::gyro().enabled());
  EXPECT_FLOAT_EQ(Input::gyro().updateInterval(), 0.01f);
  // With an identity attitude only the rig's constant turns remain, so this product is the
  // expected pose; it lies 90 degrees away from level.
  const Quaternion pose = Quaternion::Euler(90, 180, 0) * Quaternion::Euler(0, 0, 180);
  EXPECT_LT(Quaternion::Angle(Rig()->transform()->rotation(), pose), 0.1f);
  EXPECT_FALSE(viewer->gameObject()->activeSelf());
  EXPECT_FALSE(ui->GoBackButton->activeSelf());
  EXPECT_EQ(Rig()->title->text(), "Name " + Current());
  EXPECT_EQ(Rig()->titleValue->text(), "Name " + Current());
  for (auto* eye : {Rig()->left.get(), Rig()->right.get()}) {
    ASSERT_NE(eye->material(), nullptr);
    EXPECT_NE(eye->material(), ui->skybox->material()) << "each eye draws its own copy";
    EXPECT_EQ(eye->material()->GetFloat("_Rotation"), 0.0f);
  }
  StepSeconds(0.5);
  GameObject* board = Rig()->titleCanvas.get();
  EXPECT_TRUE(board->activeSelf());
  // Without a parent the board doesn't turn with the head, so the user can look from one button to
  // the other.
  EXPECT_EQ(board->transform()->parent(), nullptr) << "the board stays in the world";
  const Vector3 placed = board->transform()->position();

  // The half-step smoothing towards a new reading.
  InputInjector::SetGyro(true, kLevel);
  StepFrames(1);
  EXPECT_LT(Quaternion::Angle(Rig()->transform()->rotation(), Quaternion::identity()), 46.0f);
  EXPECT_GT(Quaternion::Angle(Rig()->transform()->rotation(), Quaternion::identity()), 44.0f);
  // The second frame with the same reading reaches level. The rig goes 90, 45, 0 degrees; halving
  // the remaining angle each frame would still leave 22.5 here.
  StepFrames(1);
  EXPECT_LT(Quaternion::Angle(Rig()->transform()->rotation(), Quaternion::identity()), 0.1f);

  // Leaving and entering again shows the board where it was.
  Mode()->OnExitVRClick(nullptr);
  EXPECT_FALSE(board->activeSelf());
  EXPECT_EQ(Rig()->transform()->rotation(), Quaternion::identity());
  Mode()->OnEnterVRClick(nullptr);
  StepSeconds(0.5);
  EXPECT_TRUE(board->activeSelf());
  // The position must be equal exactly: a second entry doesn't place the board again.
  EXPECT_EQ(board->transform()->position(), placed);
}

TEST_F(VR360Test, ATwoSecondGazeOnNextLoadsTheNextPanoramaAndAGlanceAwayRestartsTheDwell) {
  Random::InitState(1);
  Open({"a", "b", "c"});
  ShowAndWait("b");
  EnterVR(kLevel);
  InputInjector::SetGyro(true, kOnNext);
  StepSeconds(1.9);
  EXPECT_EQ(Current(), "b");
  EXPECT_EQ(Rig()->clickingState, ClickingState::Next);
  // 1.9 s of a 2 s dwell is 0.95; the tolerance of 0.02 stands for 0.04 s, room for the frames the
  // rig needs to swing onto the button.
  EXPECT_NEAR(VRCameraCorvel::GetBtnProgress(Rig()->nextBtnBG.get()), 0.95f, 0.02f);
  EXPECT_TRUE(Rig()->point->gameObject()->activeSelf());
  // A moment on the board between the buttons resets the ring.
  InputInjector::SetGyro(true, kLevel);
  // The smoothing takes two frames to bring the gaze to the middle; the third is spare.
  StepFrames(3);
  EXPECT_EQ(Rig()->clickingState, ClickingState::None);
  EXPECT_EQ(VRCameraCorvel::GetBtnProgress(Rig()->nextBtnBG.get()), 0.0f);
  InputInjector::SetGyro(true, kOnNext);
  StepSeconds(1.9);
  EXPECT_EQ(Current(), "b") << "the dwell started again from 0";
  ASSERT_TRUE(StepUntil([&] { return Current() == "c"; }));
  ASSERT_TRUE(StepUntil([&] { return Shown() == "c"; }));
  EXPECT_EQ(Rig()->title->text(), "Name c");
  // The eye materials are copies, but the texture in them is the same object as on the backdrop,
  // so the pointers can be compared.
  Texture* eyePicture = Rig()->left->material()->GetTexture("_MainTex");
  EXPECT_EQ(eyePicture, ui->skybox->material()->GetTexture("_MainTex")) << "the eyes show the new panorama";
  // Still on the button: it fires again every 2 s, wrapping from the last to the first.
  StepSeconds(2.1);
  EXPECT_EQ(Current(), "a");
  // The list marks stay as they were.
  for (auto& r : ui->listItems) EXPECT_EQ(r->selectedBG->activeSelf(), TextOf(r->data->Id) == "b");

  InputInjector::SetGyro(true, kOnPrevious);
  // Covers the swing across and one full dwell, but ends before a second one could fire.
  StepSeconds(2.2);
  EXPECT_EQ(Current(), "c") << "previous wraps from the first to the last";
}

TEST_F(VR360Test, NextAndPreviousWrapAroundTheSet) {
  Random::InitState(1);
  Open({"a", "b", "c"});
  struct Case { const char* from; bool next; const char* to; };
  for (const Case& c : {Case{"c", true, "a"}, Case{"a", false, "c"}, Case{"a", true, "b"}, Case{"b", false, "a"}}) {
    ShowAndWait(c.from);
    c.next ? ui->OnVRNextClick() : ui->OnVRPreviousClick();
    // Checked without waiting, since the current item changes at the click. The next case's
    // ShowAndWait then takes over from the load still running.
    EXPECT_EQ(Current(), c.to) << c.from << (c.next ? " next" : " previous");
  }
}

TEST_F(VR360Test, TheExitOverlayClosesTwoPointEightTwoSecondsAfterTheLastTap) {
  Open({"a"});
  EnterVR(kLevel);
  EXPECT_TRUE(Mode()->clickLayer->activeSelf());
  EXPECT_FALSE(Mode()->enterVR->activeSelf());
  Mode()->OnClicklayerClick(nullptr);
  EXPECT_TRUE(Mode()->overlay->activeSelf());
  StepSeconds(2.0);
  Mode()->OnClicklayerClick(nullptr);
  // Now 4 s after the first tap and 2 s after the second: had the first wait of 2.82 s still
  // counted, the overlay would be gone. The 0.9 s that follow make 2.9 s since the second tap.
  StepSeconds(2.0);
  EXPECT_TRUE(Mode()->overlay->activeSelf()) << "the second tap restarted the wait";
  StepSeconds(0.9);
  EXPECT_FALSE(Mode()->overlay->activeSelf());
  Mode()->OnClicklayerClick(nullptr);
  // A tap on the overlay itself closes it at once, without the wait.
  Mode()->OnOverlayClick(nullptr);
  EXPECT_FALSE(Mode()->overlay->activeSelf());
}

TEST_F(VR360Test, LeavingVRModeRestoresTheNormalScreenInManualModeOnTheCurrentPanorama) {
  Random::InitState(1);
  Open({"a", "b"});
  ShowAndWait("a");
  EnterVR(kLevel);
  EXPECT_TRUE(Mode()->IsInVR());
  Mode()->OnExitVRClick(nullptr);
  EXPECT_FALSE(Mode()->IsInVR());
  EXPECT_TRUE(viewer->gameObject()->activeSelf());
  EXPECT_TRUE(ui->GoBackButton->activeSelf() && ui->listButton->activeSelf() && ui->AutoButton->activeSelf());
  EXPECT_TRUE(ui->comment->gameObject()->activeSelf());
  EXPECT_FALSE(Rig()->gameObject()->activeSelf());
  EXPECT_TRUE(Mode()->enterVR->activeSelf());
  EXPECT_FALSE(Mode()->clickLayer->activeSelf());
  // The view was in auto mode before VR, since nothing had dragged it; leaving VR always lands in
  // manual mode, which keeps the auto button usable.
  EXPECT_FALSE(viewer->autoMode);
  EXPECT_TRUE(viewer->controlEnable);
  EXPECT_TRUE(AutoButtonUsable());

  // A panorama chosen in VR mode is the one the normal view shows afterwards.
  Mode()->OnEnterVRClick(nullptr);
  ui->OnVRNextClick();
  ASSERT_TRUE(StepUntil([&] { return Shown() == "b"; }));
  Mode()->OnExitVRClick(nullptr);
  EXPECT_EQ(Shown(), "b");
  EXPECT_EQ(CommentTitle(), "Name b");
  EXPECT_TRUE(AutoButtonUsable());
}

TEST_F(VR360Test, CornersCountOnTheWholeScreen) {
  Open({"a"});
  InputInjector::SetGyro(false);
  Mode()->OnEnterVRClick(nullptr);
  StepFrames(1);
  EXPECT_FALSE(Rig()->titleCanvas->activeSelf()) << "without a gyroscope the board is not shown on the first entry";
  // Switched on by hand, because the corner counts need an active board and this entry leaves it
  // hidden.
  Rig()->titleCanvas->SetActive(true);
  Camera* eye = Rig()->LeftEye();
  // The board hangs 3 m ahead of the rig in its template: both buttons in full view of the left eye.
  EXPECT_EQ(RectTransformExtensionCorvel::CountCornersVisibleFrom(Rig()->next.get(), eye), 4);
  EXPECT_TRUE(Rig()->HasButtonsInView());
  const Vector3 ahead = Rig()->titleCanvas->transform()->position();
  // 20 m to the side at 3 m ahead is about 81 degrees off the view axis, so no corner can be in
  // the picture.
  Rig()->titleCanvas->transform()->SetPosition(ahead + Vector3(20, 0, 0));  // far to the right
  EXPECT_EQ(RectTransformExtensionCorvel::CountCornersVisibleFrom(Rig()->next.get(), eye), 0);
  EXPECT_FALSE(RectTransformExtensionCorvel::IsVisibleFrom(Rig()->next.get(), eye));
  Rig()->titleCanvas->transform()->SetPosition(ahead);
  // The board is back in full view, so only the button's inactive state can make the next check
  // false.
  Rig()->next->gameObject()->SetActive(false);
  EXPECT_FALSE(RectTransformExtensionCorvel::IsFullyVisibleFrom(Rig()->next.get(), eye)) << "inactive";
  // Cleared so that the count covers just the call without a camera, which writes one line per
  // corner.
  ClearLog();
  RectTransformExtensionCorvel::CountCornersVisibleFrom(Rig()->previous.get(), nullptr);
  EXPECT_EQ(CountLog("Previous :: ("), 4);
}

}  // namespace
