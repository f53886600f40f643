// The lesson utilities: loads by content address, XML records, click entries and the press pulse.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Sha256.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "frame/lessonkit/SubTitleList.h"
#include "frame/lessonkit/Util.h"

using namespace engine;
using globe::SubTitleList;
using globe::Util;

namespace {

// The TextAsset loads need InitStore first. The unsupported type is turned down without a store,
// and the remaining tests work on strings and objects they make themselves.
class UtilTest : public engine::testing::EngineTest {
 protected:
  // Steps frames until pred holds; the content store's file reads finish on its worker thread.

  // A content pack in a folder with one caption file, and the store initialised on it.
  void InitStore() {
    const std::string dir = dataDir() + "/remote";
    std::filesystem::create_directories(dir + "/lesson");
    // Binary mode keeps the newlines as they stand in kCaptions. A text-mode stream may write them
    // as two bytes on some platforms, and the file would then no longer match the size and hash
    // listed below.
    std::ofstream(dir + "/lesson/captions.xml", std::ios::binary) << kCaptions;
    nlohmann::json cat;
    cat["format"] = 1;
    cat["version"] = "test";
    // The key is the address that loads ask for, while "file" is the path inside the pack folder.
    // Size and hash are computed from kCaptions itself, so the captions can be edited without
    // touching this entry.
    cat["assets"]["Lesson_Config/captions.xml"] = {{"file", "lesson/captions.xml"},
                                                   {"size", std::string(kCaptions).size()},
                                                   {"sha256", Sha256::Hex(kCaptions)},
                                                   {"type", "TextAsset"}};
    cat["labels"] = nlohmann::json::object();
    std::ofstream(dir + "/catalogue.json", std::ios::binary) << cat.dump();
    auto op = ContentStore::Initialize(dir);
    // Initialisation finishes over several frames, so the frames have to be stepped here. A fatal
    // assertion returns from its function without a value, which is why this helper has to be
    // void.
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    ASSERT_FALSE(op->failed()) << op->error();
  }

  // Gives a coroutine an object of its own to run on, so a test can destroy one owner and leave
  // the others running.
  MonoBehaviour* Owner(const std::string& name = "Lesson") {
    return GameObject::Create(name)->AddComponent<MonoBehaviour>();
  }

