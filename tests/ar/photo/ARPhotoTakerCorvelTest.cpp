// The photo mode: its button in the detail panel, what opening and closing change and restore,
// posing (and nothing without a model), the capture with its file name, album and answers, and
// the camera picture's size and orientation.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "ar/photo/ARPhotoTakerCorvel.h"
#include "ar/photo/ARWebCamBGCorvel.h"
#include "engine/ar/AR.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WebCam.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "frame/common/ButtonControllerCorvel.h"

using namespace engine;
using globe::ARPhotoTakerCorvel;
using globe::ARWebCamBGCorvel;

namespace {

namespace fs = std::filesystem;

// Stands in for the overlays' controller base, which the photo mode knows by name only.
class StandInController : public MonoBehaviour {
 public:
  // The name must match the string given to RegisterType in Prepare(), because a lookup by name
  // finds this class through it.
  ENGINE_TYPE_NAME("UICtrlCorvel")
  static void Reflect(TypeBuilder<StandInController>&) {}
};

// Fixture for the photo mode. A test calls BuildOverlay(), then PlaceTaker(), then usually Open().
// The order matters: the taker gets the globe object from the overlay and attaches its photo
// button to the overlay's panel while PlaceTaker() wakes it.
class ARPhotoTakerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Prepare();
  }
  // Again after engine::testing::ResetEngine() in a table of cases.
  void Prepare() {
    // A function-local static is initialised once per process, so the type is registered a single
    // time however often Prepare() runs.
    static bool registered = [] {
      RegisterType<StandInController, MonoBehaviour>("UICtrlCorvel");
      return true;
    }();
    (void)registered;
    globe::NamePhotoTakerLayer();
    // A small 16:9 screen. The captured photo is expected to have this size, and the pointer
    // positions in the posing test are pixels of it.
    Screen::SetResolution(64, 36);
    // The album lands inside the test's data directory, where Photos() counts it.
    Gallery::SetRoot(dataDir() + "/gallery");
    SceneManager::SetActiveScene(SceneManager::CreateScene("Dinosaur"));
  }

  // The overlay: "ARCamera" with its AR camera behaviour, the mode mask's canvas group, the
  // controller's canvas with the button registry and "ModelMode/ModeItemPanel", the globe,
  // "FollowerCamera" and "TargetObject" with a box model (or none).
  void BuildOverlay(bool withModel = true, bool arEngineOn = true) {
    GameObject* camera = GameObject::Create("ARCamera");
    arCamera = camera->AddComponent<Camera>();
    // An explicit starting mask, so that a test can compute which bit opening clears and check
    // that closing brings back exactly this value.
    arCamera->SetCullingMask(0x0000FFFF);
    arBehaviour = camera->AddComponent<ar::ARCameraBehaviour>();
    // The behaviour can start switched off, which lets the closing test tell restoring the earlier
    // state from simply switching it on.
    arBehaviour->SetEnabled(arEngineOn);
    mask = GameObject::Create("ARModeMask")->AddComponent<CanvasGroup>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<StandInController>();
    canvas->AddComponent<globe::ButtonControllerCorvel>();
    modelMode = GameObject::Create("ModelMode");
    modelMode->transform()->SetParent(canvas->transform(), false);
    panel = GameObject::Create("ModeItemPanel");
    panel->transform()->SetParent(modelMode->transform(), false);
    earth = GameObject::Create("Earth");
    follower = GameObject::Create("FollowerCamera");
    follower->AddComponent<Camera>()->SetDepth(1);
    target = GameObject::Create("TargetObject");
    // The pose is neither at the origin nor unrotated, so a close that merely reset the transform
    // would be noticed.
    target->transform()->SetPosition({0, -100, 0});
    target->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    // Without a model the target has no renderer below it, the case in which posing must leave it
    // alone.
    if (withModel) {
      model = CreatePrimitive(PrimitiveType::Cube);
      model->AddComponent<BoxCollider>();
      model->SetName("Model");
      model->transform()->SetParent(target->transform(), false);
      // A second renderer one level deeper, so the layer checks cover nested parts too. It does
      // not lengthen the expected viewing distance, which stays twice the diagonal of a unit cube:
      // 2 x 1.732 = 3.464.
      GameObject* part = CreatePrimitive(PrimitiveType::Sphere);
      part->transform()->SetParent(model->transform(), false);
      part->transform()->SetLocalPosition({0, 1, 0});
    }
  }

  static GameObject* MakeButton(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->AddComponent<ui::Button>();
    return go;
  }

  // The photo mode's template as the scene would place it.
  void PlaceTaker() {
    // Builds the hierarchy and wires the public fields by hand. Both panels, the shadow camera and
    // the button template start inactive; the tests check that the mode itself switches them on or
    // makes an active copy.
    GameObject* root = GameObject::Create("ARPhotoTaker");
    GameObject* ui = GameObject::Create("PhotoTakerUI");
    ui->transform()->SetParent(root->transform(), false);
    ui->AddComponent<Canvas>();
    GameObject* picture = GameObject::Create("CameraPicture");
    picture->transform()->SetParent(ui->transform(), false);
    picture->AddComponent<ui::RawImage>();
    GameObject* view = GameObject::Create("ShadowView");
    view->transform()->SetParent(ui->transform(), false);
    GameObject* results = GameObject::Create("ResultsPanel");
    results->transform()->SetParent(ui->transform(), false);
    results->SetActive(false);
    GameObject* error = GameObject::Create("ErrorPanel");
    error->transform()->SetParent(ui->transform(), false);
    error->SetActive(false);
    GameObject* shadow = GameObject::Create("ShadowCamera");
    shadow->transform()->SetParent(root->transform(), false);
    shadow->SetActive(false);
    GameObject* templ = MakeButton("ARPhotoBtn", root->transform());
    // The template stays hidden; the button that appears in the panel has to be active on its own.
    templ->SetActive(false);

    root->SetActive(false);  // the fields are set before the component wakes, as a template's are
    taker = root->AddComponent<ARPhotoTakerCorvel>();
    taker->arPhotoBtnTemplate = templ;
    taker->photoTakerUIRoot = ui;
    taker->closeBtn = MakeButton("Close", ui->transform());
    taker->switchCamera = MakeButton("Switch", ui->transform());
    taker->takePhotoBtn = MakeButton("Take", ui->transform());
    taker->ResultsPanel = results;
    // Both panels hold a button named "OK". They are told apart by the field they are assigned to,
    // not by name.
    taker->okBtn = MakeButton("OK", results->transform());
    taker->ErrorPanel = error;
    taker->okInErrorBtn = MakeButton("OK", error->transform());
    auto* shadowCam = shadow->AddComponent<Camera>();
    // The shadow camera draws the photo layer alone, so the model shows up in it only after
    // opening has moved its renderers there.
    shadowCam->SetCullingMask(1 << globe::kPhotoTakerLayer);
    // Above the follower camera's depth of 1, so it renders later.
    shadowCam->SetDepth(2);
    taker->shadowCamera = shadowCam;
    taker->arWebCam = picture->AddComponent<ARWebCamBGCorvel>();
    taker->shadowView = view->AddComponent<ui::RawImage>();
    // Null unless BuildOverlay() has run first.
    taker->earthGO = earth;
    // Activation wakes the component with its fields filled; the frame after it lets its start-up
    // finish before a test looks.
    root->SetActive(true);
    StepFrames(1);
  }

  // Calls the handler directly, without the button's press animation. The extra frame lets the
  // first per-frame posing step run, which is where an oversized scale is clamped.
  void Open() {
    taker->OnOpenPhotoTaker(nullptr);
    StepFrames(1);
  }

  bool ButtonsShown() const {
    return taker->closeBtn->activeSelf() && taker->takePhotoBtn->activeSelf() && taker->switchCamera->activeSelf();
  }

  // Lists directories as well as files, so one saved photo gives two entries: the album and the
  // picture. With the error code a missing gallery root yields an empty list instead of an
  // exception.
  std::vector<fs::path> Photos() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(Gallery::root(), ec)) out.push_back(e.path());
    return out;
  }

  // These are filled by BuildOverlay(), and taker by PlaceTaker(). A test that resets the engine
  // must call both again before using them.
  Camera* arCamera = nullptr;
  ar::ARCameraBehaviour* arBehaviour = nullptr;
  CanvasGroup* mask = nullptr;
  GameObject* modelMode = nullptr;
  GameObject* panel = nullptr;
  GameObject* earth = nullptr;
  GameObject* follower = nullptr;
  GameObject* target = nullptr;
  GameObject* model = nullptr;
  ARPhotoTakerCorvel* taker = nullptr;
};

