// The sun-moon overlay in its real scene (content/sunmoonsystem/SunMoonSystem.scene on the built-in
// overlay skeleton) with a small content pack: the hub's event orders (3-D entry, found, lost,
// found while a tip is open), the eclipse tips with the orthographic follower camera and the
// clips, the sun's and the moon's enlargement on the stage and their way back, and the night
// texture cache of the switcher.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/ImageCodec.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "overlays/SunMoon/SunMoonAnimationCorvel.h"
#include "overlays/SunMoon/SunMoonSystemSwitcherCorvel.h"
#include "overlays/SunMoon/SunMoonSystemUICorvel.h"
#include "overlays/SunMoon/SunMoonTouchHandlerCorvel.h"
#include "tests/overlays/base/OverlaySceneTest.h"

using namespace engine;
using namespace globe;

namespace {

// Tells the background music from narration by clip name, which a bare count of playing sources
// could not do. A source without a clip is skipped before its name is read.
bool MusicPlaying() {
  for (AudioSource* s : FindObjectsOfType<AudioSource>())
    if (s->isPlaying() && s->clip() && s->clip()->name() == "bgm") return true;
  return false;
}

// Encodes four equal opaque pixels as a 2 by 2 image, enough for a sprite that has to decode. The
// check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value, so a failed encode is reported and the caller still gets whatever is in out.
std::string Png() {
  std::string out, error;
  EXPECT_TRUE(engine::detail::EncodePng(2, 2, std::vector<Color32>(4, Color32(255, 200, 60, 255)), 4, out, error));
  return out;
}

// Reads the object's own switch, not its parents', so an object under an inactive parent can still
// count as active. An empty reference gives false, which means that EXPECT_FALSE(Active(x)) also
// passes when x was never set.
bool Active(const Ref<GameObject>& go) { return go && go->activeSelf(); }

// Runs the real scene with all content from the pack. SetUp leaves it in 3-D mode with no globe
// found; a test that needs tracking calls Found() first, and one about the untracked state simply
// does not.
class SunMoonOverlayTest : public overlaytest::OverlaySceneTest {
 protected:
  // The order matters: the pack is filled, then the scene opens and loads from it, then the
  // scene's objects are looked up, and last the loads are awaited. An ASSERT that fails here makes
  // gtest skip the test body, so the tests can use the pointers without checking them again.
  void SetUp() override {
    OverlaySceneTest::SetUp();
    const std::string fixtures = GLOBE_TEST_DIR "/fixtures/";
    pack.Add("SunMoonSystemData/ConfigEarthMoonSet.xml", "data/set.xml",
             ReadText(GLOBE_SOURCE_DIR "/content/sunmoonsystem/ConfigEarthMoonSet.xml"), "TextAsset")
        .Add("SunMoonSystemModels/TargetModels/Earth.prefab", "models/Earth.prefab", ReadText(fixtures + "Earth.prefab"),
             "Prefab", {"SunMoonSystemModels/Materials/n.mat", "SunMoonSystemModels/Materials/s.mat"})
        .Add("SunMoonSystemModels/Materials/n.mat", "models/n.mat", R"({"shader": "Globe/DayNight"})", "Material")
        .Add("SunMoonSystemModels/Materials/s.mat", "models/s.mat", R"({"shader": "Globe/DayNight"})", "Material")
        .Add("SunMoonSystemModels/TargetModels/sun.prefab", "models/sun.prefab", ReadText(fixtures + "sun.prefab"), "Prefab")
        .Add("CorvelCommonPrefabs/LostTrackingAnimations.prefab", "common/lost.prefab", ReadText(fixtures + "lost.prefab"),
             "Prefab")
        .Add("SunMoonSystemTextures/sunicon.png", "tex/sunicon.png", Png(), "Sprite");
    // Read while the pack is being filled, so a derived fixture has to change the flag before it
    // calls this SetUp. The two clips come from the same fixture text; the space added to the
    // second makes their bytes differ.
    if (withEclipseAnimation) {
      pack.Add("SunMoonSystemModels/LoadModels/moonSun.prefab", "models/moonSun.prefab",
               ReadText(fixtures + "moonSun.prefab"), "Prefab",
               {"SunMoonSystemModels/LoadModels/Clips/sun.anim", "SunMoonSystemModels/LoadModels/Clips/moon.anim"})
          .Add("SunMoonSystemModels/LoadModels/Clips/sun.anim", "clips/sun.anim", ReadText(fixtures + "clip.anim"),
               "AnimationClip")
          .Add("SunMoonSystemModels/LoadModels/Clips/moon.anim", "clips/moon.anim", ReadText(fixtures + "clip.anim") + " ",
               "AnimationClip");
    }
    double length = 2.0;  // clips of different lengths: different files
    for (const char* name : {"sun", "moon", "solareclipse", "lunareclipse"}) {
      // The declarators run from left to right, so the length grows by a quarter second per clip:
      // sun gets 2.25, 2.5 and 2.75, moon starts at 3.0, and lunareclipse ends with 4.5, 4.75 and
      // 5.0. No two clips share a length, so a length alone identifies both the item and the
      // language.
      const double cn = length += 0.25, en = length += 0.25, ps = length += 0.25;
      lengths[std::string("cn/") + name] = cn;
      lengths[std::string("en/") + name] = en;
      lengths[std::string("ps/") + name] = ps;
      pack.Add(std::string("SunMoonSystemAudios/cn/") + name + ".ogg", std::string("audio/cn/") + name + ".ogg",
               servicetest::Wav(cn), "AudioClip")
          .Add(std::string("SunMoonSystemAudios/en/") + name + ".wav", std::string("audio/en/") + name + ".wav",
               servicetest::Wav(en), "AudioClip")
          .Add(std::string("SunMoonSystemAudios/ps/") + name + ".ogg", std::string("audio/ps/") + name + ".ogg",
               servicetest::Wav(ps), "AudioClip");
    }
    OpenScene("SunMoonSystem", GLOBE_SOURCE_DIR "/content/sunmoonsystem/SunMoonSystem.scene");
    ui = FindObjectOfType<SunMoonSystemUICorvel>();
    handler = FindObjectOfType<SunMoonTouchHandlerCorvel>();
    hub = FindObjectOfType<CorvelTrackableHandler>();
    ASSERT_TRUE(ui && handler && hub);
    // The loads finish over several frames. The conditions are tested from the outside in, so the
    // switcher's members are not touched before the switcher itself exists.
    ASSERT_TRUE(StepUntil([&] {
      return ui->switcher && ui->switcher->sun && ui->switcher->lostTrackingGO && ui->SunMoonData;
    })) << LogText();
    sw = ui->switcher.get();
    StepSeconds(0.5);  // the slide into 3-D mode
  }

