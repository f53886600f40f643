/*
 * Keeps the list of enabled cameras and converts points between world, screen and viewport space.
 * World points go through worldToCameraMatrix and projectionMatrix and are then fitted into
 * pixelRect; ScreenToWorldPoint takes the way back by inverting both matrices, and the viewport
 * conversions and rays build on the screen ones. Matrices and rectangles are worked out anew on
 * each call, so a changed lens, target or transform counts at once. OnEnable and OnDisable
 * maintain the list that main and allCameras read.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/EnabledList.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Clamps the corners, not the size, so the part outside is cut off: x -0.25 with width 1 becomes x
// 0 with width 0.75. The max turns a negative size into an empty rectangle.
Rect Clamp01(const Rect& r) {
  float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
  float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

// customAspect_ and backgroundTexture_ are not registered, so a fixed aspect and a background
// picture are set from code.
void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("clearFlags", &Camera::clearFlags_)
      .Field("backgroundColor", &Camera::backgroundColor_)
      .Field("cullingMask", &Camera::cullingMask_)
      .Field("orthographic", &Camera::orthographic_)
      .Field("orthographicSize", &Camera::orthographicSize_)
      .Field("fieldOfView", &Camera::fieldOfView_)
      .Field("nearClipPlane", &Camera::near_)
      .Field("farClipPlane", &Camera::far_)
      .Field("rect", &Camera::rect_)
      .Field("depth", &Camera::depth_)
      .Field("targetTexture", &Camera::targetTexture_);
}

Camera* Camera::main() {
  // Takes the first match in list order; depth plays no part.
  for (Camera* c : EnabledList<Camera>::Instance().Live())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  // Sorts a copy, so the list that main() walks keeps its order. The stable sort leaves cameras of
  // equal depth in list order.
  std::vector<Camera*> out = EnabledList<Camera>::Instance().Live();
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
  return out;
}

void Camera::OnEnable() { EnabledList<Camera>::Instance().Add(this); }

void Camera::OnDisable() { EnabledList<Camera>::Instance().Remove(this); }

Vector2 Camera::targetSize() const {
  if (RenderTexture* rt = targetTexture_.get())
    return Vector2(static_cast<float>(rt->width()), static_cast<float>(rt->height()));
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect Camera::pixelRect() const {
  Vector2 size = targetSize();
  // On a 1920 x 1080 target, a rect of (0.5, 0, 0.5, 1) gives the pixels (960, 0, 960, 1080).
  Rect r = Clamp01(rect_);
  return Rect(r.x * size.x, r.y * size.y, r.width * size.x, r.height * size.y);
}

void Camera::SetPixelRect(const Rect& r) {
  Vector2 size = targetSize();
  // Stored unclamped; pixelRect() cuts it to the target when read, so a rectangle reaching outside
  // reads back smaller.
  rect_ = Rect(r.x / size.x, r.y / size.y, r.width / size.x, r.height / size.y);
}

// The fraction is dropped, not rounded: a width of 100.9 gives 100.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
  // Zero or less means no fixed aspect. An empty viewport then yields 1, which avoids a division
  // by zero.
  if (customAspect_ > 0) return customAspect_;
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic_) {
    // The size is half the height: 5 with an aspect of 2 shows x from -10 to 10 and y from -5 to
    // 5.
    float h = orthographicSize_, w = orthographicSize_ * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
  }
  return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  Transform* t = transform();
  Matrix4x4 world = t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) : Matrix4x4::identity();
  // Negating z makes a point 3 units ahead come out at z = -3, as the projection expects.
  return Matrix4x4::Scale(Vector3(1, 1, -1)) * world.inverse();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(v.x, v.y, v.z, 1.0f);
  Rect p = pixelRect();
  // With a perspective lens, w is 0 for a point in the camera's own plane, which has no place on
  // the screen; the viewport centre stands in for it.
  if (clip.w == 0.0f) return Vector3(p.x + p.width * 0.5f, p.y + p.height * 0.5f, -v.z);
  float nx = clip.x / clip.w, ny = clip.y / clip.w;
  // Maps -1..1 onto the viewport: nx 0.5 in an 800 pixel wide one at x 0 gives 600. A point behind
  // the camera gets a negative z.
  return Vector3(p.x + (nx + 1.0f) * 0.5f * p.width, p.y + (ny + 1.0f) * 0.5f * p.height, -v.z);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect p = pixelRect();
  float nx = p.width > 0 ? (screen.x - p.x) / p.width * 2.0f - 1.0f : 0.0f;
  float ny = p.height > 0 ? (screen.y - p.y) / p.height * 2.0f - 1.0f : 0.0f;
  // The camera-space line through the pixel, from the near to the far plane; the point on it at
  // the asked depth (camera space looks down -z). Holds for perspective, orthographic and custom
  // projections alike.
  Matrix4x4 invP = projectionMatrix().inverse();
  Vector4 a = invP * Vector4(nx, ny, -1.0f, 1.0f);
  Vector4 b = invP * Vector4(nx, ny, 1.0f, 1.0f);
  Vector3 qa(a.x / a.w, a.y / a.w, a.z / a.w), qb(b.x / b.w, b.y / b.w, b.z / b.w);
  float dz = qb.z - qa.z;
  // With near 1 and far 101, a depth of 51 gives (-51 + 1) / -100 = 0.5, halfway along. t is not
  // clamped, so depths outside the planes extend the line.
  float t = dz != 0.0f ? (-screen.z - qa.z) / dz : 0.0f;
  Vector3 q = qa + (qb - qa) * t;
  return cameraToWorldMatrix().MultiplyPoint3x4(q);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect p = pixelRect();
  // An empty viewport gives 0 instead of dividing by zero.
  return Vector3(p.width > 0 ? (screen.x - p.x) / p.width : 0.0f, p.height > 0 ? (screen.y - p.y) / p.height : 0.0f,
                 screen.z);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  Rect p = pixelRect();
  return Vector3(p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  // Two points on one pixel line give the direction, so the same code serves perspective and
  // orthographic lenses.
  Vector3 from = ScreenToWorldPoint(Vector3(screen.x, screen.y, near_));
  Vector3 to = ScreenToWorldPoint(Vector3(screen.x, screen.y, far_));
  return Ray(from, to - from);
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const { return ScreenPointToRay(ViewportToScreenPoint(viewport)); }

void Camera::CopyFrom(const Camera& o) {
  fieldOfView_ = o.fieldOfView_;
  orthographic_ = o.orthographic_;
  orthographicSize_ = o.orthographicSize_;
  near_ = o.near_;
  far_ = o.far_;
  customAspect_ = o.customAspect_;
  rect_ = o.rect_;
  depth_ = o.depth_;
  clearFlags_ = o.clearFlags_;
  backgroundColor_ = o.backgroundColor_;
  cullingMask_ = o.cullingMask_;
  targetTexture_ = o.targetTexture_;
  // Copies world position and rotation; the transform's scale stays as it was.
  if (transform() && o.transform())
    transform()->SetPositionAndRotation(o.transform()->position(), o.transform()->rotation());
}

}  // namespace engine