TEST_F(ARPhotoTakerTest, ThePhotoButtonJoinsTheDetailPanelAndOpensTheMode) {
  BuildOverlay();
  PlaceTaker();
  EXPECT_FALSE(taker->photoTakerUIRoot->activeSelf());
  GameObject* button = taker->photoButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->transform()->parent(), panel->transform());
  EXPECT_TRUE(button->activeSelf());
  // The remembered panel is the parent "ModelMode", not the "ModeItemPanel" that holds the button;
  // it is what opening hides.
  EXPECT_EQ(taker->modelPanelGO.get(), modelMode);
  button->GetComponent<ui::Button>()->Press();
  StepSeconds(0.5);  // the registry's press animation, then the handler
  EXPECT_TRUE(taker->enable);
  EXPECT_TRUE(taker->photoTakerUIRoot->activeSelf());
}

TEST_F(ARPhotoTakerTest, WithoutAnOverlayControllerThereIsNoPhotoButton) {
  BuildOverlay();
  // Must happen before PlaceTaker(), since the button is attached during the taker's start-up. The
  // registry and the panel stay, so the missing controller is the only difference from the
  // previous test.
  for (auto* c : FindObjectsOfType<StandInController>()) Object::DestroyImmediate(c);
  PlaceTaker();
  EXPECT_EQ(taker->photoButton(), nullptr);
  EXPECT_EQ(taker->modelPanelGO.get(), nullptr);
}

