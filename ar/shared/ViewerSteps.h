// The touch rules of the 3-D viewers, shared by the overlay viewer (ar/tracking:
// CorvelARControlHandler) and its lesson twin (ar/lesson: LumavoARControlHandler); the two-finger
// zoom step also serves the lost-tracking view (ar/image: LostTrackingCtrlCorvel).
//
// A viewer class keeps the fields by their system names (EarthTransform, FollowCamera,
// trackingStatus, lastTouchDistance, mX, mY, lenMin, lenMax, followLength, sensitivity,
// TargetPosition) and its own handleTouches(), rotateView() and zoomView(), which call the
// templates here; the twins differ only in their limits and in the distance a lost restores.
//
//   void Update() override { ardetail::ViewerUpdate(*this); }
//   void handleTouches() { ardetail::ViewerHandleTouches(*this); }
//   void Awake() override { ...; ardetail::ViewerFollow(this, hub, [](const Hub& h) { return h.cameraLen(); }); }
//
// One finger that moved turns the content about the camera's axes; two fingers moving against
// each other zoom at about one unit per second. Touches that start over the UI, touches while the
// globe is tracked and touches before the content has arrived do nothing. A pinch whose last
// distance is 0 (or not a number) starts the pinch instead of stepping, so no division by zero
// and no NaN ever reaches the distance.
//
// Main loop only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Subscribers.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace globe::ardetail {

// Whether a finger touches the screen and the first one is over a UI element of the current
// event system.
bool FirstTouchOverUI();

// What one two-finger frame did.
enum class PinchStep { None, Started, Zoomed };

// One frame of the two-finger zoom, for fingers first and second:
//   - the second finger went down this frame: lastTouchDistance = their distance (Started);
//   - neither moved, or they do not move against each other (the dot product of their unit
//     directions is not below 0): nothing (None);
//   - no usable last distance (0, negative, infinite or not a number): the pinch starts here,
//     lastTouchDistance = d (Started);
//   - else, with d their distance now, followLength goes down (spreading) or up (pinching) by
//     d / lastTouchDistance * rate, clamped to [lenMin, lenMax]; lastTouchDistance = d (Zoomed).
//     A step that would not give a finite distance leaves followLength alone.
// rate is the distance per unit of finger-distance ratio in this frame: the frame time, times a
// speed where the view has one. The caller re-places the view on Zoomed.
PinchStep StepPinch(const engine::Touch& first, const engine::Touch& second, float rate, float lenMin, float lenMax,
                    float& lastTouchDistance, float& followLength);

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
  if (StepPinch(first, engine::Input::GetTouch(1), engine::Time::deltaTime(), v.lenMin, v.lenMax, v.lastTouchDistance,
                v.followLength) == PinchStep::Zoomed)
    v.zoomView();
}

template <typename V>
void ViewerUpdate(V& v) {
  if (FirstTouchOverUI()) return;
  if (!v.trackingStatus) v.handleTouches();
}

// Turns the content in world space about the main camera's right axis by -sensitivity * mY
// degrees, then about its up axis by sensitivity * mX; then zoomView().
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

// Places the camera rig at followLength behind TargetPosition along its own rotation, and the
// content at the centre of the main camera's view, followLength in front of it.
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

// --- following the hub --------------------------------------------------------------------------

// The hub a viewer follows: the one on its own object, else the scene's first.
template <typename Hub>
Hub* FindHub(engine::Component* viewer) {
  if (Hub* hub = viewer->GetComponent<Hub>()) return hub;
  return engine::FindObjectOfType<Hub>();
}

// The local Euler angles of the content after every lost (under "ARCamera").
inline const engine::Vector3 kViewerStartAngles{0, -90, 25};

enum ViewerTag : uintptr_t { kViewerLoadCompleted = 1, kViewerFound, kViewerLost };

// Subscribes viewer v to the hub's callbacks, each keyed by the viewer and skipped once it is gone:
//   LoadCompleted   EarthTransform becomes the transform of the hub's content (none without one)
//   OnFound         trackingStatus on: touches are ignored
//   OnLost          trackingStatus off, followLength = startLength(hub), and the content's local
//                   Euler angles kViewerStartAngles
// and takes the hub's content now when there is one, so a viewer that joins late still turns it.
template <typename V, typename Hub, typename StartLength>
void ViewerFollow(V* v, Hub* hub, StartLength startLength) {
  engine::Ref<V> self(v);
  engine::Ref<Hub> followed(hub);
  hub->LoadCompleted += engine::OwnedBy<>(v, kViewerLoadCompleted, [self, followed] {
    V* viewer = self.get();
    Hub* h = followed.get();
    if (!viewer || !h) return;
    engine::GameObject* content = h->ModelContent();
    viewer->EarthTransform = content ? content->transform() : nullptr;
  });
  hub->OnFound += engine::OwnedBy<std::string>(v, kViewerFound, [self](std::string) {
    if (V* viewer = self.get()) viewer->trackingStatus = true;
  });
  hub->OnLost += engine::OwnedBy<std::string>(v, kViewerLost, [self, followed, startLength](std::string) {
    V* viewer = self.get();
    if (!viewer) return;
    viewer->trackingStatus = false;
    if (Hub* h = followed.get()) viewer->followLength = startLength(*h);
    if (engine::Transform* content = viewer->EarthTransform.get()) content->SetLocalEulerAngles(kViewerStartAngles);
  });
  if (engine::GameObject* content = hub->ModelContent()) v->EarthTransform = content->transform();
}

// Takes viewer v's subscribers off the hub (when the hub still exists).
template <typename Hub>
void ViewerUnfollow(const engine::Object* v, Hub* hub) {
  if (!hub) return;
  hub->LoadCompleted -= engine::HandlerKey{v, kViewerLoadCompleted};
  hub->OnFound -= engine::HandlerKey{v, kViewerFound};
  hub->OnLost -= engine::HandlerKey{v, kViewerLost};
}

}  // namespace globe::ardetail
