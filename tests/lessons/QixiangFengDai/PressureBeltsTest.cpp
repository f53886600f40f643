// The pressure-belt lesson on the test clock: a sprite button's press with and without a UI
// element under the pointer; opening entries (panel text, clip from the start, picture card); the
// arrow's one slide at a time; an entry opening the panel while an arrow slide runs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "lessons/QixiangFengDai/PressureBelts.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using namespace engine::uitest;
using globe::Btn2DSpriteBtn;
using globe::BtnsControlls;
using globe::DetailContent;
using globe::QiyaYx;

namespace {

// Runs sprite buttons and the belt panel on simulated frames. The first test sends injected
// pointer input through a camera, a collider and a canvas, so what blocks a press is checked end
// to end. The panel tests build the lesson's controls by hand, invoke the click events directly
// and then step time to look at the panel during and after its slides. They share one fixture
// whose start-up must run after its references are set.
class PressureBeltsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed frame makes the waits below repeatable: 0.6 s is 12 frames.
    frameTime = 0.05;
  }
  // Silent mono clips at 8000 samples a second, so the length in samples is the seconds times
  // 8000: 0.05 s gives 400 and 5 s gives 40000.
  AudioClip* Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000, false);
  }
};

TEST_F(PressureBeltsTest, ASpritePressClicksOnlyWithoutAUIElementUnderThePointer) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // Ten units back and looking along z, the camera's ray through the middle of the screen meets
  // the belt's collider at the origin.
  cam->transform()->SetPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5);
  GameObject* belt = GameObject::Create("belt");
  belt->AddComponent<BoxCollider>()->SetSize({4, 1, 0.1f});
  auto* sprite = belt->AddComponent<Btn2DSpriteBtn>();
  int clicks = 0;
  sprite->onClick.AddListener([&] { ++clicks; });
  MakeEventSystem();
  Canvas* canvas = MakeCanvas();
  const Vector2 centre(Screen::width() / 2.0f, Screen::height() / 2.0f);
  // The cover is centred under the pointer: on a 1280 by 720 screen it spans 590 to 690 across and
  // 310 to 410 up.
  Image* cover = MakeImage(canvas->transform(), "cover", Rect(centre.x - 50, centre.y - 50, 100, 100));
  struct Case {
    bool cover, raycastTarget;
    int clicks;
  };
  // A press is blocked only when the cover is both active and a raycast target; switching off
  // either one lets the click through to the belt.
  for (const Case c : {Case{true, true, 0}, Case{false, true, 1}, Case{true, false, 1}}) {
    // The listener stays attached through the loop, so the count has to start again for each case.
    clicks = 0;
    cover->gameObject()->SetActive(c.cover);
    cover->SetRaycastTarget(c.raycastTarget);
    InputInjector::MouseMove(centre);
    // Frames run between the switch and the press, so the press is judged against the cover's new
    // state and the moved pointer.
    StepFrames(2);
    InputInjector::Click(centre, 0);
    StepFrames(3);
    EXPECT_EQ(clicks, c.clicks) << "cover " << c.cover << " raycast target " << c.raycastTarget;
  }
}

