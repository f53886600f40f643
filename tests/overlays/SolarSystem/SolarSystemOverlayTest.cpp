// The solar-system overlay in its real scene (content/solarsystem/SolarSystem.scene on the
// built-in overlay skeleton) with a small pack: a globe, a sun with two planets on orbits and a
// rock without a pick marker, the planet set and narration. 3-D mode starts once, with whichever
// model arrives second; a pick puts the body on the stage at its scale and spins it, with the panel
// and narration; "UIClose" puts it back on its orbit; the music follows the found events; the
// zoom on the stage stays in range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Prefab.h"
#include "frame/common/AudioManagerCorvel.h"
#include "overlays/SolarSystem/OverlaySceneBehavioursCorvel.h"
#include "overlays/SolarSystem/SolarSystemControllerCorvel.h"
#include "overlays/SolarSystem/SolarTouchHandlerCorvel.h"
#include "overlays/base/RotateObjectCorvel.h"
#include "overlays/base/SoloRotationCorvel.h"
#include "tests/overlays/base/OverlaySceneTest.h"

using namespace engine;
using namespace globe;

namespace {

constexpr const char* kScene = GLOBE_SOURCE_DIR "/content/solarsystem/SolarSystem.scene";

class SolarSystemOverlayTest : public overlaytest::OverlaySceneTest {
 protected:
  void SetUp() override {
    OverlaySceneTest::SetUp();
    const std::string f = GLOBE_TEST_DIR "/fixtures/";
    pack.Add("SolarSystemData/ConfigSolarSystemSet.xml", "data/set.xml", ReadText(f + "ConfigSolarSystemSet.xml"));
    // Chinese, English and the summary differ in length, so a test can tell which one plays.
    for (const char* name : {"Sun", "Mercury", "Venus"}) {
      pack.Add(std::string("SolarSystemAudios/cn/") + name + ".ogg", std::string("a/cn/") + name + ".wav", servicetest::Wav(1.5), "AudioClip")
          .Add(std::string("SolarSystemAudios/en/") + name + ".ogg", std::string("a/en/") + name + ".wav", servicetest::Wav(1.0), "AudioClip")
          .Add(std::string("SolarSystemAudios/ps/") + name + ".ogg", std::string("a/ps/") + name + ".wav", servicetest::Wav(2.0), "AudioClip");
    }
  }
  // The models at the addresses the overlay loads, and the scene.
  void OpenWithModels(bool withSet = true) {
    AddModels("SolarSystemModels/TargetModels/");
    Open();
    ASSERT_TRUE(StepUntil([&] { return ctrl->earthObj && !touch->rotateObjects.empty() && (ctrl->weatherData || !withSet); }))
        << LogText();
    StepSeconds(0.5);  // the slide into 3-D mode
    GiveRenderers();
  }
  void AddModels(const std::string& group) {
    const std::string f = GLOBE_TEST_DIR "/fixtures/";
    pack.Add(group + "Earth.prefab", "models/" + group + "Earth.prefab", ReadText(f + "Earth.prefab"), "Prefab")
        .Add(group + "sun.prefab", "models/" + group + "sun.prefab", ReadText(f + "sun.prefab"), "Prefab");
  }
  void Open() {
    OpenScene("SolarSystem", kScene);
    ctrl = FindObjectOfType<SolarSystemControllerCorvel>();
    touch = FindObjectOfType<SolarTouchHandlerCorvel>();
    hub = FindObjectOfType<CorvelTrackableHandler>();
    ASSERT_TRUE(ctrl && touch && hub);
  }
  // Unit cubes on the sun and Mercury (whose scale makes its diagonal 0.5); Venus has none.
  void GiveRenderers() {
    for (const char* name : {"Sun", "Mercury"}) {
      GameObject* body = Body(name);
      ASSERT_NE(body, nullptr) << name;
      body->AddComponent<MeshFilter>()->SetSharedMesh(GetPrimitiveMesh(PrimitiveType::Cube));
      body->AddComponent<MeshRenderer>();
    }
  }
  // The sun model (kept, as it is inactive while a body is on the stage).
  GameObject* Sun() {
    if (!sun_) sun_ = GameObject::Find("sun");
    return sun_.get();
  }
  GameObject* Body(const std::string& name) {
    Transform* sun = Sun() ? Sun()->transform() : nullptr;
    for (const char* path : {"", "MercuryOrbit/", "VenusOrbit/", "RockPivot/"}) {
      Transform* t = sun ? sun->Find(path + name) : nullptr;
      if (t) return t->gameObject();
    }
    GameObject* stage = GameObject::Find("TargetObject");
    Transform* t = stage ? stage->transform()->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // Taps the body where it is first under the finger: the orbits turn, and how far they have turned
  // depends on how many frames the loads took, so a planet can be behind the sun or the globe.
  void TapBody(const std::string& name) {
    GameObject* body = Body(name);
    ASSERT_NE(body, nullptr) << name;
    Vector3 p;
    for (int frame = 0; frame < 1200; ++frame) {
      p = Camera::main()->WorldToScreenPoint(body->transform()->position());
      RaycastHit hit;
      const Ray ray = Camera::main()->ScreenPointToRay(Vector3(p.x, p.y, 0));
      if (!Physics::Raycast(ray, hit, Camera::main()->farClipPlane()) ||
          (hit.transform() && hit.transform()->IsChildOf(body->transform())))
        break;
      StepFrames(1);
    }
    InputInjector::Tap({p.x, p.y});
    StepFrames(3);
  }
  // "on", "off" or "mixed" for the two orbits.
  std::string Orbits() {
    int on = 0;
    for (const char* orbit : {"MercuryOrbit", "VenusOrbit"})
      on += Sun()->transform()->Find(orbit)->GetComponent<RotateObjectCorvel>()->enabled() ? 1 : 0;
    return on == 2 ? "on" : on == 0 ? "off" : "mixed";
  }
  static bool MusicPlaying() {
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
      if (s->isPlaying() && s->clip() && s->clip()->name() == "tyx") return true;
    return false;
  }
  static bool Active(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
  }
  bool FollowerCameraOn() const { return touch->followerCamera && touch->followerCamera->enabled(); }

  SolarSystemControllerCorvel* ctrl = nullptr;
  SolarTouchHandlerCorvel* touch = nullptr;
  CorvelTrackableHandler* hub = nullptr;
  Ref<GameObject> sun_;
};

// The scene's own loads find nothing; the test hands the models over in its order.
class SolarSystemArrivalTest : public SolarSystemOverlayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SolarSystemArrivalTest, ThreeDModeStartsOnceWithWhicheverModelArrivesSecond) {
  const bool earthFirst = GetParam();
  AddModels("Test/");
  Open();
  int found = 0;
  hub->OnFound += [&](std::string) { ++found; };
  auto earth = ContentStore::LoadAsset<Prefab>("Test/Earth.prefab");
  auto sun = ContentStore::LoadAsset<Prefab>("Test/sun.prefab");
  ASSERT_TRUE(StepUntil([&] { return earth->isDone() && sun->isDone(); }));
  StepFrames(2);
  EXPECT_FALSE(hub->EasyVR()) << "no model: the overlay waits for the globe";

