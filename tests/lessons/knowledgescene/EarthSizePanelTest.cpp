// The earth-size lesson's summary panel and globe spin, on their own and driven by the lesson's
// knowledge list, with a small pack: "DiQiuDaXiaoConfig/data.xml" (topics t1 and t2), a 0.5 s click
// and the narration of both by the scene's name.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/common/AudioManagerCorvel.h"
#include "lessons/knowledge/KnowledgePanel.h"
#include "lessons/knowledgescene/EarthSizePanel.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe::knowledgepanel;

namespace {

// Checks a summary panel that fades, narrates and replays, and a globe that turns until it is
// paused. Three tests drive the panel directly through its methods and button events; the last
// joins panel and globe to a two-item list, where choosing an item decides both the text and
// whether the globe turns. The fixture loads the clips, builds the panel and empties the sound log
// before each test. Results are read from alpha, text, angles and that log after time has been
// stepped, so the checks depend on the 0.5 s click.
constexpr const char* kData =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><KnowledgeSet><KnowledgeItems>"
    "<Knowledge><ID>t1</ID><Title>One</Title><Introduce>radius</Introduce></Knowledge>"
    "<Knowledge><ID>t2</ID><Title>Two</Title><Introduce>equator</Introduce></Knowledge>"
    "</KnowledgeItems></KnowledgeSet>";

// The null for an unknown name passes through the caller's dynamic_cast unchanged, so the recorded
// failure names the missing type.
Component* AddByName(GameObject* go, const std::string& type) {
  const TypeInfo* info = TypeRegistry::Find(type);
  EXPECT_NE(info, nullptr) << type;
  return info ? info->add(*go) : nullptr;
}

class EarthSizePanelTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    pack.Add("DiQiuDaXiaoConfig/data.xml", "d/data.xml", kData, "TextAsset")
        .Add("DiQiuDaXiaoAudio/click.mp3", "d/click.wav", servicetest::Wav(0.5), "AudioClip")
        .Add("DiQiuDaXiaoAudio/t1.ogg", "d/t1.wav", servicetest::Wav(2.0), "AudioClip")
        .Add("DiQiuDaXiaoAudio/t2.ogg", "d/t2.wav", servicetest::Wav(2.0), "AudioClip");
    InitStoreFromDirectory();
    SceneManager::SetActiveScene(SceneManager::CreateScene("DiQiuDaXiao"));
    // Plays each clip once so that it is loaded before the tests. They expect a narration one
    // frame after it is asked for, which a clip still loading could miss.
    for (const char* clip : {"click.mp3", "t1.ogg", "t2.ogg"}) {
      AudioMonitor::Clear();
      globe::AudioManagerCorvel::PlayAudioClipInAssetBunle("DiQiuDaXiaoAudio/", clip);
      ASSERT_TRUE(StepUntil([] { return !AudioMonitor::StartedClips().empty(); }));
    }
    globe::AudioManagerCorvel::StopAllClips();

    GameObject* pane = GameObject::Create("Summary");
    pane->SetActive(false);
    pane->AddComponent<RectTransform>();
    group = pane->AddComponent<CanvasGroup>();
    // Starts invisible, so an alpha of 1 later on can only come from a fade in.
    group->SetAlpha(0);
    auto child = [pane](const char* name) {
      GameObject* go = GameObject::Create(name);
      go->AddComponent<RectTransform>()->SetParent(pane->transform(), false);
      return go;
    };
    text = child("Text")->AddComponent<ui::Text>();
    close = child("Close")->AddComponent<ui::Button>();
    voice = child("Voice")->AddComponent<ui::Button>();
    panel = dynamic_cast<SummaryPanel*>(AddByName(pane, "DiQiuDaXiao.SummaryPanel"));
    panel->introducePanel = group;
    panel->textMesh = text;
    panel->toggleBtn = close;
    panel->voiceBtn = voice;
    pane->SetActive(true);
    // Drops the starts logged while loading. The first test expects exactly one start of t1
    // without clearing the log itself, and would otherwise count two.
    AudioMonitor::Clear();
  }
  static int Started(const std::string& clip) {
    int n = 0;
    for (const std::string& c : AudioMonitor::StartedClips()) n += c.find(clip) != std::string::npos;
    return n;
  }

  // Plain pointers to components of the scene, set anew by SetUp for each test; the fixture
  // deletes none of them.
  CanvasGroup* group = nullptr;
  ui::Text* text = nullptr;
  ui::Button* close = nullptr;
  ui::Button* voice = nullptr;
  SummaryPanel* panel = nullptr;
};