TEST_F(ARPhotoTakerTest, OpeningHidesTheOverlayAndClosingRestoresPoseLayersMaskAndTheArCamera) {
  for (bool arEngineOn : {true, false}) {
    SCOPED_TRACE(arEngineOn);
    // Each pass needs a fresh engine and scene, or objects of the first pass would be found by the
    // second.
    engine::testing::ResetEngine();
    Prepare();
    BuildOverlay(true, arEngineOn);
    PlaceTaker();
    // Taken before opening, as the values that closing has to bring back.
    const Vector3 pos = target->transform()->position();
    const Quaternion rot = target->transform()->rotation();
    Open();
    EXPECT_FALSE(modelMode->activeSelf());
    EXPECT_FALSE(earth->activeSelf());
    EXPECT_FALSE(follower->activeSelf());
    EXPECT_TRUE(taker->shadowCamera->gameObject()->activeSelf());
    // Transparency alone would leave the mask catching touches, so the interaction flags are
    // checked too.
    EXPECT_EQ(mask->alpha(), 0.0f);
    EXPECT_FALSE(mask->interactable());
    EXPECT_FALSE(mask->blocksRaycasts());
    EXPECT_FALSE(arBehaviour->enabled());
    // The AR camera loses just the photo layer's bit, which leaves drawing the model to the shadow
    // camera.
    EXPECT_EQ(arCamera->cullingMask(), 0x0000FFFF & ~(1 << globe::kPhotoTakerLayer));
    // The argument includes inactive children; both the cube and its sphere must have changed
    // layer.
    for (Renderer* r : target->GetComponentsInChildren<Renderer>(true)) EXPECT_EQ(r->gameObject()->layer(), globe::kPhotoTakerLayer);
    // The shadow camera looks at the model from lookLength in front, with the AR camera's lens.
    EXPECT_NEAR(taker->lookLength, 2 * Vector3(1, 1, 1).magnitude(), 1e-4f);
    EXPECT_EQ(taker->shadowCamera->fieldOfView(), arCamera->fieldOfView());
    EXPECT_NEAR(taker->z, taker->lookLength, 1e-3f);

    // Disturbs position, rotation and scale directly, standing in for a user's posing, so each has
    // to be restored separately.
    target->transform()->SetPosition({3, -90, 1});
    target->transform()->SetRotation(Quaternion::Euler(10, 80, 0));
    target->transform()->SetLocalScale({1.7f, 1.7f, 1.7f});
    taker->OnClose(nullptr);
    EXPECT_TRUE(modelMode->activeSelf());
    EXPECT_TRUE(earth->activeSelf());
    EXPECT_TRUE(follower->activeSelf());
    EXPECT_FALSE(taker->photoTakerUIRoot->activeSelf());
    EXPECT_EQ(mask->alpha(), 1.0f);
    EXPECT_TRUE(mask->interactable());
    EXPECT_EQ(target->transform()->position(), pos);
    // Compared as an angle, because a restored quaternion may differ by rounding.
    EXPECT_LT(Quaternion::Angle(target->transform()->rotation(), rot), 0.01f);
    EXPECT_EQ(target->transform()->localScale(), Vector3::one());
    // In the second pass this must stay off: closing gives back the earlier state.
    EXPECT_EQ(arBehaviour->enabled(), arEngineOn);
    EXPECT_EQ(arCamera->cullingMask(), 0x0000FFFF);
    // Layer 0 is where the primitives were created.
    for (Renderer* r : target->GetComponentsInChildren<Renderer>(true)) EXPECT_EQ(r->gameObject()->layer(), 0);
  }
}

