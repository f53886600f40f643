// The touch rules of the 3-D viewers, shared by the overlay viewer and its lesson twin.
//
// A viewer class keeps the fields by their system names (EarthTransform, FollowCamera,
// trackingStatus, lastTouchDistance, mX, mY, lenMin, lenMax, followLength, sensitivity,
// TargetPosition) and its own rotateView() and zoomView(), which call ViewerRotate and
// ViewerZoom; the twins differ only in their limits and in what their hub's callbacks set.
//
//   void Update() override { ardetail::ViewerUpdate(*this); }
//   void handleTouches() { ardetail::ViewerHandleTouches(*this); }
//
// One finger that moved turns the content about the camera's axes; two fingers moving against
// each other zoom at about one unit per second. Touches that start over the UI, touches while the
// globe is tracked and touches before the content has arrived do nothing. A pinch whose last
// distance is 0 (or not a number) starts the pinch instead of stepping, so no division by zero
// and no NaN ever reaches the distance.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace globe::ardetail {

// Whether the first finger is over a UI element of the current event system.
bool FirstTouchOverUI();

// A finger's motion this frame as a unit direction; zero for a motion shorter than 0.00001 px.
inline engine::Vector2 MotionDirection(engine::Vector2 delta) {
  const float m = delta.magnitude();
  return m > 1e-5f ? engine::Vector2(delta.x / m, delta.y / m) : engine::Vector2(0, 0);
}

template <typename V>
void ViewerHandleTouches(V& v) {
  if (!v.EarthTransform) return;  // the content has not arrived
  const int count = engine::Input::touchCount();
  if (count == 0) return;
  const engine::Touch first = engine::Input::GetTouch(0);
  if (count == 1 && first.phase == engine::TouchPhase::Moved) {
    v.mX = -0.5f * engine::Input::GetAxis("Mouse X");
    v.mY = -0.5f * engine::Input::GetAxis("Mouse Y");
    v.rotateView();
    return;
  }
  if (count < 2) return;
  const engine::Touch second = engine::Input::GetTouch(1);
  const float d = engine::Vector2::Distance(first.position, second.position);
  if (second.phase == engine::TouchPhase::Began) {
    v.lastTouchDistance = d;
    return;
  }
  if (first.phase != engine::TouchPhase::Moved && second.phase != engine::TouchPhase::Moved) return;
  if (engine::Vector2::Dot(MotionDirection(first.deltaPosition), MotionDirection(second.deltaPosition)) >= 0) return;
  if (!(v.lastTouchDistance > 0) || !std::isfinite(v.lastTouchDistance)) {
    v.lastTouchDistance = d;  // nothing to compare with yet
    return;
  }
  const float step = d / v.lastTouchDistance * engine::Time::deltaTime();
  const float next = d > v.lastTouchDistance ? v.followLength - step : v.followLength + step;
  v.lastTouchDistance = d;
  if (!std::isfinite(next)) return;
  v.followLength = std::clamp(next, v.lenMin, v.lenMax);
  v.zoomView();
}

template <typename V>
void ViewerUpdate(V& v) {
  if (engine::Input::touchCount() > 0 && FirstTouchOverUI()) return;
  if (!v.trackingStatus) v.handleTouches();
}

template <typename V>
void ViewerRotate(V& v) {
  engine::Transform* content = v.EarthTransform.get();
  engine::Camera* cam = engine::Camera::main();
  if (content && cam) {
    content->Rotate(cam->transform()->right(), -v.sensitivity * v.mY, engine::Space::World);
    content->Rotate(cam->transform()->up(), v.sensitivity * v.mX, engine::Space::World);
  }
  v.zoomView();
}

template <typename V>
void ViewerZoom(V& v) {
  if (engine::GameObject* follow = v.FollowCamera.get()) {
    engine::Transform* t = follow->transform();
    t->SetPosition(t->rotation() * engine::Vector3(0, 0, -v.followLength) + v.TargetPosition);
  }
  engine::Transform* content = v.EarthTransform.get();
  engine::Camera* cam = engine::Camera::main();
  if (content && cam) content->SetPosition(cam->ViewportToWorldPoint(engine::Vector3(0.5f, 0.5f, v.followLength)));
}

}  // namespace globe::ardetail