// The record goes straight to the panel, not through a list, so no click comes first and the
// narration is due by the next frame.
TEST_F(EarthSizePanelTest, ARecordNarratesShowsAndFadesInAndTheButtonsCloseAndReplayIt) {
  Knowledge record{"t1", "One", "", "radius"};
  panel->SetKnowledge(&record);
  StepFrames(1);
  EXPECT_EQ(Started("t1"), 1);
  EXPECT_EQ(text->text(), "radius");
  // The extra 0.02 s carries the stepping past the end of the fade, where alpha must be exactly 1
  // and not merely close.
  StepSeconds(SummaryPanel::kFadeSeconds + 0.02);
  EXPECT_FLOAT_EQ(group->alpha(), 1);

  // Close: the click, every clip stopped, the panel faded out; the record stays.
  AudioMonitor::Clear();
  close->onClick.Invoke();
  StepFrames(1);
  EXPECT_EQ(Started("click"), 1);
  EXPECT_FALSE(AudioMonitor::Where(AudioEventKind::Stopped).empty()) << "closing stops the narration";
  StepSeconds(SummaryPanel::kFadeSeconds + 0.02);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  // The replay below depends on this: the voice button needs the record kept after closing to know
  // which topic to narrate.
  ASSERT_NE(panel->knowledge(), nullptr);

  // Voice: the click, then the last topic's narration again.
  AudioMonitor::Clear();
  voice->onClick.Invoke();
  // The replay waits for the 0.5 s click: at 0.3 s there is no narration yet, at 0.6 s it has
  // started once.
  StepSeconds(0.3);
  EXPECT_EQ(Started("t1"), 0);
  StepSeconds(0.3);
  EXPECT_EQ(Started("t1"), 1);
}

TEST_F(EarthSizePanelTest, ACloseFollowedByAChoiceFadesBackInFromWhereTheFadeHadReached) {
  Knowledge one{"t1", "", "", "radius"}, two{"t2", "", "", "equator"};
  panel->SetKnowledge(&one);
  StepSeconds(0.3);
  panel->HandleClosePanel();
  StepSeconds(0.1);
  // The two bounds prove that the fade out is caught midway. At 0 or 1 the comparison below would
  // say nothing about an interrupted fade.
  const float reached = group->alpha();
  EXPECT_GT(reached, 0.05f);
  EXPECT_LT(reached, 0.95f);
  panel->SetKnowledge(&two);
  StepFrames(1);
  EXPECT_LE(std::abs(group->alpha() - reached), 0.35f) << "no jump";
  StepSeconds(0.3);
  // If the interrupted fade out were still writing alpha, the panel would not settle at 1 here.
  EXPECT_FLOAT_EQ(group->alpha(), 1) << "the later fade decides";
  EXPECT_EQ(text->text(), "equator");
}

TEST_F(EarthSizePanelTest, BeforeAnyRecordTheButtonsOnlyFadeAndStop) {
  panel->HandleShowPanel();
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_EQ(text->text(), "");
  // With no record there is nothing to replay. Waiting 1.0 s, twice the click's length, also
  // catches a narration that would start only after the click.
  voice->onClick.Invoke();
  StepSeconds(1.0);
  EXPECT_EQ(Started("t1") + Started("t2"), 0);
}

