// The highlight relay, the detail buttons and the text auto-resize.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/platform/CameraPermission.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Font.h"
#include "engine/text/TestFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/lessonkit/DetailBtnControll.h"
#include "frame/lessonkit/HighLightControl.h"
#include "frame/lessonkit/HighlightEventDelegation.h"
#include "frame/lessonkit/HighlightType.h"
#include "frame/lessonkit/TextHeightAutoResize.h"

using namespace engine;
using globe::DetailBtnControll;
using globe::DetailContent;
using globe::HighlightEventDelegation;

namespace {

// --- highlight relay ---------------------------------------------------------------------------------

class HighlightTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The handler captures this fixture and collects every raised id in order, so a test can
    // compare whole sequences and not just the last value.
    HighlightEventDelegation::emit += Keyed<std::string>(kKey, std::function<void(std::string)>([this](std::string id) { ids.push_back(id); }));
  }

  // A region: a tagged parent with a unit box collider child at z.
  static GameObject* Region(const std::string& id, float z) {
    // An empty id gives a region without a HighlightType, which serves as the untagged blocker.
    // The collider sits on the child while the tag sits on the parent, so a hit on the part has to
    // be traced up to its parent before an id can be raised.
    GameObject* region = GameObject::Create(id);
    if (!id.empty()) region->AddComponent<globe::HighlightType>()->typeId = id;
    GameObject* part = GameObject::Create(id + " part");
    part->transform()->SetParent(region->transform());
    part->transform()->SetPosition(Vector3(0, 0, z));
    part->AddComponent<BoxCollider>();
    return region;
  }

  // A std::function cannot be compared with another, so the key is what lets a test take this
  // handler off again with -=.
  static constexpr HandlerKey kKey{nullptr, 77};
  std::vector<std::string> ids;
};

// The camera is never moved from the origin, so the sight line runs from there to the relay's
// target. Regions stand at z 3 and 6 on that line, and only the nearer one may be reported, once
// per frame.
TEST_F(HighlightTest, TheFirstRegionOnTheSightLineIsRaisedEveryFrame) {
  struct Case {
    const char* what;
    bool withCamera;
    Vector3 target;
    bool blockerInFront;  // an untagged collider before the regions
    std::vector<std::string> expected;  // over three frames
  };
  // Each box is one unit deep, so "asia" at z 3 spans 2.5 to 3.5. A target at z 2 ends the line
  // half a unit before it, which shows that the target limits the reach and does not merely give a
  // direction. The blocker at 1.5 spans 1 to 2 and hides both regions, because the search does not
  // go on past an untagged hit.
  const std::vector<Case> cases = {
      {"two regions on the line", true, {0, 0, 10}, false, {"asia", "asia", "asia"}},
      {"target short of the regions", true, {0, 0, 2}, false, {}},
      {"target off the line", true, {10, 0, 10}, false, {}},
      {"target at the camera", true, {0, 0, 0}, false, {}},
      {"an untagged collider in front", true, {0, 0, 10}, true, {}},
      {"no ARCamera", false, {0, 0, 10}, false, {}},
  };
  for (const Case& c : cases) {
    ids.clear();
    std::vector<GameObject*> made;
    // The camera component is there in both variants and only the object's name differs, so the
    // last case shows that the relay finds its camera by that name.
    GameObject* cam = GameObject::Create(c.withCamera ? "ARCamera" : "OtherCamera");
    cam->AddComponent<Camera>();
    made.push_back(cam);
    made.push_back(Region("asia", 3));
    made.push_back(Region("pacific", 6));
    if (c.blockerInFront) made.push_back(Region("", 1.5f));
    GameObject* target = GameObject::Create("HighlightMesh");
    target->transform()->SetPosition(c.target);
    made.push_back(target);
    GameObject* relay = GameObject::Create("Relay");
    relay->AddComponent<globe::HighLightControl>()->target = target->transform();
    made.push_back(relay);
    StepFrames(3);
    EXPECT_EQ(ids, c.expected) << c.what;
    // Everything goes at once, since colliders, a camera or a relay left from one case would add
    // hits and ids to the next.
    for (GameObject* go : made) Object::DestroyImmediate(go);
  }
}