  // The globe is found; without a model target in this pack the test puts it where the camera
  // would see the real globe.
  void Found() {
    // The found event comes first and the pose is set afterwards, so the pose given here is the
    // one that holds while the content appears. The wait of 0.6 s leaves 0.15 s to spare after the
    // 0.45 s delay.
    hub->HandleFound();
    Earth()->transform()->SetPosition(Vector3(0, 0, 0.6f));
    Earth()->transform()->SetRotation(Quaternion::identity());
    StepSeconds(0.6);  // the content shows 0.45 s after the found
  }
  GameObject* Earth() const { return hub->ModelContent(); }
  // Looks at the renderers' enabled switches and includes inactive objects. One enabled renderer
  // is enough for true, so false means that the whole globe, with whatever hangs below it at that
  // moment, is switched off.
  bool EarthDrawn() const {
    for (Renderer* r : Earth()->GetComponentsInChildren<Renderer>(true))
      if (r->enabled()) return true;
    return false;
  }
  Camera* FollowCamera() const { return ui->FollowCamera->GetComponent<Camera>(); }

  // Set to false by the fixture for the missing animation; it has to be decided before SetUp runs.
  bool withEclipseAnimation = true;
  std::map<std::string, double> lengths;  // "cn/sun": the clip's length
  // These four are null until SetUp has found them. They point at objects that live in the scene,
  // so the fixture never deletes them.
  SunMoonSystemUICorvel* ui = nullptr;
  SunMoonTouchHandlerCorvel* handler = nullptr;
  CorvelTrackableHandler* hub = nullptr;
  SunMoonSystemSwitcherCorvel* sw = nullptr;
};

// No Found() here: what is checked is the state that SetUp leaves behind.
TEST_F(SunMoonOverlayTest, ThreeDModeShowsTheUIAndTheScanHintWithoutGlobeSunOrMusic) {
  EXPECT_TRUE(Active(sw->UI)) << "the UI root, hidden at start-up, is shown by the found half of 3-D mode";
  EXPECT_TRUE(Active(sw->lostTrackingGO));
  EXPECT_TRUE(SunMoonSystemSwitcherCorvel::ShouldInLostTrackingStatus);
  EXPECT_FALSE(sw->IsTracking);
  EXPECT_FALSE(EarthDrawn());
  EXPECT_FALSE(Active(sw->sun));
  EXPECT_FALSE(Active(sw->SunObject));
  EXPECT_FALSE(Active(sw->MoonObject));
  EXPECT_FALSE(MusicPlaying());
  EXPECT_TRUE(Active(ui->SolarButton) && Active(ui->LunlarButton)) << "the eclipse buttons work in 3-D mode";
  EXPECT_EQ(sw->sun->transform()->parent()->gameObject()->name(), "SunPivot");
  ASSERT_TRUE(sw->lightGO);
  // As a child of the sun the light moves along with it, which the direction check of the next
  // test builds on.
  EXPECT_EQ(sw->lightGO->transform()->parent(), sw->sun->transform());
}

TEST_F(SunMoonOverlayTest, FoundShowsGlobeSunMoonAndMusicAndLostTakesThemAwayAgain) {
  Found();
  EXPECT_TRUE(sw->IsTracking);
  EXPECT_TRUE(EarthDrawn());
  EXPECT_TRUE(Active(sw->sun));
  EXPECT_TRUE(Active(sw->SunObject) && Active(sw->MoonObject));
  EXPECT_TRUE(MusicPlaying());
  EXPECT_FALSE(Active(sw->lostTrackingGO));
  // The light keeps looking at the globe's surface, from the sun.
  const Vector3 toSurface = (sw->surface->transform()->position() - sw->lightGO->transform()->position()).normalized();
  // Both vectors have length one, so the dot product is the cosine of the angle between them;
  // 0.999 allows about 2.6 degrees.
  EXPECT_GT(Vector3::Dot(sw->lightGO->transform()->forward(), toSurface), 0.999f);
  // The surface keeps its day-and-night shading on the globe: the hub swaps no shader here.
  auto* surface = sw->surface->GetComponent<MeshRenderer>();
  EXPECT_EQ(surface->materials()[0]->shader()->name(), "Globe/DayNight");

  // From here the test expects the reverse of the found half, item by item, so a thing that is
  // switched on by found and forgotten by lost shows up.
  hub->HandleLost();
  StepFrames(2);
  EXPECT_FALSE(sw->IsTracking);
  EXPECT_FALSE(EarthDrawn());
  EXPECT_FALSE(Active(sw->sun));
  EXPECT_FALSE(Active(sw->SunObject) || Active(sw->MoonObject));
  EXPECT_FALSE(MusicPlaying());
  EXPECT_TRUE(Active(sw->lostTrackingGO));

  hub->SetToScanMode();
  StepFrames(1);
  EXPECT_FALSE(Active(sw->lostTrackingGO)) << "scanning hides the hint";
}

TEST_F(SunMoonOverlayTest, AnEclipseTipPlaysItsClipOnTheOrthographicCameraWithItsFactsAndUICloseEndsIt) {
  struct Case {
    const char* button;
    const char* clip;
    const char* title;
    const char* narration;
  } cases[] = {{"solar", "sun", "日食", "solareclipse"}, {"lunar", "moon", "月食", "lunareclipse"}};
  // Both cases run in the same scene, so the lunar round also proves that closing the solar tip
  // left nothing behind that blocks or disturbs a second tip.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Press(c.button);
    // The tip opens before its animation object is there, so the test has to step frames until the
    // object arrives; the checks below read its parent and its clip.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(ui->moonSunAnimationObject); })) << LogText();
    EXPECT_TRUE(ui->IsShowingTip);
    // The name is wrapped in a std::string because comparing two char pointers would compare
    // addresses. The solar button expects true, the lunar one false.
    EXPECT_EQ(ui->isSolar, std::string(c.button) == "solar");
    EXPECT_EQ(ui->moonSunAnimationObject->transform()->parent(), ui->FollowCamera->transform());
    Camera* camera = FollowCamera();
    EXPECT_TRUE(camera->enabled());
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 0.76f);
    auto* animation = ui->moonSunAnimationObject->GetComponent<Animation>();
    EXPECT_TRUE(animation->IsPlaying(c.clip));
    EXPECT_EQ(PanelText("TitleModel"), c.title);
    // Awaited instead of checked at once, since the narration may start some frames after the
    // animation is placed.
    EXPECT_TRUE(StepUntil([&] { return PlayingClip() == c.narration; }));
    EXPECT_EQ(ui->currentTargetName, c.narration);
    // The tip layout: no eclipse button to press a second time, the close button instead.
    EXPECT_FALSE(Active(ui->SolarButton) || Active(ui->LunlarButton));
    EXPECT_FALSE(Active(ui->Bar));
    EXPECT_TRUE(Active(ui->CloseButton) && Active(ui->ContentUIPanel));

