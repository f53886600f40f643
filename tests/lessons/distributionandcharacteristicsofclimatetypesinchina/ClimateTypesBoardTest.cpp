// The climate-types board: start-up with all regions chosen, a region press keeping only its own
// timeline entry, the all-regions button and unregistered names showing every region, the panel
// for names with and without text and its least height, "3-6-1" silencing the narration, the city
// graphs filling in after their delay, and broken content that still lets the user through.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/ImageCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/lessonkit/TimeUIControllerUtil.h"
#include "lessons/distributionandcharacteristicsofclimatetypesinchina/ClimateTypesBoard.h"
#include "tests/lessons/LoopbackContent.h"

using namespace engine;
using namespace globe::board;
using globe::TimeUIControllerUtil;

namespace {

using Board = DistributionAndCharacteristicsOfClimateTypesInChinaUIManager;
constexpr const char* kData = "DistributionAndCharacteristicsOfClimateTypesInChina_Data/data.xml";
constexpr const char* kAudio = "DistributionAndCharacteristicsOfClimateTypesInChina_Audio/";
constexpr const char* kUi = "DistributionAndCharacteristicsOfClimateTypesInChina_UI/";
// The position of a name in this list is its region number in every test. BuildBoard fills the
// buttons, layers and timeline entries in the same order, so moving one name means moving the
// matching fields in BuildBoard and Region.
const char* const kRegions[] = {"btn_tropical", "btn_subtropical", "btn_temperate_zone", "btn_temperate_continental",
                                "btn_plateau_mountainous"};

// The id and content go in unescaped, so neither may hold characters that XML reserves, such as an
// ampersand or a left angle bracket.
std::string Entry(const std::string& id, const std::string& content) {
  return "<SubTitle><ID>" + id + "</ID><Content>" + content + "</Content></SubTitle>";
}
std::string Png(int width, int height) {
  std::string out, error;
  // EXPECT is used because ASSERT returns without a value and would not compile in a function that
  // returns a string. A failed encode is recorded and the test goes on with whatever is in out.
  EXPECT_TRUE(engine::detail::EncodePng(width, height, std::vector<Color32>(width * height, Color32(200, 60, 30, 255)), 4, out, error));
  return out;
}

class ClimateTypesBoardTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    // The home button needs a scene to go to. The object made here is what the last test looks for
    // to know that the scene was really built.
    SceneManager::RegisterScene("StudentDownloadManager", [] { GameObject::Create("Catalogue"); });
  }


  // The sample content: texts for all regions and the tropical one, the click, a narration per
  // region and two city graphs (their widths tell them apart).
  void Serve(bool data = true, bool click = true) {
    // A false flag leaves the file out altogether instead of serving an empty one. Only two IDs
    // have text, so pressing any of the other four regions takes the path without text.
    if (data)
      content.Add(kData, "<Root>" + Entry("3-6-1", "全部") + Entry("btn_tropical", "热带") + "</Root>", "TextAsset");
    if (click) content.Add(std::string(kAudio) + "clickAudio.mp3", lessontest::Wav(0.1f), "AudioClip");
    float seconds = 2.0f;
    // The length grows before each use, so the clips last 2.25, 2.5, 2.75, 3 and 3.25 seconds.
    // That is longer than the waits after a press, so silence in a test is not a clip running out.
    for (const char* region : kRegions) content.Add(std::string(kAudio) + region + ".ogg", lessontest::Wav(seconds += 0.25f), "AudioClip");
    content.Add(std::string(kUi) + "city_a.png", Png(40, 20), "Texture2D");
    content.Add(std::string(kUi) + "city_b.png", Png(60, 20), "Texture2D");
  }
  // Starting the content needs frames to run, so it is handed StepUntil as its way of waiting. A
  // failed ASSERT here leaves this helper but not the calling test.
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

  // Builds the board by hand in place of a scene. textHeight is the height of the text's
  // rectangle, from which the board works out the panel's height.
  void BuildBoard(float textHeight = 60) {
    GameObject* canvas = Ui("Canvas", nullptr, {1280, 720});
    // The canvas stays inactive while the references are filled in, so the board does not start
    // with half of them empty. The activation at the end of this method lets it start.
    canvas->SetActive(false);
    m = canvas->AddComponent<Board>();
    m->Mask = RectRef(Picture("Mask", canvas));
    m->homeBtn = RectRef(Picture("HomeBtn", canvas));
    m->toogleBtn = RectRef(Picture("InfoToggle", canvas));
    m->audioBtn = RectRef(Picture("AudioBtn", canvas));
    GameObject* info = Picture("InfoPanel", canvas, {900, 150});
    m->InfoRectTransform = RectRef(info);
    m->textInfoContent = Ref<ui::Text>(Ui("Text", info, {840, textHeight})->AddComponent<ui::Text>());
    // The object's name is the key: the same "3-6-1" is an ID in the data file and a key of
    // btnAppointDataDic. The region buttons and the city pictures are tied to their content by
    // name in the same way.
    m->btn_all = RectRef(Picture("3-6-1", canvas));
    Ref<RectTransform>* buttons[] = {&m->btn_tropical, &m->btn_subtropical, &m->btn_temperate_zone,
                                     &m->btn_temperate_continental, &m->btn_plateau_mountainous};
    Ref<CanvasGroup>* layers[] = {&m->areaGroup_tropical, &m->areaGroup_subtropical, &m->areaGroup_temperate_zone,
                                  &m->areaGroup_temperate_continental, &m->areaGroup_plateau_mountainous};
    GameObject* regions = Ui("Regions", canvas);
    auto* timeline = regions->AddComponent<TimeUIControllerUtil>();
    // The timeline is left stopped so that the start-up test can check that the board does not set
    // it going by itself.
    timeline->isPlaying = false;
    for (int i = 0; i < 5; ++i) {
      *buttons[i] = RectRef(Picture(kRegions[i], canvas));
      // The layer begins at alpha 0.3, so an alpha of 1 after start-up can only come from the
      // board.
      GameObject* layer = Ui(std::string("Area") + kRegions[i], regions);
      *layers[i] = Ref<CanvasGroup>(layer->AddComponent<CanvasGroup>());
      (*layers[i])->SetAlpha(0.3f);
      GameObject* overlay = Picture(std::string("Region") + kRegions[i], layer);
      // The overlay starts invisible and its curve rises from 0 to 1 over one second. Its alpha
      // therefore tells whether the timeline is at its start or has been running.
      overlay->GetComponent<ui::Image>()->SetColor(Color(1, 1, 1, 0));
      TimeUIControllerUtil::TimeObject e;
      e.id = std::string("Region") + kRegions[i] + "_1.0 : Alpha_Image_1";
      e.go = Ref<GameObject>(overlay);
      e.ac = AnimationCurve::Linear(0, 0, 1, 1);
      timeline->timeObjects.push_back(e);
    }
    m->planeTimeC = Ref<TimeUIControllerUtil>(timeline);
    for (const char* city : {"city_a", "city_b"}) m->btn_city.push_back(RectRef(Picture(city, canvas)));
    GameObject* window = Picture("CityGraph", canvas, {520, 400});
    // Graph looks this child up by name, so the two names must stay the same.
    Picture("Img_curve", window, {480, 320});
    m->btn_CityRectClose = RectRef(Picture("btn_CityRectClose", window));
    window->SetActive(false);
    m->imgCityRect = RectRef(window);
    m->selectedColor = Color(1, 0.5f, 0, 1);
    m->unSelectedColor = Color(0.5f, 0.5f, 0.5f, 1);
    // AudioMonitor is asked for the clips started on "Narration", so the name of this object
    // matters to the narration test.
    m->audioSource = Ref<AudioSource>(Ui("Narration", canvas)->AddComponent<AudioSource>());
    canvas->SetActive(true);
  }

  // Calls the trigger directly, without a raycast, so the event must be given the button as the
  // object under the pointer. A button with no trigger fails the test by name, but the ASSERT ends
  // only this helper.
  static void Click(RectTransform* button) {
    auto* trigger = button->gameObject()->GetComponent<ui::EventTrigger>();
    ASSERT_NE(trigger, nullptr) << button->gameObject()->name() << " is not bound";
    ui::PointerEventData e;
    e.pointerCurrentRaycast.gameObject = Ref<GameObject>(button->gameObject());
    trigger->OnPointerClick(e);
  }
  // Takes the trigger on the close button as the sign that the board has bound its buttons. It
  // returns false if that does not happen in time, so callers must assert it before the first
  // Click.
  bool Ready() {
    return StepUntil([&] { return m->btn_CityRectClose->gameObject()->GetComponent<ui::EventTrigger>() != nullptr; });
  }
  RectTransform* Region(int i) const {
    RectTransform* r[] = {m->btn_tropical.get(), m->btn_subtropical.get(), m->btn_temperate_zone.get(),
                          m->btn_temperate_continental.get(), m->btn_plateau_mountainous.get()};
    return r[i];
  }
  static Color Tint(RectTransform* r) { return r->gameObject()->GetComponent<ui::Image>()->color(); }
  // Which entries are active and shown, as "10000".
  std::string Active() const {
    std::string out;
    // An entry whose flag and object disagree gives '?', which no expected string contains. A
    // board that switches one without the other therefore fails the comparison.
    for (auto& e : m->planeTimeC->timeObjects) out += e.isActive && e.go->activeSelf() ? '1' : (!e.isActive && !e.go->activeSelf() ? '0' : '?');
    return out;
  }
  float OverlayAlpha(int i) const { return m->planeTimeC->timeObjects[i].go->GetComponent<ui::Image>()->color().a; }
  float PanelY() const { return m->InfoRectTransform->anchoredPosition().y; }
  ui::Image* Graph() const { return m->imgCityRect->Find("Img_curve")->gameObject()->GetComponent<ui::Image>(); }
  // Gives an empty string both when there is no clip and when a clip is set but not playing.
  std::string Playing() const {
    AudioClip* c = m->audioSource->clip();
    return c && m->audioSource->isPlaying() ? c->name() : "";
  }

  lessontest::LoopbackContent content;
  // Set by BuildBoard and null before it, so the helpers that read the board must not run earlier.
  Board* m = nullptr;
};

