// The 2-D board lesson frame: the mask until the data file and the click arrive, the buttons
// bound only then, a tab restarting its view's timeline and opening the panel with its text, the
// later of two entries of one ID, the toggles, narration that arrives too late, and broken
// content that still opens the board.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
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
#include "lessons/board/BoardLesson.h"
#include "tests/lessons/LoopbackContent.h"

using namespace engine;
using namespace globe::board;
using globe::TimeUIControllerUtil;

namespace {

// The paths belong to the lesson that BuildBoard instantiates. They must equal what the board
// requests, or the content added under them is not found.
constexpr const char* kData = "TheInfluenceOfTerrainAndTopography_Data/data.xml";
constexpr const char* kAudio = "TheInfluenceOfTerrainAndTopography_Audio/";

// The entries are pasted in unescaped, so they must already be valid XML. An empty string still
// gives a well-formed file, one with no texts.
std::string DataFile(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>" + entries + "</Root>\n";
}
// The ID is the name of a tab's button object. The same name, with .ogg added, is its narration
// file, so "btn_Plane" links the button, the text and the sound.
std::string Entry(const std::string& id, const std::string& content) {
  return "<SubTitle><ID>" + id + "</ID><Content>" + content + "</Content></SubTitle>";
}

class BoardLessonTest : public engine::testing::EngineTest {
 protected:
  // At 0.05 s a frame, StepSeconds(1) is about 20 frames. The registered scene is where the home
  // button leads; its "Catalogue" object is the proof that the board was left.
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    SceneManager::RegisterScene("StudentDownloadManager", [] { GameObject::Create("Catalogue"); });
  }


  // The sample content: a data file, the click and a narration per tab (lengths tell them apart).
  void Serve(const std::string* data, bool click = true) {
    // A null pointer leaves the data file out, which is a different case from a file without
    // entries.
    if (data) content.Add(kData, *data, "TextAsset");
    if (click) content.Add(std::string(kAudio) + "clickAudio.mp3", lessontest::Wav(0.1f), "AudioClip");
    content.Add(std::string(kAudio) + "btn_Plane.ogg", lessontest::Wav(2.0f), "AudioClip");
    content.Add(std::string(kAudio) + "btn_Section.ogg", lessontest::Wav(2.5f), "AudioClip");
  }
  // Start is handed StepUntil so that its waiting steps the test's frames. A failed assertion here
  // leaves this helper but does not end the calling test.
  void StartContent() { ASSERT_TRUE(content.Start([this](const std::function<bool()>& p) { return StepUntil(p); })); }

