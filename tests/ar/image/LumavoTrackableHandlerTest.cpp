// The lesson image-target handler: its first frame, found with and without the scan effect, lost,
// SetToLostMode once per scene start with the shared lost-tracking view, and found and lost of an
// image target reaching it through the scene's binding under the simulated tracker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/image/ARShowAnimationCorvel.h"
#include "ar/image/LostTrackingCtrlCorvel.h"
#include "ar/image/LumavoTrackableHandler.h"
#include "engine/ar/AR.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "tests/engine/core/MathTestUtil.h"
#include "frame/common/LoadTexCorvel.h"

using namespace engine;
using globe::ARShowAnimationCorvel;
using globe::LoadTexCorvel;
using globe::LostTrackingCtrlCorvel;
using globe::LumavoTrackableHandler;

using engine::testing_math::Near;
using engine::testing_math::SameRotation;

namespace {

// 1/64 s is 0.015625, a power of two that a float holds exactly, so adding up frame times brings
// in no rounding error.
constexpr float kDt = 1.0f / 64;

// How the lesson scene is set up.
struct LessonSetup {
  bool enableLostTracking = true;
  bool lostChangeShader = true;
  bool surfaceCarriesEffect = false;  // the surface already has the scan effect below it
};

class LumavoTrackableHandlerTest : public engine::testing::EngineTest {
 protected:
  // Registers a builder instead of building at once, so each load runs Build() again and refills
  // the object pointers below. The frame time is set after the base SetUp, which therefore cannot
  // overwrite it.
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = kDt;
    SceneManager::RegisterScene("Lesson", [this] { Build(); });
  }

  // The setup is stored before the load because Build() reads it. Each call replaces the scene, so
  // pointers a test took from an earlier load must not be used afterwards.
  void Load(LessonSetup s = {}) {
    setup = s;
    SceneManager::LoadScene("Lesson");
    StepFrames(1);  // the handler's first frame
  }

