// RectTransformUtility: screen points and UI rectangles, and the seam to the renderer's cameras.
//
// Overlay canvases are laid out in screen pixels (their world space is the screen, z towards the
// viewer's back), so converting needs no camera: a screen point becomes the ray from
// (x, y, -100) along +z, as in the original. Canvases rendered by a camera (screen-space camera,
// world space) need the camera's projection; the camera is an opaque component here, and the
// renderer installs a CameraProjector that answers for it. Without a projector, or without a
// camera, every canvas is treated as an overlay.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class CameraProjector {
 public:
  virtual ~CameraProjector() = default;
  // The ray through a screen point (pixels, bottom-left origin).
  virtual Ray ScreenPointToRay(Component* camera, Vector2 screenPoint) const = 0;
  // A world point in screen pixels; z is the distance in front of the camera.
  virtual Vector3 WorldToScreenPoint(Component* camera, Vector3 worldPoint) const = 0;
  // The camera's viewport in pixels.
  virtual Rect PixelRect(Component* camera) const = 0;
  // The camera's drawing order (higher draws later, on top).
  virtual float Depth(Component* camera) const = 0;
  virtual float FarClipPlane(Component* camera) const = 0;
  // Where a screen-space camera canvas sits: planeDistance in front of the camera, facing it, with
  // one canvas pixel `scale` world units wide. False if the camera cannot place canvases.
  virtual bool PlaceCanvas(Component* camera, float planeDistance, Vector3& position, Quaternion& rotation,
                           float& scale) const = 0;
};

class RectTransformUtility {
 public:
  // Installs the renderer's camera maths (null removes it).
  static void SetCameraProjector(std::shared_ptr<CameraProjector> projector);
  // The projector, or null; also null for a null camera (overlay).
  static const CameraProjector* ProjectorFor(Component* camera);

  // The ray through a screen point for a camera (null: the overlay ray from z = -100 along +z).
  static Ray ScreenPointToRay(Component* camera, Vector2 screenPoint);
  // A world point in screen pixels (null camera: the point's x and y).
  static Vector2 WorldToScreenPoint(Component* camera, Vector3 worldPoint);
  // Where the screen point's ray meets the rectangle's plane, in world space; false if it misses.
  static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Component* camera,
                                                 Vector3& worldPoint);
  // The same point in the rectangle's local space.
  static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Component* camera,
                                                 Vector2& localPoint);
  // Whether the screen point lies inside the rectangle, edges included, shrunk by offset
  // (left, bottom, right, top).
  static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Component* camera = nullptr,
                                           Vector4 offset = Vector4(0, 0, 0, 0));
};

}  // namespace engine