  static GameObject* Ui(const std::string& name, GameObject* parent, Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<RectTransform>();
    r->SetSizeDelta(size);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  static GameObject* Picture(const std::string& name, GameObject* parent, Vector2 size = {100, 100}) {
    GameObject* go = Ui(name, parent, size);
    go->AddComponent<ui::Image>();
    return go;
  }
  static Ref<RectTransform> RectRef(GameObject* go) { return Ref<RectTransform>(RectTransform::From(go->transform())); }
  // The name is what matters: the toggle test tells the two looks apart by it, not by their
  // pixels.
  static Sprite* Look(const std::string& name) {
    Sprite* s = Sprite::Create(Texture2D::Create(4, 4), Rect(0, 0, 4, 4), {0.5f, 0.5f});
    s->SetName(name);
    return s;
  }
  // A view whose timeline fades one dot in over 2 s.
  static GameObject* View(const std::string& name, GameObject* parent) {
    // The view is inactive while its timeline is added and filled, so the component comes to life
    // with its entry in place. The dot starts at alpha 0, the state a restart must return to, and
    // at speed 0.5 the 0 to 1 curve takes 1 / 0.5 = 2 s.
    GameObject* view = Ui(name, parent);
    GameObject* dot = Picture(name + "Dot", view);
    dot->GetComponent<ui::Image>()->SetColor(Color(1, 1, 1, 0));
    view->SetActive(false);
    auto* timeline = view->AddComponent<TimeUIControllerUtil>();
    timeline->isPlaying = false;
    TimeUIControllerUtil::TimeObject e;
    e.id = name + "Dot_2.0 : Alpha_Image_1";
    e.go = Ref<GameObject>(dot);
    e.speed = 0.5f;
    e.ac = AnimationCurve::Linear(0, 0, 1, 1);
    timeline->timeObjects = {e};
    view->SetActive(true);
    return view;
  }

  // The canvas stays inactive until the manager's references are set, since its startup uses them.
  // Activating it at the end sets the loading going, which is why the tests call StartContent,
  // with any Hold before it, ahead of this.
  void BuildBoard() {
    GameObject* canvas = Ui("Canvas", nullptr, {1280, 720});
    canvas->SetActive(false);
    m = canvas->AddComponent<BoardUIManagerOf<kTheInfluenceOfTerrainAndTopography>>();
    m->Mask = RectRef(Picture("Mask", canvas));
    m->map_recttransform = RectRef(Picture("Map", canvas));
    // The table pairs each field with an object name. The names of the two tabs are not free to
    // change: they are the IDs looked up in the data file and the names of the narration files.
    for (auto [field, name] : std::vector<std::pair<Ref<RectTransform> BoardUIManager::*, const char*>>{
             {&BoardUIManager::homeBtn, "HomeBtn"}, {&BoardUIManager::toogleBtn, "InfoToggle"},
             {&BoardUIManager::audioBtn, "AudioBtn"}, {&BoardUIManager::planeBtn, "btn_Plane"},
             {&BoardUIManager::sectionBtn, "btn_Section"}, {&BoardUIManager::toogleDSState, "AreaToggle"}})
      (m->*field) = RectRef(Picture(name, canvas));
    // The order counts: the first sprite shows while the area is visible, the second after it has
    // been hidden.
    m->DSStateSprites = {Ref<Sprite>(Look("area on")), Ref<Sprite>(Look("area off"))};
    // The sizes feed the positions checked later. The panel starts 200 high and so waits at -1.1 *
    // 200 = -220; the 60 high text then makes it 2 * 60 = 120 high once a tab is pressed.
    GameObject* info = Picture("InfoPanel", canvas, {900, 200});
    m->InfoRectTransform = RectRef(info);
    m->textInfoContent = Ref<ui::Text>(Ui("Text", info, {840, 60})->AddComponent<ui::Text>());
    m->areaGroup = Ref<CanvasGroup>(Ui("Area", canvas)->AddComponent<CanvasGroup>());
    m->planeObject = Ref<GameObject>(View("PlaneView", canvas));
    m->sectionObject = Ref<GameObject>(View("SectionView", canvas));
    m->selectedColor = Color(1, 0.5f, 0, 1);
    m->unSelectedColor = Color(0.5f, 0.5f, 0.5f, 1);
    m->audioSource = Ref<AudioSource>(Ui("Narration", canvas)->AddComponent<AudioSource>());
    canvas->SetActive(true);
  }

  // A click on a button as the event system delivers it: the pointer's hit is the button itself.
  static void Click(RectTransform* button) {
    // The trigger is called directly, so no raycast is involved and the mask cannot block the
    // click. The board adds the trigger when it binds a button, so a missing one means the press
    // came too early.
    auto* trigger = button->gameObject()->GetComponent<ui::EventTrigger>();
    ASSERT_NE(trigger, nullptr) << button->gameObject()->name() << " is not bound";
    ui::PointerEventData e;
    e.pointerCurrentRaycast.gameObject = Ref<GameObject>(button->gameObject());
    trigger->OnPointerClick(e);
  }
  // True once the six buttons have their triggers; false means that at least one is still without.
  bool Bound() const {
    for (RectTransform* b : {m->homeBtn.get(), m->audioBtn.get(), m->toogleBtn.get(), m->planeBtn.get(),
                             m->sectionBtn.get(), m->toogleDSState.get()})
      if (!b->gameObject()->GetComponent<ui::EventTrigger>()) return false;
    return true;
  }
  bool Ready() { return StepUntil([&] { return Bound(); }); }
  static Color Tint(RectTransform* r) { return r->gameObject()->GetComponent<ui::Image>()->color(); }
  // Relies on the dot being the first child of the view, as View builds it.
  float DotAlpha(GameObject* view) const {
    return view->transform()->GetChild(0)->gameObject()->GetComponent<ui::Image>()->color().a;
  }
  float PanelY() const { return m->InfoRectTransform->anchoredPosition().y; }
  // Gives an empty string both without a clip and while the source is paused, so comparing with a
  // name checks the clip and the playing together. The clip carries its file's name without the
  // extension.
  std::string Playing() const {
    AudioClip* c = m->audioSource->clip();
    return c && m->audioSource->isPlaying() ? c->name() : "";
  }

  lessontest::LoopbackContent content;
  BoardUIManager* m = nullptr;
};

TEST_F(BoardLessonTest, TheMaskStaysUntilTheDataIsReadAndTheButtonsWaitForTheClick) {
  const std::string data = DataFile(Entry("btn_Plane", "平面"));
  Serve(&data);
  // Both files are held back before the content starts, so the board can be inspected at each
  // stage: nothing read, data read, click arrived.
  content.Hold(kData);
  content.Hold(std::string(kAudio) + "clickAudio.mp3");
  StartContent();
  BuildBoard();
  StepFrames(5);
  EXPECT_TRUE(m->Mask->gameObject()->activeSelf()) << "the mask waits for the data file";
  // The views are hidden when the data has been read, not before; the matching checks follow the
  // release below.
  EXPECT_TRUE(m->planeObject->activeSelf());

  content.Release(kData);
  ASSERT_TRUE(StepUntil([&] { return !m->Mask->gameObject()->activeSelf(); }));
  EXPECT_FALSE(Bound()) << "no button works before the click has arrived";
  EXPECT_FALSE(m->planeObject->activeSelf());
  EXPECT_FALSE(m->sectionObject->activeSelf());
  EXPECT_TRUE(m->planeTimeC->isInitOver);
  EXPECT_EQ(Tint(m->planeBtn.get()), m->selectedColor);
  EXPECT_EQ(Tint(m->sectionBtn.get()), m->selectedColor) << "both tabs look chosen until the first press";
  // That is -220, more than the panel's own height, so the panel starts fully out of sight.
  EXPECT_FLOAT_EQ(PanelY(), -1.1f * 200);
  EXPECT_FALSE(m->audioBtn->gameObject()->activeSelf());
  EXPECT_EQ(m->areaGroup->alpha(), 1);

  content.Release(std::string(kAudio) + "clickAudio.mp3");
  ASSERT_TRUE(Ready());
  // The exact list also shows that the click is requested after the data and that no narration is
  // fetched before a tab is pressed.
  EXPECT_EQ(content.Asked(), (std::vector<std::string>{kData, std::string(kAudio) + "clickAudio.mp3"}));
  EXPECT_EQ(CountLogOfType(LogType::Warning) + CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(BoardLessonTest, ATabRestartsItsTimelineHidesTheOtherViewOpensThePanelAndNarrates) {
  // The old text for btn_Plane comes first and the wanted one last, with another ID between them,
  // so the result depends on the order of the entries.
  const std::string data = DataFile(Entry("btn_Plane", "旧") + Entry("btn_Section", "剖面") + Entry("btn_Plane", "平面"));
  Serve(&data);
  StartContent();
  BuildBoard();
  ASSERT_TRUE(Ready());
  EXPECT_EQ(m->datas->infoDic.at("btn_Plane").Content, "平面") << "the later entry of an ID wins";

  AudioMonitor::Clear();
  Click(m->planeBtn.get());
  // StartedClips takes the name of the object that plays, so "btn_Plane" means the button here and
  // not the narration of that name, which plays on the "Narration" object.
  EXPECT_EQ(AudioMonitor::StartedClips("btn_Plane").size(), 1u) << "the click sounds on the button itself";
  EXPECT_TRUE(m->planeObject->activeSelf());
  EXPECT_FALSE(m->sectionObject->activeSelf());
  EXPECT_EQ(Tint(m->planeBtn.get()), m->selectedColor);
  EXPECT_EQ(Tint(m->sectionBtn.get()), m->unSelectedColor);
  EXPECT_EQ(m->textInfoContent->text(), "平面");
  StepFrames(1);  // the panel takes its size at the end of the frame
  EXPECT_FLOAT_EQ(m->InfoRectTransform->rect().height, 2 * 60);
  // True stands for the open panel; the closing toggle turns it false.
  EXPECT_TRUE(m->isToogleInitState);
  EXPECT_TRUE(m->audioBtn->gameObject()->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return Playing() == "btn_Plane"; }));
  StepSeconds(0.8);
  EXPECT_FLOAT_EQ(PanelY(), 0);
  // The fade is linear over 2 s, so after 0.8 s the dot is near 0.4 or beyond. The bound of 0.2
  // leaves room for a late start.
  const float partway = DotAlpha(m->planeObject.get());
  EXPECT_GT(partway, 0.2f);

  // The same tab again: its timeline starts over from the initial state, the narration again.
  Click(m->planeBtn.get());
  // No frame has run since the press, so the pause and the reset to alpha 0 must happen in the
  // click handler itself. One frame later the dot has gained only about 0.05 / 2 = 0.025, well
  // below partway.
  EXPECT_FALSE(m->audioSource->isPlaying()) << "paused until the new load arrives";
  EXPECT_FLOAT_EQ(DotAlpha(m->planeObject.get()), 0);
  StepFrames(1);
  EXPECT_LT(DotAlpha(m->planeObject.get()), partway);
  ASSERT_TRUE(StepUntil([&] { return Playing() == "btn_Plane"; }));

  // The section tab: the plane view is reset and hidden.
  Click(m->sectionBtn.get());
  EXPECT_FALSE(m->planeObject->activeSelf());
  // The hidden view must be put back as well, or it would show a half-played state when its tab is
  // next chosen.
  EXPECT_FLOAT_EQ(DotAlpha(m->planeObject.get()), 0);
  EXPECT_TRUE(m->sectionObject->activeSelf());
  EXPECT_EQ(m->textInfoContent->text(), "剖面");
  EXPECT_EQ(Tint(m->planeBtn.get()), m->unSelectedColor);
  ASSERT_TRUE(StepUntil([&] { return Playing() == "btn_Section"; }));
}

TEST_F(BoardLessonTest, TheTogglesCloseThePanelToItsStripAndHideTheAreaAndAViewWithoutTextKeepsThePanel) {
  // Only the plane tab has a text, so the section tab serves as the view without one.
  const std::string data = DataFile(Entry("btn_Plane", "平面"));
  Serve(&data);
  StartContent();
  BuildBoard();
  ASSERT_TRUE(Ready());
  Click(m->planeBtn.get());
  StepSeconds(1);
  Click(m->toogleBtn.get());
  EXPECT_FALSE(m->isToogleInitState);
  EXPECT_FALSE(m->audioBtn->gameObject()->activeSelf());
  StepSeconds(1);
  // The panel is 120 high by now. At 0 it is fully open, and at 80 - 120 = -40 a strip of 80 stays
  // in view, with the toggle button turned half round.
  EXPECT_FLOAT_EQ(PanelY(), 80 - 120);
  EXPECT_EQ(m->toogleBtn->localEulerAngles(), Vector3(0, 0, 180));
  // A tab with text opens it again; one without leaves text and position.
  Click(m->sectionBtn.get());
  StepSeconds(1);
  // The section press changes the view but leaves the closed panel where it was, still holding the
  // plane's text.
  EXPECT_FLOAT_EQ(PanelY(), 80 - 120);
  EXPECT_EQ(m->textInfoContent->text(), "平面");
  Click(m->planeBtn.get());
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), 0);
  EXPECT_EQ(m->toogleBtn->localEulerAngles(), Vector3(0, 0, 0));

  auto* look = m->toogleDSState->gameObject()->GetComponent<ui::Image>();
  // The sprite and the alpha are read straight after each press with no frame between, so this
  // toggle must act at once, unlike the sliding panel.
  Click(m->toogleDSState.get());
  EXPECT_EQ(look->sprite()->name(), "area off");
  EXPECT_EQ(m->areaGroup->alpha(), 0);
  Click(m->toogleDSState.get());
  EXPECT_EQ(look->sprite()->name(), "area on");
  EXPECT_EQ(m->areaGroup->alpha(), 1);

  // Home is pressed last because it leaves the scene that the other checks depend on.
  Click(m->homeBtn.get());
  StepSeconds(0.3);
  EXPECT_NE(GameObject::Find("Catalogue"), nullptr);
}