class PanelTest : public PressureBeltsTest {
 protected:
  void SetUp() override {
    PressureBeltsTest::SetUp();
    Canvas* canvas = MakeCanvas("Canvas", {1280, 720});
    // Anchor and pivot are both at the bottom centre, so the y of 40 is the gap between the
    // canvas's lower edge and the panel's.
    panel = MakeRect(canvas->transform(), "Panel", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {900, 170}, {0, 40});
    text = MakeRect(panel, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})->gameObject()->AddComponent<ui::Text>();
    arrow = MakeButton(panel, "Arrow", Rect(0, 0, 60, 40));
    replay = MakeButton(panel, "Replay", Rect(100, 0, 40, 40));
    GameObject* go = GameObject::Create("Controls");
    // The controls stay inactive while their fields are filled; otherwise start-up would run on
    // empty references.
    go->SetActive(false);
    c = go->AddComponent<BtnsControlls>();
    c->popupPanel = Ref<RectTransform>(panel);
    c->text = Ref<ui::Text>(text);
    c->Arrow = Ref<RectTransform>(arrow->GetComponent<RectTransform>());
    c->audioBtn = Ref<GameObject>(replay->gameObject());
    narration = GameObject::Create("Narration")->AddComponent<AudioSource>();
    c->audioSource = Ref<AudioSource>(narration);
    c->ClickAudio = Ref<AudioClip>(Clip("click", 0.05f));
    // Each entry pairs a belt object with its own text, title and clip. The 5 s clips outlast the
    // waits in the tests, so a narration that has stopped was stopped by the lesson and did not
    // run out.
    for (int i = 0; i < 2; ++i) {
      DetailContent e;
      GameObject* b = GameObject::Create("belt" + std::to_string(i));
      buttons.push_back(b->AddComponent<Btn2DSpriteBtn>());
      e.btn = Ref<GameObject>(b);
      e.text = "text " + std::to_string(i);
      e.title = "title " + std::to_string(i);
      e.audioClip = Ref<AudioClip>(Clip("n" + std::to_string(i), 5));
      // The entry goes in at the same index as its button, so buttons[i] is expected to open
      // btns[i].
      c->btns.push_back(e);
    }
    // Activation starts the controls with everything wired, and the frame after it lets start-up
    // finish before a test looks.
    go->SetActive(true);
    StepFrames(1);
  }
  float y() const { return panel->anchoredPosition().y; }
  // A half turn may read as 180 or -180 degrees, so the closed state is compared by absolute
  // value.
  float arrowTurn() const { return c->Arrow->localEulerAngles().z; }
  RectTransform* panel = nullptr;
  ui::Text* text = nullptr;
  ui::Button* arrow = nullptr;
  ui::Button* replay = nullptr;
  AudioSource* narration = nullptr;
  BtnsControlls* c = nullptr;
  std::vector<Btn2DSpriteBtn*> buttons;
};

TEST_F(PanelTest, StartUpHidesThePanelAndAnEntryOpensItWithItsTextAndNarrationFromTheStart) {
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // The height the panel was laid out at is remembered as the open position, to which later slides
  // return.
  EXPECT_EQ(c->originalPanelY, 40);
  ASSERT_TRUE(c->click);
  EXPECT_EQ(c->click->clip(), c->ClickAudio.get());

  buttons[0]->onClick.Invoke();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(text->text(), "text 0");
  EXPECT_EQ(narration->clip(), c->btns[0].audioClip.get());
  EXPECT_TRUE(narration->isPlaying());
  EXPECT_TRUE(c->click->isPlaying());
  // The first narration moves well past its start, which gives the check on the second clip's time
  // its meaning.
  StepSeconds(1.5);
  // The second entry while the first is heard: its text, its clip from the beginning.
  buttons[1]->onClick.Invoke();
  EXPECT_EQ(text->text(), "text 1");
  EXPECT_EQ(narration->clip(), c->btns[1].audioClip.get());
  // A clip carrying on from the earlier position would be near 1.5 s here.
  EXPECT_LT(narration->time(), 0.1f);
  // Long enough for a slide to finish: choosing an entry with the panel already open must leave it
  // at 40, not toggle it.
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(y(), 40);
  EXPECT_FLOAT_EQ(arrowTurn(), 0);
}