  // "ARCamera" (the main camera); "ImageTarget" with the handler and its child "Earth"; the model
  // "Globe" with its surface, a show-animation part and an inactive one; a decoration.
  void Build() {
    camera = GameObject::Create("ARCamera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();

    GameObject* target = GameObject::Create("ImageTarget");
    target->transform()->SetPosition({0, 0, 0.6f});
    // The target is moved and turned so that local and world poses differ. "Earth" ends up at
    // world (0, 0.1, 0.6): the turn about Y leaves its offset (0, 0.1, 0) as it is, and the target
    // adds 0.6 in z.
    target->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    earthRoot = Child(target, "Earth");
    earthRoot->transform()->SetLocalPosition({0, 0.1f, 0});

    globe = GameObject::Create("Globe");
    // Starts far from the target and at double size, so the local position zero and scale one
    // expected after a found can only come from the handler resetting both.
    globe->transform()->SetPosition({0, 0, 5});
    globe->transform()->SetLocalScale({2, 2, 2});
    GameObject* surfaceObject = Child(Child(globe, "Earth002"), "polySurface4");
    surface = surfaceObject->AddComponent<MeshRenderer>();
    surface->SetSharedMaterials({Material::Create(Shader::Find("Standard"), "mapn"),
                                 Material::Create(Shader::Find("Standard"), "maps")});
    collider = globe->AddComponent<SphereCollider>();
    GameObject* label = Child(globe, "Label");
    labelRenderer = label->AddComponent<MeshRenderer>();
    popUp = label->AddComponent<ARShowAnimationCorvel>();
    GameObject* hidden = Child(globe, "HiddenLabel");
    // Tells two searches apart: the renderer of this inactive object must still be switched with
    // the others, while its show-animation must stay out of aRShowAnimations.
    hidden->SetActive(false);
    hiddenRenderer = hidden->AddComponent<MeshRenderer>();
    hidden->AddComponent<ARShowAnimationCorvel>();
    if (setup.surfaceCarriesEffect) {
      GameObject* own = Child(surfaceObject, "OwnScan");
      own->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(Shader::Find("Unlit/Transparent")));
      // Written only when the setup asks for it. After a later load without the effect it keeps
      // its earlier value, so read it only under surfaceCarriesEffect.
      ownScan = own->AddComponent<LoadTexCorvel>();
      ownScan->PathPic = "Prefabs/ScanEffect/Frames";
    }

    decoration = GameObject::Create("Decoration");
    decorationRenderer = decoration->AddComponent<MeshRenderer>();

    // The fields are filled in after AddComponent, so the tests depend on the handler reading them
    // no earlier than its first frame, which Load() runs.
    handler = target->AddComponent<LumavoTrackableHandler>();
    handler->ModeContent = globe;
    handler->decorations = {Ref<GameObject>(decoration)};
    handler->poluSurface = surface;
    handler->enableLostTracking = setup.enableLostTracking;
    handler->lostChangeShader = setup.lostChangeShader;
  }

  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }

  // Read afresh on each call, because the handler class holds it statically and it becomes null
  // once the globe that carries it is destroyed.
  LostTrackingCtrlCorvel* view() const { return LumavoTrackableHandler::LostTrackingCtrl().get(); }
  LoadTexCorvel* scan() const { return handler->scanEffect.get(); }
  // The effect may be hidden through its object or through its renderer, so both are checked. A
  // missing effect also counts as not visible; a test that needs one to exist has to assert scan()
  // separately.
  bool ScanVisible() const {
    LoadTexCorvel* s = scan();
    auto* r = s ? s->GetComponent<Renderer>() : nullptr;
    return r && s->gameObject()->activeInHierarchy() && r->enabled();
  }
  // Every renderer and collider of the model and the decoration, inactive ones included.
  std::vector<Behaviour*> Parts() const {
    return {surface, collider, labelRenderer, hiddenRenderer, decorationRenderer};
  }
  // Compares the enabled flag of each component and ignores whether its object is active. With
  // shown = true, hiddenRenderer must therefore be enabled even though "HiddenLabel" stays
  // inactive.
  void ExpectShown(bool shown) const {
    for (Behaviour* b : Parts()) EXPECT_EQ(b->enabled(), shown) << b->ToString();
  }
  // Looks at slot 0 only, the "mapn" material; a change to "maps" in slot 1 would go unnoticed
  // here.
  std::string SurfaceShader() const { return surface->materials()[0]->shader()->name(); }

  LessonSetup setup;
  GameObject* camera = nullptr;
  GameObject* earthRoot = nullptr;
  GameObject* globe = nullptr;
  GameObject* decoration = nullptr;
  MeshRenderer* surface = nullptr;
  SphereCollider* collider = nullptr;
  MeshRenderer* labelRenderer = nullptr;
  MeshRenderer* hiddenRenderer = nullptr;
  MeshRenderer* decorationRenderer = nullptr;
  ARShowAnimationCorvel* popUp = nullptr;
  LoadTexCorvel* ownScan = nullptr;
  LumavoTrackableHandler* handler = nullptr;
};

