// The ecliptic obliquity lesson (EclipticObliquity): the earth between the plane of the ecliptic
// and the plane of the equator. While the camera looks at the earth from nearly level (pitch 0 to
// 10 degrees) a diagram builds itself: the ecliptic and equator lines with their labels, the two
// drawn lines with their arrows, the arcs of the larger and the smaller angle between the planes
// with their labels, and last the label of the obliquity itself. Tilting the camera away takes the
// diagram down in reverse order. A vertical drag tilts the camera about the earth within 0 to 45
// degrees; reset glides it back, replays the narration and rebuilds the diagram from empty.
//
// The controller is the earth-motion frame's (home, sound, arrow and its clips) with the diagram
// and its own reset; it has no slider and no orbit.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "lessons/earthmotion/EarthMotion.h"

namespace globe::earthmotion {

class EclipticObliquityCameraCtrl;

class EclipticObliquityController final : public EarthMotionController {
 public:
  ENGINE_TYPE_NAME("EclipticObliquityController")
  static void Reflect(engine::TypeBuilder<EclipticObliquityController>& t);
  EclipticObliquityController() : EarthMotionController(kEclipticObliquity) {}

  // The arcs' fill amounts: the larger angle (about 66.3 degrees of a full turn) and the smaller
  // one (about 23.3 degrees), the obliquity of the ecliptic.
  static constexpr float kLargeArc = 0.1842f;
  static constexpr float kSmallArc = 0.0646f;
  // The pitch range of the camera in which the diagram is shown, in degrees.
  static constexpr float kShowMin = 0, kShowMax = 10;

  static EclipticObliquityController* Instance();

  engine::Ref<EclipticObliquityCameraCtrl> cameraCtrl;
  // The diagram.
  engine::Ref<engine::GameObject> huangdaoxian, chidaoxian;      // ecliptic and equator lines
  engine::Ref<engine::GameObject> huangdao, chidao;              // their labels
  engine::Ref<engine::GameObject> huangchijiaojiao, du66, du23;  // the obliquity's, the larger and the smaller angle's labels
  engine::Ref<engine::GameObject> arrow1, arrow2, arrow3, arrow4;
  engine::Ref<engine::ui::Image> yuan1, yuan2;                   // arcs of the larger and the smaller angle
  engine::Ref<engine::ui::Image> xian1, xian2;                   // the two drawn lines
  engine::Sequence showSequence, hideSequence;
  bool isShowAnim = false, isHideAnim = false;

  // The diagram empty, then its build started.
  void InitDiagram();
  void ShowAnim();
  void HideAnim();
  // The camera pitch p (degrees) decides: within the show range a running take-down is finished
  // at once and a build starts unless one runs; outside it the other way round.
  void ControlDiagram(float p);
  void OnClickReset() override;

 protected:
  void Awake() override;
  void OnInit() override { InitDiagram(); }
  void OnDestroy() override;
};

class EclipticObliquityCameraCtrl final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EclipticObliquityCameraCtrl")
  static void Reflect(engine::TypeBuilder<EclipticObliquityCameraCtrl>& t);

  // The pitch range the finger may tilt the camera's target to, in degrees.
  static constexpr float kTiltMin = 0, kTiltMax = 45;

  float slideSpeed = 0;  // degrees per pixel per second; 2 once started
  engine::Ref<engine::Transform> earth;
  engine::Ref<engine::Transform> ui;
  bool isSlide = false;
  engine::Vector3 targetPos;
  engine::Quaternion targetRot;
  engine::Vector3 initPos;
  engine::Quaternion initRot;

  // The pitch of a forward direction: positive while it looks down.
  static float Pitch(engine::Vector3 forward);
  // The camera glides back to its start pose.
  void InitPos();
  void Gesture_OnFingerDown(const engine::GestureFinger& finger);
  void Gesture_OnFingerUp(const engine::GestureFinger& finger);
  void Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

class ArrowRotate final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ArrowRotate")
  static void Reflect(engine::TypeBuilder<ArrowRotate>& t);

  float speed = 0;  // degrees per second about the local z axis

 protected:
  void Update() override;
};

}  // namespace globe::earthmotion
