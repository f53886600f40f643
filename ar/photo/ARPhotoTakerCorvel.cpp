/*
 * Switches an overlay into and out of photo mode, poses the model while the mode is on, and
 * captures the screen. Start gathers the scene objects once, and the later methods work from those
 * references and skip the empty ones. Opening hands AdjustView's results, modelGO and the depth z,
 * to Update, which needs them for dragging and scaling. The flag enable gates posing, while busy
 * admits one capture at a time from the press until EndCapture.
 */
#include "ar/photo/ARPhotoTakerCorvel.h"

#include <algorithm>
#include <vector>

#include "ar/image/LostTrackingCtrlCorvel.h"
#include "ar/photo/ARWebCamBGCorvel.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/ar/AR.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"

namespace globe {

namespace {
constexpr const char* kPanelPath = "ModelMode/ModeItemPanel";
constexpr uintptr_t kContentTag = 1;
constexpr float kPinchFactor = 0.1f;
constexpr float kWheelFactor = 3.0f;
constexpr float kTurnDegreesPerPixel = 0.25f;

// An empty reference is skipped, so a template that lacks one of the objects still works with the
// rest.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The first component in the loaded scenes that is an overlay controller. The photo mode sits
// below the overlays, so it knows the controller by its registered type name only.
engine::GameObject* FindOverlayController() {
  for (engine::MonoBehaviour* mb : engine::FindObjectsOfType<engine::MonoBehaviour>())
    if (mb->gameObject()->GetComponent("UICtrlCorvel") == mb) return mb->gameObject();
  return nullptr;
}
}  // namespace

// Has to run before the photo mode opens: SetModeOnOrOff looks the layer up by this name, and a
// negative result leaves layers and culling mask unchanged.
void NamePhotoTakerLayer() { engine::LayerMask::SetLayerName(kPhotoTakerLayer, kPhotoTakerLayerName); }

void ARPhotoTakerCorvel::Reflect(engine::TypeBuilder<ARPhotoTakerCorvel>& t) {
  t.Field("arPhotoBtnTemplate", &ARPhotoTakerCorvel::arPhotoBtnTemplate)
      .Field("photoTakerUIRoot", &ARPhotoTakerCorvel::photoTakerUIRoot)
      .Field("closeBtn", &ARPhotoTakerCorvel::closeBtn)
      .Field("switchCamera", &ARPhotoTakerCorvel::switchCamera)
      .Field("takePhotoBtn", &ARPhotoTakerCorvel::takePhotoBtn)
      .Field("ResultsPanel", &ARPhotoTakerCorvel::ResultsPanel)
      .Field("okBtn", &ARPhotoTakerCorvel::okBtn)
      .Field("ErrorPanel", &ARPhotoTakerCorvel::ErrorPanel)
      .Field("okInErrorBtn", &ARPhotoTakerCorvel::okInErrorBtn)
      .Field("shadowCamera", &ARPhotoTakerCorvel::shadowCamera)
      .Field("arWebCam", &ARPhotoTakerCorvel::arWebCam)
      .Field("shadowView", &ARPhotoTakerCorvel::shadowView);
}

// The milliseconds keep apart the names of two photos taken within the same second.
std::string ARPhotoTakerCorvel::PhotoFileName(const engine::DateTime& now) {
  return "Corvel_" + now.ToString("yyyyMMddHHmmss.fff") + ".jpg";
}

void ARPhotoTakerCorvel::Awake() {
  auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>();
  if (!handler) return;
  engine::Ref<CorvelTrackableHandler> hub(handler);
  // Until the content has loaded earthGO stays empty, which SetModeOnOrOff tolerates.
  handler->LoadCompleted += engine::OwnedBy<>(this, kContentTag, [this, hub] {
    if (hub) earthGO = hub->ModelContent();
  });
}

void ARPhotoTakerCorvel::Start() {
  Show(photoTakerUIRoot, false);
  // Must come before the next line, because this call is what finds ARCamera. The mask is read
  // here, while the photo layer has not yet been removed from it, and serves as the base for both
  // opening and closing.
  InjectUIAndInit();
  if (ARCamera) defaulCullingMask = ARCamera->cullingMask();
  // The shadow camera draws into a texture of the screen's size that the photo mode's canvas shows.
  if (shadowCamera && shadowView) {
    // This component owns the texture and destroys it in OnDestroy; the camera draws into it and
    // the view shows it.
    shadowTarget_ = engine::RenderTexture::Create(engine::Screen::width(), engine::Screen::height(), 24,
                                                  engine::RenderTextureFormat::ARGB32, "PhotoTakerShadowView");
    shadowCamera->SetTargetTexture(shadowTarget_.get());
    shadowView->SetTexture(shadowTarget_.get());
  }
}

void ARPhotoTakerCorvel::InjectUIAndInit() {
  engine::GameObject* controller = FindOverlayController();
  // Without an overlay controller there is no panel for the photo button, so the scene objects are
  // not looked up either and the mode stays unwired.
  if (!controller) return;
  engine::Transform* panel = controller->transform()->Find(kPanelPath);
  if (panel) {
    modelPanelGO = panel->parent() ? panel->parent()->gameObject() : nullptr;
    // The true argument includes inactive parents, so the registry is found even while the detail
    // panel is hidden.
    if (auto* buttons = panel->GetComponentInParent<ButtonControllerCorvel>(true)) {
      if (arPhotoBtnTemplate) {
        engine::GameObject* button = engine::Instantiate(arPhotoBtnTemplate.get(), panel);
        button->SetName(arPhotoBtnTemplate->name());
        button->transform()->SetLocalScale(engine::Vector3::one());
        // Activates the copy, so a template kept inactive still gives a visible button.
        button->SetActive(true);
        photoButton_ = button;
      }
      auto wire = [&](const engine::Ref<engine::GameObject>& go, void (ARPhotoTakerCorvel::*handler)(engine::GameObject*)) {
        if (!go) return;
        // The member pointer lets one lambda serve all six buttons; each handler receives the
        // pressed object.
        buttons->RegisterListenEvent(go, [this, handler](engine::GameObject* pressed) { (this->*handler)(pressed); });
      };
      wire(photoButton_, &ARPhotoTakerCorvel::OnOpenPhotoTaker);
      wire(closeBtn, &ARPhotoTakerCorvel::OnClose);
      wire(switchCamera, &ARPhotoTakerCorvel::OnSwitchCameraClick);
      wire(takePhotoBtn, &ARPhotoTakerCorvel::OnTakePhotoClick);
      wire(okBtn, &ARPhotoTakerCorvel::OnOKClick);
      wire(okInErrorBtn, &ARPhotoTakerCorvel::OnErrorOKClick);
    }
  }
  targetObjectGO = engine::GameObject::Find("TargetObject");
  if (targetObjectGO) {
    // This pose is what closing returns to, so it is taken before the user can drag or turn the
    // object.
    defaultPos = targetObjectGO->transform()->position();
    defaultRotation = targetObjectGO->transform()->rotation();
  }
  followerCameraGO = engine::GameObject::Find("FollowerCamera");
  if (engine::GameObject* camera = engine::GameObject::Find("ARCamera")) {
    ARCamera = camera->GetComponent<engine::Camera>();
    arEngine = camera->GetComponent<engine::ar::ARCameraBehaviour>();
    arEngineEnabled = arEngine && arEngine->enabled();
  }
}

void ARPhotoTakerCorvel::OnOpenPhotoTaker(engine::GameObject*) {
  SetModeOnOrOff(true);
  // Runs at each open because it picks the current model as modelGO, without which Update does
  // nothing, and measures the depth that dragging uses.
  AdjustView();
  SetModelScriptsStatue(true);
  CopyCameraParameters();
}

void ARPhotoTakerCorvel::OnClose(engine::GameObject*) {
  SetModeOnOrOff(false);
  SetModelScriptsStatue(false);
}

void ARPhotoTakerCorvel::OnSwitchCameraClick(engine::GameObject*) {
  if (arWebCam) arWebCam->Toggle();
}

void ARPhotoTakerCorvel::OnOKClick(engine::GameObject*) { Show(ResultsPanel, false); }

void ARPhotoTakerCorvel::OnErrorOKClick(engine::GameObject*) { Show(ErrorPanel, false); }

void ARPhotoTakerCorvel::SetAlpha(engine::CanvasGroup* group, float alpha) {
  if (!group) return;
  group->SetAlpha(alpha);
  // Alpha 0 also turns off input and raycasts, so the invisible group does not take presses meant
  // for the photo buttons.
  group->SetInteractable(alpha > 0);
  group->SetBlocksRaycasts(alpha > 0);
}

void ARPhotoTakerCorvel::SetModeOnOrOff(bool on) {
  if (engine::GameObject* mask = engine::GameObject::Find("ARModeMask"))
    SetAlpha(mask->GetComponent<engine::CanvasGroup>(), on ? 0.0f : 1.0f);
  Show(modelPanelGO, !on);
  Show(earthGO, !on);
  Show(followerCameraGO, !on);
  if (!on && targetObjectGO) {
    engine::Transform* target = targetObjectGO->transform();
    // Dragging, turning and scaling all act on this object and not on the model below it, so
    // resetting it undoes them. The scale goes back to one rather than to a recorded value.
    target->SetPositionAndRotation(defaultPos, defaultRotation);
    target->SetLocalScale(engine::Vector3::one());
  }
  Show(photoTakerUIRoot, on);
  if (shadowCamera) shadowCamera->gameObject()->SetActive(on);
  enable = on;
  const int photoLayer = engine::LayerMask::NameToLayer(kPhotoTakerLayerName);
  if (on) {
    // Read again at each open, so closing restores the state from just before. The AR behaviour
    // goes off before the camera picture starts, and closing reverses that order.
    arEngineEnabled = arEngine && arEngine->enabled();
    if (arEngine) arEngine->SetEnabled(false);
    if (arWebCam) arWebCam->Play();
    ChangeLayer(targetObjectGO.get(), photoLayer);
    // Clears the photo layer's bit, bit 30, from the recorded mask and leaves the others. The test
    // for a negative layer avoids an undefined shift.
    if (ARCamera && photoLayer >= 0) ARCamera->SetCullingMask(defaulCullingMask & ~(1 << photoLayer));
  } else {
    // Show has already made the globe active again above, before this coroutine is started on its
    // view component.
    if (earthGO)
      if (auto* view = earthGO->GetComponent<LostTrackingCtrlCorvel>()) view->StartCoroutine(view->UpdateCameraViewIntenal());
    if (arWebCam) arWebCam->Stop();
    ChangeLayer(targetObjectGO.get(), engine::LayerMask::NameToLayer("Default"));
    if (ARCamera) ARCamera->SetCullingMask(defaulCullingMask);
    if (arEngine) arEngine->SetEnabled(arEngineEnabled);
  }
}

void ARPhotoTakerCorvel::ChangeLayer(engine::GameObject* root, int layer) {
  if (!root || layer < 0) return;
  // Includes inactive children, so parts of the model that are switched on later are on the right
  // layer too. Objects without a renderer keep their layer.
  for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true)) {
    r->gameObject()->SetLayer(layer);
    engine::Log::Info(r->gameObject()->name());
  }
}

