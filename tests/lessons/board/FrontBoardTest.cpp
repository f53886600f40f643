// The quasi-stationary front boards: the plane view playing from start-up with the panel open and
// the lesson's narration, the section view with its tips, the panel hidden and the narration
// paused, the plane timeline frozen (not restored) while hidden, the panel toggle's strip, and a
// narration that arrives on the section view waiting for the plane tab.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/lessonkit/TimeUIControllerUtil.h"
#include "lessons/board/FrontBoard.h"
#include "tests/lessons/LoopbackContent.h"

using namespace engine;
using namespace globe::board;
using globe::TimeUIControllerUtil;

namespace {

// Content key prefix shared by both clips. Serve, Hold and Release must build the narration's key
// from the same text, or holding it back would not touch the clip that was added.
constexpr const char* kAudio = "Jianghuaiquasistaticcessationpeak_Audio/";

// Fixture that assembles the board by hand and feeds it audio from a loopback source. Tests call
// Serve, StartContent and BuildBoard in that order, so the clips are registered and the source is
// up before the board is activated.
class FrontBoardTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // At 0.05 s a frame, StepSeconds(0.5) is ten frames.
    frameTime = 0.05;
    // The destination scene holds just this object, so finding "Catalogue" proves that the home
    // button changed the scene.
    SceneManager::RegisterScene("StudentDownloadManager", [] { GameObject::Create("Catalogue"); });
  }
  // With click false the click sound is left out, so its load fails while the narration still
  // arrives. The narration lasts 30 s, far longer than the few seconds a test steps, so it cannot
  // stop by running out.
  void Serve(bool click = true) {
    if (click) content.Add(std::string(kAudio) + "clickAudio.mp3", lessontest::Wav(0.1f), "AudioClip");
    content.Add(std::string(kAudio) + "g2_5_2_3.ogg", lessontest::Wav(30.0f), "AudioClip");
  }
  // Start receives StepUntil as its way of waiting, so frames keep running until its condition
  // holds.
  void StartContent() { ASSERT_TRUE(content.Start([this](const std::function<bool()>& p) { return StepUntil(p); })); }

  static GameObject* Ui(const std::string& name, GameObject* parent, Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>()->SetSizeDelta(size);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  static GameObject* Picture(const std::string& name, GameObject* parent, Vector2 size = {100, 100}) {
    GameObject* go = Ui(name, parent, size);
    go->AddComponent<ui::Image>();
    return go;
  }
  static Ref<RectTransform> RectRef(GameObject* go) { return Ref<RectTransform>(RectTransform::From(go->transform())); }
  // A view whose timeline fades one dot in over 2 s.
  static GameObject* View(const std::string& name, GameObject* parent) {
    GameObject* view = Ui(name, parent);
    GameObject* dot = Picture(name + "Dot", view);
    // The dot starts fully transparent, so an alpha above 0 can only come from the timeline.
    dot->GetComponent<ui::Image>()->SetColor(Color(1, 1, 1, 0));
    // The view stays inactive until its timeline has its entry, and is activated only afterwards.
    view->SetActive(false);
    auto* timeline = view->AddComponent<TimeUIControllerUtil>();
    timeline->isPlaying = false;
    TimeUIControllerUtil::TimeObject e;
    e.id = name + "Dot_2.0 : Alpha_Image_1";
    e.go = Ref<GameObject>(dot);
    // Along the 0 to 1 curve, 0.5 per second gives an alpha of about 0.25 after 0.5 s and 0.4
    // after 0.8 s. The thresholds of 0.1 and 0.2 in the tests rest on this.
    e.speed = 0.5f;
    e.ac = AnimationCurve::Linear(0, 0, 1, 1);
    timeline->timeObjects = {e};
    view->SetActive(true);
    return view;
  }
  void BuildBoard() {
    GameObject* canvas = Ui("Canvas", nullptr, {1280, 720});
    // The canvas is inactive while the manager's references are filled in. It is activated as the
    // last step, so the manager does not start on a half-built board.
    canvas->SetActive(false);
    m = canvas->AddComponent<FrontBoardUIManagerOf<kJianghuaiFront>>();
    m->Mask = RectRef(Picture("Mask", canvas));
    m->homeBtn = RectRef(Picture("HomeBtn", canvas));
    m->planeBtn = RectRef(Picture("btn_Plane", canvas));
    m->sectionBtn = RectRef(Picture("btn_Section", canvas));
    // The height of 200 enters the closed position checked later, 70 - 200 = -130. The panel is
    // placed at -300, neither open nor closed, so a reading of 0 shows that the board moved it.
    GameObject* info = Picture("InfoPanel", canvas, {900, 200});
    m->InfoRectTransform = RectRef(info);
    RectRef(info)->SetAnchoredPosition({0, -300});
    m->toogleBtn = RectRef(Picture("InfoToggle", info));
    m->audioBtn = RectRef(Picture("AudioBtn", info));
    m->planeObject = Ref<GameObject>(View("PlaneView", canvas));
    m->sectionObject = Ref<GameObject>(View("SectionView", canvas));
    m->tipsObject = Ref<GameObject>(Ui("Tips", canvas));
    m->disableList = {Ref<GameObject>(Ui("Extra", canvas))};
    m->selectedColor = Color(1, 0.5f, 0, 1);
    m->unSelectedColor = Color(0.5f, 0.5f, 0.5f, 1);
    m->audioSource = Ref<AudioSource>(Ui("Narration", canvas)->AddComponent<AudioSource>());
    canvas->SetActive(true);
  }
  // Hands the click straight to the trigger, so screen position and overlapping images play no
  // part. A missing trigger fails the test and returns from this helper before the null pointer is
  // used.
  static void Click(RectTransform* button) {
    auto* trigger = button->gameObject()->GetComponent<ui::EventTrigger>();
    ASSERT_NE(trigger, nullptr) << button->gameObject()->name() << " is not bound";
    ui::PointerEventData e;
    e.pointerCurrentRaycast.gameObject = Ref<GameObject>(button->gameObject());
    trigger->OnPointerClick(e);
  }
  // Steps frames until the section button has its trigger, which is the sign that the buttons can
  // be clicked. Call it before the first Click.
  bool Ready() { return StepUntil([&] { return m->sectionBtn->gameObject()->GetComponent<ui::EventTrigger>() != nullptr; }); }
  static Color Tint(RectTransform* r) { return r->gameObject()->GetComponent<ui::Image>()->color(); }
  // Relies on View making the dot the first child. It reads the colour through the transform, so
  // it also works while the view is hidden.
  static float DotAlpha(GameObject* view) { return view->transform()->GetChild(0)->gameObject()->GetComponent<ui::Image>()->color().a; }
  float PanelY() const { return m->InfoRectTransform->anchoredPosition().y; }
  // The clip arrives some frames after the board starts, so it is checked before the playing
  // state.
  bool Playing() const { return m->audioSource->clip() && m->audioSource->isPlaying(); }

  lessontest::LoopbackContent content;
  FrontBoardUIManager* m = nullptr;
};