TEST_F(ARPhotoTakerTest, PosingScalesWithinBoundsMovesOnTheModelAndTurnsBesideIt) {
  BuildOverlay();
  PlaceTaker();
  // Above the upper limit of 2, to show that opening brings an existing scale into range.
  target->transform()->SetLocalScale({3, 3, 3});
  Open();
  EXPECT_EQ(target->transform()->localScale().x, 2.0f);  // clamped in the first frame
  // A press on the model drags it: it keeps under the pointer.
  Vector3 onModel = taker->shadowCamera->WorldToScreenPoint(target->transform()->position());
  InputInjector::Press({onModel.x, onModel.y});
  StepFrames(1);
  EXPECT_TRUE(taker->inMovingMode);
  // Five pixels to the right, with the press still held.
  InputInjector::Move({onModel.x + 5, onModel.y});
  StepFrames(1);
  Vector3 moved = taker->shadowCamera->WorldToScreenPoint(target->transform()->position());
  // The target's centre is projected again and must have moved the same five pixels, so the drag
  // is converted at the model's depth.
  EXPECT_NEAR(moved.x, onModel.x + 5, 0.05f);
  // The release needs a frame of its own, so the next press starts a new gesture and chooses its
  // mode afresh.
  InputInjector::Release();
  StepFrames(1);
  // A press beside it turns it about the vertical axis: 0.25 degrees a pixel to the left.
  const Quaternion before = target->transform()->localRotation();
  // The corner pixel misses the model, which selects turning instead of moving.
  InputInjector::Press({1, 1});
  StepFrames(1);
  EXPECT_FALSE(taker->inMovingMode);
  // From x = 1 to x = -39 is 40 pixels to the left, and 40 x 0.25 gives the 10 degrees expected
  // below. The pointer may leave the screen without the movement being cut off.
  InputInjector::Move({-39, 1});
  StepFrames(1);
  EXPECT_LT(Quaternion::Angle(target->transform()->localRotation(), before * Quaternion::AngleAxis(10, Vector3::up())), 0.01f);
  InputInjector::Release();
  StepFrames(1);
  // An extreme step must stop at the lower limit of 0.5 and not reach zero or a negative scale.
  taker->ProcessScale(-1000);
  EXPECT_EQ(target->transform()->localScale().x, 0.5f);
}

