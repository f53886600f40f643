// The page-list lessons on their own scenes (content/cognitivechange/, content/commoncelestialbodies/)
// with page files, pictures and clips of known sizes served on loopback: the cards and headers the
// list builds and the order it loads in, the card fit, the voice press with and without a click,
// and the page files that give no list.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "lessons/pagelist/PageList.h"
#include "tests/lessons/LoopbackContent.h"

using namespace engine;
using namespace globe::pagelist;

namespace {

std::string Png(int w, int h, float shade = 0.2f) {
  Texture2D* t = Texture2D::Create(w, h);
  t->SetPixels(std::vector<Color>(static_cast<size_t>(w * h), Color(shade, 0.4f, 0.8f, 1)));
  t->Apply();
  return t->EncodeToPNG();
}

// One page entry and what is served for it (a picture height of 0: no picture, a voice length of
// 0: no narration).
struct Entry {
  std::string id, group, title, asset;
  int pictureHeight = 100;
  float voiceSeconds = 1.0f;
};

std::string PageFile(const std::vector<Entry>& entries) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PageMakerSet><PageMakers>";
  for (const Entry& e : entries)
    xml += "<PageMaker><ID>" + e.id + "</ID><FirstTitle>" + e.group + "</FirstTitle><SecondTitle>" + e.title +
           "</SecondTitle><AssetName>" + e.asset + "</AssetName><Describe>about " + e.title + "</Describe><VoiceName>v_" +
           e.asset + "</VoiceName></PageMaker>";
  return xml + "</PageMakers></PageMakerSet>";
}

constexpr float kClick = 0.25f;

class PageListTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.02;
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    SceneManager::RegisterScene("StudentDownloadManager", [] { GameObject::Create("Catalogue"); });
    SceneManager::RegisterScene("CognitiveChange",
                                SceneFile::Builder(GLOBE_SOURCE_DIR "/content/cognitivechange/CognitiveChange.scene"));
    SceneManager::RegisterScene(
        "CommonCelestialBodies",
        SceneFile::Builder(GLOBE_SOURCE_DIR "/content/commoncelestialbodies/CommonCelestialBodies.scene"));
  }

  // Serves the module's media for entries (and the page file, unless pageFile is null), opens the
  // lesson and returns its controller.
  PageListControl* Open(PageListModule m, const std::vector<Entry>& entries, const char* pageFile, bool click = true) {
    const PageListRow& row = RowOf(m);
    const std::string label = m == PageListModule::CognitiveChange ? "cognitivechange" : "commoncelestialbodies";
    content.Add(label + "_ui/Background.png", Png(8, 8), "Sprite");
    if (pageFile) content.Add(row.pageFile, pageFile, "TextAsset");
    if (click) content.Add(row.clickClip, lessontest::Wav(kClick), "AudioClip");
    // Each file its own bytes (the store fetches equal files once).
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      if (e.pictureHeight > 0)
        content.Add(std::string(row.pictureFolder) + e.asset + ".png",
                    Png(40, e.pictureHeight, 0.05f * static_cast<float>(i)), "Texture2D");
      if (e.voiceSeconds > 0)
        content.Add(std::string(row.voiceFolder) + "v_" + e.asset + ".ogg",
                    lessontest::Wav(e.voiceSeconds + 0.125f * static_cast<float>(i)), "AudioClip");
    }
    EXPECT_TRUE(content.Start([this](const std::function<bool()>& p) { return StepUntil(p); }));
    // The scene's own picture is on the device, as the catalogue's download leaves it.
    auto download = ContentStore::DownloadDependencies(label + "_ui/Background.png");
    EXPECT_TRUE(StepUntil([&] { return download->isDone(); }));
    SceneManager::LoadScene(m == PageListModule::CognitiveChange ? "CognitiveChange" : "CommonCelestialBodies");
    StepFrames(1);
    auto* control = FindObjectOfType<PageListControl>();
    EXPECT_NE(control, nullptr);
    return control;
  }
  // What the list holds, top to bottom: "#<header>" for a header, the title for a card.
  static std::vector<std::string> Rows(PageListControl* c) {
    std::vector<std::string> rows;
    for (int i = 0; i < c->content->childCount(); ++i) {
      GameObject* go = c->content->GetChild(i)->gameObject();
      if (!go->activeSelf()) continue;
      if (auto* card = go->GetComponent<PageListItem>()) rows.push_back(card->title->text());
      else rows.push_back("#" + go->name());
    }
    return rows;
  }
  static std::vector<PageListItem*> Cards(PageListControl* c) {
    std::vector<PageListItem*> cards;
    for (int i = 0; i < c->content->childCount(); ++i)
      if (auto* card = c->content->GetChild(i)->GetComponent<PageListItem>()) cards.push_back(card);
    return cards;
  }
  static void Click(GameObject* target) {
    ASSERT_NE(target, nullptr);
    ui::PointerEventData data(ui::EventSystem::current());
    ui::ExecuteEvents::Execute(target, data, ui::ExecuteEvents::pointerClickHandler);
  }
  static std::vector<AudioEvent> Started(const std::string& clip) {
    return AudioMonitor::Where(AudioEventKind::Started, {}, clip);
  }
  std::vector<std::string> AskedUnder(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& a : content.Asked())
      if (a.rfind(prefix, 0) == 0) out.push_back(a);
    return out;
  }

  lessontest::LoopbackContent content;
};

