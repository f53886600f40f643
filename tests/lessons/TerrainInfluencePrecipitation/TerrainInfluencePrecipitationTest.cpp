// The terrain and precipitation lesson: the windward and summary presses' cloud, colour and rain
// timings and arrow flows, the leeward press's dark cloud and full rain at once, presses that
// restart their animation, the caption panel's heights and fold, the last press's narration being
// the one heard, the arrow's shared material put back when the lesson goes, and broken content
// that still leaves every button working.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/TerrainInfluencePrecipitation/TerrainInfluencePrecipitationManager.h"
#include "tests/lessons/LoopbackContent.h"

using namespace engine;
using globe::TerrainInfluencePrecipitationManager;

namespace {

using M = TerrainInfluencePrecipitationManager;
const std::string kVoice = M::kVoice;
// The click sits in the same folder as the narrations. It is built from kVoice, so it must stay
// below it: strings at this level in one file are initialised in order.
const std::string kClick = kVoice + "click.mp3";

// Writes a caption file from pairs of ID and text. An entry and the text inside it are both
// SubTitle elements, one nested in the other. Nothing is escaped, so the texts must not contain
// characters such as < or &.
std::string Captions(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SubTitles>";
  for (const auto& [id, text] : entries) xml += "<SubTitle><ID>" + id + "</ID><SubTitle>" + text + "</SubTitle></SubTitle>";
  return xml + "</SubTitles>\n";
}
// The IDs are also the narrations' file names, and each text is a plain word that a test can match
// to the button pressed.
const std::string kCaptionFile = Captions({{"2-14-2", "windward"}, {"2-14-3", "leeward"}, {"2-14-4", "summary"}});

// A real encoded image in a single colour, so the lesson decodes it as it would its own pictures;
// the size is what tells two of them apart.
std::string Png(int w, int h) {
  Texture2D* t = Texture2D::Create(w, h);
  t->SetPixels(std::vector<Color>(static_cast<size_t>(w * h), Color(0.7f, 0.8f, 1, 1)));
  t->Apply();
  return t->EncodeToPNG();
}
// Frame numbers have two digits: 5 becomes 05.png and 20 stays 20.png.
std::string Frame(int i) { return std::string(M::kRainFrames) + (i < 10 ? "0" : "") + std::to_string(i) + ".png"; }

// Runs the whole lesson against a local content server. A test normally calls Open, which serves
// the files, starts the server, builds the scene and waits until the resources are in; the steps
// depend on that order. Tests that need other content call the parts themselves. From then on
// Click presses a picture through its event trigger, and the small readers below report the cloud,
// arrow, drops, panel and narration that the press has changed.
class TerrainInfluencePrecipitationTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    // A fixed seed makes whatever the lesson draws at random come out the same in every run.
    Random::InitState(7);
    // A stand-alone scene for the home button to lead to; finding "Catalogue" proves that the
    // lesson was left.
    SceneManager::RegisterScene("StudentDownloadManager", [] { GameObject::Create("Catalogue"); });
  }


  // The sample content: captions (none for a null), three of the rain frames (the last one among
  // them), the click and a narration per caption (their lengths tell them apart).
  void Serve(const std::string* captions, bool click = true, bool frames = true) {
    if (captions) content.Add(M::kCaptions, *captions, "TextAsset");
    // The gaps between the frame numbers are deliberate: loading has to get past missing files and
    // still reach the last one.
    if (frames)
      for (int i : {0, 5, 20}) content.Add(Frame(i), Png(8 + i, 16), "Texture2D");
    if (click) content.Add(kClick, lessontest::Wav(0.1f), "AudioClip");
    // The narrations outlast the longest animation, 20 s, so one that started is still playing
    // when a test looks for it.
    content.Add(kVoice + "2-14-2.ogg", lessontest::Wav(40), "AudioClip");
    content.Add(kVoice + "2-14-3.ogg", lessontest::Wav(41), "AudioClip");
    content.Add(kVoice + "2-14-4.ogg", lessontest::Wav(42), "AudioClip");
  }
  // The server gets a way to wait that steps frames, so the engine keeps running until it is up.
  void StartContent() { ASSERT_TRUE(content.Start([this](const std::function<bool()>& p) { return StepUntil(p); })); }

  // A null parent makes a root object, as for the canvas.
  static GameObject* Ui(const std::string& name, GameObject* parent, Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>()->SetSizeDelta(size);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  static Ref<ui::Image> Picture(const std::string& name, GameObject* parent) {
    return Ref<ui::Image>(Ui(name, parent)->AddComponent<ui::Image>());
  }

  // The canvas stays inactive until the last reference is set, because activating it starts the
  // lesson and its loading.
  void Build() {
    GameObject* canvas = Ui("Canvas", nullptr, {1280, 720});
    canvas->SetActive(false);
    m = canvas->AddComponent<M>();
    GameObject* arrow = GameObject::Create("Airflow");
    auto* arrowRenderer = arrow->AddComponent<MeshRenderer>();
    shared = Material::Create(Shader::Find("Sprites/Default"), "Airflow");
    // The y offset is not zero, so a test can tell that the lesson moves x alone and keeps y.
    shared->SetMainTextureOffset({0, 0.25f});
    arrowRenderer->SetSharedMaterial(shared);
    m->qiHouwMaterialRenderer = Ref<Renderer>(arrowRenderer);
    GameObject* cloud = GameObject::Create("Cloud");
    m->cloud = Ref<Transform>(cloud->transform());
    // The cloud consists of two renderers, filled in by the same steps through pointers to the
    // fields.
    for (auto field : {&M::cloudRenderer1, &M::cloudRenderer8}) {
      GameObject* part = GameObject::Create("CloudPart");
      part->transform()->SetParent(cloud->transform(), false);
      (m->*field) = Ref<Renderer>(part->AddComponent<SpriteRenderer>());
    }
    GameObject* rain = Ui("Rain", canvas);
    m->rainPanel = Ref<RectTransform>(RectTransform::From(rain->transform()));
    // Five drops against three served frames: the first three start with the rain and the other
    // two join later, so both groups are present.
    for (int i = 0; i < 5; ++i) Picture("Drop" + std::to_string(i), rain);
    Ui("NoDrop", rain);  // a child without an image is no drop
    GameObject* panel = Ui("Panel", canvas, {700, 150});
    RectTransform::From(panel->transform())->SetAnchoredPosition({250, 75});
    m->contentPanelTransform = Ref<RectTransform>(RectTransform::From(panel->transform()));
    m->label3D = Ref<ui::Text>(Ui("Text", panel)->AddComponent<ui::Text>());
    // A text that no caption contains; seeing it later means no caption was shown.
    m->label3D->SetText("choose");
    m->imageArrow = Picture("Fold", panel);
    m->imageContentSound = Picture("Sound", panel);
    m->imageYingFengPo = Picture("Windward", canvas);
    m->imageBeiFengPo = Picture("Leeward", canvas);
    m->imageZongJie = Picture("Summary", canvas);
    m->imageHome = Picture("Home", canvas);
    m->contentAudioSource = Ref<AudioSource>(Ui("Narration", canvas)->AddComponent<AudioSource>());
    canvas->SetActive(true);
  }
  // Content has to be served before Build, since the lesson asks for its files as soon as it is
  // active.
  void Open(const std::string* captions = &kCaptionFile) {
    Serve(captions);
    StartContent();
    Build();
    ASSERT_TRUE(StepUntil([&] { return m->ResourcesLoaded(); }));
  }

  // Goes through the event trigger the lesson is expected to have bound, and names the button as
  // the object under the pointer as a real press would. A picture that was not bound fails here
  // with its name.
  static void Click(ui::Image* button) {
    auto* trigger = button->gameObject()->GetComponent<ui::EventTrigger>();
    ASSERT_NE(trigger, nullptr) << button->gameObject()->name() << " is not bound";
    ui::PointerEventData e;
    e.pointerCurrentRaycast.gameObject = Ref<GameObject>(button->gameObject());
    trigger->OnPointerClick(e);
  }
  Color CloudColor(const Ref<Renderer>& r) const { return r->material()->color(); }
  Vector3 CloudAt() const { return m->cloud->position(); }
  // Reads the shared material and not a renderer's own copy, because the shared one is what the
  // lesson moves and must put back.
  float ArrowX() const { return shared->mainTextureOffset().x; }
  float DropAlpha(size_t i) const { return m->rainDropImages[i]->color().a; }
  // The clip's name while it plays, or an empty string when there is no clip or it is not playing.
  std::string Playing() const {
    AudioClip* c = m->contentAudioSource->clip();
    return c && m->contentAudioSource->isPlaying() ? c->name() : "";
  }
  float PanelY() const { return m->contentPanelTransform->anchoredPosition().y; }
  float PanelHeight() const { return m->contentPanelTransform->rect().height; }

  lessontest::LoopbackContent content;
  M* m = nullptr;
  Material* shared = nullptr;
};