TEST_F(ARPhotoTakerTest, WithoutAModelPosingDoesNothing) {
  BuildOverlay(false);
  PlaceTaker();
  // Out of range on purpose: with no model even the clamp must not touch the scale.
  target->transform()->SetLocalScale({3, 3, 3});
  const Vector3 pos = target->transform()->position();
  Open();
  InputInjector::Press({10, 10});
  StepFrames(1);
  InputInjector::Move({40, 20});
  StepFrames(1);
  InputInjector::Release();
  taker->ProcessScale(5);
  StepFrames(1);
  EXPECT_EQ(target->transform()->localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(target->transform()->position(), pos);
  taker->OnTakePhotoClick(nullptr);  // a photo of the empty picture still works
  StepFrames(3);
  EXPECT_EQ(Photos().size(), 2u);    // the album and the photo
}

TEST_F(ARPhotoTakerTest, APhotoIsAJpegNamedByTheTimeInTheAlbumAndASecondPressIsIgnored) {
  // Each part is padded with zeros, so month 1 becomes 01 and 6 milliseconds become 006; names
  // therefore sort by time.
  EXPECT_EQ(ARPhotoTakerCorvel::PhotoFileName(DateTime(2024, 1, 2, 3, 4, 5, 6)), "Corvel_20240102030405.006.jpg");
  BuildOverlay();
  PlaceTaker();
  Open();
  taker->OnTakePhotoClick(nullptr);
  // Set within the call itself, before any frame passes, which is what lets the second press below
  // be turned away.
  EXPECT_TRUE(taker->busy);
  // The buttons vanish at once, so they are already hidden when the frame is read.
  EXPECT_FALSE(taker->closeBtn->activeSelf());
  EXPECT_FALSE(taker->takePhotoBtn->activeSelf());
  EXPECT_FALSE(taker->switchCamera->activeSelf());
  taker->OnTakePhotoClick(nullptr);  // ignored while busy
  StepFrames(1);                      // the frame is read at its end and handed over
  // The Ref turns false when the texture is destroyed, so the later check can ask about it without
  // touching a dead pointer.
  Ref<Texture2D> photo(taker->photo());
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width(), 64);
  EXPECT_EQ(photo->format(), TextureFormat::RGB24);
  StepFrames(3);  // permission, then the save
  EXPECT_FALSE(taker->busy);
  EXPECT_TRUE(ButtonsShown());
  EXPECT_TRUE(taker->ResultsPanel->activeSelf());
  EXPECT_FALSE(taker->ErrorPanel->activeSelf());
  EXPECT_FALSE(photo);  // freed once the save has ended
  std::vector<fs::path> files = Photos();
  ASSERT_EQ(files.size(), 2u);
  // One entry is the album folder; the regular file is picked without relying on their order.
  fs::path file = fs::is_regular_file(files[0]) ? files[0] : files[1];
  EXPECT_EQ(file.parent_path().filename().string(), ARPhotoTakerCorvel::kAlbum);
  // Fourteen digits hold year, month, day, hour, minute and second; three more hold the
  // milliseconds.
  EXPECT_TRUE(std::regex_match(file.filename().string(), std::regex(R"(Corvel_\d{14}\.\d{3}\.jpg)")));
  std::string bytes = *ReadFile(file.string());
  ASSERT_GT(bytes.size(), 2u);
  // FF D8 is the marker every JPEG file starts with, so the content is checked and not just the
  // extension.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
  // Decoding shows the file is complete and still has the screen's 64 x 36 pixels.
  Texture2D* decoded = Texture2D::FromImage(bytes, "saved");
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->width(), 64);
  EXPECT_EQ(decoded->height(), 36);
  taker->OnOKClick(nullptr);
  EXPECT_FALSE(taker->ResultsPanel->activeSelf());
}

TEST_F(ARPhotoTakerTest, ARefusedPermissionOrAFailedSaveShowsTheErrorPanel) {
  // One answer denies access, the other lets the save fail; both must end in the same state.
  for (GalleryPermission answer : {GalleryPermission::Refused, GalleryPermission::Failing}) {
    SCOPED_TRACE(static_cast<int>(answer));
    engine::testing::ResetEngine();
    Prepare();
    Gallery::SetPermission(answer);
    BuildOverlay();
    PlaceTaker();
    Open();
    taker->OnTakePhotoClick(nullptr);
    StepFrames(1);
    // Fetched after one frame, while the taker still holds the photo, to check that the failure
    // path frees it too.
    Ref<Texture2D> photo(taker->photo());
    StepFrames(3);
    EXPECT_TRUE(taker->ErrorPanel->activeSelf());
    EXPECT_FALSE(taker->ResultsPanel->activeSelf());
    EXPECT_FALSE(taker->busy);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(photo);
    // The album may be missing or may have been created before the failure, but it must not
    // contain a file.
    EXPECT_TRUE(Photos().empty() || !fs::exists(fs::path(Gallery::root()) / ARPhotoTakerCorvel::kAlbum) ||
                fs::is_empty(fs::path(Gallery::root()) / ARPhotoTakerCorvel::kAlbum));
    taker->OnErrorOKClick(nullptr);
    EXPECT_FALSE(taker->ErrorPanel->activeSelf());
    taker->OnTakePhotoClick(nullptr);  // another photo may be taken
    EXPECT_TRUE(taker->busy);
  }
}