// Nine entries of the chapter in groups A, A, B, A, C, C, C, C, C with an entry of another chapter
// between the second and the third: nine cards in file order, the first six the ready copies, a
// header before each group's first card only; the other chapter's entry loads nothing and every
// load waits for the one before.
TEST_F(PageListTest, NineMatchingEntriesGiveNineCardsInOrderUnderTheirGroupHeaders) {
  std::vector<Entry> entries = {{"1_1", "A", "a1", "p1"}, {"1_1", "A", "a2", "p2"}, {"1_2", "B", "other", "px"},
                                {"1_1", "B", "b1", "p3"}, {"1_1", "A", "a3", "p4"}};
  for (int i = 5; i <= 9; ++i) entries.push_back({"1_1", "C", "c" + std::to_string(i), "p" + std::to_string(i)});
  PageListControl* c = Open(PageListModule::CognitiveChange, entries, PageFile(entries).c_str());
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->itemPool.size(), 6u);
  const std::vector<Ref<GameObject>> ready = c->itemPool;
  for (const Ref<GameObject>& copy : ready) EXPECT_FALSE(copy->activeSelf()) << "waiting as the template does";
  ASSERT_TRUE(StepUntil([&] { return Cards(c).size() == 9; })) << Rows(c).size();

  EXPECT_EQ(Rows(c), (std::vector<std::string>{"#A", "a1", "a2", "#B", "b1", "a3", "#C", "c5", "c6", "c7", "c8", "c9"}));
  const std::vector<PageListItem*> cards = Cards(c);
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cards[i]->gameObject() == ready[std::min<size_t>(i, 5)].get(), i < 6) << "the first six from the pool";
    EXPECT_TRUE(cards[i]->gameObject()->activeSelf());
    EXPECT_EQ(cards[i]->transform()->localScale(), c->itemLocalScale);
    EXPECT_EQ(cards[i]->description->text(), "about " + cards[i]->title->text());
    Sprite* icon = cards[i]->icon->sprite();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->rect(), Rect(0, 0, 40, 100)) << "the whole picture";
    EXPECT_EQ(icon->pivot(), Vector2(0, 0));
    ASSERT_NE(cards[i]->audioClip.get(), nullptr);
  }
  EXPECT_TRUE(c->itemPool.empty());
  EXPECT_EQ(c->content->Find("A")->GetComponentInChildren<ui::Text>()->text(), "A");

  std::vector<std::string> expected = {"cognitivechange_data/ConfigPageMakerSet.xml"};
  for (const Entry& e : entries) {
    if (e.id != "1_1") continue;
    expected.push_back("cognitivechange_ui/" + e.asset + ".png");
    expected.push_back("cognitivechange_voice/v_" + e.asset + ".ogg");
  }
  expected.push_back("cognitivechange_voice/click.mp3");
  std::vector<std::string> askedInOrder;
  for (const std::string& a : content.Asked())
    if (a.find("cognitivechange_") == 0 && a != "cognitivechange_ui/Background.png") askedInOrder.push_back(a);
  EXPECT_EQ(askedInOrder, expected) << "one load after the other, nothing for the other chapter";
  EXPECT_EQ(c->buttonClickSource->clip(), c->buttonClick.get());
  EXPECT_EQ(c->transform()->GetChild(c->transform()->childCount() - 1)->gameObject()->name(), "ButtonClickSource");
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

// Cards take their picture's height, with the picture and "Introduction" beside it centred at half
// of it below the top; a card whose picture is missing keeps the template's height and still shows.
TEST_F(PageListTest, CelestialBodyCardsFitTheirPictureAndOneWithoutAPictureKeepsTheTemplatesHeight) {
  const std::vector<Entry> entries = {{"g1_1", "", "sun", "s", 300},
                                      {"g1_2", "", "other", "o", 50},
                                      {"g1_1", "", "moon", "m", 0, 0},
                                      {"g1_1", "", "comet", "k", 120}};
  PageListControl* c = Open(PageListModule::CommonCelestialBodies, entries, PageFile(entries).c_str());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Filter(), "g1_1");
  ASSERT_TRUE(StepUntil([&] { return Cards(c).size() == 3; }));
  EXPECT_EQ(Rows(c), (std::vector<std::string>{"sun", "moon", "comet"})) << "no group headers";
  const float templateHeight = RectTransform::From(c->item->transform())->rect().height;
  struct Fit {
    float height, y;
  };
  const Fit fits[] = {{300, -150}, {templateHeight, -templateHeight / 2}, {120, -60}};
  const std::vector<PageListItem*> cards = Cards(c);
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(cards[i]->title->text());
    auto* icon = RectTransform::From(cards[i]->icon->transform());
    auto* introduction = RectTransform::From(cards[i]->transform()->Find("Introduction"));
    ASSERT_NE(introduction, nullptr);
    EXPECT_FLOAT_EQ(RectTransform::From(cards[i]->transform())->rect().height, fits[i].height);
    for (RectTransform* r : {icon, introduction}) {
      EXPECT_FLOAT_EQ(r->rect().height, fits[i].height) << r->gameObject()->name();
      EXPECT_FLOAT_EQ(r->anchoredPosition().y, fits[i].y) << r->gameObject()->name();
    }
    EXPECT_FLOAT_EQ(icon->rect().width, RectTransform::From(c->item->transform()->Find("Icon"))->rect().width)
        << "width kept";
  }
  EXPECT_EQ(cards[1]->icon->sprite(), nullptr);
  EXPECT_EQ(cards[1]->audioClip.get(), nullptr) << "its narration is missing too";
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