void ARPhotoTakerCorvel::SetModelScriptsStatue(bool on) {
  engine::GameObject* model = nullptr;
  if (targetObjectGO && targetObjectGO->transform()->childCount() > 0)
    model = targetObjectGO->transform()->GetChild(0)->gameObject();
  if (!model) return;
  // The argument means photo mode on, so the component is disabled for true and enabled for false.
  // A model without it is left alone.
  if (auto* turning = dynamic_cast<engine::Behaviour*>(model->GetComponent("SoloRotationCorvel")))
    turning->SetEnabled(!on);
}

void ARPhotoTakerCorvel::AdjustView() {
  if (!targetObjectGO) return;
  engine::Transform* target = targetObjectGO->transform();
  modelGO = target->childCount() > 0 ? target->GetChild(0)->gameObject() : nullptr;
  auto depthOfTarget = [&] { return shadowCamera ? shadowCamera->WorldToScreenPoint(target->position()).z : 0.0f; };
  engine::GameObject* model = modelGO.get();
  const float scaleX = model ? model->transform()->localScale().x : 1.0f;
  if (auto* box = model ? model->GetComponent<engine::BoxCollider>() : nullptr) {
    // Twice the box's diagonal, scaled: size (1, 2, 2) has diagonal 3, so scale 0.5 gives a
    // distance of 3.
    lookLength = 2 * scaleX * box->size().magnitude();
  } else if (auto* sphere = model ? model->GetComponent<engine::SphereCollider>() : nullptr) {
    // Six radii, which is three diameters: radius 0.5 at scale 1 also gives 3.
    lookLength = 6 * scaleX * sphere->radius();
  } else {
    // With neither collider there is no size to judge by, so the camera stays where it is, but the
    // depth is still needed for dragging.
    z = depthOfTarget();
    return;
  }
  if (shadowCamera) {
    // Backs the camera off along negative z and faces it along positive z, straight at the target.
    shadowCamera->transform()->SetPosition(target->position() + engine::Vector3(0, 0, -lookLength));
    shadowCamera->transform()->SetRotation(engine::Quaternion::identity());
  }
  z = depthOfTarget();
}

