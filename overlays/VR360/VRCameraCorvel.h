// VRCameraCorvel: the two-eye camera rig of VR mode (built-in template "Modules/VR360/VRCameras"),
// turned by the gyroscope, with a title board placed once in front of the user. Looking at the
// board's previous or next button for 2 s fills its progress ring and fires it.
//
// The rig's rotation from a gyroscope attitude Q is E * Q * Z (Z: 180 degrees about the rig's own
// z axis, E: the world rotation with Euler angles (90, 180, 0)), smoothed half a step towards each
// new reading; without a gyroscope the rig keeps its rotation and only the gaze runs.
//
// Registered as "VRCameraCorvel"; template fields: left, right (the eyes' sky backdrops),
// initialRotation, title, titleValue, previous, next, previousBtnBG, nextBtnBG (rings with a
// filled image "Value"), titleCanvas, BG (the board's collider), point (the gaze cursor).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class RectTransform;
class Skybox;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace globe {

enum class ClickingState { None = 0, Previous = 1, Next = 2 };

class VRCameraCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("VRCameraCorvel")
  static void Reflect(engine::TypeBuilder<VRCameraCorvel>& t);

  static constexpr float kDwellRate = 0.5f;        // ring fill per second: 2 s to fire
  static constexpr float kPlaceDelay = 0.3f;       // seconds before the title board is placed
  static constexpr float kGyroInterval = 0.01f;

  engine::Ref<engine::Skybox> left;
  engine::Ref<engine::Skybox> right;
  engine::Quaternion initialRotation = engine::Quaternion::identity();
  engine::Quaternion rotaion = engine::Quaternion::identity();
  engine::Quaternion lastRotation = engine::Quaternion::identity();
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> titleValue;
  engine::Ref<engine::RectTransform> previous;
  engine::Ref<engine::RectTransform> next;
  engine::Ref<engine::GameObject> previousBtnBG;
  engine::Ref<engine::GameObject> nextBtnBG;
  engine::Ref<engine::GameObject> titleCanvas;
  engine::Ref<engine::GameObject> BG;
  engine::Ref<engine::RectTransform> point;
  engine::RaycastHit hitInfo;
  std::function<void()> OnPreviousClick;
  std::function<void()> OnNextClick;
  ClickingState clickingState = ClickingState::None;
  bool clickAnimationStarted = false;

  void Start() override;
  void Update() override;

  void SetSkybox(engine::Material* material);
  void SetTitle(const std::string& text);
  void ResetAll();
  bool HasButtonsInView() const;
  void HandleClick();
  bool RectOverlaps(engine::RectTransform* button, engine::RectTransform* cursor) const;
  static void SetBtnProgress(engine::GameObject* btnBG, float progress);
  static void SetBtnProgressDelta(engine::GameObject* btnBG, float delta);
  static float GetBtnProgress(engine::GameObject* btnBG);
  void ResetClickAnimation();
  // The rig's rotation for a gyroscope reading (set on the rig).
  void OrientFrom(const engine::Quaternion& q);
  engine::Camera* LeftEye() const;

 private:
  void Gaze();
  engine::Task PlaceTitleBoard();
  static engine::ui::Image* RingValue(engine::GameObject* btnBG);
};

// Visibility of a rectangle's corners from a camera.
class RectTransformExtensionCorvel {
 public:
  // Corners of the rectangle projected by the camera that lie on the whole screen (0 <= x < width,
  // 0 <= y < height). Without a camera the corners' world x and y count as pixels, and each corner
  // is logged.
  static int CountCornersVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera);
  static bool IsFullyVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera);
  static bool IsVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera);
};

}  // namespace globe
