// The mouse messages (IMouseHandler): which collider is under the pointer, and what button 0 did
// to it. Rules at the top of Physics.h; the frame's input drives SendMouseEvents.
#include "engine/core/ProcessState.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Kept between calls: over is the collider under the pointer at the last call, down the one button
// 0 was pressed on. As refs they read null once the collider is destroyed.
struct MouseState {
  Ref<Collider> over;
  Ref<Collider> down;
};

MouseState& M() {
  static auto* s = [] {
    RegisterProcessReset([] { M() = MouseState(); });
    return new MouseState();
  }();
  return *s;
}

// The collider under the pointer: the cameras from the highest depth down, the first hit wins.
Collider* Pick(Vector2 position) {
  std::vector<Camera*> cameras = Camera::allCameras();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    Camera* cam = *it;
    if (cam->targetTexture() || !cam->pixelRect().Contains(position)) continue;
    Ray ray = cam->ScreenPointToRay(Vector3(position.x, position.y, 0.0f));
    float along = Vector3::Dot(ray.direction, cam->transform()->forward());
    // The clip planes are measured along the camera's forward axis, so a slanted ray needs more
    // length to reach the far one. With near 1, far 101 and along 0.5 the reach is 200.
    float reach = along > 1e-6f ? (cam->farClipPlane() - cam->nearClipPlane()) / along : Mathf::Infinity;
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, reach, cam->cullingMask() & ~Physics::IgnoreRaycastLayer)) return hit.collider();
  }
  return nullptr;
}

// A null collider gets no message, so callers pass misses and lapsed refs straight in.
template <typename Fn>
void SendMouse(Collider* c, const char* hook, Fn&& fn) {
  if (c && c->alive()) physics_detail::SendToObject<IMouseHandler>(c->gameObject(), hook, fn);
}

}  // namespace

Collider* Physics::mouseOverCollider() { return M().over.get(); }

void Physics::SendMouseEvents(Vector2 position, bool buttonDown, bool buttonHeld, bool buttonUp) {
  MouseState& m = M();
  Collider* hit = Pick(position);
  Collider* old = m.over.get();
  if (old != hit) {
    // Stored before the messages, so a handler that asks mouseOverCollider() gets the new one.
    m.over = Ref<Collider>(hit);
    SendMouse(old, "OnMouseExit", [](IMouseHandler& h) { h.OnMouseExit(); });
    SendMouse(hit, "OnMouseEnter", [](IMouseHandler& h) { h.OnMouseEnter(); });
  }
  // Read again through the ref, because the handlers above may have destroyed the collider.
  SendMouse(m.over.get(), "OnMouseOver", [](IMouseHandler& h) { h.OnMouseOver(); });

  if (buttonDown) {
    m.down = m.over;
    SendMouse(m.down.get(), "OnMouseDown", [](IMouseHandler& h) { h.OnMouseDown(); });
  } else if (buttonHeld) {
    // Drags go to the pressed collider even after the pointer has left it.
    SendMouse(m.down.get(), "OnMouseDrag", [](IMouseHandler& h) { h.OnMouseDrag(); });
  }
  if (buttonUp) {
    Collider* pressed = m.down.get();
    // The press is over before OnMouseUp runs.
    m.down.reset();
    SendMouse(pressed, "OnMouseUp", [](IMouseHandler& h) { h.OnMouseUp(); });
    // Only a release over the pressed collider counts as a click. If OnMouseUp destroyed it, over
    // reads null and nothing more is sent.
    if (pressed && pressed == m.over.get())
      SendMouse(pressed, "OnMouseUpAsButton", [](IMouseHandler& h) { h.OnMouseUpAsButton(); });
  }
}

}  // namespace engine