void ARPhotoTakerCorvel::CopyCameraParameters() {
  if (copyied || !shadowCamera || !ARCamera) return;
  // Set once both cameras exist, so an open that lacks one leaves the copy to a later open.
  copyied = true;
  shadowCamera->SetFieldOfView(ARCamera->fieldOfView());
  shadowCamera->SetNearClipPlane(ARCamera->nearClipPlane());
  shadowCamera->SetFarClipPlane(ARCamera->farClipPlane());
}

void ARPhotoTakerCorvel::ProcessScale(float delta) {
  if (!modelGO || !targetObjectGO) return;
  engine::Transform* target = targetObjectGO->transform();
  if (SceneListManagerCorvel::GetCurrentSeceneName() == "WeatherSystem") {
    if (!shadowCamera) return;
    engine::Vector3 screen = shadowCamera->WorldToScreenPoint(target->position());
    // In this scene the model moves nearer instead of growing. The drag depth changes by the same
    // amount, so a later drag keeps the new distance: delta 2 takes depth 10 to 8.
    z -= delta;
    target->SetPosition(shadowCamera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, screen.z - delta)));
    return;
  }
  // Frame time weighs the change: delta 10 in a frame of 0.02 s takes scale 1.0 to 1.2. The clamp
  // holds it between zoomMin and zoomMax.
  float s = std::clamp(target->localScale().x + engine::Time::deltaTime() * delta, zoomMin, zoomMax);
  target->SetLocalScale(engine::Vector3(s, s, s));
}