TEST_F(BoardLessonTest, ANarrationThatArrivesAfterALaterPressIsDropped) {
  // Neither tab has a text here, which also shows that narration does not depend on the data file.
  const std::string data = DataFile("");
  Serve(&data);
  content.Hold(std::string(kAudio) + "btn_Plane.ogg");
  StartContent();
  BuildBoard();
  ASSERT_TRUE(Ready());
  Click(m->planeBtn.get());
  StepFrames(2);
  Click(m->sectionBtn.get());
  ASSERT_TRUE(StepUntil([&] { return Playing() == "btn_Section"; }));
  content.Release(std::string(kAudio) + "btn_Plane.ogg");
  // Waits until the plane's file appears among the requests and then half a second more, so the
  // late clip has had its chance. Without this the check could pass merely because nothing had
  // arrived yet.
  ASSERT_TRUE(StepUntil([&] {
    for (const std::string& a : content.Asked())
      if (a == std::string(kAudio) + "btn_Plane.ogg") return true;
    return false;
  }));
  StepSeconds(0.5);
  EXPECT_EQ(Playing(), "btn_Section") << "the section's narration is the one heard";
  // Lists every start on the narration source, so the plane's clip cannot have played even briefly
  // before the section's.
  EXPECT_EQ(AudioMonitor::StartedClips("Narration"), std::vector<std::string>{"btn_Section"});
}