// The voice button: the click at once, the card's narration when the click ends; a second press
// restarts the click and the narration starts once, a click's length after it. Without a click clip
// the narration starts at the press.
struct VoiceCase {
  const char* name;
  bool click;
  int presses;
  float narrationDelay;
};
void PrintTo(const VoiceCase& v, std::ostream* os) { *os << v.name; }

class PageListVoiceTest : public PageListTest, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(PageListVoiceTest, TheNarrationFollowsTheLastPressByTheClicksLength) {
  const VoiceCase& v = GetParam();
  const std::vector<Entry> entries = {{"1_1", "A", "a1", "p1", 100, 2.0f}, {"1_1", "A", "a2", "p2", 100, 3.0f}};
  PageListControl* c = Open(PageListModule::CognitiveChange, entries, PageFile(entries).c_str(), v.click);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(StepUntil([&] { return Cards(c).size() == 2; }));
  StepFrames(1);  // the cards bind their buttons when they start
  AudioMonitor::Clear();
  PageListItem* card = Cards(c)[1];
  double lastPress = 0;
  for (int i = 0; i < v.presses; ++i) {
    if (i > 0) StepSeconds(0.1);
    lastPress = Time::realtimeSinceStartupAsDouble();
    Click(card->audioButton->gameObject());
  }
  EXPECT_EQ(static_cast<int>(Started("click").size()), v.click ? v.presses : 0) << "the click restarts at each press";
  StepFrames(2);
  EXPECT_LT(card->audioButton->transform()->localScale().x, 0.9f) << "the pulse";
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(card->audioButton->transform()->localScale().x, 1.0f);
  const std::vector<AudioEvent> narration = Started("v_p2");
  ASSERT_EQ(narration.size(), 1u);
  EXPECT_NEAR(narration[0].realTime - lastPress, v.narrationDelay, 0.021);
  EXPECT_EQ(narration[0].source, "AudioSource");
  EXPECT_TRUE(Started("v_p1").empty());
}

INSTANTIATE_TEST_SUITE_P(Presses, PageListVoiceTest,
                         ::testing::Values(VoiceCase{"twice_quickly", true, 2, kClick},
                                           VoiceCase{"without_a_click", false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Page files that give no cards; the home button loads the catalogue at once all the same (and has
// its click only once the loading got that far).
struct NoList {
  const char* name;
  const char* pageFile;  // null: not in the pack
  int warnings;
  bool clickLoads;
};
void PrintTo(const NoList& n, std::ostream* os) { *os << n.name; }

class PageListNoListTest : public PageListTest, public ::testing::WithParamInterface<NoList> {};

TEST_P(PageListNoListTest, NoCardsAndTheHomeButtonStillWorks) {
  const NoList& n = GetParam();
  PageListControl* c = Open(PageListModule::CommonCelestialBodies, {{"g1_1", "", "sun", "s"}}, n.pageFile);
  ASSERT_NE(c, nullptr);
  if (n.clickLoads) {
    ASSERT_TRUE(StepUntil([&] { return c->buttonClick.get() != nullptr; }));
  }
  StepFrames(10);  // a page file not in the catalogue fails at once
  EXPECT_EQ(AskedUnder("commoncelestialbodies_voice/click").size(), n.clickLoads ? 1u : 0u);
  EXPECT_TRUE(Rows(c).empty());
  EXPECT_TRUE(AskedUnder("commoncelestialbodies_ui/s").empty());
  EXPECT_EQ(CountLogOfType(LogType::Warning), n.warnings) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  Click(c->homeButton->gameObject());
  StepFrames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "StudentDownloadManager");
}

INSTANTIATE_TEST_SUITE_P(
    PageFiles, PageListNoListTest,
    ::testing::Values(NoList{"missing", nullptr, 0, false},
                      NoList{"malformed", "<PageMakerSet><PageMakers><PageMaker><ID>g1_1", 1, true},
                      NoList{"without_entries", "<PageMakerSet></PageMakerSet>", 0, true},
                      NoList{"other_chapter_only",
                             "<PageMakerSet><PageMakers><PageMaker><ID>g2_1</ID><AssetName>s</AssetName></PageMaker>"
                             "</PageMakers></PageMakerSet>",
                             0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
