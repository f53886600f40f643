/*
 * Gestures change only the orbit state (mX, mY, lookLength), and CameraView turns that state into
 * a camera pose. A tap or click goes through SelectGameObject, whose ray leaves its hit in mHit
 * and whose success sets selectedTransform; ShowTarget follows only then. The flag showView ties
 * the parts together: while it is on, the base picks nothing, and a detail model that arrives
 * while it is off is destroyed. The detail-model helpers at the end are for derived handlers,
 * which load first and fit on arrival, so that the orbit distances suit the model's size.
 */
#include "overlays/base/TouchHandlerCorvel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Codecs.h"
#include "frame/common/GlobalScriptCorvel.h"
#include "frame/common/ModelLoaderCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"


namespace globe {

namespace {
// Layers 0 and 8 to 31: the pick ray ignores the built-in layers 1 to 7.
constexpr int kPickLayers = -255;
// A finger of a pinch must move more than this many pixels in a frame to zoom.
constexpr float kPinchMovePixels = 4.0f;
// Degrees of orbit per unit of the pointer axes (h x 100 x 0.04).
constexpr float kTouchOrbit = 100.0f * 0.04f;
// Half the touch rate: an axis reading of 0.5 turns the orbit by 1 degree here and by 2 degrees
// under a finger.
constexpr float kMouseOrbit = 100.0f * 0.02f;

bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void TouchHandlerCorvel::Reflect(engine::TypeBuilder<TouchHandlerCorvel>& t) {
  t.Field("tragetObject", &TouchHandlerCorvel::tragetObject).Field("touchEnable", &TouchHandlerCorvel::touchEnable);
}

void TouchHandlerCorvel::Update() {
  if (touchEnable) handleTouches();
}

void TouchHandlerCorvel::ShowTarget(Action) { ReleaseRenderTexture(); }

// func runs with showView already off but with selectedTransform and targetParent still set, so it
// can act on the item being closed. Clearing them earlier would take the item away from it.
void TouchHandlerCorvel::HideTarget(Action func) {
  showView = false;
  engine::Log::Info("Father hide Target");
  if (func) func();
  selectedTransform = nullptr;
  targetParent = nullptr;
}

// Puts back distance and angles only, by default distance 20, yaw -1 and pitch 30. lookHeight,
// lenMin and lenMax keep what the last fit gave them.
void TouchHandlerCorvel::resetView() {
  lookLength = lookLengthInLocalConfig;
  mX = preMX;
  mY = preMY;
  CameraView();
}

// The offset is turned together with the camera, so the target keeps its place in the picture at
// any angle. With both angles 0, lookLength 20 and lookHeight 0.5 the camera stands at target +
// (0, 0.5, -20). Without a target it orbits the world origin, and a pose that fails the test
// leaves the previous one in place.
void TouchHandlerCorvel::CameraView() {
  followRotation = engine::Quaternion::Euler(mY, mX, 0);
  engine::Vector3 target = tragetObject ? tragetObject->position() : engine::Vector3::zero();
  engine::Vector3 position = target + followRotation * engine::Vector3(0, lookHeight, -lookLength);
  if (!Finite(position)) return;  // never hand the camera a pose that is not a number
  transform()->SetRotation(followRotation);
  transform()->SetPosition(position);
}

// The ray ends at the far clip plane, so nothing beyond the drawn range can be picked. Read mHit
// only after a true result.
bool TouchHandlerCorvel::CastPickRay(engine::Vector2 point) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0));
  return engine::Physics::Raycast(ray, mHit, camera->farClipPlane(), kPickLayers);
}

// Uses a ray and a hit of its own: the pick mask leaves out layers 1 to 7, and mHit must keep the
// last pick.
bool TouchHandlerCorvel::isHitUI(engine::Vector2 point) {
  if (showView) return false;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  engine::RaycastHit hit;
  engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0));
  return engine::Physics::Raycast(ray, hit, camera->farClipPlane(), engine::LayerMask::GetMask({"UI"}));
}