  // Each record covers one case: w1 is in the usual order, w2 has its text before its ID, w3 has
  // no text element and w4 has an empty one. The tests read them by index, so a new record belongs
  // at the end and changes the expected count of 4.
  static constexpr const char* kCaptions =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<SubTitles>\n"
      "  <SubTitle><ID>w1</ID><SubTitle>Wind meets the mountain</SubTitle></SubTitle>\n"
      "  <SubTitle><SubTitle>Air rises and cools</SubTitle><ID>w2</ID></SubTitle>\n"
      "  <SubTitle><ID>w3</ID></SubTitle>\n"
      "  <SubTitle><ID>w4</ID><SubTitle/></SubTitle>\n"
      "</SubTitles>\n";
};

// --- loads -----------------------------------------------------------------------------------------

TEST_F(UtilTest, AnUnsupportedTypeIsLoggedAndNeverCalledBack) {
  int calls = 0;
  TaskHandle h = Owner()->StartCoroutine(
      Util::LoadFileFromAddress<Sprite>("Lesson_Config/captions.xml", [&](Sprite*) { ++calls; }));
  // The coroutine has already ended inside StartCoroutine, without waiting for a frame.
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(LogContains("Unsupported type: Sprite")) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Warning), 1);
  StepFrames(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(UtilTest, AFailedLoadEndsInALaterFrameWithoutCallbackOrLogAndAWaiterGoesOn) {
  InitStore();
  // Drops whatever the store's start logged, so the zero count at the end speaks for the failed
  // load alone.
  ClearLog();
  int calls = 0;
  bool waiterWentOn = false;
  // The coroutine reaches its captures through this lambda object, so the lambda needs a name and
  // must outlive the frames stepped below. A temporary would be gone once the coroutine first
  // suspends.
  auto waiter = [&]() -> Task {
    co_await Util::LoadFileFromAddress<TextAsset>("Lesson_Config/missing.xml", [&](TextAsset*) { ++calls; });
    waiterWentOn = true;
  };
  MonoBehaviour* owner = Owner();
  TaskHandle h = owner->StartCoroutine(waiter());
  // The store refuses an unlisted address at once, yet the load never ends inside the call.
  EXPECT_TRUE(h.running());
  EXPECT_FALSE(waiterWentOn);
  StepFrames(1);
  EXPECT_TRUE(waiterWentOn);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(CountLogOfType(LogType::Warning) + CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(UtilTest, ALoadCallsBackOnceWithTheAssetWhileItsOwnerLives) {
  InitStore();
  std::vector<std::string> texts;
  int orphanCalls = 0;
  MonoBehaviour* owner = Owner();
  MonoBehaviour* leaving = Owner("Leaving");
  owner->StartCoroutine(Util::LoadFileFromAddress<TextAsset>(
      "Lesson_Config/captions.xml", [&](TextAsset* a) { texts.push_back(a->text()); }));
  leaving->StartCoroutine(
      Util::LoadFileFromAddress<TextAsset>("Lesson_Config/captions.xml", [&](TextAsset*) { ++orphanCalls; }));
  EXPECT_TRUE(texts.empty());  // not inside the starting call
  // The second load has started but not called back, so destroying its owner here must cancel a
  // callback that is still to come.
  Object::DestroyImmediate(leaving->gameObject());
  ASSERT_TRUE(StepUntil([&] { return !texts.empty(); }));
  // Extra frames after the first callback give a repeated one, or the destroyed owner's, time to
  // show up.
  StepFrames(3);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], kCaptions);
  EXPECT_EQ(orphanCalls, 0);
}

// --- XML records -------------------------------------------------------------------------------------

TEST_F(UtilTest, ACaptionListReadsInFileOrderAndTellsMissingFromEmptyText) {
  SubTitleList list = Util::ReadFromXML<SubTitleList>(kCaptions);
  ASSERT_EQ(list.SubTitles.size(), 4u);
  EXPECT_EQ(list.SubTitles[0].ID, "w1");
  EXPECT_EQ(list.SubTitles[0].SubTitleText, "Wind meets the mountain");
  EXPECT_EQ(list.SubTitles[1].ID, "w2");  // child elements in any order
  EXPECT_EQ(list.SubTitles[1].SubTitleText, "Air rises and cools");
  EXPECT_FALSE(list.SubTitles[2].SubTitleText.has_value());
  // An optional without a value never equals a string, so this also proves that w4 has a text,
  // unlike w3.
  EXPECT_EQ(list.SubTitles[3].SubTitleText, "");
}

TEST_F(UtilTest, TextThatIsNoCaptionListRaisesTheSerializersError) {
  // In turn: no input, a root left open, well-formed XML under another root name, and no markup at
  // all.
  for (const char* text : {"", "<SubTitles>", "<Captions><SubTitle/></Captions>", "plain words"})
    EXPECT_THROW(Util::ReadFromXML<SubTitleList>(text), InvalidOperationError) << text;
  EXPECT_EQ(CountLogOfType(LogType::Error), 0);
}

// --- click entries and the press pulse -------------------------------------------------------------

TEST_F(UtilTest, ClickEntriesPlayTheClickOnTheObjectsSourceThenRunTheAction) {
  AudioClip* clickClip = AudioClip::Create("click", 441, 1, 44100);
  AudioClip* music = AudioClip::Create("music", 441, 1, 44100);

  // An object with a source of its own keeps it as it is.
  GameObject* marker = GameObject::Create("Marker");
  auto* own = marker->AddComponent<AudioSource>();
  own->SetVolume(0.3f);
  own->SetClip(music);
  std::vector<std::string> calls;
  Util::SetEventTriggerAction(marker, [&](ui::PointerEventData* e) { calls.push_back("first " + std::to_string(e->clickCount)); }, clickClip);
  Util::SetEventTriggerAction(marker, [&](ui::PointerEventData*) { calls.push_back("second"); }, clickClip);
  ASSERT_EQ(marker->GetComponents<AudioSource>().size(), 1u);
  // Checked before any press, so these lines cover what registering two actions does to the source
  // and its clip.
  EXPECT_FLOAT_EQ(own->volume(), 0.3f);
  EXPECT_EQ(own->clip(), music);
  EXPECT_EQ(marker->GetComponents<ui::EventTrigger>().size(), 1u);

  ui::PointerEventData click;
  click.clickCount = 1;
  marker->GetComponent<ui::EventTrigger>()->OnPointerClick(click);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second"}));
  // Each entry plays the click for itself, so one press with two entries starts it twice.
  EXPECT_EQ(AudioMonitor::StartedClips("Marker"), (std::vector<std::string>{"click", "click"}));

  // Without a source one is added that does not play by itself; without a click sound none plays.
  GameObject* bare = GameObject::Create("Bare");
  int bareCalls = 0;
  Util::SetEventTriggerAction(bare, [&](ui::PointerEventData*) { ++bareCalls; }, nullptr);
  auto* added = bare->GetComponent<AudioSource>();
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(added->playOnAwake());
  bare->GetComponent<ui::EventTrigger>()->OnPointerClick(click);
  EXPECT_EQ(bareCalls, 1);
  EXPECT_TRUE(AudioMonitor::StartedClips("Bare").empty());
}

TEST_F(UtilTest, ThePressPulseShrinksReturnsAndThenCallsBack) {
  // Twenty steps of 0.02 cover 0.4 seconds. The scale is sampled once a frame, so a step has to
  // land on the low point for the 0.8 check to hold.
  frameTime = 0.02;
  GameObject* go = GameObject::Create("Button");
  auto* rt = go->AddComponent<RectTransform>();
  int done = 0;
  float smallest = 1;
  float scaleWhenDone = 0;
  Util::GlobalUIClickAnimation(rt, [&] {
    ++done;
    // Taken inside the callback, this shows that the scale is back at 1 before the callback runs,
    // not just by the end of the loop.
    scaleWhenDone = rt->localScale().x;
  });
  // Both pulses drive the same scale, which must still reach 0.8 and return to exactly 1 instead
  // of compounding.
  Util::GlobalUIClickAnimation(rt, nullptr);  // a second pulse, without callback, alongside
  for (int i = 0; i < 20; ++i) {
    StepFrames(1);
    smallest = std::min(smallest, rt->localScale().x);
  }
  EXPECT_NEAR(smallest, 0.8f, 1e-4);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(scaleWhenDone, 1);
  EXPECT_EQ(rt->localScale(), Vector3(1, 1, 1));
}

}  // namespace
