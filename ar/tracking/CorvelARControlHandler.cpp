#include "ar/tracking/CorvelARControlHandler.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "ar/tracking/CorvelTrackableHandler.h"
#include "ar/tracking/detail/TrackingSteps.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/ui/EventSystem.h"

ENGINE_REGISTER_TYPE(globe::CorvelARControlHandler, engine::MonoBehaviour, "CorvelARControlHandler")

namespace globe {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// A finger's motion this frame as a unit direction; zero for a motion shorter than 0.00001 px.
Vector2 Direction(Vector2 delta) {
  const float m = delta.magnitude();
  return m < 1e-5f ? Vector2(0, 0) : Vector2(delta.x / m, delta.y / m);
}

enum Tag : uintptr_t { kLoadCompleted = 1, kFound, kLost };

}  // namespace

void CorvelARControlHandler::Reflect(engine::TypeBuilder<CorvelARControlHandler>& t) {
  t.Field("lenMin", &CorvelARControlHandler::lenMin)
      .Field("lenMax", &CorvelARControlHandler::lenMax)
      .Field("sensitivity", &CorvelARControlHandler::sensitivity)
      .Field("TargetPosition", &CorvelARControlHandler::TargetPosition);
}

void CorvelARControlHandler::Awake() {
  FollowCamera = engine::GameObject::Find("ARCamera");
  CorvelTrackableHandler* hub = GetComponent<CorvelTrackableHandler>();
  if (!hub) hub = engine::FindObjectOfType<CorvelTrackableHandler>();
  Follow(hub);
}

void CorvelARControlHandler::Start() {
  // The hub may have joined the scene after this viewer woke.
  if (!handler_) Follow(engine::FindObjectOfType<CorvelTrackableHandler>());
}

void CorvelARControlHandler::Follow(CorvelTrackableHandler* hub) {
  if (!hub) return;
  handler_ = hub;
  // The hub can outlive this viewer: every subscriber is skipped once the viewer is gone.
  engine::Ref<CorvelARControlHandler> self(this);
  hub->LoadCompleted += trackingdetail::OwnedBy<>(this, kLoadCompleted, std::function<void()>([self] {
    CorvelARControlHandler* v = self.get();
    CorvelTrackableHandler* h = v ? v->handler_.get() : nullptr;
    if (!h) return;
    engine::GameObject* content = h->ModelContent();
    v->EarthTransform = content ? content->transform() : nullptr;
  }));
  hub->OnFound += trackingdetail::OwnedBy<std::string>(this, kFound, std::function<void(std::string)>([self](std::string) {
    if (CorvelARControlHandler* v = self.get()) v->trackingStatus = true;
  }));
  hub->OnLost += trackingdetail::OwnedBy<std::string>(this, kLost, std::function<void(std::string)>([self](std::string) {
    CorvelARControlHandler* v = self.get();
    if (!v) return;
    v->trackingStatus = false;
    if (CorvelTrackableHandler* h = v->handler_.get()) v->followLength = h->cameraLen();
    if (engine::Transform* earth = v->EarthTransform.get()) earth->SetLocalEulerAngles(Vector3(0, -90, 25));
  }));
  followLength = hub->cameraLen();
  if (engine::GameObject* content = hub->ModelContent()) EarthTransform = content->transform();
}

void CorvelARControlHandler::Update() {
  if (Input::touchCount() > 0) {
    engine::ui::EventSystem* es = engine::ui::EventSystem::current();
    if (es && es->IsPointerOverGameObject(Input::GetTouch(0).fingerId)) return;
  }
  if (!trackingStatus) handleTouches();
}

void CorvelARControlHandler::handleTouches() {
  if (!EarthTransform) return;  // nothing to turn before the globe model has arrived
  const int count = Input::touchCount();
  if (count == 0) return;
  const engine::Touch first = Input::GetTouch(0);
  if (count == 1 && first.phase == TouchPhase::Moved) {
    mX = -0.5f * Input::GetAxis("Mouse X");
    mY = -0.5f * Input::GetAxis("Mouse Y");
    rotateView();
    return;
  }
  if (count < 2) return;
  const engine::Touch second = Input::GetTouch(1);
  const float d = Vector2::Distance(first.position, second.position);
  if (second.phase == TouchPhase::Began) {
    lastTouchDistance = d;
    return;
  }
  if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved) return;
  if (Vector2::Dot(Direction(first.deltaPosition), Direction(second.deltaPosition)) >= 0) return;
  if (!(lastTouchDistance > 0) || !std::isfinite(lastTouchDistance)) {
    // No distance to compare with yet (fingers that went down on one spot): start the pinch here.
    lastTouchDistance = d;
    return;
  }
  const float step = d / lastTouchDistance * engine::Time::deltaTime();
  const float next = d > lastTouchDistance ? followLength - step : followLength + step;
  lastTouchDistance = d;
  if (!std::isfinite(next)) return;
  followLength = std::clamp(next, lenMin, lenMax);
  zoomView();
}

void CorvelARControlHandler::rotateView() {
  engine::Transform* earth = EarthTransform.get();
  engine::Camera* cam = engine::Camera::main();
  if (earth && cam) {
    earth->Rotate(cam->transform()->right(), -sensitivity * mY, engine::Space::World);
    earth->Rotate(cam->transform()->up(), sensitivity * mX, engine::Space::World);
  }
  zoomView();
}

void CorvelARControlHandler::zoomView() {
  if (engine::GameObject* rig = FollowCamera.get()) {
    engine::Transform* t = rig->transform();
    t->SetPosition(t->rotation() * Vector3(0, 0, -followLength) + TargetPosition);
  }
  engine::Transform* earth = EarthTransform.get();
  engine::Camera* cam = engine::Camera::main();
  if (earth && cam) earth->SetPosition(cam->ViewportToWorldPoint(Vector3(0.5f, 0.5f, followLength)));
}

}  // namespace globe