TEST_F(ARPhotoTakerTest, TheCameraPictureFillsWideAndTallScreensAtSixteenByNine) {
  // The picture covers the screen and overflows on one side. For 2400 x 1080 the width is kept, as
  // 2400 x 9 / 16 = 1350 is at least 1080. For 1920 x 1200 it would give only 1080, so the height
  // is kept and 1200 x 16 / 9 = 2133.3 becomes 2133. The tall screen gives 2340 x 16 / 9 = 4160.
  struct Case {
    int w, h;
    Vector2 size;
  } cases[] = {{2400, 1080, {2400, 1350}}, {1920, 1200, {2133, 1200}}, {1280, 720, {1280, 720}},
               {1080, 2340, {4160, 2340}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    EXPECT_EQ(ARWebCamBGCorvel::FittedSize(c.w, c.h), c.size);
  }
}

TEST_F(ARPhotoTakerTest, ThePictureFollowsTheDevicesFacingMirrorAndRotationAndSwitchesBetweenTwo) {
  fs::path picture = fs::path(dataDir()) / "desk.png";
  Texture2D* t = Texture2D::Create(8, 8, TextureFormat::RGB24, false);
  ASSERT_TRUE(WriteFileAtomically(picture.string(), t->EncodeToPNG()));
  // The back camera reports a 90 degree rotation and a vertical mirror. The picture must undo
  // both: z turns by -90, which reads as 270, and the y scale becomes -1.
  WebCamDevice back{"", false, picture.string(), 90, true};
  // The front camera has neither, so only its facing shows: x is flipped like a mirror and y
  // returns to 1.
  WebCamDevice front{"", true, picture.string(), 0, false};
  WebCam::SetDevices({back, front});
  GameObject* go = GameObject::Create("CameraPicture");
  go->AddComponent<RectTransform>();
  go->AddComponent<ui::RawImage>();
  auto* bg = go->AddComponent<ARWebCamBGCorvel>();
  StepFrames(1);
  ASSERT_TRUE(bg->webCamTexture);
  EXPECT_TRUE(bg->webCamTexture->isPlaying());
  EXPECT_EQ(go->GetComponent<ui::RawImage>()->texture(), bg->webCamTexture.get());
  EXPECT_EQ(go->transform()->localScale(), Vector3(1, -1, 1));
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 270, 1e-3f);
  // The switch takes effect within the call; the checks below run without a frame in between.
  bg->Toggle();
  EXPECT_TRUE(bg->usingFrontCamera);
  EXPECT_EQ(bg->webCamTexture->deviceName(), "Camera 1");
  EXPECT_EQ(go->transform()->localScale(), Vector3(-1, 1, 1));
  bg->Stop();
  bg->Play();  // the mode reopens on device 0
  EXPECT_FALSE(bg->usingFrontCamera);
  EXPECT_EQ(bg->webCamTexture->deviceName(), "Camera 0");
  EXPECT_TRUE(bg->webCamTexture->isPlaying());
}

TEST_F(ARPhotoTakerTest, WithNoOrOneCameraSwitchingDoesNothingAndThePictureIsBlank) {
  GameObject* go = GameObject::Create("CameraPicture");
  go->AddComponent<RectTransform>();
  go->AddComponent<ui::RawImage>();
  auto* bg = go->AddComponent<ARWebCamBGCorvel>();
  StepFrames(1);
  // The texture object exists even without a camera, so callers need not handle null; it just does
  // not play.
  ASSERT_TRUE(bg->webCamTexture);
  EXPECT_FALSE(bg->webCamTexture->isPlaying());
  // With no device to change to, neither call may alter the facing or log an error.
  bg->Toggle();
  bg->Play();
  EXPECT_FALSE(bg->usingFrontCamera);
  EXPECT_EQ(CountLogOfType(LogType::Error), 0);
}

}  // namespace