void ARPhotoTakerCorvel::Update() {
  // Posing needs a model: without one a press, drag or pinch changes nothing.
  if (!enable || !modelGO || !targetObjectGO || !shadowCamera) return;
  if (engine::Input::touchCount() == 2) {
    engine::Touch a = engine::Input::GetTouch(0);
    engine::Touch b = engine::Input::GetTouch(1);
    float now = (a.position - b.position).magnitude();
    // Subtracting each finger's movement gives last frame's distance, so no state is kept between
    // frames. Fingers now at x 100 and 300 that moved -10 and +10 were 180 px apart and are 200
    // now, which gives a delta of 2.
    float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    ProcessScale((now - before) * kPinchFactor);
    // Leaves before the pointer code, so a pinch is not also handled as a drag.
    return;
  }
  ProcessScale(engine::Input::GetAxis("Mouse ScrollWheel") * kWheelFactor);
  engine::Transform* target = targetObjectGO->transform();
  const engine::Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Ray ray = shadowCamera->ScreenPointToRay(pointer);
    bool onModel = engine::Physics::Raycast(ray, hit) && hit.transform() == modelGO->transform();
    // Decided at the press and kept for the whole drag, so a pointer that slides off the model
    // goes on moving it.
    inMovingMode = onModel;
    if (onModel) {
      // Keeps the gap between the target and the grabbed point; without it the target would jump
      // to the pointer when the drag begins.
      moveOffset = target->position() - shadowCamera->ScreenToWorldPoint(engine::Vector3(pointer.x, pointer.y, z));
    } else {
      rotationOrignScreenPosition = pointer;
      rotationOriginModelRotation = target->localRotation();
    }
  } else if (engine::Input::GetMouseButton(0)) {
    if (inMovingMode) {
      target->SetPosition(shadowCamera->ScreenToWorldPoint(engine::Vector3(pointer.x, pointer.y, z)) + moveOffset);
    } else {
      // Measured from the press and applied to the rotation stored then, so errors do not add up
      // from frame to frame. Dragging 100 px to the right gives -25 degrees.
      float angle = (rotationOrignScreenPosition.x - pointer.x) * kTurnDegreesPerPixel;
      target->SetLocalRotation(rotationOriginModelRotation * engine::Quaternion::AngleAxis(angle, engine::Vector3::up()));
    }
  }
}