    Press("UIClose");
    EXPECT_FALSE(ui->moonSunAnimationObject);
    EXPECT_FALSE(ui->IsShowingTip);
    // The camera object outlives the tip, so the pointer taken above is still valid. Its
    // projection has to be back in perspective because the same camera also shows a picked sun or
    // moon.
    EXPECT_FALSE(camera->orthographic());
    EXPECT_FALSE(camera->enabled());
    // Zero playing sources covers both kinds of sound: the narration has stopped and no music has
    // come back.
    EXPECT_EQ(PlayingCount(), 0);
    EXPECT_FALSE(MusicPlaying()) << "untracked: no music after the tip either";
    EXPECT_FALSE(Active(ui->SunObejct)) << "untracked";
    EXPECT_TRUE(Active(ui->SolarButton) && Active(ui->LunlarButton) && Active(ui->Bar));
    EXPECT_FALSE(Active(ui->CloseButton) || Active(ui->ContentUIPanel));
  }
}

// All three recordings of an item carry the same clip name, so the name cannot tell which language
// is playing; the test compares lengths instead.
TEST_F(SunMoonOverlayTest, TheLanguageButtonsReplayTheShownItemsNarrationAlone) {
  Press("lunar");
  ASSERT_TRUE(StepUntil([&] { return PlayingClip() == "lunareclipse"; }));
  struct Case {
    const char* button;
    const char* clip;
  } cases[] = {{"englishBtn", "en/lunareclipse"}, {"voicBtn", "ps/lunareclipse"}, {"chineseBtn", "cn/lunareclipse"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Press(c.button);
    // For lunareclipse the expected lengths are 4.75 for English, 5.0 for voicBtn and 4.5 for
    // Chinese, far more apart than the tolerance of a millisecond. A count of one rules out that
    // the earlier recording runs on beneath the new one.
    ASSERT_TRUE(StepUntil([&] { return PlayingCount() == 1 && std::abs(PlayingLength() - lengths[c.clip]) < 1e-3; }))
        << PlayingClip() << " " << PlayingLength();
  }
}

// Tracking and display are separate here: found sets IsTracking at once, while the sun, the moon
// and the music wait for the close, which has to look at the tracking state and bring them back.
TEST_F(SunMoonOverlayTest, FindingTheGlobeDuringATipLeavesSunMoonAndMusicUntilTheTipCloses) {
  Press("solar");
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(ui->moonSunAnimationObject); }));
  Found();
  EXPECT_TRUE(sw->IsTracking);
  EXPECT_FALSE(Active(sw->SunObject) || Active(sw->MoonObject));
  EXPECT_FALSE(MusicPlaying());
  EXPECT_FALSE(Active(ui->SolarButton)) << "the tip buttons stay hidden";

  Press("UIClose");
  EXPECT_TRUE(MusicPlaying());
  EXPECT_TRUE(Active(ui->SunObejct));
  EXPECT_TRUE(Active(ui->SolarButton) && Active(ui->LunlarButton));
}