TEST_F(LumavoTrackableHandlerTest, TheFirstFrameHidesTheModelAndPreparesTheViewAndTheScanEffect) {
  struct Case {
    const char* what;
    LessonSetup setup;
  };
  // The order matters: the last case expects no view right after two loads that made one, so it
  // also shows that a view does not survive a scene change.
  const Case cases[] = {
      {"defaults", {}},
      {"no shader switch, the surface's own scan effect", {true, false, true}},
      {"no lost-tracking view", {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied before the load so that the count below covers this case's first frame alone.
    ClearLog();
    Load(c.setup);
    EXPECT_EQ(CountLogOfType(LogType::Error) + CountLogOfType(LogType::Warning), 0) << LogText();
    EXPECT_FALSE(LumavoTrackableHandler::found_already());
    EXPECT_EQ(handler->Root.get(), earthRoot->transform());
    EXPECT_EQ(handler->EarthObject.get(), globe->transform());
    ExpectShown(false);
    // Asserted, not just expected, because the next line indexes element 0.
    ASSERT_EQ(handler->aRShowAnimations.size(), 1u) << "only the active parts";
    EXPECT_EQ(handler->aRShowAnimations[0].get(), popUp);

    if (c.setup.enableLostTracking) {
      ASSERT_NE(view(), nullptr);
      EXPECT_EQ(view()->gameObject(), globe);
      EXPECT_EQ(view()->earthObject.get(), globe);
      EXPECT_EQ(view()->m_LostChangeShader, c.setup.lostChangeShader);
    } else {
      EXPECT_EQ(view(), nullptr);
    }

    // ScanVisible() would also be false without any effect, so its existence is settled first.
    ASSERT_NE(scan(), nullptr);
    EXPECT_FALSE(ScanVisible());
    if (c.setup.surfaceCarriesEffect) {
      EXPECT_EQ(scan(), ownScan);
      // One child means the handler took over the effect already there and added no clone beside
      // it.
      EXPECT_EQ(surface->transform()->childCount(), 1);
    } else {
      Transform* effect = scan()->transform();
      EXPECT_EQ(effect->parent(), surface->transform());
      EXPECT_EQ(effect->name(), "ScanEffect(Clone)");
      EXPECT_TRUE(Near(effect->localPosition(), Vector3::zero(), 1e-6f));
      EXPECT_TRUE(Near(effect->localScale(), Vector3(0.2f, 0.2f, 0.2f), 1e-6f));
      EXPECT_EQ(scan()->PathPic, "Prefabs/ScanEffect/Frames");
      // The built-in effect is a shell drawn with the frames' blending material.
      Mesh* shell = scan()->GetComponent<MeshFilter>()->sharedMesh();
      ASSERT_NE(shell, nullptr);
      EXPECT_GT(shell->vertexCount(), 100);
      EXPECT_EQ(scan()->GetComponent<Renderer>()->sharedMaterial()->shader()->name(), "Unlit/Transparent");
    }
  }
}

TEST_F(LumavoTrackableHandlerTest, AFoundPlaysTheScanEffectAndShowsTheModelAtItsMiddle) {
  Load();
  handler->OnTrackingFound();
  EXPECT_TRUE(LumavoTrackableHandler::found_already());
  EXPECT_EQ(globe->transform()->parent(), earthRoot->transform());
  EXPECT_TRUE(Near(globe->transform()->localPosition(), Vector3::zero(), 1e-5f));
  EXPECT_TRUE(Near(globe->transform()->localScale(), Vector3::one(), 1e-5f));
  EXPECT_TRUE(ScanVisible());
  EXPECT_TRUE(surface->enabled()) << "the surface carries the effect";
  EXPECT_FALSE(labelRenderer->enabled());
  EXPECT_FALSE(decorationRenderer->enabled());
  EXPECT_TRUE(view()->trackingStatus);
  // The first slot draws with "DepthMask" while the target is tracked; the lost test below checks
  // that it returns to "Standard".
  EXPECT_EQ(SurfaceShader(), "DepthMask");

  // Added after the found, so it runs right after the handler's own middle action.
  int middles = 0;
  bool shownAtMiddle = false;
  // Starts at one, so the zero expected later proves that the listener ran after the pop-up had
  // been shrunk.
  Vector3 popUpScaleAtMiddle = Vector3::one();
  scan()->onMiddleAnimationAction.AddListener([&] {
    ++middles;
    shownAtMiddle = labelRenderer->enabled() && decorationRenderer->enabled() && collider->enabled();
    popUpScaleAtMiddle = popUp->transform()->localScale();
  });
  int frames = 0;
  // The limit of 200 frames, about 3.1 s at 1/64 s each, turns a middle that never comes into a
  // failed assertion instead of an endless loop. The check runs before each step, so the frame
  // that raises the middle is not tested as hidden.
  while (middles == 0 && frames < 200) {
    EXPECT_FALSE(labelRenderer->enabled()) << "hidden before the middle, frame " << frames;
    StepFrames(1);
    ++frames;
  }
  ASSERT_EQ(middles, 1);
  EXPECT_TRUE(shownAtMiddle);
  EXPECT_GT(frames, 5) << "the middle comes after several frames of the effect";
  ExpectShown(true);
  EXPECT_EQ(popUpScaleAtMiddle, Vector3::zero()) << "the pop-up starts from nothing";

  // Waits out the longest possible delay plus the whole animation, with 0.05 s (about three
  // frames) to spare, so the final scale is reached whatever delay the pop-up got.
  StepSeconds(ARShowAnimationCorvel::kMaxDelay + ARShowAnimationCorvel::kDuration + 0.05);
  EXPECT_TRUE(Near(popUp->transform()->localScale(), Vector3(0.012f, 0.012f, 0.012f), 1e-6f));
  StepSeconds(1);
  EXPECT_FALSE(ScanVisible()) << "the effect hides itself at its end";
  EXPECT_TRUE(labelRenderer->enabled());
}

TEST_F(LumavoTrackableHandlerTest, AFoundWhileTheViewReportsTrackingShowsTheModelAtOnce) {
  Load();
  // Set by hand to reach the branch in which a found skips the effect; after a plain Load() the
  // same call would play it.
  view()->trackingStatus = true;
  handler->OnTrackingFound();
  ExpectShown(true);
  EXPECT_FALSE(ScanVisible());
  EXPECT_EQ(globe->transform()->parent(), earthRoot->transform());
  // Gives a late middle or a delayed pop-up time to show itself before the scale is checked.
  StepSeconds(1);
  EXPECT_EQ(popUp->transform()->localScale(), Vector3::one()) << "no pop-up without the effect";
}

TEST_F(LumavoTrackableHandlerTest, ALostHidesTheModelOrHandsItToTheViewUnderTheMainCamera) {
  struct Case {
    const char* what;
    LessonSetup setup;
    bool foundFirst;
    bool handedOver;
  };
  const Case cases[] = {
      {"the view does not report tracking", {}, false, false},
      {"no lost-tracking view", {false, true, false}, true, false},
      {"found, then lost halfway through the effect", {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.setup);
    if (c.foundFirst) {
      handler->OnTrackingFound();
      // Three frames are about 0.047 s, and the found test above needs more than five to reach the
      // middle. Most parts are thus still hidden at the lost, so the handed-over case proves that
      // the lost itself shows them.
      StepFrames(3);
    }
    // Taken after the found and just before the lost, in world space: the handover changes the
    // parent but must leave the globe where the user saw it.
    Transform* parentBefore = globe->transform()->parent();
    const Vector3 positionBefore = globe->transform()->position();
    const Quaternion rotationBefore = globe->transform()->rotation();
    handler->OnTrackingLost();
    if (!c.handedOver) {
      ExpectShown(false);
      EXPECT_EQ(globe->transform()->parent(), parentBefore);
      StepSeconds(1);
      ExpectShown(false);
      EXPECT_FALSE(ScanVisible()) << "a lost stops the effect, so its middle cannot show the model";
      continue;
    }
    ExpectShown(true);
    EXPECT_FALSE(ScanVisible()) << "the effect stops";
    EXPECT_EQ(globe->transform()->parent(), camera->transform());
    EXPECT_TRUE(Near(globe->transform()->position(), positionBefore, 1e-5f));
    EXPECT_TRUE(SameRotation(globe->transform()->rotation(), rotationBefore, 1e-3f));
    EXPECT_FALSE(view()->trackingStatus);
    EXPECT_EQ(SurfaceShader(), "Standard") << "in front of the camera the globe shows again";
    StepSeconds(1);
    ExpectShown(true);
  }
}

TEST_F(LumavoTrackableHandlerTest, SetToLostModeWorksOncePerSceneStartWithAFreshViewEachTime) {
  // The second round fails if the once-only state or the old view is carried over from the first
  // scene start.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE("scene start " + std::to_string(start));
    Load();
    LostTrackingCtrlCorvel* v = view();
    ASSERT_NE(v, nullptr) << "a view destroyed with the last scene no longer counts";
    EXPECT_EQ(v->gameObject(), globe);

    handler->SetToLostMode();
    ExpectShown(true);
    EXPECT_FALSE(ScanVisible()) << "shown at once, without the effect";
    EXPECT_EQ(globe->transform()->parent(), earthRoot->transform());
    EXPECT_TRUE(v->trackingStatus);

    // Roughly three frames, the time allowed for the simulated found to turn into a lost that
    // hands the globe to the camera.
    StepSeconds(0.05);
    EXPECT_EQ(globe->transform()->parent(), camera->transform());
    EXPECT_FALSE(v->trackingStatus);
    ExpectShown(true);

    // After any found a second call does nothing.
    camera->transform()->SetPosition({0, 0, -3});
    // An unrelated parent works as a marker: a second run would move the globe under "Earth" or
    // the camera, so finding it still here shows that nothing ran.
    Transform* other = GameObject::Create("Elsewhere")->transform();
    globe->transform()->SetParent(other, true);
    handler->SetToLostMode();
    StepSeconds(0.05);
    EXPECT_EQ(globe->transform()->parent(), other);
    EXPECT_FALSE(v->trackingStatus);
  }
}

TEST_F(LumavoTrackableHandlerTest, TheViewOutlivesItsHandler) {
  Load();
  LostTrackingCtrlCorvel* v = view();
  Object::Destroy(handler->gameObject());
  // Destruction takes effect as the frame runs, so the result is checked only after a step. From
  // here on handler must not be used, and scan() reads it.
  StepFrames(1);
  EXPECT_EQ(view(), v);
  Object::Destroy(globe);
  StepFrames(1);
  EXPECT_EQ(view(), nullptr);
}

// Found and lost of an image target reach the handler through the scene's binding.
TEST_F(LumavoTrackableHandlerTest, TheSimulatedTrackerDrivesFoundAndLostThroughTheSceneBinding) {
  // Build() does not run for this scene, so the fixture's pointers stay null and the test looks up
  // its own objects; only the static view() can be used. References are by id and may point
  // forward, as the event bindings do to component 23.
  SceneManager::RegisterScene("ImageLesson", [] {
    SceneFile::LoadText(R"({ "objects": [
      { "id": 1, "name": "ARCamera", "tag": "MainCamera",
        "components": [ { "id": 11, "type": "Camera" }, { "id": 12, "type": "ARCameraBehaviour" } ] },
      { "id": 2, "name": "ImageTarget",
        "components": [
          { "id": 21, "type": "ImageTargetBehaviour", "fields": { "targetName": "globe" } },
          { "id": 22, "type": "DefaultObserverEventHandler", "fields": {
              "OnTargetFound": [ { "target": { "ref": 23 }, "method": "OnTrackingFound" } ],
              "OnTargetLost": [ { "target": { "ref": 23 }, "method": "OnTrackingLost" } ] } },
          { "id": 23, "type": "LumavoTrackableHandler", "fields": { "ModeContent": { "ref": 4 } } } ] },
      { "id": 3, "name": "Earth", "parent": 2 },
      { "id": 4, "name": "Globe", "transform": { "position": [0, 0, 5] },
        "components": [ { "id": 41, "type": "MeshRenderer" } ] }
    ] })",
                        "ImageLesson.scene");
  });
  SceneManager::LoadScene("ImageLesson");
  StepFrames(1);
  auto* h = FindObjectOfType<LumavoTrackableHandler>();
  ASSERT_NE(h, nullptr);
  GameObject* model = h->ModeContent.get();
  Transform* root = h->transform()->Find("Earth");
  Transform* cam = Camera::main()->transform();
  EXPECT_FALSE(model->GetComponent<MeshRenderer>()->enabled());

  ar::AREngine::Initialize();
  StepFrames(2);
  ASSERT_TRUE(ar::AREngine::IsTracking());
  EXPECT_EQ(model->transform()->parent(), nullptr) << "the first lost of a session only hides";

  // This scene sets no poluSurface, and the model is expected under "Earth" and visible after one
  // frame, with no wait for a middle.
  ar::Simulator::SetTargetStatus("globe", ar::Status::Tracked);
  StepFrames(1);
  EXPECT_EQ(model->transform()->parent(), root);
  EXPECT_TRUE(model->GetComponent<MeshRenderer>()->enabled());
  EXPECT_TRUE(view()->trackingStatus);

  // Losing the pose after a real found takes the other path from the first lost: the view was
  // reporting tracking, so the model goes to the camera and stays visible.
  ar::Simulator::SetTargetStatus("globe", ar::Status::NoPose);
  StepFrames(1);
  EXPECT_EQ(model->transform()->parent(), cam);
  EXPECT_TRUE(model->GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(view()->trackingStatus);
}

}  // namespace