TEST_F(FrontBoardTest, OpensOnThePlaneViewPlayingWithThePanelOpenAndTheNarration) {
  Serve();
  StartContent();
  BuildBoard();
  // One frame is enough for the opening layout, which does not wait for the audio.
  StepFrames(1);
  EXPECT_FALSE(m->Mask->gameObject()->activeSelf());
  EXPECT_TRUE(m->planeObject->activeSelf());
  EXPECT_FALSE(m->sectionObject->activeSelf());
  EXPECT_FALSE(m->tipsObject->activeSelf());
  EXPECT_FALSE(m->disableList[0]->activeSelf());
  EXPECT_EQ(Tint(m->planeBtn.get()), m->selectedColor);
  EXPECT_EQ(Tint(m->sectionBtn.get()), m->unSelectedColor);
  EXPECT_FLOAT_EQ(PanelY(), 0);
  EXPECT_TRUE(m->audioBtn->gameObject()->activeSelf());
  ASSERT_TRUE(Ready());
  ASSERT_TRUE(StepUntil([&] { return Playing(); }));
  StepSeconds(0.5);
  EXPECT_GT(DotAlpha(m->planeObject.get()), 0.1f) << "the plane timeline plays from start-up";
  EXPECT_EQ(CountLogOfType(LogType::Warning) + CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(FrontBoardTest, TheSectionTabFreezesThePlaneViewHidesThePanelAndThePlaneTabBringsThemBack) {
  Serve();
  StartContent();
  BuildBoard();
  ASSERT_TRUE(Ready());
  ASSERT_TRUE(StepUntil([&] { return Playing(); }));
  StepSeconds(0.8);
  Click(m->sectionBtn.get());
  // Read right after the click with no frame in between, so this is the alpha at which the
  // timeline stopped, about 0.4 or more.
  const float frozen = DotAlpha(m->planeObject.get());
  EXPECT_GT(frozen, 0.2f);
  EXPECT_TRUE(m->sectionObject->activeSelf());
  EXPECT_TRUE(m->tipsObject->activeSelf());
  EXPECT_FALSE(m->planeObject->activeSelf());
  EXPECT_FALSE(m->InfoRectTransform->gameObject()->activeSelf());
  EXPECT_FALSE(m->audioSource->isPlaying());
  EXPECT_EQ(Tint(m->planeBtn.get()), m->unSelectedColor);
  // A timeline still running would add about 0.25 in this time, which is also what the section's
  // own dot gains.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(DotAlpha(m->planeObject.get()), frozen) << "stopped where it was, not restored";
  EXPECT_GT(DotAlpha(m->sectionObject.get()), 0.1f);

  // Close the panel first: the plane tab opens it again with the arrow back at 0.
  Click(m->planeBtn.get());
  Click(m->toogleBtn.get());
  StepSeconds(1);
  EXPECT_FLOAT_EQ(m->toogle_ro, 180);
  EXPECT_FLOAT_EQ(PanelY(), 70 - 200);
  EXPECT_EQ(m->toogleBtn->localEulerAngles(), Vector3(0, 0, 180));
  EXPECT_FALSE(m->audioBtn->gameObject()->activeSelf());
  // No frame is stepped between these two clicks and the checks, so the panel must be put at 0 at
  // once, not slid there.
  Click(m->sectionBtn.get());
  Click(m->planeBtn.get());
  EXPECT_TRUE(m->InfoRectTransform->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(PanelY(), 0);
  EXPECT_EQ(m->toogleBtn->localEulerAngles(), Vector3(0, 0, 0));
  EXPECT_TRUE(m->audioBtn->gameObject()->activeSelf());
  EXPECT_FALSE(m->tipsObject->activeSelf());
  EXPECT_TRUE(Playing());
  EXPECT_LT(DotAlpha(m->planeObject.get()), 0.1f) << "the plane timeline starts over";

  // Closing and reopening in the same frame must leave the panel open. If the first slide kept
  // running, it could still pull the panel towards -130.
  Click(m->toogleBtn.get());
  Click(m->toogleBtn.get());
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), 0);
  Click(m->homeBtn.get());
  StepSeconds(0.3);
  EXPECT_NE(GameObject::Find("Catalogue"), nullptr);
}

TEST_F(FrontBoardTest, ANarrationArrivingOnTheSectionViewWaitsAndAMissingClickLeavesTheButtonsWorking) {
  Serve(false);
  // Held before the content starts, so the narration cannot slip in before the section tab is
  // clicked.
  content.Hold(std::string(kAudio) + "g2_5_2_3.ogg");
  StartContent();
  BuildBoard();
  ASSERT_TRUE(Ready());
  EXPECT_EQ(CountLog("clickAudio.mp3 did not load"), 1) << LogText();
  Click(m->sectionBtn.get());
  content.Release(std::string(kAudio) + "g2_5_2_3.ogg");
  // Waits for the clip and not for Playing(), which must stay false here. The two frames after it
  // give a wrongly started narration time to show.
  ASSERT_TRUE(StepUntil([&] { return m->audioSource->clip() != nullptr; }));
  StepFrames(2);
  EXPECT_FALSE(m->audioSource->isPlaying()) << "not over the section view";
  Click(m->planeBtn.get());
  EXPECT_TRUE(Playing());
}

}  // namespace
