/*
 * Casts a pointer's ray from a camera into the physics scene and appends the hits as raycast
 * results. The camera is looked up anew on each call, and the same lookup supplies the layer mask
 * and the depth. SendMouseMessages is separate and static: it passes input state to physics
 * without using a raycaster.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"

namespace engine::ui {

void PhysicsRaycaster::SendMouseMessages() {
  if (!Input::mousePresent() && Input::touchCount() == 0) return;
  Vector3 p = Input::mousePosition();
  Physics::SendMouseEvents(Vector2(p.x, p.y), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                           Input::GetMouseButtonUp(0));
}

void PhysicsRaycaster::Reflect(TypeBuilder<PhysicsRaycaster>& t) {
  t.Field("eventMask", &PhysicsRaycaster::eventMask)
      .Field("maxRayIntersections", &PhysicsRaycaster::maxRayIntersections);
}

// A disabled Camera on this object is still returned, so Raycast then reports nothing rather than
// turning to the main camera.
Camera* PhysicsRaycaster::camera() const {
  if (Camera* own = GetComponent<Camera>()) return own;
  return Camera::main();
}

Camera* PhysicsRaycaster::eventCamera() const { return camera(); }

int PhysicsRaycaster::finalEventMask() const {
  Camera* cam = camera();
  return cam ? cam->cullingMask() & eventMask : eventMask;
}

int PhysicsRaycaster::depth() const {
  Camera* cam = camera();
  // The cast drops the fraction: 1.9 becomes 1.
  return cam ? static_cast<int>(cam->depth()) : 0;
}

void PhysicsRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
  Camera* cam = camera();
  if (!cam || !cam->isActiveAndEnabled()) return;
  Vector2 position = eventData.position;
  if (!cam->pixelRect().Contains(position)) return;
  Ray ray = cam->ScreenPointToRay(Vector3(position.x, position.y, 0.0f));
  // The ray starts on the near plane; the far plane lies (far - near) further along the view axis.
  float along = Vector3::Dot(ray.direction, cam->transform()->forward());
  // A slanted ray needs more length to reach the far plane: a depth of 100 with along 0.8 gives
  // 125. The threshold avoids dividing by almost zero.
  float reach = along > 1e-6f ? (cam->farClipPlane() - cam->nearClipPlane()) / along : Mathf::Infinity;
  std::vector<RaycastHit> hits = Physics::RaycastAll(ray, reach, finalEventMask());
  // Cutting the tail keeps the nearest hits only because the list is ordered by distance.
  if (maxRayIntersections > 0 && static_cast<int>(hits.size()) > maxRayIntersections)
    hits.resize(static_cast<size_t>(maxRayIntersections));
  for (const RaycastHit& hit : hits) {
    RaycastResult r;
    r.gameObject = hit.collider()->gameObject();
    r.module = this;
    r.distance = hit.distance;
    r.worldPosition = hit.point;
    r.worldNormal = hit.normal;
    r.screenPosition = position;
    // Numbering goes on from results already in the list: with three present, the first hit gets
    // 3.
    r.index = static_cast<float>(resultAppendList.size());
    r.sortingLayer = 0;
    r.sortingOrder = 0;
    resultAppendList.push_back(r);
  }
}

}  // namespace engine::ui