TEST_F(TerrainInfluencePrecipitationTest, StartUpLoadsInOrderAndRestsUntilAPress) {
  Open();
  // No narration is in the list: those are fetched when their button is pressed.
  EXPECT_EQ(content.Asked(), (std::vector<std::string>{M::kCaptions, Frame(0), Frame(5), Frame(20), kClick}))
      << "the frames that are missing are skipped";
  // The child without an image has been left out.
  EXPECT_EQ(m->rainDropImages.size(), 5u);
  EXPECT_EQ(m->rainDropSprites.size(), 3u);
  EXPECT_EQ(m->subTitleList.SubTitles.size(), 3u);
  EXPECT_FLOAT_EQ(ArrowX(), 7.3f);
  EXPECT_FLOAT_EQ(shared->mainTextureOffset().y, 0.25f) << "y is kept";
  EXPECT_NEAR(CloudAt().x, -44.5f, 1e-3);
  EXPECT_NEAR(CloudColor(m->cloudRenderer1).a, 0, 1e-6);
  EXPECT_FALSE(m->isRaining);
  // Longer than the 2 s the cloud waits after a press, so an animation that began by itself would
  // have moved it by now.
  StepSeconds(3);
  EXPECT_NEAR(CloudAt().y, -63.6f, 1e-3) << "no button is chosen by itself";
  // Before a caption is shown the fold arrow does nothing.
  Click(m->imageArrow.get());
  EXPECT_FALSE(m->isContentHide);
  EXPECT_EQ(m->label3D->text(), "choose");
}

