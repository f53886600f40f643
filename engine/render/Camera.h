// Camera: a view of the 3-D world, its projection, and conversions between world, screen and
// viewport coordinates.
//
//   Camera* cam = Camera::main();                        // first enabled camera tagged "MainCamera"
//   Ray ray = cam->ScreenPointToRay(Vector3(x, y, 0));   // for picking
//   Vector3 p = cam->ViewportToWorldPoint({0.5f, 0.5f, 0.55f});   // 0.55 in front of the view centre
//
// Spaces, as the original defines them:
//   screen    pixels from the bottom-left corner of the screen (or of targetTexture); a camera
//             covers its pixelRect = rect scaled to that size (rect clamped to 0..1)
//   viewport  0..1 across the camera's pixelRect from its bottom-left corner
//   z         of a screen or viewport point: the distance in front of the camera along its forward
//             axis (not the distance from the camera), in world units
// The camera looks down +z of its transform. worldToCameraMatrix is the OpenGL-style view
// matrix (camera space looks down -z: the transform's inverse with z negated; the transform's
// scale does not count), projectionMatrix the OpenGL-style projection (clip z in [-1, 1]).
// ScreenPointToRay starts on the near plane and points away from the camera (through the pixel,
// or along forward for an orthographic camera); the input's z is ignored.
//
// Draw order: cameras draw by depth (lower first); Camera::allCameras lists the enabled cameras
// of active objects in that order (ties in the order they were enabled). clearFlags says what a
// camera clears first: the skybox (its own Skybox component's material, else RenderSettings'),
// a solid backgroundColor, depth only, or nothing. cullingMask selects the layers it draws
// (bit n = layer n; -1 = all).
//
// Background texture: a picture drawn over the clear and under everything else, filling the
// viewport with its aspect kept (cropped, as a phone shows its camera view). The AR camera
// behaviour sets the camera picture here while tracking runs. It is run-time state, not scene
// data, and CopyFrom does not take it (the picture belongs to the camera that shows it).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// The original's numbers (2 is also called Color there).
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Behaviour {
 public:
  ENGINE_TYPE_NAME("Camera")
  static void Reflect(TypeBuilder<Camera>& t);

  // The first enabled camera (of an active object) tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras of active objects, by depth.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  // --- lens ---
  // Vertical field of view in degrees (perspective).
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  // Half the view's height in world units (orthographic).
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  // Width / height of the pixelRect, unless set (then fixed until ResetAspect).
  float aspect() const;
  void SetAspect(float a) { customAspect_ = a; }
  void ResetAspect() { customAspect_ = 0; }

  // --- where it draws ---
  // Normalised viewport of the screen (or of targetTexture).
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  // The viewport in pixels; setting it sets rect from the current target size.
  Rect pixelRect() const;
  void SetPixelRect(const Rect& r);
  int pixelWidth() const;
  int pixelHeight() const;
  // Size of what the camera draws into: targetTexture's, else the screen's.
  Vector2 targetSize() const;
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  // Whether the camera draws objects of this layer.
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ & (1 << layer)) != 0; }
  RenderTexture* targetTexture() const { return targetTexture_.get(); }
  void SetTargetTexture(RenderTexture* rt) { targetTexture_ = Ref<RenderTexture>(rt); }
  // The picture behind everything the camera draws (null: none).
  Texture* backgroundTexture() const { return backgroundTexture_.get(); }
  void SetBackgroundTexture(Texture* t) { backgroundTexture_ = Ref<Texture>(t); }

  // --- matrices ---
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

  // --- conversions (see the top of the file for the spaces) ---
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // Takes every setting of other (lens, viewport, depth, clearing, mask, target) and its pose.
  void CopyFrom(const Camera& other);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float customAspect_ = 0;
  Rect rect_ = Rect(0, 0, 1, 1);
  float depth_ = 0;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_ = Color(49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 5 / 255.0f);
  int cullingMask_ = -1;
  Ref<RenderTexture> targetTexture_;
  Ref<Texture> backgroundTexture_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraClearFlags, {engine::CameraClearFlags::Skybox, "Skybox"},
                  {engine::CameraClearFlags::SolidColor, "SolidColor"}, {engine::CameraClearFlags::Depth, "Depth"},
                  {engine::CameraClearFlags::Nothing, "Nothing"}, {engine::CameraClearFlags::SolidColor, "Color"})