TEST_F(HighlightTest, TheRelayRaisesOnlyForListenersThatStayed) {
  HighlightEventDelegation::HandleEmit("asia");
  HighlightEventDelegation::emit -= kKey;
  HighlightEventDelegation::HandleEmit("europe");  // nobody listens: nothing happens
  EXPECT_EQ(ids, (std::vector<std::string>{"asia"}));
}

// --- detail buttons ------------------------------------------------------------------------------------

class DetailButtonsTest : public engine::testing::EngineTest {
 protected:
  // The camera starts away from every entry's point and with a tilted rotation, so both a move and
  // a reset to identity can be seen. The panel is 300 high and rests at y 50; the slide tests
  // expect it at 100 - 300 = -200 when it is out.
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
    camera = camGo->transform();
    camera->SetPosition(Vector3(0, 0, -10));
    camera->SetRotation(Quaternion::Euler(10, 20, 0));

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    panel = Rect(canvas->transform(), "Panel");
    panel->SetSizeDelta(Vector2(400, 300));
    panel->SetAnchoredPosition(Vector2(0, 50));
    text = Rect(panel, "Text")->gameObject()->AddComponent<ui::Text>();
    arrow = Rect(canvas->transform(), "Arrow")->gameObject()->AddComponent<ui::Button>();
    replay = Rect(canvas->transform(), "Replay")->gameObject()->AddComponent<ui::Button>();
    narrator = GameObject::Create("Narrator")->AddComponent<AudioSource>();
    // With this off, narration heard in a test comes from an explicit Play and not from the source
    // waking up.
    narrator->SetPlayOnAwake(false);

    details = Rect(canvas->transform(), "Details")->gameObject();
    for (const char* name : {"Btn1", "Btn2", "Btn3"}) {
      auto* t = Rect(details->transform(), name)->gameObject()->AddComponent<ui::Toggle>();
      // The toggles start off, so switching one on is a real change of value that its listeners
      // are told about.
      t->SetIsOnWithoutNotify(false);
      toggles.push_back(t);
    }
    for (int i = 0; i < 3; ++i) {
      GameObject* shown = GameObject::Create("Show" + std::to_string(i + 1));
      shown->SetActive(false);
      shows.push_back(shown);
      // 44100 * 3 samples at 44100 per second make three seconds, long enough for narration to be
      // still running after the one-second steps.
      clips.push_back(AudioClip::Create("narration" + std::to_string(i + 1), 44100 * 3, 1, 44100));
    }
  }

  static RectTransform* Rect(Transform* parent, const std::string& name) {
    auto* rt = GameObject::Create(name)->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    return rt;
  }

  // The fields are filled after the component is added to an active object, so the control can
  // only use them from a later point, such as its first frame. Tests of the start behaviour
  // therefore step before they check. The third entry has an empty text on purpose.
  DetailBtnControll* MakeControl(bool withPanel = true, bool isClick = true) {
    auto* c = details->AddComponent<DetailBtnControll>();
    const char* texts[] = {"one", "two", ""};
    for (int i = 0; i < 3; ++i) {
      DetailContent d;
      d.audioClip = clips[i];
      d.text = texts[i];
      // Entry 0 gets (1, 2, 3), entry 1 (4, 5, 6) and entry 2 (7, 8, 9), so the camera position
      // alone tells which entry was applied.
      d.cameraPoint = Vector3(1.0f + 3 * i, 2.0f + 3 * i, 3.0f + 3 * i);
      d.showObj = {shows[i]};
      d.btn = toggles[i]->gameObject();
      c->details.push_back(d);
    }
    if (withPanel) c->popupPanel = panel;
    c->text = text;
    c->Arrow = arrow->rectTransform();
    c->audioBtn = replay->transform();
    c->audioSource = narrator;
    c->ClickAudio = AudioClip::Create("click", 441, 1, 44100);
    c->isClick = isClick;
    return c;
  }

  // Counts how often the clip named "click" was started under "Details"; the narration clips have
  // other names and do not count.
  int Clicks() {
    int n = 0;
    for (auto& name : AudioMonitor::StartedClips("Details")) n += name == "click";
    return n;
  }
  float PanelY() { return panel->anchoredPosition().y; }

  Transform* camera = nullptr;
  RectTransform* panel = nullptr;
  ui::Text* text = nullptr;
  ui::Button* arrow = nullptr;
  ui::Button* replay = nullptr;
  AudioSource* narrator = nullptr;
  GameObject* details = nullptr;
  std::vector<ui::Toggle*> toggles;
  std::vector<GameObject*> shows;
  std::vector<AudioClip*> clips;
};

