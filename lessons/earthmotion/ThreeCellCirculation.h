// The three-cell circulation lesson (ThreeCellCirculation): a sphere turned and scaled by touch or
// mouse with labels that keep facing the camera (SphereControll), arrows that flow by scrolling
// their textures (ThreeAnControll), and a switch between the model seen through the AR tracking
// engine and a plain 3-D view (ThreeARbtn, ARInitControll). The lesson has no narration and no
// exit of its own: its buttons are bound in the scene.
//
// Turns and pinch scaling are scaled by the frame time, as the lesson always had them, so the same
// drag turns the sphere twice as far at half the frame rate; the pinch threshold applies to each
// frame's change. StopAn stops the arrows' own flow, not every tween of the application.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace globe::earthmotion {

class SphereControll final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SphereControll")
  static void Reflect(engine::TypeBuilder<SphereControll>& t);

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Transform> earth;
  std::vector<engine::Ref<engine::Transform>> texts;
  float rotationSpeed = 10;
  float mobileRotationSpeed = 5;
  float minScale = 0.5f, maxScale = 2;
  float zoomSpeed = 0.1f;
  float mobileZoomSpeed = 0.05f;
  engine::Vector3 currentRotation;
  bool isDragging = false;
  engine::Vector2 lastMousePosition;
  engine::Vector3 initialScale;
  float surfaceOffset = 0, radiusOffset = 1.05f;

  void HandleRotation();
  void HandleZoom();
  void HandleText(engine::Transform* label);
  // Adds z to each axis of the sphere's scale within the limits; changes of 0.01 or less do nothing.
  void ApplyZoom(float z);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Turn(engine::Vector2 delta, float k);
};

class ThreeAnControll final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ThreeAnControll")
  static void Reflect(engine::TypeBuilder<ThreeAnControll>& t);

  std::vector<engine::Ref<engine::Renderer>> arrowL, arrowR;
  float StartOffsetL = 0, EndOffsetL = 0, StartOffsetR = 0, EndOffsetR = 0;
  float delay = 6;

  void PlayAn();
  // Stops the arrows' flow (only the tweens this component started).
  void StopAn();
  void PlayMaterialL();
  void PlayMaterialR();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Flow(const std::vector<engine::Ref<engine::Renderer>>& arrows, float from, float to);
};

class ARInitControll final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ARInitControll")
  static void Reflect(engine::TypeBuilder<ARInitControll>& t);

  engine::Ref<engine::GameObject> earth;
  engine::Ref<engine::Transform> SanQuan;
  engine::Ref<engine::GameObject> CurObj;

  // Switches the AR tracking engine's camera behaviour on or off.
  void isOpen(bool open);

 protected:
  void Start() override;
  void OnEnable() override;
};

class ThreeARbtn final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ThreeARbtn")
  static void Reflect(engine::TypeBuilder<ThreeARbtn>& t);

  engine::Ref<engine::ui::Button> ARBtn;
  engine::Ref<engine::GameObject> earth;
  engine::Ref<engine::Transform> SanQuan;
  engine::Ref<engine::GameObject> CurObj1;

  // The plain 3-D view: one model copy under SanQuan, the camera at (0, 0, -60), the AR camera
  // behaviour off and the AR side's "Earth" gone.
  void OnClickAR();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

// The AR tracking engine's camera behaviour on or off (nothing when the scene has none).
void SwitchARCameraBehaviour(bool on);

}  // namespace globe::earthmotion
