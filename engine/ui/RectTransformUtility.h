// RectTransformUtility: screen points and UI rectangles.
//
// Overlay canvases are laid out in screen pixels (their world space is the screen, z towards the
// viewer's back), so converting needs no camera: a screen point becomes the ray from
// (x, y, -100) along +z, as in the original. Canvases rendered by a camera (screen-space camera,
// world space) use that camera's projection; without a (living) camera a canvas is treated as an
// overlay.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransformUtility {
 public:
  // The camera if it is there to project through, else null (the canvas acts as an overlay).
  static Camera* Usable(Camera* camera) { return camera && camera->alive() ? camera : nullptr; }
  // Where a screen-space camera canvas sits: planeDistance in front of the camera, facing it,
  // with one canvas pixel `scale` world units wide. False without a usable camera.
  static bool PlaceCanvas(Camera* camera, float planeDistance, Vector3& position, Quaternion& rotation, float& scale);

  // The ray through a screen point for a camera (null: the overlay ray from z = -100 along +z).
  static Ray ScreenPointToRay(Camera* camera, Vector2 screenPoint);
  // A world point in screen pixels (null camera: the point's x and y).
  static Vector2 WorldToScreenPoint(Camera* camera, Vector3 worldPoint);
  // Where the screen point's ray meets the rectangle's plane, in world space; false if it misses.
  static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* camera,
                                                 Vector3& worldPoint);
  // The same point in the rectangle's local space.
  static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* camera,
                                                 Vector2& localPoint);
  // Whether the screen point lies inside the rectangle, edges included, shrunk by offset
  // (left, bottom, right, top).
  static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* camera = nullptr,
                                           Vector4 offset = Vector4(0, 0, 0, 0));
};

}  // namespace engine