TEST_F(TerrainInfluencePrecipitationTest, WindwardAndSummaryRaiseTheCloudDarkenItAndRainOnTime) {
  // The two buttons share the cloud and rain timings; they differ in how far and how long the
  // arrow flows, in the narration and in the panel's height.
  struct Case {
    const char* button;
    ui::Image* (*pick)(M*);
    float arrowEnd;
    float arrowSeconds;
    const char* narration;
    float panel;
  } cases[] = {
      {"windward", [](M* x) { return x->imageYingFengPo.get(); }, -0.4f, 10, "2-14-2", 290},
      {"summary", [](M* x) { return x->imageZongJie.get(); }, -7.1f, 20, "2-14-4", 170},
  };
  // Both cases run in one lesson, so the summary press starts from the finished windward state and
  // must reset it first.
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ui::Image* pressed = c.pick(m);
    Click(pressed);
    for (ui::Image* b : {m->imageYingFengPo.get(), m->imageBeiFengPo.get(), m->imageZongJie.get()})
      EXPECT_EQ(b->color(), b == pressed ? m->buttonBrightColor : m->buttonDarkColor) << b->gameObject()->name();
    EXPECT_FLOAT_EQ(PanelHeight(), c.panel);
    // An open panel sits at half its height: 290 gives 145 and 170 gives 85.
    EXPECT_FLOAT_EQ(PanelY(), c.panel / 2);
    EXPECT_EQ(m->label3D->text(), c.button);
    // The times below count from the press (to within a frame).
    StepSeconds(1.9);
    EXPECT_NEAR(CloudAt().y, -63.6f, 1e-3) << "the cloud waits 2 s";
    EXPECT_FALSE(m->isRaining);
    StepSeconds(0.6);  // 2.5 s
    EXPECT_TRUE(m->isRaining);
    // A margin of 1 at both ends shows the cloud on its way, neither waiting nor arrived.
    EXPECT_GT(CloudAt().y, -63.6f + 1);
    EXPECT_LT(CloudAt().y, -14.8f - 1);
    // The rain comes in two groups: three drops start with it at 2 s and the last two follow at 4
    // s, so at 2.5 s these are still transparent.
    for (size_t i = 0; i < 5; ++i)
      if (i < 3) EXPECT_GT(DropAlpha(i), 0) << i;
      else EXPECT_EQ(DropAlpha(i), 0) << i << " joins 2 s after the first three";
    StepSeconds(0.7);  // 3.2 s: opaque and still light
    EXPECT_NEAR(CloudColor(m->cloudRenderer1).a, 1, 1e-3);
    EXPECT_NEAR(CloudColor(m->cloudRenderer8).r, 0.9019608f, 1e-3);
    StepSeconds(1.3);  // 4.5 s: darkening
    // The red value lies between the light 0.90 and the dark target, so the colour is fading and
    // not switched in one go.
    EXPECT_GT(CloudColor(m->cloudRenderer1).r, 0.40f);
    EXPECT_LT(CloudColor(m->cloudRenderer1).r, 0.89f);
    EXPECT_GT(DropAlpha(4), 0);
    StepSeconds(1);  // 5.5 s: dark, up at the end point
    for (auto r : {m->cloudRenderer1, m->cloudRenderer8}) EXPECT_EQ(CloudColor(r), m->cloudTargetColor);
    EXPECT_NEAR(CloudAt().x, 21.2f, 1e-3);
    EXPECT_NEAR(CloudAt().y, -14.8f, 1e-3);
    EXPECT_LT(DropAlpha(0), 1) << "the drops fade in over 10 s";
    // 5.5 s have been stepped already: the windward flow has 4.5 s left and the summary flow 14.5
    // s, plus two frames to be sure it has ended.
    StepSeconds(c.arrowSeconds - 5.5 + 0.1);
    EXPECT_NEAR(ArrowX(), c.arrowEnd, 1e-3);
    // The narration comes from the server in real time, so the test waits for it instead of
    // counting frames.
    EXPECT_TRUE(StepUntil([&] { return Playing() == c.narration; })) << Playing();
  }
}