TEST_F(PanelTest, TheArrowSlidesOneAtATimeAndAnEntryAlwaysOpens) {
  buttons[0]->onClick.Invoke();
  StepSeconds(0.6);
  // Two presses within the slide: the second only clicks; the panel ends closed, narration paused.
  arrow->onClick.Invoke();
  // Only part of the slide has run, so the next press lands in the middle of it. isClosing still
  // being true shows that the press did not turn the slide round.
  StepSeconds(0.2);
  arrow->onClick.Invoke();
  EXPECT_TRUE(c->isClosing);
  StepSeconds(0.5);
  // Closed is 100 below the open height of 40, so the panel rests at -60.
  EXPECT_FLOAT_EQ(y(), 40 - 100);
  EXPECT_NEAR(std::fabs(arrowTurn()), 180, 1e-3);
  EXPECT_FALSE(narration->isPlaying());
  EXPECT_FALSE(c->isAn);
  // Open again with the arrow, close, and open an entry during the closing slide: it ends open.
  arrow->onClick.Invoke();
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(y(), 40);
  arrow->onClick.Invoke();
  StepSeconds(0.2);
  // Unlike the arrow, an entry takes over from a running slide. If the closing slide kept going,
  // the panel would end at -60 with the narration paused.
  buttons[1]->onClick.Invoke();
  StepSeconds(0.7);
  EXPECT_FLOAT_EQ(y(), 40);
  EXPECT_NEAR(arrowTurn(), 0, 1e-3);
  EXPECT_FALSE(c->isAn);
  EXPECT_TRUE(narration->isPlaying());
  // The replay button plays the narration again.
  narration->Pause();
  replay->onClick.Invoke();
  EXPECT_TRUE(narration->isPlaying());
}

TEST_F(PanelTest, AnEntryShowsItsCardsWhichSkipMissingChildrenAndCloseThemselves) {
  Canvas* canvas = MakeCanvas("Cards");
  RectTransform* full = MakeRect(canvas->transform(), "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  full->gameObject()->SetActive(false);
  auto* title = MakeRect(full, "title", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})->gameObject()->AddComponent<ui::Text>();
  auto* content = MakeRect(full, "content", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})->gameObject()->AddComponent<ui::Text>();
  auto* image = MakeImage(full, "image", Rect(0, 0, 10, 10));
  ui::Button* close = MakeButton(full, "close", Rect(0, 0, 10, 10));
  QiyaYx* card = full->gameObject()->AddComponent<QiyaYx>();
  AudioSource* cardSource = full->gameObject()->AddComponent<AudioSource>();
  card->audioSource = Ref<AudioSource>(cardSource);
  // A card with none of the named children and no audio source; showing it must still work.
  RectTransform* bare = MakeRect(canvas->transform(), "Bare", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  bare->gameObject()->SetActive(false);
  bare->gameObject()->AddComponent<QiyaYx>();
  Texture2D* tex = Texture2D::Create(4, 4, TextureFormat::RGBA32, false, "t");
  c->btns[0].sprite = Ref<Sprite>(Sprite::Create(tex, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 100));
  // The last reference is empty, so the list covers a complete card, a bare one and a missing one
  // in a single click.
  c->btns[0].showObj = {Ref<GameObject>(full->gameObject()), Ref<GameObject>(bare->gameObject()), Ref<GameObject>()};

  c->ClickFun(c->btns[0]);
  EXPECT_TRUE(full->gameObject()->activeSelf());
  EXPECT_TRUE(bare->gameObject()->activeSelf());
  // The card's title gets a colon after the entry's title, while the content is taken as it is.
  EXPECT_EQ(title->text(), "title 0:");
  EXPECT_EQ(content->text(), "text 0");
  EXPECT_EQ(image->sprite(), c->btns[0].sprite.get());
  EXPECT_EQ(cardSource->clip(), c->btns[0].audioClip.get());
  EXPECT_TRUE(cardSource->isPlaying());
  StepFrames(1);
  close->onClick.Invoke();
  EXPECT_FALSE(full->gameObject()->activeSelf());
  // Closing the card ends its own narration, which plays on the card's source and not on the
  // panel's.
  EXPECT_FALSE(cardSource->isPlaying());
}

}  // namespace