TEST_F(ClimateTypesBoardTest, StartsWithAllRegionsChosenTheLayersShownAndTheTimelineStill) {
  Serve();
  // The file is held before the board exists, so loading cannot finish within the five frames and
  // the mask is sure to be seen.
  content.Hold(kData);
  StartContent();
  BuildBoard();
  StepFrames(5);
  EXPECT_TRUE(m->Mask->gameObject()->activeSelf()) << "the mask waits for the data file";
  content.Release(kData);
  ASSERT_TRUE(Ready());
  EXPECT_FALSE(m->Mask->gameObject()->activeSelf());
  EXPECT_EQ(Tint(m->btn_all.get()), m->selectedColor);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Tint(Region(i)), m->unSelectedColor) << i;
    EXPECT_EQ(m->btnAppointDataDic.at(kRegions[i]).first, i);
  }
  // -1 stands for no single region, while the regions carry their position from 0 to 4.
  EXPECT_EQ(m->btnAppointDataDic.at("3-6-1").first, -1);
  EXPECT_EQ(m->areaGroup_plateau_mountainous->alpha(), 1);
  EXPECT_TRUE(m->planeTimeC->isInitOver);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(OverlayAlpha(0), 0) << "the board does not start the timeline";
  // 150 is the panel's height from BuildBoard, so it waits at -165, a little more than its own
  // height below its shown position of 0.
  EXPECT_FLOAT_EQ(PanelY(), -1.1f * 150);
  EXPECT_EQ(CountLogOfType(LogType::Warning) + CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(ClimateTypesBoardTest, ARegionPressKeepsOnlyItsEntryAndTheAllButtonOrAnUnknownNameShowsEvery) {
  Serve();
  StartContent();
  BuildBoard();
  ASSERT_TRUE(Ready());
  // This object has no trigger and its name is no key of the board, so the test passes it straight
  // to ClickEvent instead of using Click.
  GameObject* stray = Picture("Label", nullptr);  // a child graphic that caught the pointer
  struct Case {
    std::function<void()> press;
    std::string active;
    int chosen;  // the button tinted as chosen: a region, -1 btn_all, -2 none
  };
  // The cases run in order on one board, so each one also checks that the state before it is
  // undone: "00001" after "10000" needs region 0 switched off again.
  const std::vector<Case> cases = {
      {[&] { Click(Region(0)); }, "10000", 0},
      {[&] { Click(Region(4)); }, "00001", 4},
      {[&] { Click(m->btn_all.get()); }, "11111", -1},
      {[&] { Click(Region(2)); }, "00100", 2},
      {[&] { m->ClickEvent(stray); }, "11111", -2},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    cases[k].press();
    EXPECT_EQ(Active(), cases[k].active) << k;
    EXPECT_EQ(Tint(m->btn_all.get()), cases[k].chosen == -1 ? m->selectedColor : m->unSelectedColor) << k;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Tint(Region(i)), i == cases[k].chosen ? m->selectedColor : m->unSelectedColor) << k;
    // The timeline replays the active entries from their initial state.
    const int shown = cases[k].active.find('1');
    // shown is the first active entry, 4 for "00001" and 0 for "11111". Entry 0 has already run
    // for half a second when the all button is pressed, so an alpha of 0 there proves a restart.
    EXPECT_FLOAT_EQ(OverlayAlpha(shown), 0) << k;
    // Half a second on a one-second rise gives about 0.5, so the bound of 0.2 leaves room for a
    // frame or two of delay.
    StepSeconds(0.5);
    EXPECT_GT(OverlayAlpha(shown), 0.2f) << k;
  }
}