TEST_F(TerrainInfluencePrecipitationTest, LeewardFromRestShowsTheDarkCloudAndFullRainAtOnce) {
  Open();
  Click(m->imageBeiFengPo.get());
  // Nothing is stepped between the press and these checks, so the cloud, the rain and the arrow
  // must be in place within the press itself.
  EXPECT_NEAR(CloudAt().x, 21.2f, 1e-3);
  EXPECT_EQ(CloudColor(m->cloudRenderer1), m->cloudTargetColor);
  EXPECT_TRUE(m->isRaining);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(DropAlpha(i), 1) << i;
  // The leeward flow starts where the windward one ends, at -0.4, and goes on to -7.1.
  EXPECT_NEAR(ArrowX(), -0.4f, 1e-3) << "the air flows from the summit";
  EXPECT_FLOAT_EQ(PanelHeight(), 170);
  StepSeconds(5);
  // Halfway through, the arrow must have left its start and not yet reached its end.
  EXPECT_LT(ArrowX(), -0.4f - 1);
  EXPECT_GT(ArrowX(), -7.1f + 0.1f);
  // The drops flicker through every loaded frame, the last one too.
  std::set<Sprite*> shown;
  // Eighty frames, or 4 s, of flicker over five drops give each loaded sprite ample chance to
  // appear.
  for (int i = 0; i < 40; ++i) {
    StepFrames(2);
    for (const auto& drop : m->rainDropImages) shown.insert(drop->sprite());
  }
  // Three sprites in the set means that none is left out, the last included, and that no drop is
  // seen with an empty one.
  EXPECT_EQ(shown.size(), 3u);
  StepSeconds(5.2);
  EXPECT_NEAR(ArrowX(), -7.1f, 1e-3);
  EXPECT_TRUE(StepUntil([&] { return Playing() == "2-14-3"; })) << Playing();
}

