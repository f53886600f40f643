// The explanation lesson's start-up and controls: its narration loads one at a time in list order
// before the click, the first topic shows only then, a topic press highlights its button and
// switches the diagram, home leaves 0.2 s after the press, and a lesson whose click is missing
// still works.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/explanation/ExplanationLesson.h"
#include "tests/lessons/LoopbackContent.h"

using namespace engine;
using namespace globe::explanation;

namespace {

// A diagram that records the keys it is switched to and then fills the panel, as every diagram
// controller ends.
class RecordingDiagram : public DiagramController {
 public:
  // Switches and stops share one list, so a test can check their order as well as their number.
  std::vector<std::string> changes;
  void Change(std::string key, bool) override {
    // Recorded before the panel is filled. The second argument is ignored, as no test here depends
    // on it.
    changes.push_back(key);
    // Goes through the base class, so the panel receives the key, text and narration as it would
    // from a real diagram; without it the checks on the panel would find nothing.
    InterodutionPlay(key);
  }
  void StopOverview() override { changes.push_back("stop"); }
};
ENGINE_TEST_TYPE(RecordingDiagram, DiagramController, "ExplanationLessonTest.RecordingDiagram")

class ExplanationLessonTest : public engine::testing::EngineTest {
 protected:
  static constexpr const char* kVoice = "atmosphericweakening_voice/";

  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    // Gives the home button a scene to load. Its single object serves as the marker: finding
    // Catalogue means that the load has happened.
    SceneManager::RegisterScene("StudentDownloadManager", [] { GameObject::Create("Catalogue"); });
  }

  // Serves the clips (name in the voice folder, seconds) on loopback.
  void ServeClips(const std::vector<std::pair<std::string, float>>& clips) {
    // The type is given explicitly, and the bytes come from the same Wav helper whether the name
    // ends in .ogg or .mp3.
    for (const auto& [name, seconds] : clips) content_.Add(std::string(kVoice) + name, lessontest::Wav(seconds), "AudioClip");
    // The server gets StepUntil as its way of waiting, so frames go on while it starts. A failed
    // ASSERT in a helper returns from the helper only; the calling test carries on with the
    // failure recorded.
    ASSERT_TRUE(content_.Start([this](const std::function<bool()>& p) { return StepUntil(p); }));
  }


