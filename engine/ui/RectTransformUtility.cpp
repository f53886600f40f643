#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Installed once by the renderer; not process state, so a reset keeps it.
std::shared_ptr<CameraProjector>& Projector() {
  static std::shared_ptr<CameraProjector> p;
  return p;
}

}  // namespace

void RectTransformUtility::SetCameraProjector(std::shared_ptr<CameraProjector> projector) {
  Projector() = std::move(projector);
}

const CameraProjector* RectTransformUtility::ProjectorFor(Component* camera) {
  if (!camera || !camera->alive()) return nullptr;
  return Projector().get();
}

Ray RectTransformUtility::ScreenPointToRay(Component* camera, Vector2 screenPoint) {
  if (const CameraProjector* p = ProjectorFor(camera)) return p->ScreenPointToRay(camera, screenPoint);
  return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward());
}

Vector2 RectTransformUtility::WorldToScreenPoint(Component* camera, Vector3 worldPoint) {
  if (const CameraProjector* p = ProjectorFor(camera)) {
    Vector3 s = p->WorldToScreenPoint(camera, worldPoint);
    return Vector2(s.x, s.y);
  }
  return Vector2(worldPoint.x, worldPoint.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              Component* camera, Vector3& worldPoint) {
  worldPoint = Vector3::zero();
  if (!rect) return false;
  rect->EnsurePlaced();
  Ray ray = ScreenPointToRay(camera, screenPoint);
  Plane plane(rect->rotation() * Vector3::back(), rect->position());
  float distance = 0.0f;
  if (!plane.Raycast(ray, distance)) return false;
  worldPoint = ray.GetPoint(distance);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              Component* camera, Vector2& localPoint) {
  localPoint = Vector2::zero();
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  Vector3 local = rect->InverseTransformPoint(world);
  localPoint = Vector2(local.x, local.y);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Component* camera,
                                                        Vector4 offset) {
  Vector2 p;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, p)) return false;
  Rect r = rect->rect();
  return p.x >= r.x + offset.x && p.y >= r.y + offset.y && p.x <= r.xMax() - offset.z && p.y <= r.yMax() - offset.w;
}

}  // namespace engine