TEST_F(ClimateTypesBoardTest, ThePanelTakesTheTextOrLeavesAtOnceAndTheLastNarrationWins) {
  Serve();
  // Holding this clip makes it arrive after a later press, which is the case the end of the test
  // is about.
  content.Hold(std::string(kAudio) + "btn_subtropical.ogg");
  StartContent();
  BuildBoard(40);
  ASSERT_TRUE(Ready());
  Click(Region(0));
  EXPECT_EQ(m->textInfoContent->text(), "热带");
  StepFrames(1);
  EXPECT_FLOAT_EQ(m->InfoRectTransform->rect().height, 200) << "twice the text is 80, the panel never below 200";
  ASSERT_TRUE(StepUntil([&] { return Playing() == "btn_tropical"; }));
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), 0);

  // No text: the panel leaves at once, keeping its text; the narration is asked for all the same.
  Click(Region(1));
  // The panel is now 200 high, so it leaves to -200. No frame runs between the press and this
  // check, so the move cannot be an animation.
  EXPECT_FLOAT_EQ(PanelY(), -200);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), -200);
  EXPECT_EQ(m->textInfoContent->text(), "热带");
  // The tropical clip lasts 2.25 seconds and about 2 have been stepped, so it was stopped by the
  // press and did not simply end.
  EXPECT_FALSE(m->audioSource->isPlaying());

  // "3-6-1" has no narration: it silences the last one, and the subtropical clip still on its
  // way is dropped when it arrives.
  Click(m->btn_all.get());
  EXPECT_EQ(m->textInfoContent->text(), "全部");
  content.Release(std::string(kAudio) + "btn_subtropical.ogg");
  ASSERT_TRUE(StepUntil([&] {
    for (const std::string& a : content.Asked())
      if (a == std::string(kAudio) + "btn_subtropical.ogg") return true;
    return false;
  }));
  StepSeconds(0.5);
  EXPECT_EQ(Playing(), "");
  for (const std::string& a : content.Asked()) EXPECT_NE(a, std::string(kAudio) + "3-6-1.ogg");
  // Playing shows one moment only. The list of started clips also catches a late clip that began
  // and stopped between two checks.
  EXPECT_EQ(AudioMonitor::StartedClips("Narration"), std::vector<std::string>{"btn_tropical"});
}

