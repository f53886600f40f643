// The earth revolution lesson (EarthRevolution): the earth-motion frame's controller with an
// automatic and a manual mode. In automatic mode the earth revolves and spins by itself at the
// slider's speed and the camera tilts up and down round the sun; in manual mode the camera glides
// to a view from above, a hand hint slides ahead of the earth along its orbit, and a finger that
// goes down on the earth drags it along the orbit: the finger's horizontal movement sets the step,
// the angle between its movement and the orbit's direction on the screen decides forward or back.
// The orbit lies in the world's x-z plane; the directional light falls from the sun.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "lessons/earthmotion/EarthMotion.h"

namespace globe::earthmotion {

class EarthRevolutionCameraCtrl;

class EarthRevolution final : public EarthMotionRevolution {
 public:
  ENGINE_TYPE_NAME("EarthRevolution")
  static void Reflect(engine::TypeBuilder<EarthRevolution>& t);

  bool isRotate = false;
  bool isRevolute = false;
  float slideFactor = 0;  // path fraction per pixel
  float angleRange = 0;   // degrees
  engine::Ref<engine::Transform> directLight;
  engine::Ref<engine::Transform> hand;
  engine::Ref<engine::SpriteRenderer> handSprite;
  engine::Sequence sequence;  // the running hand hint
  bool isDrag = false;

  void AutoMode();
  void ManualMode();
  void HandTipAnim();
  void Gesture_OnFingerDown(const engine::GestureFinger& finger);
  void Gesture_OnFingerUp(const engine::GestureFinger& finger);
  void Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers);
  // The path position after a drag of (dx, dy) pixels from p along a path whose tangent at p is t.
  static float DragStep(float p, engine::Vector2 move, engine::Vector3 t, float slideFactor, float angleRange);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void KillHint();
  void MoveTo(float p);
};

class EarthRevolutionController final : public EarthMotionController {
 public:
  ENGINE_TYPE_NAME("EarthRevolutionController")
  static void Reflect(engine::TypeBuilder<EarthRevolutionController>& t);
  EarthRevolutionController() : EarthMotionController(kEarthRevolution) {}

  static EarthRevolutionController* Instance();

  engine::Ref<engine::ui::Button> autoButton, manual;  // "auto", "manual"
  engine::Ref<EarthRevolutionCameraCtrl> cameraCtrl;
  bool isAutoMode = false;

  void OnClickAuto();
  void OnClickManual();
  void OnClickReset() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  EarthRevolution* earth() const;
  void EnterAutoMode();
  static void Squash(engine::ui::Button* button);
};

class EarthRevolutionCameraCtrl final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthRevolutionCameraCtrl")
  static void Reflect(engine::TypeBuilder<EarthRevolutionCameraCtrl>& t);

  bool isCtrl = false;
  engine::Ref<engine::Transform> sun;
  engine::Ref<engine::Transform> ui;
  float lerpSpeed = 1;
  float rotateSpeed = 0;
  engine::Vector3 manualPos, manualEuler;
  bool isSlide = false;
  engine::Vector3 lastPos;
  engine::Quaternion lastRot;
  float targetVal = 0, currentVal = 0;
  engine::Vector3 recordPos, recordEuler;
  engine::Vector3 initPos, initRot;

  // The camera's pitch: positive while it looks down.
  static float Pitch(engine::Vector3 forward);
  void ManualViewAngle();
  void AutoViewAngle();
  void InitPos();
  void Gesture_OnFingerDown(const engine::GestureFinger& finger);
  void Gesture_OnFingerUp(const engine::GestureFinger& finger);
  void Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace globe::earthmotion
