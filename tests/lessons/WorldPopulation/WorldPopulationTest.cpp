// The world population lesson on its own scene (content/worldpopulation/) with its page file, a
// picture per year and clips of known lengths; and its timeline player on entries built in code.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/WorldPopulation/WorldPopulation.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe::worldpopulation;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Png(int w, int h) {
  Texture2D* t = Texture2D::Create(w, h);
  t->SetPixels(std::vector<Color>(static_cast<size_t>(w * h), Color(0.2f, 0.4f, 0.8f, 1)));
  t->Apply();
  return t->EncodeToPNG();
}

const char* kYears[] = {"1950", "1970", "1990", "2010", "2020"};

class WorldPopulationTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    pack.Add("worldpopulation_voice/click.mp3", "wp/click.wav", servicetest::Wav(0.0625), "AudioClip")
        .Add("worldpopulation_ui/Background.png", "wp/bg.png", Png(8, 8), "Sprite");
    for (const char* y : kYears) {
      const std::string year = y;
      pack.Add("worldpopulation_voice/renkou" + year + ".ogg", "wp/v" + year + ".wav", servicetest::Wav(2.0), "AudioClip")
          .Add("worldpopulation_ui/renkou_" + year + ".png", "wp/p" + year + ".png", Png(40, 22), "Texture2D");
    }
    SceneManager::RegisterScene("WorldPopulation",
                                SceneFile::Builder(GLOBE_SOURCE_DIR "/content/worldpopulation/WorldPopulation.scene"));
  }
  void Open(const std::string& data) {
    pack.Add("worldpopulation_data/ConfigPageMakerSet.xml", "wp/data.xml", data, "TextAsset");
    InitStoreFromDirectory();
    // Everything on the device, so loads end within a few frames of each other.
    Download("worldpopulation_ui/Background.png");
    Download("worldpopulation_voice/click.mp3");
    for (const char* y : kYears) {
      Download(std::string("worldpopulation_voice/renkou") + y + ".ogg");
      Download(std::string("worldpopulation_ui/renkou_") + y + ".png");
    }
    SceneManager::LoadScene("WorldPopulation");
    StepFrames(1);
    ui = FindObjectOfType<WorldPopulationUIEvent>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(StepUntil([&] { return ui->clickAudio.get() != nullptr; }));
    AudioMonitor::Clear();
  }
  void OpenWithPages() {
    Open(Read(GLOBE_SOURCE_DIR "/content/worldpopulation/ConfigPageMakerSet.xml"));
    ASSERT_TRUE(StepUntil([] { return FindObjectOfType<WorldPopulationData>()->infoDic.size() == 5; }));
  }

  // A click on a year's image as the event system delivers it: the trigger's click entry with the
  // image as the hit object.
  ui::Image* Year(const std::string& year) const {
    for (const Ref<ui::Image>& image : ui->images)
      if (image && image->transform()->parent()->gameObject()->name() == year) return image.get();
    return nullptr;
  }
  static void Click(ui::Image* target) {
    ASSERT_NE(target, nullptr);
    ui::PointerEventData data(ui::EventSystem::current());
    data.pointerCurrentRaycast.gameObject = Ref<GameObject>(target->gameObject());
    ui::ExecuteEvents::Execute(target->gameObject(), data, ui::ExecuteEvents::pointerClickHandler);
  }
  static int Started(const std::string& clip) {
    int n = 0;
    for (const std::string& c : AudioMonitor::StartedClips())
      if (c.find(clip) != std::string::npos) ++n;
    return n;
  }
  bool WindowOpen() const { return ui->info_Root->activeSelf(); }

  WorldPopulationUIEvent* ui = nullptr;
};

