// The step scenes' widgets: mute set by the host before the scene and pressed from the scene (with
// the messages the host receives), mute followers, the coin counter, the mute listener's lifetime,
// the bottom panel's selection and the card guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/platform/HostChannel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/host/CommonSceneUtil.h"
#include "frame/host/EventTypeName.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "frame/host/SceneManage.h"
#include "stepscenes/Widgets.h"

using namespace engine;
namespace Mute = globe::Common::Mute;
namespace UI = globe::Common::UI;

namespace {

// Each test builds its widgets by hand, drives them through the host component, a direct Handle()
// call or a dispatched event, and steps frames where a widget updates on its pass. Results are
// read back from the children's active flags, text components, the messages collected in sent, and
// the state shared through CommonSceneUtil and PanelItemUtil. SetUp hooks the host channel before
// any object exists, then creates the scene, and only then the SceneManage object that lives in
// it.
class WidgetsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    HostChannel::messageSent += [this](const std::string& m) { sent.push_back(m); };
    SceneManager::CreateScene("Widgets");
    host = GameObject::Create("SceneRoot")->AddComponent<globe::SceneManage>();
  }
  // An object with the named children, each active.
  static GameObject* WithChildren(const std::string& name, const std::vector<std::string>& children) {
    GameObject* go = GameObject::Create(name);
    for (const std::string& c : children) GameObject::Create(c)->transform()->SetParent(go->transform());
    return go;
  }
  // Reads the child's own flag, whatever its ancestors' state. The result of Find is used
  // unchecked, so the child must exist under exactly this name.
  static bool Shown(GameObject* parent, const char* child) { return parent->transform()->Find(child)->gameObject()->activeSelf(); }

  globe::SceneManage* host = nullptr;
  std::vector<std::string> sent;
};

TEST_F(WidgetsTest, TheMuteButtonShowsTheHostsMuteAndReportsEveryPress) {
  host->getMuteStatus("on");  // before the scene's widgets exist
  GameObject* button = WithChildren("MuteBtn", {"Mute", "UnMute"});
  auto* mute = button->AddComponent<Mute::InitMuteBtn>();
  GameObject* voice = GameObject::Create("Voice");
  auto* source = voice->AddComponent<AudioSource>();
  voice->AddComponent<Mute::MuteControl>();
  // The mute was set before either widget was added, so this first frame must bring both in line
  // with the stored value.
  StepFrames(1);
  EXPECT_TRUE(Shown(button, "Mute"));
  EXPECT_FALSE(Shown(button, "UnMute"));
  EXPECT_TRUE(source->mute());

  mute->Handle();
  StepFrames(1);
  // The message names the state after the press: the scene was muted, so this press sends
  // MUTE_OFF.
  EXPECT_EQ(sent, std::vector<std::string>{"MUTE_OFF"});
  EXPECT_FALSE(Shown(button, "Mute"));
  EXPECT_TRUE(Shown(button, "UnMute"));
  EXPECT_FALSE(source->mute());  // the follower takes the change at once

  // Two quick presses: both reported, the mute as it was.
  mute->Handle();
  // No frame runs between the two presses, so each must flip the shared flag itself: off to on,
  // then on to off.
  mute->Handle();
  EXPECT_EQ(sent, (std::vector<std::string>{"MUTE_OFF", "MUTE_ON", "MUTE_OFF"}));
  EXPECT_FALSE(globe::CommonSceneUtil::Instance().mute);
}

TEST_F(WidgetsTest, TheCoinCounterShowsTheHostsTextOnItsNextPass) {
  GameObject* coins = WithChildren("Coins", {"Num"});
  auto* num = coins->transform()->Find("Num")->gameObject()->AddComponent<ui::Text>();
  // Text left over from before, so the empty string checked below proves that the counter wrote
  // it.
  num->SetText("stale");
  coins->AddComponent<globe::Common::Coins::InitCoins>();
  StepFrames(1);
  EXPECT_EQ(num->text(), "");  // none sent yet
  host->getIntegral("1200");
  // Checked before a frame is stepped: the host's call alone leaves the label as it was.
  EXPECT_EQ(num->text(), "");
  StepFrames(1);
  EXPECT_EQ(num->text(), "1200");
}