TEST_F(SunMoonOverlayTest, APickedSunShowsFiftyAndAPickedMoonThreeHundredTimesItsSizeAndGoesBackOnClose) {
  Found();
  struct Case {
    const char* name;
    float enlargement;
    const char* title;
  } cases[] = {{"sun", 50, "太阳"}, {"moon", 300, "月球"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* body = Earth()->transform()->Find(c.name);
    // Taken before the tap, because the pick moves the body to another parent and its local values
    // change with that. The world scale is kept too, as the enlargement is measured against it.
    const Vector3 position = body->localPosition(), scale = body->localScale();
    const float worldScale = body->lossyScale().x;
    TapAt(Earth(), c.name);
    ASSERT_EQ(body->parent(), handler->tragetObject.get()) << LogText();
    // Comparing world scales makes the result independent of how the factor is split between the
    // body and its new parent. The tolerance is relative: 0.005 for the sun's 50 and 0.03 for the
    // moon's 300.
    EXPECT_NEAR(body->lossyScale().x / worldScale, c.enlargement, c.enlargement * 1e-4f);
    EXPECT_EQ(body->localPosition(), Vector3::zero());
    // Here 0.9999 allows less than one degree of deviation.
    EXPECT_GT(Vector3::Dot(body->forward(), Vector3::left()), 0.9999f);
    EXPECT_TRUE(handler->showView && ui->IsShowingTip);
    EXPECT_EQ(ui->CurrentId, handler->pickedId());
    EXPECT_EQ(PanelText("TitleModel"), c.title);
    EXPECT_TRUE(StepUntil([&] { return PlayingClip() == c.name; }));
    EXPECT_FALSE(MusicPlaying()) << "a pick stops the music";
    EXPECT_TRUE(FollowCamera()->enabled());

    Press("UIClose");
    EXPECT_EQ(body->parent(), Earth()->transform());
    EXPECT_EQ(body->localPosition(), position);
    EXPECT_EQ(body->localScale(), scale);
    // A scale left on this parent would multiply into the next body placed under it, so the moon's
    // round would no longer measure 300.
    EXPECT_EQ(handler->tragetObject->localScale(), Vector3::one());
    EXPECT_FALSE(handler->showView || ui->IsShowingTip);
    EXPECT_TRUE(MusicPlaying()) << "tracked: the music is back";
  }
}

// While picked, the sun hangs under tragetObject and not under the globe, so switching off the
// globe's renderers does not reach it. The close therefore has to apply the hidden state when it
// puts the sun back.
TEST_F(SunMoonOverlayTest, ABodyPickedWhileTrackedGoesBackHiddenWhenTheGlobeWasLostMeanwhile) {
  Found();
  Transform* sun = Earth()->transform()->Find("sun");
  TapAt(Earth(), "sun");
  ASSERT_EQ(sun->parent(), handler->tragetObject.get());
  hub->HandleLost();
  StepFrames(2);
  EXPECT_TRUE(sun->GetComponent<MeshRenderer>()->enabled()) << "the detail stays open and drawn";
  // The object's active switch and its renderer's enabled switch are separate, and the sun must
  // have both on to be drawn.
  EXPECT_TRUE(sun->gameObject()->activeSelf());
  Press("UIClose");
  EXPECT_EQ(sun->parent(), Earth()->transform());
  EXPECT_FALSE(sun->GetComponent<MeshRenderer>()->enabled()) << "no sun floats beside the hidden globe";
  // An enabled collider could still be hit by a ray although nothing is drawn there.
  EXPECT_FALSE(sun->GetComponent<Collider>()->enabled());
  EXPECT_FALSE(Active(ui->SunObejct));
  EXPECT_FALSE(MusicPlaying());
}

// Ins() makes the plane on demand and afterwards hands out the same one.
TEST_F(SunMoonOverlayTest, TheBackdropPlaneIsMadeOnceFarInFrontOfTheFollowerCamera) {
  PlaneAlphaCorvel* plane = PlaneAlphaCorvel::Ins();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(PlaneAlphaCorvel::Ins(), plane);
  Transform* t = plane->transform();
  EXPECT_EQ(t->parent(), ui->FollowCamera->transform());
  EXPECT_EQ(plane->gameObject()->layer(), 10);
  // The plane sits 10 units inside the far clip plane, so it is not clipped away yet lies behind
  // the nearer content; with a far plane at 1000 it would be at 990.
  EXPECT_NEAR(t->localPosition().z, FollowCamera()->farClipPlane() - 10, 1e-4f);
  EXPECT_EQ(t->localScale(), Vector3(160, 1, 100));
  ASSERT_TRUE(plane->m_image && plane->m_image->mainTexture());
  EXPECT_EQ(plane->m_image->mainTexture()->name(), "PlaneImage_Dark") << "SunMoonSystem is not a light scene";
  plane->Hide();
  EXPECT_FALSE(plane->gameObject()->activeSelf());
  // Ins() must not return the destroyed plane. The test asks for a living gameObject and does not
  // compare the two pointers, since a new object may be given the old one's address.
  Object::DestroyImmediate(plane->gameObject());
  PlaneAlphaCorvel* again = PlaneAlphaCorvel::Ins();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->gameObject(), nullptr);
}