  if (earthFirst) ctrl->OnEarth(earth->result());
  else touch->OnSun(sun->result());
  StepFrames(2);
  EXPECT_EQ(found, 0) << "one model is not enough";
  EXPECT_FALSE(hub->EasyVR());

  if (earthFirst) touch->OnSun(sun->result());
  else ctrl->OnEarth(earth->result());
  StepSeconds(0.5);
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(hub->EasyVR());
  EXPECT_TRUE(touch->isTracking);
  // The system hangs in the container, which follows the globe; the sun's children are the orbits.
  ASSERT_NE(Sun(), nullptr);
  EXPECT_EQ(Sun()->transform()->parent()->gameObject()->name(), "GameObject");
  EXPECT_EQ(GameObject::Find("GameObject")->transform()->parent(), ctrl->earthObj->transform());
  EXPECT_EQ(hub->ModelContent(), ctrl->earthObj.get());
  ASSERT_EQ(touch->rotateObjects.size(), 4u);
  EXPECT_EQ(touch->rotateObjects[1]->name(), "MercuryOrbit");
  EXPECT_EQ(FindObjectOfType<ObjectFollowerCorvel>()->transPos.get(), ctrl->earthObj->transform());
  EXPECT_TRUE(Body("Mercury")->GetComponent<Collider>()->enabled()) << "the system is shown with the globe";
  EXPECT_TRUE(MusicPlaying()) << "entering 3-D mode is a found";
  // So is the real globe being found, after the music stopped.
  AudioManagerCorvel::StopBGM();
  ASSERT_FALSE(MusicPlaying());
  hub->HandleFound();
  EXPECT_TRUE(MusicPlaying());
  EXPECT_TRUE(touch->isTracking);
}

INSTANTIATE_TEST_SUITE_P(Order, SolarSystemArrivalTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "GlobeFirst" : "SunFirst"; });