TEST_F(ClimateTypesBoardTest, ACityPressFillsItsGraphAfterHalfASecondAndBlocksRegionsUntilClosed) {
  Serve();
  StartContent();
  BuildBoard();
  ASSERT_TRUE(Ready());
  // Chooses a region first, so that there is a state which the ignored press further down could
  // spoil.
  Click(Region(0));
  Click(m->btn_city[0].get());
  ASSERT_TRUE(StepUntil([&] { return m->imgCityRect->gameObject()->activeSelf(); }));
  ASSERT_NE(Graph()->sprite(), nullptr);
  // city_a.png is 40 wide and city_b.png 60, so the width tells which picture the graph holds.
  EXPECT_EQ(Graph()->sprite()->rect().width, 40);
  // The pivot is in pixels measured from the bottom left, and the picture is 20 high, so y = 20 is
  // its top edge.
  EXPECT_EQ(Graph()->sprite()->pivot(), Vector2(0, 20)) << "pivot at the top-left corner";
  EXPECT_FLOAT_EQ(Graph()->fillAmount(), 0);
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(Graph()->fillAmount(), 0) << "the fill waits half a second";
  // One second has now passed since the graph opened. With the half second of delay taken off, the
  // fill is under way but not finished.
  StepSeconds(0.6);
  EXPECT_GT(Graph()->fillAmount(), 0.3f);
  EXPECT_LT(Graph()->fillAmount(), 1);

  // Regions are ignored while the graph is open: nothing is tinted or replayed.
  Click(Region(3));
  EXPECT_EQ(Active(), "10000");
  EXPECT_EQ(Tint(Region(0)), m->selectedColor);

  // A second city starts its fill over.
  Click(m->btn_city[1].get());
  // The window is already open, so its active state says nothing about the second picture. The
  // wait has to be for the new width.
  ASSERT_TRUE(StepUntil([&] { return Graph()->sprite()->rect().width == 60; }));
  EXPECT_FLOAT_EQ(Graph()->fillAmount(), 0);
  StepSeconds(1.6);
  EXPECT_FLOAT_EQ(Graph()->fillAmount(), 1);

  // The close button switches the window: hidden, then shown again.
  Click(m->btn_CityRectClose.get());
  StepSeconds(0.3);
  EXPECT_FALSE(m->imgCityRect->gameObject()->activeSelf());
  Click(m->btn_CityRectClose.get());
  StepSeconds(0.3);
  EXPECT_TRUE(m->imgCityRect->gameObject()->activeSelf());
  // This is the third press, so the window goes from shown to hidden again before the region is
  // tried.
  Click(m->btn_CityRectClose.get());
  StepSeconds(0.3);
  Click(Region(3));
  EXPECT_EQ(Active(), "00010") << "regions work again once it is closed";
}

TEST_F(ClimateTypesBoardTest, WithoutItsDataFileAndClickTheBoardStillOpensAndLetsTheUserHome) {
  // Leaves out data.xml and clickAudio.mp3 but still serves the narrations and pictures. The two
  // warnings expected below match the two absent files.
  Serve(false, false);
  StartContent();
  BuildBoard();
  ASSERT_TRUE(Ready());
  EXPECT_FALSE(m->Mask->gameObject()->activeSelf());
  EXPECT_EQ(CountLogOfType(LogType::Warning), 2) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  Click(Region(1));
  // Choosing a region on the timeline must not depend on its text having been loaded.
  EXPECT_EQ(Active(), "01000");
  Click(m->homeBtn.get());
  StepSeconds(0.3);
  EXPECT_NE(GameObject::Find("Catalogue"), nullptr);
}

}  // namespace