TEST_F(WorldPopulationTest, AYearTapShowsItsPagePictureAndNarrationAndClosingAndReplayWork) {
  OpenWithPages();
  EXPECT_FALSE(WindowOpen());
  Click(Year("1950"));
  EXPECT_EQ(ui->current_key, "renkou_1950");
  EXPECT_EQ(ui->text_Title->text(), "1950年");
  EXPECT_NE(ui->text_Info->text().find("25亿"), std::string::npos);
  EXPECT_EQ(ui->text_autoSize->text(), ui->text_Info->text());
  EXPECT_FALSE(WindowOpen()) << "the window waits for its picture";
  EXPECT_EQ(Started("click"), 1);
  ASSERT_TRUE(StepUntil([&] { return WindowOpen(); }));
  Sprite* sprite = ui->image_content->sprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect().width, 40);
  EXPECT_EQ(sprite->rect().height, 22);
  EXPECT_EQ(sprite->pivot(), Vector2(0, 22)) << "pivot at the top-left corner";
  ASSERT_TRUE(StepUntil([&] { return Started("renkou1950") == 1; }));
  EXPECT_EQ(ui->audioSource->clip()->name(), "renkou1950");

  // Close: window and narration gone, the key kept for the replay.
  Click(ui->img_Quit.get());
  EXPECT_FALSE(WindowOpen());
  EXPECT_FALSE(ui->audioSource->isPlaying());
  EXPECT_EQ(ui->audioSource->clip(), nullptr);
  EXPECT_EQ(ui->current_key, "renkou_1950");
  Click(ui->img_playAudio.get());
  ASSERT_TRUE(StepUntil([&] { return Started("renkou1950") == 2; }));
  EXPECT_EQ(ui->audioSource->clip()->name(), "renkou1950");
  StepFrames(5);
  EXPECT_FALSE(WindowOpen()) << "the replay does not open the window";

  // A tap opens the window again; a tap while it is open narrates again from the start.
  Click(Year("1950"));
  EXPECT_FALSE(ui->audioSource->isPlaying()) << "stopped at the tap";
  ASSERT_TRUE(StepUntil([&] { return WindowOpen() && Started("renkou1950") == 3; }));
  StepSeconds(0.5);
  Click(Year("1950"));
  EXPECT_FALSE(ui->audioSource->isPlaying());
  ASSERT_TRUE(StepUntil([&] { return Started("renkou1950") == 4; }));
  EXPECT_TRUE(WindowOpen());
  EXPECT_EQ(AudioMonitor::Where(AudioEventKind::Started, {}, "renkou1950").back().clipTime, 0);
}

// Two taps before either page has arrived: only the second year's picture and narration take
// their place; a close before the next picture arrives keeps the window shut.
TEST_F(WorldPopulationTest, LateArrivalsOfAPageNoLongerShownAreDropped) {
  OpenWithPages();
  Click(Year("1950"));
  Click(Year("2020"));
  ASSERT_TRUE(StepUntil([&] { return WindowOpen() && Started("renkou2020") == 1; }));
  StepSeconds(0.5);
  EXPECT_EQ(ui->text_Title->text(), "2020年");
  EXPECT_EQ(ui->audioSource->clip()->name(), "renkou2020");
  EXPECT_EQ(Started("renkou1950"), 0);

  // With 2020's page open, 1970 is tapped and the page closed before 1970's picture arrives.
  Click(Year("1970"));
  Click(ui->img_Quit.get());
  StepSeconds(0.5);
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(Started("renkou1970"), 0);
}

// A page file without pages for the years: a tap only changes the key and clicks.
struct NoPages {
  const char* name;
  const char* data;
  int warnings;  // a malformed file says so once
};
void PrintTo(const NoPages& c, std::ostream* os) { *os << c.name; }

class WorldPopulationNoPagesTest : public WorldPopulationTest, public ::testing::WithParamInterface<NoPages> {};

TEST_P(WorldPopulationNoPagesTest, ATapOnlyChangesTheKeyAndClicks) {
  Open(GetParam().data);
  WorldPopulationData* data = FindObjectOfType<WorldPopulationData>();
  ASSERT_TRUE(StepUntil([&] { return LogContains("PageMakerSet"); })) << "the document is logged as it arrives";
  StepFrames(2);
  EXPECT_EQ(CountLogOfType(LogType::Warning), GetParam().warnings) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Error), 0);
  EXPECT_EQ(data->infoDic.count("renkou_1990"), 0u);
  Click(Year("1990"));
  StepSeconds(0.5);
  EXPECT_EQ(ui->current_key, "renkou_1990");
  EXPECT_EQ(ui->text_Title->text(), "");
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(Started("click"), 1);
  EXPECT_EQ(Started("renkou"), 0);
  Click(ui->img_playAudio.get());
  StepSeconds(0.5);
  EXPECT_EQ(Started("renkou"), 0) << "the replay has no page either";
}

INSTANTIATE_TEST_SUITE_P(
    Files, WorldPopulationNoPagesTest,
    ::testing::Values(NoPages{"malformed", "<PageMakerSet><PageMakers><PageMaker><ID>1", 1},
                      NoPages{"empty", "<PageMakerSet></PageMakerSet>", 0},
                      NoPages{"other_year", "<PageMakerSet><PageMakers><PageMaker><AssetName>renkou_1900</AssetName>"
                                            "<Describe>x</Describe><VoiceName>renkou1950</VoiceName></PageMaker>"
                                            "</PageMakers></PageMakerSet>",
                              0}),
    [](const ::testing::TestParamInfo<NoPages>& info) { return std::string(info.param.name); });

// --- the timeline ---------------------------------------------------------------------------------