TEST_F(DetailButtonsTest, AtStartTheFirstEntryIsSelected) {
  DetailBtnControll* c = MakeControl();
  StepFrames(1);
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_EQ(camera->position(), Vector3(1, 2, 3));
  EXPECT_EQ(camera->rotation(), Quaternion::identity());
  EXPECT_EQ(text->text(), "one");
  EXPECT_EQ(narrator->clip(), clips[0]);
  EXPECT_TRUE(narrator->isPlaying());
  EXPECT_TRUE(shows[0]->activeSelf());
  EXPECT_FALSE(shows[1]->activeSelf());
  EXPECT_EQ(c->originalY, 50);
  EXPECT_EQ(c->originalPanelSizeDelta, Vector2(400, 300));
  // Only a lower bound, so the exact number of clicks during the start is left open. Other tests
  // compare against a count taken beforehand.
  EXPECT_GE(Clicks(), 1);
  EXPECT_FALSE(c->isClosing);
  EXPECT_FALSE(c->isAn);
}

// The second press comes 0.25 s into the slide. It plays its click but must not flip isClosing
// back or start a second slide, and 0.75 s after the first press the panel is out and isAn is
// false again.
TEST_F(DetailButtonsTest, TwoArrowPressesWithinTheSlideSlideOnceAndTheSecondOnlyClicks) {
  DetailBtnControll* c = MakeControl();
  StepSeconds(1);
  const int before = Clicks();
  arrow->Press();
  StepSeconds(0.25);
  arrow->Press();
  EXPECT_EQ(Clicks(), before + 2);
  EXPECT_TRUE(c->isClosing);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(PanelY(), 100 - 300);
  EXPECT_FLOAT_EQ(c->Arrow->localEulerAngles().z, 180);
  EXPECT_FALSE(c->isAn);
  EXPECT_TRUE(c->isClosing);
}

// isClosing follows the arrow presses and not the panel's real place. Selecting an entry brings
// the panel back to 50 but leaves the flag true, so the next press turns it to false with nothing
// to slide, and only the press after that slides the panel out.
TEST_F(DetailButtonsTest, SelectingAfterASlideOutBringsThePanelBackAndTheNextPressCountsAsOpening) {
  DetailBtnControll* c = MakeControl();
  StepSeconds(1);
  arrow->Press();
  StepSeconds(1);
  ASSERT_FLOAT_EQ(PanelY(), -200);
  toggles[1]->SetIsOn(true);
  EXPECT_EQ(narrator->clip(), clips[1]);
  EXPECT_TRUE(narrator->isPlaying());
  EXPECT_EQ(camera->position(), Vector3(4, 5, 6));
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), 50);
  EXPECT_TRUE(c->isClosing);  // selecting does not change it
  EXPECT_FLOAT_EQ(c->Arrow->localEulerAngles().z, 0);

  // Stopped by hand, so that playing after the press can only mean the press started the narration
  // again.
  narrator->Stop();
  arrow->Press();  // counts as opening: replays the narration, the panel stays
  EXPECT_TRUE(narrator->isPlaying());
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), 50);
  EXPECT_FALSE(c->isClosing);
  arrow->Press();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), -200);
}

TEST_F(DetailButtonsTest, AnEntryWithoutTextMovesTheCameraAndItsObjectsOnly) {
  MakeControl();
  StepSeconds(1);
  ASSERT_TRUE(narrator->isPlaying());
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(camera->position(), Vector3(7, 8, 9));
  EXPECT_TRUE(shows[2]->activeSelf());
  EXPECT_FALSE(narrator->isPlaying());  // stopped, not replaced
  EXPECT_EQ(narrator->clip(), clips[0]);
  EXPECT_EQ(text->text(), "one");
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), 50);
  toggles[2]->SetIsOn(false);
  EXPECT_FALSE(shows[2]->activeSelf());
  EXPECT_EQ(camera->position(), Vector3(7, 8, 9));  // withdrawing does not move the camera
}

