/*
 * Moves one picked model between the globe and the detail stage. SelectGameObject records the hit,
 * the item, its id and its billboard; ShowTarget relies on that record, saves the model's pose and
 * sets showView, which blocks further picks; HideTarget uses the saved pose to undo the move and
 * clears the flag. The calls must come in that order, as each reads what an earlier one stored.
 */
#include "overlays/WeatherSystem/WeatherTouchHandlerCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Subscribers.h"
#include "overlays/SolarSystem/OverlaySceneBehavioursCorvel.h"
#include "overlays/WeatherSystem/WeatherCtrlCorvel.h"

namespace globe {

namespace {
constexpr uintptr_t kTrackableStateTag = 1;

// The follower camera draws the stage while a detail is shown, and nothing over the globe else.
void DrawStage(engine::Component* handler, bool on) {
  if (auto* camera = handler->GetComponent<engine::Camera>()) camera->SetEnabled(on);
}
}  // namespace

void WeatherTouchHandlerCorvel::Reflect(engine::TypeBuilder<WeatherTouchHandlerCorvel>& t) {
  t.Field("weatherCtrl", &WeatherTouchHandlerCorvel::weatherCtrl);
}

void WeatherObjectTypeCorvel::Reflect(engine::TypeBuilder<WeatherObjectTypeCorvel>& t) {
  t.Field("type", &WeatherObjectTypeCorvel::type);
}

void WeatherTouchHandlerCorvel::ConfigView() {
  preMY = ViewPitch;
  lookHeight = ViewHeight;
  lookLength = ViewLength;
  lookLengthInLocalConfig = ViewLength;
  lenMin = ViewLengthMin;
  lenMax = ViewLengthMax;
}

void WeatherTouchHandlerCorvel::Start() {
  ConfigView();
  DrawStage(this, false);
  followCameraTransform = transform();
  if (!weatherCtrl) weatherCtrl = engine::FindObjectOfType<WeatherCtrlCorvel>();
  resetView();
  if (auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>()) {
    handler->SendTrackableState += engine::OwnedBy<bool>(this, kTrackableStateTag, [this](bool state) { isTracking = state; });
  }
}

bool WeatherTouchHandlerCorvel::SelectGameObject(engine::Vector2 point, const std::string& tagName, Action) {
  if (showView || isHitUI(point)) return false;
  if (!CastPickRay(point)) return false;
  // An empty tagName accepts a collider with any tag.
  if (!tagName.empty() && !mHit.collider()->gameObject()->CompareTag(tagName)) return false;
  // Only a collider with a pick marker names a phenomenon.
  if (!mHit.collider()->GetComponent<FrameSelectCorvel>()) return false;
  // The hit lies on a child, so its parent is the item. This must be set before
  // WeatherSelectAction, which searches below it for the billboard.
  selectedTransform = mHit.transform() ? mHit.transform()->parent() : nullptr;
  if (!selectedTransform) return false;
  WeatherSelectAction();
  engine::Log::Info("WeatherTouchHandlerCorvel: picked " + selectedTransform->gameObject()->name());
  return true;
}

void WeatherTouchHandlerCorvel::WeatherSelectAction() {
  // Precondition: the hit collider has a FrameSelectCorvel, as SelectGameObject has checked; the
  // pointer is not tested here.
  id = mHit.collider()->GetComponent<FrameSelectCorvel>()->ID;
  auto* billboard = selectedTransform ? selectedTransform->GetComponentInChildren<FaceCameraCorvel>(true) : nullptr;
  lineobj = billboard ? billboard->gameObject() : nullptr;
}

void WeatherTouchHandlerCorvel::ShowTarget(Action) {
  if (lineobj) lineobj->SetActive(false);
  ReleaseRenderTexture();
  DrawStage(this, true);
  resetView();
  if (weatherCtrl) {
    weatherCtrl->enableUIPanel(true);
    weatherCtrl->showModelByName(id);
  }
  engine::Transform* item = selectedTransform.get();
  engine::Transform* model = item && item->childCount() > 0 ? item->GetChild(0) : nullptr;
  // Without a model or a stage nothing is moved, no pose is saved and showView is not set.
  if (!model || !tragetObject) return;
  targetParent = item;
  // The local pose is saved before SetParent, which recomputes the local values to keep the world
  // pose.
  tempPosition = model->localPosition();
  tempRotation = model->localRotation();
  tempScale = model->localScale();
  model->SetParent(tragetObject.get(), true);
  model->SetLocalPosition(engine::Vector3::zero());
  model->SetLocalRotation(engine::Quaternion::LookRotation(engine::Vector3(-1, 0, 0)));
  showView = true;
}

void WeatherTouchHandlerCorvel::HideTarget(Action) {
  showView = false;
  DrawStage(this, false);
  if (lineobj) lineobj->SetActive(true);
  engine::Transform* stage = tragetObject.get();
  // Resets the stage so that a scale left by this view does not enter the local scale computed for
  // the next model.
  if (stage) stage->SetLocalScale(engine::Vector3::one());
  engine::Transform* model = stage && stage->childCount() > 0 ? stage->GetChild(0) : nullptr;
  // targetParent is null unless a model was moved, so a repeated call restores nothing. After the
  // move back, the three saved values replace those that SetParent computed.
  if (model && targetParent) {
    model->SetParent(targetParent.get(), true);
    model->SetLocalPosition(tempPosition);
    model->SetLocalRotation(tempRotation);
    model->SetLocalScale(tempScale);
  }
  selectedTransform = nullptr;
  targetParent = nullptr;
}

}  // namespace globe