class TimelineTest : public engine::testing::EngineTest {
 protected:
  static AnimationCurve Line(float t0, float v0, float t1, float v1) {
    const float k = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, k, k), Keyframe(t1, v1, k, k)});
  }
  ui::Image* MakeImage(const std::string& name, float alpha, float fill) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<ui::Image>();
    image->SetColor(Color(0.2f, 0.3f, 0.4f, alpha));
    image->SetFillAmount(fill);
    return image;
  }
};

TEST_F(TimelineTest, PlaysCurveTimesSpeedByKindWithChildrenOnTheirParentsTime) {
  frameTime = 0.125;
  ui::Image* fill = MakeImage("fill", 1, 0.3f);
  ui::Image* fade = MakeImage("fade", 0.6f, 1);
  GameObject* shown = GameObject::Create("shown");
  ui::Image* child = MakeImage("child", 0.5f, 1);

  GameObject* root = GameObject::Create("Timeline");
  root->SetActive(false);
  auto* timeline = root->AddComponent<TimeUIController>();
  using E = TimeUIController::TimeObject;
  using K = TimeUIController::DoType;
  E a{Ref<GameObject>(fill->gameObject()), 1, 0, Line(0, 0, 1, 1), K::SpriteFilled_Image, {}};
  E b{Ref<GameObject>(fade->gameObject()), 2, 0.45f, Line(0, 0, 1, 1), K::Alpha_Image, {}};
  b.childTimeObjects.push_back(E{Ref<GameObject>(child->gameObject()), 1, 0.4f, Line(0, 0, 1, 1), K::Alpha_Image, {}});
  E c{Ref<GameObject>(shown), 1, 0.2f, Line(0, -1, 1, 1), K::Actice, {}};
  timeline->timeObjects = {a, b, c};
  root->SetActive(true);
  ASSERT_EQ(timeline->backUpDataDic.size(), 4u) << "one backup per animated object, taken when created";

  // Rows: time after the frame (exact in binary at 0.125 s a frame), fill, fade alpha, child alpha,
  // shown. Start restores the saved values. fill: v = t. fade: delay 0.45, speed 2, so 2·(t − 0.45),
  // and at t 1 the value 1.1 is not applied. child: on the fade's time 2·(t − 0.45), after its own
  // 0.4. shown: −1 + 2·(t − 0.2) after its delay, visible while above 0.
  struct Row {
    float t, fill, fade, child;
    bool shown;
  };
  const Row rows[] = {{0.125f, 0.125f, 0.6f, 0.5f, true}, {0.25f, 0.25f, 0.6f, 0.5f, false},
                      {0.5f, 0.5f, 0.1f, 0.5f, false},    {0.75f, 0.75f, 0.6f, 0.2f, true},
                      {0.875f, 0.875f, 0.85f, 0.45f, true}, {1.0f, 1.0f, 0.85f, 0.7f, true},
                      {1.125f, 1.0f, 0.85f, 0.95f, true}};
  float now = 0;
  for (const Row& r : rows) {
    while (now < r.t) {
      StepFrames(1);
      now += 0.125f;
    }
    SCOPED_TRACE(r.t);
    EXPECT_NEAR(fill->fillAmount(), r.fill, 1e-4);
    EXPECT_NEAR(fade->color().a, r.fade, 1e-4);
    EXPECT_NEAR(child->color().a, r.child, 1e-4);
    EXPECT_FLOAT_EQ(fade->color().r, 0.2f) << "alpha only";
    EXPECT_EQ(shown->activeSelf(), r.shown);
    EXPECT_TRUE(timeline->isPlaying);
  }
  // Everything has finished once the child reaches 1 (t 1.25): the clock goes back to 0 and the
  // player stops by itself.
  StepFrames(1);
  EXPECT_FALSE(timeline->isPlaying);
  EXPECT_EQ(timeline->curentTime, 0);
  EXPECT_NEAR(child->color().a, 1, 1e-4);

  // ReStart restores every saved value and plays again from the start.
  timeline->ReStart();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
  EXPECT_FLOAT_EQ(fade->color().a, 0.6f);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(timeline->isPlaying);
  timeline->Pause();
  StepFrames(2);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f) << "paused";
}

TEST_F(TimelineTest, AnEntryThatStaysBelowOneKeepsThePlayerRunning) {
  frameTime = 0.25;
  ui::Image* image = MakeImage("low", 1, 0);
  GameObject* root = GameObject::Create("Timeline");
  root->SetActive(false);
  auto* timeline = root->AddComponent<TimeUIController>();
  timeline->timeObjects = {TimeUIController::TimeObject{Ref<GameObject>(image->gameObject()), 0.5f, 0, Line(0, 0, 1, 1),
                                                       TimeUIController::DoType::SpriteFilled_Image, {}}};
  root->SetActive(true);
  StepSeconds(5);
  EXPECT_TRUE(timeline->isPlaying);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4) << "curve 1 × speed 0.5";
}

}  // namespace