bool TouchHandlerCorvel::SelectGameObject(engine::Vector2 point, const std::string& tagName, Action func) {
  // isHitUI answers false while a detail is shown, so showView has to be tested here as well. Each
  // early return leaves selectedTransform as it was.
  if (showView || isHitUI(point)) return false;
  if (!CastPickRay(point)) return false;
  if (!tagName.empty() && !mHit.collider()->gameObject()->CompareTag(tagName)) return false;
  selectGameObjctAction(std::move(func));
  return true;
}

void TouchHandlerCorvel::selectGameObjctAction(Action func) {
  selectedTransform = mHit.transform() ? mHit.transform()->parent() : nullptr;
  if (func) func();
  if (selectedTransform)
    engine::Log::Info("TouchHandlerCorvel >>>>>: GameObject found: " + selectedTransform->gameObject()->name());
}

void TouchHandlerCorvel::handleTouches() {
  const int count = engine::Input::touchCount();
  if (count == 0) return;
  const engine::Touch first = engine::Input::GetTouch(0);
  // On a screen 1000 pixels wide, a first finger beyond x = 600 is ignored. The second finger's
  // place is not tested.
  if (showView && first.position.x > 0.6f * static_cast<float>(engine::Screen::width())) return;
  if (first.phase == engine::TouchPhase::Began) waitTime = engine::Time::time();

  if (count == 1) {
    if (first.phase == engine::TouchPhase::Moved) {
      mX = ClampAngleX(mX + engine::Input::GetAxis("Mouse X") * kTouchOrbit);
      mY = ClampAngleY(mY - engine::Input::GetAxis("Mouse Y") * kTouchOrbit);
      CameraView();
    } else if (first.phase == engine::TouchPhase::Ended) {
      // Time alone makes a tap; movement between touch-down and lift is not looked at.
      if (engine::Time::time() - waitTime < GlobalScriptCorvel::TouchCheckSpan &&
          SelectGameObject(first.position, {}, nullptr))
        ShowTarget(nullptr);
    }
    return;
  }

  const engine::Touch second = engine::Input::GetTouch(1);
  // Sets the base distance for this pinch and zooms nothing yet. Without it the first step would
  // be measured against the distance left by an earlier pinch.
  if (second.phase == engine::TouchPhase::Began) {
    mLastTouchDistance = engine::Vector2::Distance(first.position, second.position);
    return;
  }
  const bool moving = first.phase == engine::TouchPhase::Moved || second.phase == engine::TouchPhase::Moved;
  const bool movedEnough = first.deltaPosition.magnitude() > kPinchMovePixels ||
                           second.deltaPosition.magnitude() > kPinchMovePixels;
  // A skipped step leaves mLastTouchDistance alone, so slow finger movement adds up until a frame
  // passes the threshold.
  if (!moving || !movedEnough) return;
  const float distance = engine::Vector2::Distance(first.position, second.position);
  if (mLastTouchDistance <= 0.0f) {
    // Fingers that started on one pixel give no scale to zoom by: this step only records.
    mLastTouchDistance = distance;
    return;
  }
  // The distance ratio stays near 1, so frame time largely sets the step. With 0.02 s, a last
  // distance of 200 and a new one of 220, k = 0.02 * 220 * 10 / 200 = 0.22; the fingers spread, so
  // a lookLength of 20 becomes 19.78 if the limits allow it.
  const float k = engine::Time::deltaTime() * distance * (lenghtValue * 0.1f) / mLastTouchDistance;
  lookLength += distance > mLastTouchDistance ? -k : k;
  lookLength = engine::Mathf::Clamp(lookLength, lenMin, lenMax);
  mLastTouchDistance = distance;
  CameraView();
}

void TouchHandlerCorvel::handleClicks() {
  if (engine::Input::GetMouseButton(0)) {
    // Yaw is not clamped here, unlike under touch, so the mouse can turn the orbit full circle.
    mX += engine::Input::GetAxis("Mouse X") * kMouseOrbit;
    mY = ClampAngleY(mY - engine::Input::GetAxis("Mouse Y") * kMouseOrbit);
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    engine::Vector3 mouse = engine::Input::mousePosition();
    if (SelectGameObject(engine::Vector2(mouse.x, mouse.y), {}, nullptr)) ShowTarget(nullptr);
  }
  const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
  // Only a changed reading zooms; one held at the same value adds no further step. A reading of
  // 0.1 at 0.02 s moves the camera 100 * 0.1 * 0.02 = 0.2 closer, and the return to 0 is a step of
  // length 0.
  if (wheel != lastScrollWheel) {
    lookLength = engine::Mathf::Clamp(lookLength - lenghtValue * wheel * engine::Time::deltaTime(), lenMin, lenMax);
    lastScrollWheel = wheel;
  }
  CameraView();
}