TEST_F(EarthSizePanelTest, TheGlobeSpinsUntilPausedAndRunsOnFromThePausePose) {
  GameObject* globe = GameObject::Create("Globe");
  auto* spin = dynamic_cast<RotateAnimation*>(AddByName(globe, "DiQiuDaXiao.RotateAnimation"));
  ASSERT_NE(spin, nullptr);
  // Long frames make the sum simple: 3 frames of 0.1 s at -100 degrees a second give -30, which
  // reads back as 330. The setting stays for the rest of the test, so later waits also advance in
  // steps of 0.1 s.
  frameTime = 0.1;
  StepFrames(3);
  EXPECT_NEAR(globe->transform()->localEulerAngles().y, 330, 1e-2) << "-100 degrees a second";

  // The list's items: the first asks for a turning globe and has no panel of its own (the summary
  // panel shows it), the second pauses the globe at (0, 40, 0).
  GameObject* listObject = GameObject::Create("List");
  listObject->SetActive(false);
  listObject->AddComponent<RectTransform>();
  ui::ToggleGroup* toggles = listObject->AddComponent<ui::ToggleGroup>();
  // Lets the group have no item on, which is how both items start.
  toggles->allowSwitchOff = true;
  std::vector<ui::Toggle*> items;
  for (const char* id : {"t1", "t2"}) {
    GameObject* go = GameObject::Create(id);
    go->AddComponent<RectTransform>()->SetParent(listObject->transform(), false);
    auto* toggle = go->AddComponent<ui::Toggle>();
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(toggles);
    auto* meta = dynamic_cast<KnowledgeMeta*>(AddByName(go, "DiQiuDaXiao.KnowledgeMeta"));
    meta->id = id;
    meta->globeObj = Ref<Behaviour>(spin);
    // The id is a plain character pointer, so it is wrapped in a string to compare the text and
    // not the address.
    meta->globeRotateFlag = std::string(id) == "t1";
    items.push_back(toggle);
  }
  auto* list = dynamic_cast<KnowledgePanel*>(AddByName(listObject, "DiQiuDaXiao.KnowledgePanel"));
  list->introducePanel = Ref<MonoBehaviour>(panel);
  listObject->SetActive(true);
  ASSERT_TRUE(StepUntil([&] { return list->wired(); }));

  // Unlike SetIsOnWithoutNotify above, this notifies the listeners, so it acts as a choice. The
  // 0.7 s cover the click and leave 0.2 s for the topic and the pause to take effect.
  items[1]->SetIsOn(true);
  StepSeconds(0.7);
  EXPECT_TRUE(spin->paused());
  // Exact equality holds because pausing sets the pose outright, whatever angle the globe had
  // reached.
  EXPECT_EQ(globe->transform()->localEulerAngles(), Vector3(0, 40, 0));
  EXPECT_EQ(text->text(), "equator");
  StepSeconds(0.5);
  EXPECT_EQ(globe->transform()->localEulerAngles(), Vector3(0, 40, 0)) << "paused";
  items[0]->SetIsOn(true);
  StepSeconds(0.9);  // the click, then 0.3 to 0.4 s of turning
  // Stops the test here if the globe is still paused, since the angle checks below would then mean
  // nothing.
  ASSERT_FALSE(spin->paused());
  float y = globe->transform()->localEulerAngles().y;
  // Angles read back from 0 to 360, so a globe that has turned just past 0 to -5 reads 355.
  // Bringing it back to -5 lets both bounds be compared on one scale.
  if (y > 180) y -= 360;
  // From 40, turning for 0.3 to 0.4 s at 100 degrees a second ends between 10 and 0. The limits of
  // 15 and -10 leave room for a frame more or less.
  EXPECT_LT(y, 40.0f - 100.0f * 0.25f) << "turning on from the pause pose";
  EXPECT_GT(y, 40.0f - 100.0f * 0.5f);
  EXPECT_EQ(text->text(), "radius");
}

}  // namespace
