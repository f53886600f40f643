// A tap on a 3-D object of a knowledge lesson chooses its topic: the collider click of
// YanJiangHuoDong on a toggle list, with a small pack (its "data.xml", a 0.5 s click and the
// narration of topic t1 by the scene's name).
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/common/AudioManagerCorvel.h"
#include "lessons/knowledge/IntroducePanel.h"
#include "lessons/knowledge/KnowledgePanel.h"
#include "lessons/knowledgescene/LessonCameras.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe::knowledgepanel;

namespace {

// Plays one lesson choice from tap to narration. The fixture packs the lesson's data and two clips
// and plays each clip once; the test then builds a canvas holding an introduce panel and a
// one-item list, and a cube whose handler points at the item's toggle. A tap travels from the cube
// to the toggle, to the list, to the panel, and the click sound has to run out before text and
// narration appear. Sounds are read from the AudioMonitor log, which has to be cleared before each
// stage so that earlier starts don't count.
constexpr const char* kData =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><KnowledgeSet><KnowledgeItems>"
    "<Knowledge><ID>t1</ID><Title>One</Title><Introduce>first topic</Introduce></Knowledge>"
    "</KnowledgeItems></KnowledgeSet>";

// An unknown name records a test failure and gives null. EXPECT is used because gtest's ASSERT
// macros return without a value and so don't compile in a function that returns one.
Component* AddByName(GameObject* go, const std::string& type) {
  const TypeInfo* info = TypeRegistry::Find(type);
  EXPECT_NE(info, nullptr) << type;
  return info ? info->add(*go) : nullptr;
}

class ColliderClickTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    pack.Add("YanJiangHuoDongConfig/data.xml", "y/data.xml", kData, "TextAsset")
        .Add("YanJiangHuoDongAudio/click.mp3", "y/click.wav", servicetest::Wav(0.5), "AudioClip")
        .Add("YanJiangHuoDongAudio/t1.ogg", "y/t1.wav", servicetest::Wav(2.0), "AudioClip");
    InitStoreFromDirectory();
    SceneManager::SetActiveScene(SceneManager::CreateScene("YanJiangHuoDong"));
    Screen::SetResolution(1280, 720);
    // The clips in the audio pool, so a play starts in the frame it is asked for.
    for (const char* clip : {"click.mp3", "t1.ogg"}) {
      // Without the clear, the second pass would find the start of click.mp3 still in the log and
      // end its wait before t1.ogg had started.
      AudioMonitor::Clear();
      globe::AudioManagerCorvel::PlayAudioClipInAssetBunle("YanJiangHuoDongAudio/", clip);
      ASSERT_TRUE(StepUntil([] { return !AudioMonitor::StartedClips().empty(); }));
    }
    globe::AudioManagerCorvel::StopAllClips();
  }
  // Matches by substring, so "click" is found whether the log names the clip click.mp3 or
  // y/click.wav. Each match adds 1, so a clip started twice counts twice.
  static int Started(const std::string& clip) {
    int n = 0;
    for (const std::string& c : AudioMonitor::StartedClips()) n += c.find(clip) != std::string::npos;
    return n;
  }
};

TEST_F(ColliderClickTest, ATapOnTheObjectShowsItsTopicOnceOneClickLater) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<Camera>();

  GameObject* root = GameObject::Create("Canvas");
  // The tree stays inactive until its references and the topic id are set, so nothing in it goes
  // active half-wired.
  root->SetActive(false);
  auto* canvas = root->AddComponent<RectTransform>();
  canvas->SetSizeDelta({1280, 720});
  GameObject* pane = GameObject::Create("Pane");
  auto* paneRect = pane->AddComponent<RectTransform>();
  paneRect->SetParent(canvas, false);
  GameObject* textObject = GameObject::Create("Text");
  textObject->AddComponent<RectTransform>()->SetParent(paneRect, false);
  auto* text = textObject->AddComponent<ui::Text>();
  auto* panel = dynamic_cast<IntroducePanel*>(AddByName(pane, "YanJiangHuoDong.IntroducePanel"));
  panel->introducePanel = paneRect;
  panel->textMesh = text;
  GameObject* list = GameObject::Create("List");
  list->AddComponent<RectTransform>()->SetParent(canvas, false);
  GameObject* item = GameObject::Create("Item");
  item->AddComponent<RectTransform>()->SetParent(list->transform(), false);
  auto* toggle = item->AddComponent<ui::Toggle>();
  toggle->SetIsOnWithoutNotify(false);
  dynamic_cast<KnowledgeMeta*>(AddByName(item, "YanJiangHuoDong.KnowledgeMeta"))->id = "t1";
  auto* knowledgeList = dynamic_cast<KnowledgePanel*>(AddByName(list, "YanJiangHuoDong.KnowledgePanel"));
  knowledgeList->introducePanel = Ref<MonoBehaviour>(panel);
  root->SetActive(true);

  GameObject* rock = CreatePrimitive(PrimitiveType::Cube);
  auto* handler = dynamic_cast<BoxColliderHandler*>(AddByName(rock, "YanJiangHuoDong.BoxColliderHandler"));
  ASSERT_NE(handler, nullptr);
  handler->toggle = toggle;
  // The tap has to wait for this: until the list is wired, a change of the toggle need not lead to
  // a topic.
  ASSERT_TRUE(StepUntil([&] { return knowledgeList->wired(); }));

  // The second round starts with the toggle left on by the first, so switching it on is no change
  // of state, yet the tap must still give click and topic. The text is emptied each time, or
  // "first topic" from round one would satisfy the last check.
  for (bool wasOn : {false, true}) {
    SCOPED_TRACE(wasOn ? "the toggle already on" : "the toggle off");
    text->SetText("");
    AudioMonitor::Clear();
    InputInjector::Tap({640, 360});
    ASSERT_TRUE(StepUntil([] { return Started("click") > 0; }));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(Started("t1"), 0) << "nothing shows before the click has sounded";
    // The click lasts 0.5 s: at 0.4 s the text must still be empty, at 0.7 s the topic is there.
    // The further second, up to 1.7 s, would reveal a second start.
    StepSeconds(0.4);
    EXPECT_EQ(text->text(), "");
    StepSeconds(0.3);
    EXPECT_EQ(Started("t1"), 1);
    EXPECT_EQ(text->text(), "first topic");
    StepSeconds(1.0);
    EXPECT_EQ(Started("t1"), 1) << "the topic shows once";
  }

  // A tap beside the object chooses nothing.
  AudioMonitor::Clear();
  // This point is 540 pixels to the side of the screen centre, where the cube was hit. A choice
  // begins with the click, so its absence is enough to show that none was made.
  InputInjector::Tap({100, 100});
  StepSeconds(1.0);
  EXPECT_EQ(Started("click"), 0);
}

}  // namespace
