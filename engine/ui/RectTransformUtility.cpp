#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {
bool RectTransformUtility::PlaceCanvas(Camera* camera, float planeDistance, Vector3& position, Quaternion& rotation,
                                       float& scale) {
  Camera* cam = Usable(camera);
  if (!cam) return false;
  Rect px = cam->pixelRect();
  if (px.height <= 0) return false;
  Transform* t = cam->transform();
  position = t->position() + t->forward() * planeDistance;
  rotation = t->rotation();
  // One canvas pixel covers the world height the camera sees at that distance, divided by the
  // viewport's pixel height.
  float visibleHeight = cam->orthographic()
                            ? 2.0f * cam->orthographicSize()
                            : 2.0f * planeDistance * Mathf::Tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
  scale = visibleHeight / px.height;
  return true;
}

Ray RectTransformUtility::ScreenPointToRay(Camera* camera, Vector2 screenPoint) {
  if (Camera* cam = Usable(camera)) return cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
  return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward());
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vector3 worldPoint) {
  if (Camera* cam = Usable(camera)) {
    Vector3 s = cam->WorldToScreenPoint(worldPoint);
    return Vector2(s.x, s.y);
  }
  return Vector2(worldPoint.x, worldPoint.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              Camera* camera, Vector3& worldPoint) {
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
                                                              Camera* camera, Vector2& localPoint) {
  localPoint = Vector2::zero();
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  // The point lies in the rectangle's plane, so its local x and y follow from the world x and y
  // axes alone: a scale of 0 along z (as UI effects write scales) leaves them well defined, where
  // inverting the whole matrix would not.
  const Matrix4x4 m = rect->localToWorldMatrix();
  const Vector3 ax = m.MultiplyVector(Vector3::right()), ay = m.MultiplyVector(Vector3::up());
  const Vector3 d = world - m.MultiplyPoint3x4(Vector3::zero());
  const float a11 = Vector3::Dot(ax, ax), a12 = Vector3::Dot(ax, ay), a22 = Vector3::Dot(ay, ay);
  const float det = a11 * a22 - a12 * a12;
  if (!(std::fabs(det) > 1e-20f)) return false;  // a rectangle scaled to a line or a point
  const float b1 = Vector3::Dot(ax, d), b2 = Vector3::Dot(ay, d);
  localPoint = Vector2((b1 * a22 - b2 * a12) / det, (a11 * b2 - a12 * b1) / det);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* camera,
                                                        Vector4 offset) {
  Vector2 p;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, p)) return false;
  Rect r = rect->rect();
  return p.x >= r.x + offset.x && p.y >= r.y + offset.y && p.x <= r.xMax() - offset.z && p.y <= r.yMax() - offset.w;
}

}  // namespace engine