TEST_F(SolarSystemOverlayTest, APickPutsTheBodyOnTheSpinningStageWithItsPanelAndNarration) {
  OpenWithModels();
  ASSERT_TRUE(MusicPlaying());
  EXPECT_FALSE(FollowerCameraOn());
  TapBody("Mercury");
  GameObject* mercury = Body("Mercury");
  ASSERT_NE(mercury, nullptr);
  EXPECT_TRUE(touch->showView);
  EXPECT_EQ(touch->pickedId(), 2);
  EXPECT_EQ(mercury->transform()->parent(), touch->tragetObject.get());
  EXPECT_NEAR((mercury->transform()->localPosition() - Vector3::zero()).magnitude(), 0, 1e-5f);
  EXPECT_NEAR(mercury->transform()->localScale().x, 20, 0.05f) << "diagonal 0.5 on the stage is 10";
  EXPECT_EQ(Orbits(), "off");
  EXPECT_TRUE(FollowerCameraOn());
  EXPECT_FALSE(mercury->GetComponent<FaceCameraCorvel>()->enabled());
  EXPECT_FALSE(mercury->transform()->GetChild(0)->gameObject()->activeSelf()) << "its label";
  EXPECT_FALSE(ctrl->earthObj->activeSelf() || Active("GameObject") || Active("Bar"));
  EXPECT_TRUE(Active("ModelMode") && Active("UIClose"));
  EXPECT_EQ(PanelText("TitleEN"), "Mercury");
  EXPECT_EQ(ctrl->currentTargetName, "Mercury");
  EXPECT_FALSE(MusicPlaying()) << "the narration stops the music";
  ASSERT_TRUE(StepUntil([] { return !PlayingClip().empty(); }));
  EXPECT_NEAR(PlayingLength(), 1.5f, 0.01f) << "Chinese first";
  EXPECT_TRUE(StepUntil([] { return std::abs(PlayingLength() - 1.0f) < 0.01f; })) << "then English";

  // It spins about its own up axis, 10 degrees a second to the right.
  const Quaternion before = mercury->transform()->localRotation();
  StepSeconds(1);
  const Quaternion after = mercury->transform()->localRotation();
  EXPECT_LT(Quaternion::Angle(before * Quaternion::Euler(0, -10, 0), after), 0.5f);

  // Another tap while it is shown does nothing.
  TapBody("Mercury");
  EXPECT_EQ(touch->pickedId(), 2);
  EXPECT_EQ(mercury->transform()->parent(), touch->tragetObject.get());

  // The language buttons replay one clip each: the summary is the long one.
  Press("voicBtn");
  EXPECT_TRUE(StepUntil([] { return std::abs(PlayingLength() - 2.0f) < 0.01f; }));
  EXPECT_EQ(PlayingCount(), 1);
}

TEST_F(SolarSystemOverlayTest, TheStageScaleIsFixedForTheSunSizedForTheOthersAndKeptWithoutBounds) {
  // A real pick of each kind, then the rule's edges.
  OpenWithModels();
  struct Case {
    const char* body;
    float scale;
    bool spinsLeft;
  } cases[] = {{"Sun", 90, false}, {"Venus", 0.2f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    TapBody(c.body);
    GameObject* body = Body(c.body);
    ASSERT_TRUE(touch->showView);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->transform()->localScale().x, c.scale, 1e-3f);
    auto* spin = body->GetComponent<SoloRotationCorvel>();
    ASSERT_NE(spin, nullptr) << "the tapped body is the one on the stage";
    EXPECT_EQ(spin->LeftRotation, c.spinsLeft);
    Press("UIClose");
  }
  TapBody("Rock");
  EXPECT_FALSE(touch->showView) << "no pick marker, no pick";
  EXPECT_EQ(Orbits(), "on");

  EXPECT_EQ(SolarTouchHandlerCorvel::StageScale(1, 0.0f), 90.0f);
  EXPECT_EQ(SolarTouchHandlerCorvel::StageScale(2, 0.5f), 20.0f);
  EXPECT_EQ(SolarTouchHandlerCorvel::StageScale(2, 0.0f), std::nullopt);
  EXPECT_EQ(SolarTouchHandlerCorvel::StageScale(2, 1e-9f), std::nullopt);
  EXPECT_EQ(SolarTouchHandlerCorvel::StageScale(2, std::nanf("")), std::nullopt);
}