TEST_F(SunMoonOverlayTest, AnEclipseAnimationArrivingAfterItsTipClosedIsNotPlaced) {
  Found();
  // No frame is stepped between opening and closing, so the close comes while the load is still
  // pending. The second that follows gives the animation time to arrive and be turned away.
  ui->SolarTip(nullptr);
  ui->Close(nullptr);  // before the animation has arrived
  StepSeconds(1);
  EXPECT_FALSE(ui->moonSunAnimationObject);
  // Searches the whole scene, because an animation that was created but never stored in ui would
  // escape the check above.
  EXPECT_EQ(FindObjectOfType<Animation>(), nullptr);
  EXPECT_FALSE(FollowCamera()->orthographic());
  EXPECT_FALSE(ui->IsShowingTip);
  EXPECT_EQ(PlayingCount(), 1) << "only the music, no narration of a closed tip";
  EXPECT_TRUE(MusicPlaying());
}

TEST_F(SunMoonOverlayTest, NoDetailOpensWhileAnEclipseTipIsOpen) {
  // The globe is tracked before the tip opens, so the tap is not refused merely for want of
  // tracking.
  Found();
  Press("lunar");
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(ui->moonSunAnimationObject); }));
  TapAt(Earth(), "moon");
  EXPECT_EQ(Earth()->transform()->Find("moon")->parent(), Earth()->transform());
  EXPECT_EQ(PanelText("TitleModel"), "月食");
}

