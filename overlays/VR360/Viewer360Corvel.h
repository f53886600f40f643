// Viewer360Corvel: the panorama camera. On the main camera, whose sky backdrop shows the panorama.
//
// Auto mode turns the view 0.1 degree per frame with the horizon level. A press that is not over
// a UI element switches to manual mode, where one finger drags the view (rotationSpeed degrees per
// pixel; the picture follows the finger) and two fingers zoom by changing the field of view. Pitch
// stays within [-90, 90] and the field of view within [40, 90] degrees. SetToAuto levels the view
// at its yaw in 1 s before the slow turn resumes.
//
// Registered as "Viewer360Corvel"; scene field: rotationSpeed.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Camera;
}

namespace globe {

class Viewer360Corvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("Viewer360Corvel")
  static void Reflect(engine::TypeBuilder<Viewer360Corvel>& t);

  static constexpr float kAutoStep = 0.1f;      // degrees of yaw per frame in auto mode
  static constexpr float kMinFOV = 40.0f;
  static constexpr float kMaxFOV = 90.0f;
  static constexpr float kLevelSeconds = 1.0f;  // the auto button's levelling

  float rotationSpeed = 0.1f;
  float yad = 0.0f;
  float pitch = 0.0f;
  float dx = 0.0f;
  float dy = 0.0f;
  float defaultFOV = 60.0f;
  engine::Ref<engine::Camera> targetCamera;
  bool autoMode = true;  // "auto" in scene data
  bool controlEnable = false;

  engine::Event<> OnSetAuto;
  engine::Event<> OnControlModeEnabled;

  void Start() override;
  void Update() override;

  // World rotation = the yaw about the world's up axis, then a pitch about the camera's own right axis.
  void UpdateCameraRotation(float yaw, float pitchDegrees);
  static engine::Quaternion RotationOf(float yaw, float pitchDegrees);
  void Reset();
  void SetToManual();
  void SetToAuto();
  // A UI raycast at the pointer (first touch, else the mouse) hits at least one UI element.
  static bool IsPointerOverUIObject();

 private:
  void SetFieldOfView(float degrees);
  float FieldOfView() const;
};

}  // namespace globe