TEST_F(SolarSystemOverlayTest, CloseRestoresPoseAndOrbitAndTheMusicFollowsTracking) {
  OpenWithModels();
  for (bool tracking : {true, false}) {
    SCOPED_TRACE(tracking ? "shown" : "not tracked");
    GameObject* mercury = Body("Mercury");
    Transform* orbit = mercury->transform()->parent();
    // Held still on its orbit, so the pose taken here is the pose at the pick.
    mercury->GetComponent<FaceCameraCorvel>()->SetEnabled(false);
    const Vector3 position = mercury->transform()->localPosition();
    const Quaternion rotation = mercury->transform()->localRotation();
    const Vector3 scale = mercury->transform()->localScale();
    TapBody("Mercury");
    ASSERT_TRUE(touch->showView);
    const Quaternion orbitPose = orbit->localRotation();
    StepSeconds(1);
    EXPECT_EQ(orbit->localRotation(), orbitPose) << "the orbit stands still while a body is shown";
    if (!tracking) {
      hub->SendTrackableState(false);
      TouchHandlerCorvel::enableTarget(mercury, false);
    }
    // Checked in the frame of the close: the billboard turns it to the camera again afterwards.
    ctrl->GetClose(nullptr);
    EXPECT_FALSE(touch->showView);
    EXPECT_EQ(mercury->transform()->parent(), orbit);
    EXPECT_EQ(mercury->transform()->localPosition(), position);
    EXPECT_EQ(mercury->transform()->localRotation(), rotation);
    EXPECT_EQ(mercury->transform()->localScale(), scale);
    StepFrames(1);
    EXPECT_EQ(mercury->GetComponent<SoloRotationCorvel>(), nullptr);
    EXPECT_TRUE(mercury->GetComponent<FaceCameraCorvel>()->enabled());
    EXPECT_TRUE(mercury->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(FollowerCameraOn());
    EXPECT_TRUE(ctrl->earthObj->activeSelf() && Active("GameObject") && Active("Bar"));
    EXPECT_FALSE(Active("ModelMode") || Active("UIClose"));
    EXPECT_EQ(Orbits(), "on");
    EXPECT_EQ(PlayingClip(), tracking ? "tyx" : "") << "music again only while the globe is shown";
    EXPECT_TRUE(mercury->GetComponent<Renderer>()->enabled() && mercury->GetComponent<Collider>()->enabled());
    StepSeconds(0.5);
    EXPECT_NE(orbit->localRotation(), orbitPose) << "and it moves on";
  }
}

TEST_F(SolarSystemOverlayTest, TheStageViewStartsAtItsPoseAndItsZoomStaysInRange) {
  OpenWithModels();
  EXPECT_FLOAT_EQ(touch->mY, 13.4f);
  EXPECT_FLOAT_EQ(touch->mX, -1.0f);
  EXPECT_FLOAT_EQ(touch->lookLength, 50.0f);
  TapBody("Mercury");
  ASSERT_TRUE(touch->showView);
  // Spreading zooms in down to 40, pinching out to 50; never beyond.
  for (int i = 0; i < 4; ++i) {
    InputInjector::Pinch({300, 360}, 50, 600, 30);
    StepFrames(34);
  }
  EXPECT_FLOAT_EQ(touch->lookLength, 40.0f);
  for (int i = 0; i < 4; ++i) {
    InputInjector::Pinch({300, 360}, 600, 50, 30);
    StepFrames(34);
  }
  EXPECT_FLOAT_EQ(touch->lookLength, 50.0f);
  InputInjector::Pinch({300, 360}, 50, 600, 30);
  StepFrames(34);
  const float zoomed = touch->lookLength;
  EXPECT_LT(zoomed, 50.0f);
  EXPECT_GT(zoomed, 40.0f);
  // The next pick keeps the zoom and goes back to the start angles.
  Press("UIClose");
  TapBody("Venus");
  ASSERT_TRUE(touch->showView);
  EXPECT_FLOAT_EQ(touch->lookLength, zoomed);
  EXPECT_FLOAT_EQ(touch->mY, 13.4f);
  EXPECT_FLOAT_EQ(touch->mX, -1.0f);
}

TEST_F(SolarSystemOverlayTest, BeforeTheSetArrivesAPickKeepsThePanelAndNarratesTheCurrentName) {
  pack.files.erase(pack.files.begin());  // the planet set
  OpenWithModels(false);
  ASSERT_FALSE(ctrl->weatherData);
  ctrl->currentTargetName = "Venus";
  TapBody("Mercury");
  EXPECT_TRUE(touch->showView);
  EXPECT_EQ(PanelText("TitleEN"), "");
  ASSERT_TRUE(StepUntil([] { return !PlayingClip().empty(); }));
  EXPECT_EQ(PlayingClip(), "Venus");
}

}  // namespace