TEST_F(TerrainInfluencePrecipitationTest, APressAgainRestartsItsAnimationFromItsStart) {
  Open();
  Click(m->imageYingFengPo.get());
  // Far enough for the rain to be falling and the cloud to be up and dark, so the second press has
  // something to undo.
  StepSeconds(6);
  ASSERT_TRUE(m->isRaining);
  Click(m->imageYingFengPo.get());
  EXPECT_FALSE(m->isRaining);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(DropAlpha(i), 0) << "the drops are transparent again";
  EXPECT_NEAR(CloudAt().y, -63.6f, 1e-3);
  EXPECT_NEAR(CloudColor(m->cloudRenderer1).a, 0, 1e-6);
  EXPECT_FLOAT_EQ(ArrowX(), 7.3f);
  // Just short of the 2 s wait; the next 0.2 s go past it. Rain any earlier would come from a task
  // of the first press.
  StepSeconds(1.9);
  EXPECT_FALSE(m->isRaining);
  StepSeconds(0.2);
  EXPECT_TRUE(m->isRaining) << "the rain returns with the rain stage";
  // Windward while the clouds darken, then leeward: nothing of the windward stages is left over.
  StepSeconds(2.5);
  // The press comes about 4.6 s into the windward animation, with its colour change still running.
  Click(m->imageBeiFengPo.get());
  // One task for each drop. Tasks left from the windward rain would make the count higher.
  const size_t tasks = m->rainTasks.size();
  EXPECT_EQ(tasks, 5u);
  // Time for a forgotten stage to show itself: it would change the colour, move the cloud or fade
  // the drops again.
  StepSeconds(3);
  EXPECT_EQ(CloudColor(m->cloudRenderer1), m->cloudTargetColor);
  EXPECT_NEAR(CloudAt().x, 21.2f, 1e-3);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(DropAlpha(i), 1) << i;
  Click(m->imageBeiFengPo.get());
  EXPECT_TRUE(m->isRaining) << "leeward stops the rain and starts it at once";
  // Still five and not ten: the tasks of the earlier leeward press were dropped before the new
  // ones were added.
  EXPECT_EQ(m->rainTasks.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(DropAlpha(i), 1) << i;
}

TEST_F(TerrainInfluencePrecipitationTest, TheFoldedPanelOpensAgainWhenAButtonIsChosen) {
  Open();
  Click(m->imageBeiFengPo.get());
  Click(m->imageArrow.get());
  EXPECT_TRUE(m->isContentHide);
  // Folded, the panel's y is 70 minus half its height, here 70 - 85 = -15.
  EXPECT_FLOAT_EQ(PanelY(), 70 - 170 / 2.0f);
  EXPECT_FLOAT_EQ(m->contentPanelTransform->anchoredPosition().x, 250) << "x is kept";
  EXPECT_NEAR(m->imageArrow->transform()->localEulerAngles().z, 180, 1e-3);
  Click(m->imageYingFengPo.get());
  // Choosing a button while the panel is folded opens it at the new caption's height, not at the
  // 170 it was folded with.
  EXPECT_FALSE(m->isContentHide);
  EXPECT_FLOAT_EQ(PanelHeight(), 290);
  EXPECT_FLOAT_EQ(PanelY(), 145);
  // The remainder makes a reading of 360 count as 0.
  EXPECT_NEAR(std::fmod(m->imageArrow->transform()->localEulerAngles().z + 360, 360), 0, 1e-3) << "the arrow's turn is undone";
  Click(m->imageArrow.get());
  // The fold follows the new height: 70 - 145 = -75.
  EXPECT_FLOAT_EQ(PanelY(), 70 - 145);
  Click(m->imageArrow.get());
  EXPECT_FLOAT_EQ(PanelY(), 145);
  EXPECT_FLOAT_EQ(PanelHeight(), 290) << "folding keeps the height";
}

TEST_F(TerrainInfluencePrecipitationTest, TheLastPressesNarrationIsTheOneHeard) {
  // Held before the lesson opens, so the first narration cannot arrive before the second one,
  // however fast the server is.
  content.Hold(kVoice + "2-14-2.ogg");
  Open();
  Click(m->imageYingFengPo.get());
  // Two frames let the windward request get under way before the next press replaces it.
  StepFrames(2);
  Click(m->imageBeiFengPo.get());
  ASSERT_TRUE(StepUntil([&] { return Playing() == "2-14-3"; }));
  content.Release(kVoice + "2-14-2.ogg");
  // Once released, the late file has to turn up in the server's list; only then does silence from
  // it mean anything.
  ASSERT_TRUE(StepUntil([&] {
    for (const std::string& a : content.Asked())
      if (a == kVoice + "2-14-2.ogg") return true;
    return false;
  }));
  StepSeconds(0.5);
  EXPECT_EQ(Playing(), "2-14-3");
  // The record of started clips also catches a windward narration that began and was cut off
  // again, which the check on the current clip would miss.
  EXPECT_EQ(AudioMonitor::StartedClips("Narration"), std::vector<std::string>{"2-14-3"});
}

TEST_F(TerrainInfluencePrecipitationTest, TheSharedArrowMaterialIsPutBackWhenTheLessonGoes) {
  Open();
  Click(m->imageZongJie.get());
  // The summary flow takes 20 s, so the lesson is left with the arrow still moving.
  StepSeconds(4);
  ASSERT_LT(ArrowX(), 7.2f);
  Click(m->imageHome.get());
  StepSeconds(0.5);
  ASSERT_NE(GameObject::Find("Catalogue"), nullptr);
  // The material is shared and outlives the lesson's objects, so the test can still read it after
  // the scene has changed.
  EXPECT_FLOAT_EQ(ArrowX(), 7.3f);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(ArrowX(), 7.3f) << "no tween of the lesson goes on moving it";
}

// One faulty set of content together with the warning it should give.
struct BrokenCase {
  const char* what;
  std::string captions;  // "" for no caption file
  bool click;
  bool frames;
  const char* logged;    // the one warning ("" for none)
};

// Adds the case parameter to the same fixture, so the broken lessons are built and pressed just
// like the sound one.
class BrokenPrecipitationTest : public TerrainInfluencePrecipitationTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPrecipitationTest, EveryButtonStillWorks) {
  const BrokenCase& c = GetParam();
  // An empty caption text stands for no file at all, which Serve expects as a null pointer.
  Serve(c.captions.empty() ? nullptr : &c.captions, c.click, c.frames);
  StartContent();
  Build();
  ASSERT_TRUE(StepUntil([&] { return m->ResourcesLoaded(); }));
  // Exactly one warning when the case names a text and none otherwise; the next check makes sure
  // it is that warning.
  EXPECT_EQ(CountLogOfType(LogType::Warning), *c.logged ? 1 : 0) << LogText();
  if (*c.logged) {
    EXPECT_EQ(CountLog(c.logged), 1) << LogText();
  }
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
  // Remembered before the rain starts, for the case in which there is no frame to switch to.
  Sprite* before = m->rainDropImages[0]->sprite();
  Click(m->imageBeiFengPo.get());
  EXPECT_EQ(m->imageBeiFengPo->color(), m->buttonBrightColor);
  EXPECT_TRUE(m->isRaining) << "the animation runs without its caption";
  StepFrames(3);
  if (!c.frames) {
    EXPECT_EQ(m->rainDropImages[0]->sprite(), before) << "the drops keep their sprite";
  }
  // With a single caption, or none, there is no leeward text, so the label keeps what it had.
  EXPECT_EQ(m->label3D->text(), m->subTitleList.SubTitles.size() > 1 ? "leeward" : "choose");
  Click(m->imageHome.get());
  StepSeconds(0.3);
  EXPECT_NE(GameObject::Find("Catalogue"), nullptr) << "the home button leaves";
}

// A case's name becomes part of the test's name, so it may hold letters and digits but no spaces.
// Missing rain frames and a short caption list are expected to pass without a warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPrecipitationTest,
    ::testing::Values(BrokenCase{"NoCaptionFile", "", true, true, "data.xml did not load: the lesson shows no captions"},
                      BrokenCase{"CaptionsNotAList", "<html>", true, true, "data.xml is no caption list"},
                      BrokenCase{"OneCaptionOnly", Captions({{"2-14-2", "windward"}}), true, true, ""},
                      BrokenCase{"NoClick", kCaptionFile, false, true, "click.mp3 did not load"},
                      BrokenCase{"NoRainFrame", kCaptionFile, true, false, ""}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.what); });

}  // namespace