// With isClick false the start selects no entry: camera, text and narrator keep the state the
// fixture gave them.
TEST_F(DetailButtonsTest, WithoutFirstClickNothingIsSelectedAndThePanelStaysWhereAuthored) {
  MakeControl(true, false);
  StepSeconds(1);
  for (auto* t : toggles) EXPECT_FALSE(t->isOn());
  EXPECT_EQ(camera->position(), Vector3(0, 0, -10));
  EXPECT_EQ(text->text(), "");
  EXPECT_FLOAT_EQ(PanelY(), 50);
  EXPECT_FALSE(narrator->isPlaying());
}

TEST_F(DetailButtonsTest, WithoutAPanelTogglesStillMoveTheCameraAndTheirObjects) {
  MakeControl(false);
  StepFrames(1);
  EXPECT_EQ(camera->position(), Vector3(1, 2, 3));
  EXPECT_TRUE(shows[0]->activeSelf());
  EXPECT_EQ(text->text(), "");
  EXPECT_FALSE(narrator->isPlaying());
  // Nothing has been playing so far, so a clip is started by hand to show that a toggle stops the
  // narrator even when there is no panel.
  narrator->SetClip(clips[2]);
  narrator->Play();
  toggles[1]->SetIsOn(true);
  EXPECT_EQ(camera->position(), Vector3(4, 5, 6));
  EXPECT_FALSE(narrator->isPlaying());
  EXPECT_TRUE(shows[1]->activeSelf());
  arrow->Press();  // the arrow is not bound without a panel
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), 50);
}

TEST_F(DetailButtonsTest, OpenVRStartsTheAREngineOnlyWithCameraPermission) {
  struct Case {
    PermissionSetting permission;
    bool started;
  };
  int starts = 0;
  // The hook is static and the lambda holds a reference to the local counter, so it has to be
  // cleared before this test returns.
  DetailBtnControll::initializeAREngine = [&] { ++starts; };
  DetailBtnControll* c = MakeControl();
  for (const Case& k : std::vector<Case>{{PermissionSetting::Granted, true}, {PermissionSetting::Refused, false}}) {
    starts = 0;
    // Without this the refusal message of one case would still be found when the next case
    // searches the log.
    ClearLog();
    CameraPermission::SetSetting(k.permission);
    // Called without stepping a frame first, so OpenVR must not depend on anything the control
    // sets up at its start.
    c->OpenVR();
    EXPECT_EQ(starts, k.started ? 1 : 0);
    EXPECT_TRUE(LogContains("eee"));
    EXPECT_EQ(LogContains("未获取相机权限，请退出应用重新获取"), !k.started);
  }
  DetailBtnControll::initializeAREngine = nullptr;
}

// --- text auto-resize ------------------------------------------------------------------------------------

class TextResizeTest : public engine::testing::EngineTest {};

TEST_F(TextResizeTest, ATextsHeightFollowsItsPreferredHeightAsSoonAsItChanges) {
  SetDefaultFont(std::make_shared<TestFont>());
  GameObject* go = GameObject::Create("Caption");
  auto* rt = go->AddComponent<RectTransform>();
  // The height of 5 is deliberately less than one line at size 10, so a height above 5 proves that
  // the component changed it.
  rt->SetSizeDelta(Vector2(100, 5));
  auto* t = go->AddComponent<ui::Text>();
  t->SetFontSize(10);
  t->SetText("short");
  go->AddComponent<globe::TextHeightAutoResize>();
  StepFrames(1);
  const float oneLine = rt->sizeDelta().y;
  EXPECT_FLOAT_EQ(oneLine, t->preferredHeight());
  EXPECT_GT(oneLine, 5);
  // Narrow characters are 5 units at size 10: three words of 18 take a line each at width 100.
  t->SetText(std::string(18, 'a') + " " + std::string(18, 'b') + " " + std::string(18, 'c'));
  // No frame is stepped after SetText, so the new height must already be set when that call
  // returns. A word is 18 x 5 = 90 wide and fits in 100, while two with a space need 185, hence
  // three lines.
  EXPECT_FLOAT_EQ(rt->sizeDelta().y, t->preferredHeight());
  EXPECT_FLOAT_EQ(rt->sizeDelta().y, 3 * oneLine);
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, 100);
  // The default font is global and not owned by the scene, so the test font is taken out again
  // here.
  SetDefaultFont(nullptr);
}

}  // namespace