void TouchHandlerCorvel::ReleaseRenderTexture() {
  if (!followCameraTransform) return;
  auto* camera = followCameraTransform->GetComponent<engine::Camera>();
  if (camera && camera->targetTexture()) camera->targetTexture()->DiscardContents();
}

// The objects stay active, so their scripts keep running. Earlier states are not remembered:
// enabling also switches on parts that were off individually before.
void TouchHandlerCorvel::enableTarget(engine::GameObject* target, bool enable) {
  if (!target) return;
  for (auto* renderer : target->GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(enable);
  for (auto* collider : target->GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(enable);
}

engine::GameObject* TouchHandlerCorvel::GrandchildOf(engine::Transform* item) {
  if (!item || item->childCount() == 0) return nullptr;
  engine::Transform* child = item->GetChild(0);
  return child->childCount() ? child->GetChild(0)->gameObject() : nullptr;
}

void TouchHandlerCorvel::LoadDetailModel(engine::GameObject* idObject, const std::string& group,
                                         const std::string& groupEnd,
                                         std::function<void(engine::GameObject*)> arrived) {
  auto* loader = tragetObject ? tragetObject->GetComponent<ModelLoaderCorvel>() : nullptr;
  if (!idObject || !loader) return;
  // The id is copied as text, so the load no longer depends on the picked object. Group "Models/",
  // an object named "Moon" and groupEnd "/" ask for "Models/Moon/".
  const std::string id = idObject->name();
  engine::Ref<TouchHandlerCorvel> self(this);
  loader->DynamicLoadModelInAssetBundleById(group + id + groupEnd, id,
                                            [self, arrived = std::move(arrived)](engine::GameObject* model) {
                                              if (!self) return;
                                              // showView tells only that some view is open, not
                                              // which one. Keeping out a model of an earlier pick
                                              // relies on DestroyDetailModel cancelling its load
                                              // when the view closes.
                                              if (!self->showView) {
                                                // The view closed while the model loaded: it never shows.
                                                engine::Object::Destroy(model);
                                              } else if (arrived) {
                                                arrived(model);
                                              }
                                            });
}

void TouchHandlerCorvel::DestroyDetailModel() {
  if (!tragetObject) return;
  if (auto* loader = tragetObject->GetComponent<ModelLoaderCorvel>()) loader->DestroyModel();
}

void TouchHandlerCorvel::FitDetailModel(engine::GameObject* model, const FitFactors& factors, bool addCollider) {
  engine::Bounds bounds = TransformExtensionsFunctionCorvel::AdjustToParentCenter(model->transform());
  // a is the diagonal of the scaled bounds, with the x scale standing for all three axes. Extents
  // (1, 2, 2) at scale 1 give a size of (2, 4, 4) and a = 6, so a lookLength factor of 2 puts the
  // camera 12 away.
  const float a = (bounds.extents * 2.0f * model->transform()->localScale().x).magnitude();
  // A size that is not finite ends the fit here: the model has been centred, but the orbit and the
  // colliders stay unchanged.
  if (!std::isfinite(a)) return;
  lookLength = factors.lookLength * a;
  lookHeight = factors.lookHeight * a;
  lenMin = factors.lenMin * a;
  lenMax = factors.lenMax * a;
  CameraView();
  if (addCollider && !model->GetComponent<engine::BoxCollider>()) {
    auto* box = model->AddComponent<engine::BoxCollider>();
    // Center and size are in the model's local space, so the bounds go in without the scale that a
    // includes; the transform applies it.
    box->SetCenter(bounds.center);
    box->SetSize(bounds.extents * 2.0f);
  }
}

}  // namespace globe