void ARPhotoTakerCorvel::OnTakePhotoClick(engine::GameObject*) {
  if (busy) return;
  // Set before the coroutine starts, so a second press cannot begin another capture. EndCapture
  // clears it, so each way a save can end has to lead there.
  busy = true;
  StartCoroutine(TakePhoto());
}

void ARPhotoTakerCorvel::ShowButtons(bool on) {
  Show(closeBtn, on);
  Show(takePhotoBtn, on);
  Show(switchCamera, on);
}

engine::Task ARPhotoTakerCorvel::TakePhoto() {
  ShowButtons(false);
  // The buttons are already hidden, so the frame drawn by the time this resumes lacks them, and
  // ReadPixels reads that frame.
  co_await engine::WaitForEndOfFrame{};
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  engine::Texture2D* photo = engine::Texture2D::Create(width, height, engine::TextureFormat::RGB24, false, "photo");
  photo->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
  photo->Apply();
  // Held in a field so that EndCapture or OnDestroy can free the image after this coroutine has
  // finished.
  photo_ = photo;
  const std::string fileName = PhotoFileName(engine::DateTime::Now());
  const std::string jpeg = photo->EncodeToJPG(100);
  // The gallery may answer after this component is gone; both callbacks test this Ref first.
  engine::Ref<ARPhotoTakerCorvel> self(this);
  engine::Gallery::SaveImage(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()), kAlbum, fileName,
      [self](bool granted) {
        // Only a refusal ends the capture here; once permission is granted, the save result below
        // ends it.
        if (self && !granted) self->EndCapture(self->ErrorPanel.get());
      },
      // A save that ended without success is a failure, not a photo in the gallery.
      [self](const engine::GallerySaveResult& result) {
        if (self) self->EndCapture(result.success ? self->ResultsPanel.get() : self->ErrorPanel.get());
      });
}

void ARPhotoTakerCorvel::EndCapture(engine::GameObject* panel) {
  ShowButtons(true);
  if (panel) panel->SetActive(true);
  busy = false;
  FreePhoto();
}

void ARPhotoTakerCorvel::FreePhoto() {
  if (photo_) engine::Object::Destroy(photo_.get());
  // Clearing the reference makes a repeated call harmless, as when OnDestroy follows a finished
  // capture.
  photo_ = nullptr;
}

void ARPhotoTakerCorvel::OnDestroy() {
  // Covers a capture still waiting for the gallery's answer when the component is destroyed.
  FreePhoto();
  if (shadowTarget_) engine::Object::Destroy(shadowTarget_.get());
}

}  // namespace globe