// One way for the content to be broken: logged is part of the single warning expected, and entries
// is how many texts the board should still hold.
struct BrokenCase {
  const char* what;
  std::string data;  // "" for no data file
  bool click;
  const char* logged;
  size_t entries;
};

class BrokenBoardTest : public BoardLessonTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenBoardTest, OpensTheBoardWithOneLogLineAndItsButtonsBound) {
  const BrokenCase& c = GetParam();
  // Serve is not used, because it would add the narrations too; here just the data file and the
  // click are in question.
  if (!c.data.empty()) content.Add(kData, c.data, "TextAsset");
  if (c.click) content.Add(std::string(kAudio) + "clickAudio.mp3", lessontest::Wav(0.1f), "AudioClip");
  StartContent();
  BuildBoard();
  // The buttons are bound once the click is there, so this also demands that a failed load ends
  // the wait instead of blocking the board.
  ASSERT_TRUE(Ready());
  EXPECT_FALSE(m->Mask->gameObject()->activeSelf());
  // The log is counted before the first press, since a press asks for a narration and none is
  // served in these cases.
  EXPECT_EQ(CountLog(c.logged), 1) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Warning), 1) << LogText();
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  EXPECT_EQ(m->datas->infoDic.size(), c.entries);
  Click(m->planeBtn.get());
  EXPECT_TRUE(m->planeObject->activeSelf()) << "the views work";
  Click(m->homeBtn.get());
  StepSeconds(0.3);
  EXPECT_NE(GameObject::Find("Catalogue"), nullptr) << "and home leaves";
}

// The what text becomes part of the test's name, so it may hold only letters, digits and
// underscores. The last case has an intact data file and therefore keeps its one entry, while the
// other two end with none.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBoardTest,
    ::testing::Values(BrokenCase{"MissingData", "", true, "data.xml did not load: the board shows without texts", 0},
                      BrokenCase{"DataNotXml", "<Root><SubTitle>", true, "is not a board data file", 0},
                      BrokenCase{"MissingClick", DataFile(Entry("btn_Plane", "平面")), false, "clickAudio.mp3 did not load", 1}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.what); });

}  // namespace