  // Objects without a parent stay at the root of the scene. The false keeps the child's local
  // values when it is attached.
  static GameObject* Ui(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // The pixels do not matter: the tests recognise a sprite by its name.
  static Sprite* Look(const std::string& name) {
    Sprite* s = Sprite::Create(Texture2D::Create(4, 4), Rect(0, 0, 4, 4), {0.5f, 0.5f});
    s->SetName(name);
    return s;
  }

  // The weakening lesson's frame with a recording diagram and three topic buttons.
  void BuildLesson() {
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* screen = Ui("Screen");
    GameObject* root = Ui("Buttons", screen);
    // Each button's object is named after its topic key. ShowChange gets only the object, and
    // Button finds it again by the same name.
    for (const char* key : {"g2_2_2_1", "g2_2_2_2", "g2_2_2_3"}) {
      GameObject* b = Ui(key, root);
      b->AddComponent<ui::Image>();
      auto* button = b->AddComponent<ui::Button>();
      // The two sprites stand for chosen and not chosen, and their names end in on and off, which
      // is what LookOf compares.
      ui::SpriteState sprites;
      sprites.selectedSprite = Ref<Sprite>(Look(std::string(key) + " on"));
      sprites.disabledSprite = Ref<Sprite>(Look(std::string(key) + " off"));
      button->SetSpriteState(sprites);
    }
    GameObject* panelObject = Ui("Panel", screen);
    // Kept inactive until the text, the audio source and the topics are filled in, so that the
    // panel does not wake half wired.
    panelObject->SetActive(false);
    panel = panelObject->AddComponent<InterodutionPanelOf<kAtmosphericWeakening>>();
    panel->interodutionText = Ref<ui::Text>(Ui("Text", panelObject)->AddComponent<ui::Text>());
    panel->audioSource = Ref<AudioSource>(panelObject->AddComponent<AudioSource>());
    // One row per topic, with the key second and the text third; choosing g2_2_2_3 must put its
    // text on the panel.
    panel->datas = {{"", "g2_2_2_1", "反射"}, {"", "g2_2_2_2", "散射"}, {"", "g2_2_2_3", "吸收"}};
    panelObject->SetActive(true);

    diagram = Ui("Diagram", screen)->AddComponent<RecordingDiagram>();
    diagram->interodutionPanel = Ref<InterodutionPanel>(panel);
    home = Ui("Home", screen)->AddComponent<ui::Button>();

    GameObject* lesson = GameObject::Create("Lesson");
    // The same order as for the panel: controller and loader are added to a sleeping object and
    // woken together once every reference is set.
    lesson->SetActive(false);
    controller = lesson->AddComponent<UIControllerOf<kAtmosphericWeakening>>();
    lesson->AddComponent<NarrationLoaderOf<kAtmosphericWeakening>>();
    // The name matters: the click tests filter the audio events by ButtonClickSource, and those
    // for the narration by Panel.
    GameObject* click = GameObject::Create("ButtonClickSource");
    click->transform()->SetParent(lesson->transform(), false);
    controller->buttonSource = Ref<AudioSource>(click->AddComponent<AudioSource>());
    controller->buttonRoot = Ref<GameObject>(root);
    controller->animationPanelController = Ref<DiagramController>(diagram);
    controller->homeButton = Ref<ui::Button>(home);
    lesson->SetActive(true);
  }

  // The files asked for, by their names in the voice folder.
  std::vector<std::string> Asked() {
    std::vector<std::string> names;
    // Cuts the voice folder off the front, which assumes that every request was made inside it; on
    // an address shorter than the prefix substr would throw.
    for (const std::string& a : content_.Asked()) names.push_back(a.substr(std::string(kVoice).size()));
    return names;
  }
  int MaxInFlight() { return content_.MaxInFlight(); }
  // The key must be one of the three button names, since the result of Find is used straight away.
  GameObject* Button(const std::string& key) const { return controller->buttonRoot->transform()->Find(key)->gameObject(); }
  std::string LookOf(const std::string& key) const {
    // An image with no sprite yet gives an empty name, so a failed comparison reads clearly
    // instead of crashing.
    Sprite* s = Button(key)->GetComponent<ui::Image>()->sprite();
    return s ? s->name() : "";
  }

  InterodutionPanel* panel = nullptr;
  RecordingDiagram* diagram = nullptr;
  ui::Button* home = nullptr;
  UIController* controller = nullptr;

 private:
  lessontest::LoopbackContent content_;
};

TEST_F(ExplanationLessonTest, NarrationLoadsInListOrderOneAtATimeAndTheFirstTopicShowsOnlyAfterTheClick) {
  ServeClips({{"g2_2_2_1.ogg", 1.0f}, {"g2_2_2_2.ogg", 1.5f}, {"g2_2_2_3.ogg", 2.0f}, {"click.mp3", 0.25f}});
  BuildLesson();
  StepFrames(1);  // the controller starts and the loader with it
  // While loading, nothing is shown and a press works with what has arrived.
  ASSERT_TRUE(StepUntil([&] { return panel->audioClips.count("g2_2_2_1") == 1; }));
  // The first clip has arrived but the others and the click have not, so the panel must still be
  // untouched.
  EXPECT_TRUE(diagram->changes.empty());
  EXPECT_EQ(panel->curKey, "");
  EXPECT_FALSE(panel->buttonClipAction);
  // The first recorded change marks the end of loading, so everything below looks at the finished
  // start-up.
  ASSERT_TRUE(StepUntil([&] { return !diagram->changes.empty(); }));

  EXPECT_EQ(Asked(), (std::vector<std::string>{"g2_2_2_1.ogg", "g2_2_2_2.ogg", "g2_2_2_3.ogg", "click.mp3"}));
  EXPECT_EQ(MaxInFlight(), 1) << "each request waits for the one before";
  EXPECT_EQ(panel->audioClips.size(), 3u);
  // Exactly one switch: the clips that arrived earlier did not each trigger a topic.
  EXPECT_EQ(diagram->changes, std::vector<std::string>{"g2_2_2_1"});
  EXPECT_EQ(panel->curKey, "g2_2_2_1");
  EXPECT_FLOAT_EQ(panel->buttonClipLen, 0.25f);
  EXPECT_EQ(controller->buttonSource->clip(), controller->buttonClip.get());
  // The first topic is also selected in the event system, not only given its highlighted sprite.
  EXPECT_EQ(ui::EventSystem::current()->currentSelectedGameObject(), Button("g2_2_2_1"));
  EXPECT_EQ(LookOf("g2_2_2_1"), "g2_2_2_1 on");
  EXPECT_EQ(LookOf("g2_2_2_2"), "g2_2_2_2 off");
  // The first narration waits for the click's length.
  const auto scheduled = AudioMonitor::Where(AudioEventKind::Scheduled, "Panel");
  ASSERT_EQ(scheduled.size(), 1u);
  // For this scheduled event clipTime holds the wait, here the 0.25 s of the click.
  EXPECT_FLOAT_EQ(static_cast<float>(scheduled[0].clipTime), 0.25f);
}

TEST_F(ExplanationLessonTest, ATopicPressHighlightsItsButtonAndAPressOfTheChosenOneRestartsIt) {
  ServeClips({{"g2_2_2_1.ogg", 3.0f}, {"g2_2_2_2.ogg", 3.5f}, {"g2_2_2_3.ogg", 4.0f}, {"click.mp3", 0.25f}});
  BuildLesson();
  ASSERT_TRUE(StepUntil([&] { return !diagram->changes.empty(); }));
  // Longer than the 0.25 s wait for the click, so the first narration has begun when the topic
  // changes.
  StepSeconds(1);

  // Hands over the button's object directly, which leaves the pointer and the event system out of
  // the test.
  controller->ShowChange(Button("g2_2_2_3"));
  EXPECT_EQ(LookOf("g2_2_2_3"), "g2_2_2_3 on");
  EXPECT_EQ(LookOf("g2_2_2_1"), "g2_2_2_1 off");
  EXPECT_EQ(panel->interodutionText->text(), "吸收");
  EXPECT_EQ(AudioMonitor::StartedClips("ButtonClickSource").size(), 0u) << "a topic press sounds no click";
  StepSeconds(1);
  // Forgets the start caused by the first press, so that the single start counted below can only
  // come from the second.
  AudioMonitor::Clear();
  controller->ShowChange(Button("g2_2_2_3"));
  // The repeated key is recorded again: choosing the current topic is not filtered out as no
  // change.
  EXPECT_EQ(diagram->changes, (std::vector<std::string>{"g2_2_2_1", "g2_2_2_3", "g2_2_2_3"}));
  StepSeconds(0.5);
  const auto started = AudioMonitor::Where(AudioEventKind::Started, "Panel", "g2_2_2_3");
  ASSERT_EQ(started.size(), 1u) << "the narration starts again";
  // Position 0 means the clip begins again and does not continue from where it was a second
  // earlier.
  EXPECT_EQ(started[0].clipTime, 0);
}

TEST_F(ExplanationLessonTest, HomeSoundsTheClickPulsesAndLoadsTheCatalogueOnlyAfterThePulse) {
  ServeClips({{"g2_2_2_1.ogg", 1.0f}, {"g2_2_2_2.ogg", 1.5f}, {"g2_2_2_3.ogg", 2.0f}, {"click.mp3", 0.25f}});
  BuildLesson();
  ASSERT_TRUE(StepUntil([&] { return !diagram->changes.empty(); }));
  // Drops everything heard during start-up, so the one click counted next belongs to the press.
  AudioMonitor::Clear();
  home->Press();
  EXPECT_EQ(AudioMonitor::StartedClips("ButtonClickSource").size(), 1u);
  // Half way through the 0.2 s pulse the button is at its smallest, 0.3, and the scene must not
  // have changed yet.
  StepSeconds(0.1);
  EXPECT_NEAR(home->transform()->localScale().x, 0.3f, 1e-4);
  EXPECT_EQ(GameObject::Find("Catalogue"), nullptr);
  StepSeconds(0.1);
  // The pulse ends at 0.2 s; the extra frames give the scene change time to take effect.
  StepFrames(2);
  EXPECT_NE(GameObject::Find("Catalogue"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "StudentDownloadManager");
}

TEST_F(ExplanationLessonTest, WithoutItsClickTheLessonStillShowsItsFirstTopicAndLetsTheUserGoHome) {
  ServeClips({{"g2_2_2_1.ogg", 1.0f}, {"g2_2_2_2.ogg", 1.5f}});  // g2_2_2_3 and the click are missing
  BuildLesson();
  // The wait would time out if a clip that fails stopped the chain, as the last two of the four do
  // here.
  ASSERT_TRUE(StepUntil([&] { return !diagram->changes.empty(); }));
  EXPECT_EQ(Asked(), (std::vector<std::string>{"g2_2_2_1.ogg", "g2_2_2_2.ogg"}))
      << "unlisted addresses are refused without a request";
  EXPECT_EQ(panel->curKey, "g2_2_2_1");
  // With no click to wait for, the length stays 0 and adds no delay to the narration.
  EXPECT_EQ(panel->buttonClipLen, 0) << "the narration starts at once";
  EXPECT_EQ(controller->buttonClip.get(), nullptr);
  EXPECT_TRUE(LogContains("click.mp3 did not load")) << LogText();
  // A missing clip is reported in the log but not as an error, since the lesson carries on without
  // it.
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  panel->audioButton = Ref<ui::Button>();  // no button needed: AudioPlay runs the silent click
  panel->AudioPlay();
  home->Press();
  // Longer than the 0.2 s pulse; the way home must not depend on the click having loaded.
  StepSeconds(0.3);
  EXPECT_NE(GameObject::Find("Catalogue"), nullptr);
}

TEST_F(ExplanationLessonTest, TheHeatingControllerSwapsTheTopicsPanelsStopsTheOverviewAndLightsTheOverviewButton) {
  // Starts the server with nothing to serve: this test needs no narration.
  ServeClips({});
  // No frame is stepped after this, so what is checked below happens inside the calls to
  // ShowChange.
  BuildLesson();
  GameObject* lesson = controller->gameObject();
  // The heating lesson's controller over the same buttons, with a panel per topic and an
  // overview button.
  auto* heating = lesson->AddComponent<UIControllerOf<kAtmosphericHeating>>();
  heating->buttonRoot = controller->buttonRoot;
  heating->animationPanelController = controller->animationPanelController;
  GameObject* panels = Ui("ShowPanels");
  // The panels carry the names of the keys they belong to. g2_2_2_3 has none, and the test does
  // not choose it.
  for (const char* key : {"g2_2_2_1", "g2_2_2_2", "Overview"}) Ui(key, panels);
  heating->showPanelRoot = Ref<GameObject>(panels);
  GameObject* overview = Ui("Overview");
  overview->AddComponent<ui::Image>();
  ui::SpriteState sprites;
  sprites.selectedSprite = Ref<Sprite>(Look("overview on"));
  sprites.disabledSprite = Ref<Sprite>(Look("overview off"));
  overview->AddComponent<ui::Button>()->SetSpriteState(sprites);
  heating->overviewButtonObj = Ref<GameObject>(overview);
  auto shown = [&](const char* key) { return panels->transform()->Find(key)->gameObject()->activeSelf(); };

  // Clears the list so that only the calls made through the heating controller are compared.
  diagram->changes.clear();
  heating->ShowChange(Button("g2_2_2_2"));
  // The overview is stopped before the new topic begins; in the other order the stop would hit the
  // topic just started.
  EXPECT_EQ(diagram->changes, (std::vector<std::string>{"stop", "g2_2_2_2"}));
  // lastKey tells the next change which panel to hide, as the overview press below shows.
  EXPECT_EQ(heating->lastKey, "g2_2_2_2");
  EXPECT_TRUE(shown("g2_2_2_2"));
  EXPECT_TRUE(shown("g2_2_2_1")) << "a topic never chosen keeps its scene state";
  EXPECT_EQ(overview->GetComponent<ui::Image>()->sprite()->name(), "overview off");

  // The overview button lies outside the button root and is passed as itself; its object name,
  // Overview, becomes the key for both the panel and the diagram.
  heating->ShowChange(overview);
  EXPECT_FALSE(shown("g2_2_2_2"));
  EXPECT_TRUE(shown("Overview"));
  EXPECT_EQ(overview->GetComponent<ui::Image>()->sprite()->name(), "overview on");
  // Choosing the overview must also clear the highlight of the topic buttons, although it is not
  // one of them.
  EXPECT_EQ(LookOf("g2_2_2_2"), "g2_2_2_2 off");
  EXPECT_EQ(diagram->changes.back(), "Overview");
}

}  // namespace
