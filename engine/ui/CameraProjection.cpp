// The camera maths that screen-space-camera and world-space canvases need, answered by the
// render layer's Camera. Installed when the library loads, so every canvas that names a camera
// is placed, hit-tested and ordered through it.
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

class RenderCameraProjector final : public CameraProjector {
 public:
  Ray ScreenPointToRay(Component* camera, Vector2 p) const override {
    return As(camera)->ScreenPointToRay(Vector3(p.x, p.y, 0));
  }
  Vector3 WorldToScreenPoint(Component* camera, Vector3 world) const override {
    return As(camera)->WorldToScreenPoint(world);
  }
  Rect PixelRect(Component* camera) const override { return As(camera)->pixelRect(); }
  float Depth(Component* camera) const override { return As(camera)->depth(); }
  float FarClipPlane(Component* camera) const override { return As(camera)->farClipPlane(); }
  bool PlaceCanvas(Component* camera, float planeDistance, Vector3& position, Quaternion& rotation,
                   float& scale) const override {
    Camera* cam = As(camera);
    if (!cam) return false;
    Rect px = cam->pixelRect();
    if (px.height <= 0) return false;
    Transform* t = cam->transform();
    position = t->position() + t->forward() * planeDistance;
    rotation = t->rotation();
    // One canvas pixel covers the world height the camera sees at that distance, divided by
    // the viewport's pixel height.
    float visibleHeight = cam->orthographic()
                              ? 2.0f * cam->orthographicSize()
                              : 2.0f * planeDistance * Mathf::Tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    scale = visibleHeight / px.height;
    return true;
  }

 private:
  static Camera* As(Component* c) {
    auto* cam = dynamic_cast<Camera*>(c);
    if (!cam) throw ArgumentError("a canvas camera must be a Camera");
    return cam;
  }
};

const bool kInstalled = [] {
  RectTransformUtility::SetCameraProjector(std::make_shared<RenderCameraProjector>());
  return true;
}();

}  // namespace
}  // namespace engine