TEST_F(WidgetsTest, TheMuteListenerHearsMuteStateOnlyWhileItLives) {
  auto& dispatcher = globe::ObjectEventDispatcher::dispatcher();
  GameObject* go = GameObject::Create("Listener");
  go->AddComponent<Mute::MuteLinstener>();
  StepFrames(1);
  dispatcher.dispatchEvent(globe::UEvent(globe::EventTypeName::MUTE_STATE, true));
  EXPECT_TRUE(globe::CommonSceneUtil::Instance().mute);
  dispatcher.dispatchEvent(globe::UEvent(globe::EventTypeName::MUTE_STATE, ""));  // not a boolean: off
  EXPECT_FALSE(globe::CommonSceneUtil::Instance().mute);
  // The flag is false at this point and the object is gone as soon as this returns, so a listener
  // still registered would show by turning the flag true on the next event.
  Object::DestroyImmediate(go);
  dispatcher.dispatchEvent(globe::UEvent(globe::EventTypeName::MUTE_STATE, true));
  EXPECT_FALSE(globe::CommonSceneUtil::Instance().mute);
}

TEST_F(WidgetsTest, PanelButtonsShowThePressedOneAndCardsStayHiddenWithTheirParent) {
  GameObject* panel = GameObject::Create("Panel");
  std::vector<GameObject*> buttons;
  for (const char* code : {"Spring", "Summer"}) {
    // The button is given its code only as its object name, and that name is what the selection
    // holds after a press.
    GameObject* b = WithChildren(code, {"Active", "InActive"});
    b->transform()->SetParent(panel->transform());
    b->AddComponent<UI::BottomPanel::PanelItemHandler>();
    buttons.push_back(b);
  }
  int pressed = 0;
  globe::ObjectEventDispatcher::dispatcher().addEventListener(
      globe::EventTypeName::PANEL_ITEM_PRESSED, {HandlerKey{this, 1}, [&](globe::UEvent&) { ++pressed; }});
  StepFrames(1);
  for (GameObject* b : buttons) EXPECT_TRUE(Shown(b, "InActive") && !Shown(b, "Active"));  // none selected

  // The same button is pressed twice: both presses are announced, and the second keeps it selected
  // instead of toggling it off.
  for (int i = 0; i < 2; ++i) buttons[1]->GetComponent<UI::BottomPanel::PanelItemHandler>()->Handle();
  StepFrames(1);
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(UI::PanelItemUtil::Instance().ItemName, std::optional<std::string>("Summer"));
  EXPECT_TRUE(Shown(buttons[1], "Active") && !Shown(buttons[1], "InActive"));
  EXPECT_TRUE(Shown(buttons[0], "InActive") && !Shown(buttons[0], "Active"));
  EXPECT_TRUE(LogContains("--------------- PanelItemHandler Before Dispatch Event PANEL_ITEM_PRESSED Summer"));

  // Shown again, the panel starts with nothing selected.
  panel->SetActive(false);
  panel->SetActive(true);
  StepFrames(1);
  // An empty optional means no selection, which is distinct from a selected item with an empty
  // name.
  EXPECT_FALSE(UI::PanelItemUtil::Instance().ItemName);
  EXPECT_FALSE(Shown(buttons[1], "Active"));

  // A card hidden with its parent stays hidden when the parent is shown again.
  GameObject* cards = GameObject::Create("Cards");
  GameObject* card = GameObject::Create("Card");
  card->transform()->SetParent(cards->transform());
  card->AddComponent<UI::Card::CardHandler>();
  cards->SetActive(false);
  cards->SetActive(true);
  // No frame has run since the parent was toggled, so the card was hidden within those calls. The
  // parent is active again, so the false here is the card's own flag.
  EXPECT_FALSE(card->activeSelf());
}

}  // namespace