TEST_F(SunMoonOverlayTest, ASelfClosingPanelHidesByItsCloseButton) {
  // Builds a minimal widget: a rect with a size and an image on it. The trailing underscore keeps
  // the lambda from hiding the fixture's ui member.
  auto ui_ = [](const std::string& name, Transform* parent, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(5);
    auto* rect = go->AddComponent<RectTransform>();
    go->transform()->SetParent(parent, false);
    rect->SetSizeDelta(size);
    go->AddComponent<ui::Image>();
    return go;
  };
  GameObject* canvas = GameObject::Find("Canvas");
  GameObject* panel = ui_("EclipsePanel", canvas->transform(), Vector2(400, 300));
  GameObject* close = ui_("EclipsePanelClose", panel->transform(), Vector2(80, 80));
  close->AddComponent<ui::Button>();
  auto* self = panel->AddComponent<SunMoonAnimationCorvel>();
  // The component is added in code, so the test fills in its references itself, before the next
  // frame is stepped. The controller is the scene's own, taken from its canvas.
  self->buttonController = canvas->GetComponent<ButtonControllerCorvel>();
  self->close = close;
  StepFrames(1);
  Press("EclipsePanelClose");
  EXPECT_FALSE(panel->activeSelf());
  self->Show();
  EXPECT_TRUE(panel->activeSelf());
}

// Leaves the eclipse prefab and its two clips out of the pack; the narrations stay in. Deriving
// does not repeat the base fixture's tests, since gtest runs a TEST_F for the class it names.
class SunMoonWithoutEclipseTest : public SunMoonOverlayTest {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, which reads the flag while it fills the pack.
    withEclipseAnimation = false;
    SunMoonOverlayTest::SetUp();
  }
};

TEST_F(SunMoonWithoutEclipseTest, AnEclipseThatCannotLoadShowsTheTipLayoutKeepsTheMusicAndUICloseRestores) {
  Found();
  Press("solar");
  // There is no object whose arrival could be awaited, so a fixed second gives the load time to
  // fail.
  StepSeconds(1);
  EXPECT_TRUE(ui->IsShowingTip);
  EXPECT_TRUE(Active(ui->CloseButton));
  EXPECT_FALSE(ui->moonSunAnimationObject);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(PanelText("TitleModel"), "") << "no facts";
  Press("UIClose");
  EXPECT_FALSE(ui->IsShowingTip);
  EXPECT_TRUE(Active(ui->SolarButton));
  EXPECT_TRUE(MusicPlaying());
}

// The switcher alone: the night textures of its surface's materials, per tracker name.
class NightTextureTest : public overlaytest::OverlaySceneTest {
 protected:
  // Builds a surface with the given number of materials, zero included, and a switcher that uses
  // it, in a fresh scene without the overlay's other objects.
  SunMoonSystemSwitcherCorvel* Switcher(int materialCount) {
    engine::SceneManager::CreateScene("SunMoonSystem");
    GameObject* surface = GameObject::Create("polySurface4");
    std::vector<Material*> materials;
    for (int i = 0; i < materialCount; ++i) materials.push_back(Material::Create(Shader::Find("Globe/DayNight")));
    surface->AddComponent<MeshFilter>();
    surface->AddComponent<MeshRenderer>()->SetSharedMaterials(materials);
    auto* sw = GameObject::Create("Earth")->AddComponent<SunMoonSystemSwitcherCorvel>();
    // Must be set before the frame below, in which the switcher copies the surface's materials;
    // set later, its list would not hold them.
    sw->surface = surface;
    StepFrames(1);  // its first frame takes the surface's own materials
    return sw;
  }
  // An empty reference and a material without a texture both give the same marker, so a failed
  // expectation prints a readable name and nothing null is followed.
  static std::string MainTextureName(const Ref<Material>& m) {
    return m && m->mainTexture() ? m->mainTexture()->name() : "<none>";
  }
};

TEST_F(NightTextureTest, TheBuiltInNightMapsAreCachedPerTrackerAndOnlyTheMaterialsThereAreSet) {
  SunMoonSystemSwitcherCorvel* sw = Switcher(2);
  ASSERT_EQ(sw->materials.size(), 2u);
  // The cache key is the tracker's name followed by the material's index: KM101 gives KM1010 for
  // the first material and KM1011 for the second.
  sw->LoadMapImage("KM101");
  EXPECT_EQ(MainTextureName(sw->materials[0]), "mapn");
  EXPECT_EQ(MainTextureName(sw->materials[1]), "maps");
  ASSERT_TRUE(sw->nightmap.count("KM1010") && sw->nightmap.count("KM1011"));

  // A texture cached under the key is used again, not the built-in one.
  Texture2D* own = Texture2D::Create(2, 2);
  own->SetName("own");
  // Replaces just the first entry, so the next load of the same tracker shows which source each
  // material takes: own for the first, the cached maps for the second.
  sw->nightmap["KM1010"] = own;
  sw->LoadMapImage("KM101");
  EXPECT_EQ(MainTextureName(sw->materials[0]), "own");
  EXPECT_EQ(MainTextureName(sw->materials[1]), "maps");

  // Destroyed, the switcher forgets its cache and the published state.
  SunMoonSystemSwitcherCorvel::ShouldInLostTrackingStatus = true;
  // The static flag was raised just before, otherwise finding it false afterwards would prove
  // nothing. Only the component is destroyed, not its game object.
  Object::DestroyImmediate(sw);
  EXPECT_FALSE(SunMoonSystemSwitcherCorvel::ShouldInLostTrackingStatus);

  SunMoonSystemSwitcherCorvel* one = Switcher(1);
  one->LoadMapImage("KM101");
  // Getting mapn and not own shows that the texture put in the cache above did not outlive its
  // switcher. With one material KM1010 is the sole key.
  EXPECT_EQ(MainTextureName(one->materials[0]), "mapn");
  EXPECT_EQ(one->nightmap.size(), 1u) << "a surface of one material takes one texture";

  // With no materials there is nothing to set, so the call has to return without caching a
  // texture.
  SunMoonSystemSwitcherCorvel* none = Switcher(0);
  none->LoadMapImage("KM101");
  EXPECT_TRUE(none->nightmap.empty());
}

}  // namespace
