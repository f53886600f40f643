// The earth-motion lesson frame: a 3-D earth on its orbit round the sun, a speed slider, narration,
// an explanation panel and a camera that orbits and zooms under touch.
//
// A module's scene carries the frame's components under the module's class names, for example
// "DayNightDurationController", "DayNightDurationEarthRevolution", "DayNightDurationEarthRotate"
// and "DayNightDurationCamCtrl". Each of those is one of the family classes below bound to the
// module's row of the family table (EarthMotionModule.h); a module adds classes of its own only
// for what it alone does (the day-length lesson's city cards, DayNightDuration.h).
//
//   controller  binds home, reset, sound and arrow buttons and the speed slider, loads the click
//               and narration clips by content address (the narration plays when it arrives),
//               slides the explanation panel and sets the orbit's speed factor;
//   revolution  moves its earth along a closed spline path round the sun at a speed scaled by the
//               factor, swings the big earth's axial tilt over the year, spins the orbiting earth
//               and hands the sun's direction to its materials ("_CustomLight");
//   rotate      turns its earth about its own axis (the slider does not reach it);
//   camera      turns the camera round the earth with one finger and moves it nearer or farther
//               with a pinch, within limits, and keeps 3-D labels facing it.
//
// The slider's start value is applied once when the lesson starts even when the slider already
// holds it: otherwise a scene saved at the start value would leave the orbit frozen at factor 0
// and the speed label empty.
//
// Drags are scaled by the frame time, as the lessons always had them, and the city-line ray is not
// tested against the interface (a tap on a button over a line also picks the line).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/gestures/Gestures.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lessons/earthmotion/EarthMotionModule.h"

namespace globe::earthmotion {

class EarthMotionRevolution;

// A module's camera controller, which the reset button puts back at its start pose.
class EarthMotionCamera : public engine::MonoBehaviour {
 public:
  virtual void InitPos() = 0;
};

// --- the lesson controller ---------------------------------------------------------------------

class EarthMotionController : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthMotionController")
  static void Reflect(engine::TypeBuilder<EarthMotionController>& t);

  engine::Ref<EarthMotionRevolution> earthRevolution;
  engine::Ref<EarthMotionCamera> camCtrl;
  engine::Ref<engine::ui::Button> home, reset, sound, arrow;
  engine::Ref<engine::RectTransform> explain;
  engine::Ref<engine::ui::Slider> speedSlider;
  engine::Ref<engine::ui::Text> speedLabel;
  engine::Ref<engine::AudioSource> clickSource, explainSource;
  bool isExpand = false;

  // The speed factor for slider value v: 0 to 1 over the lower half, 1 to `top` over the upper.
  static float SpeedFactor(float v, float top);

  // The slider at its start value (applied once), the panel in view.
  void Init();
  void OnClickHome();
  virtual void OnClickReset();
  virtual void OnClickSound();
  void OnClickArrow();
  void OnSliderSpeed(float value);
  void OnLoaded(engine::AudioClip* clip);
  virtual void OnLoaded1(engine::AudioClip* clip);

  const EarthMotionModule& module() const { return module_; }

 protected:
  explicit EarthMotionController(const EarthMotionModule& module) : module_(module) {}
  void Start() override;
  // What a module adds to Init.
  virtual void OnInit() {}
  // Where the slider's factor goes: the orbit's, unless a module turns something else with it.
  virtual void ApplyFactor(float f);

  void PlayClick();
  // The press pulse of reset and sound.
  static void Pulse(engine::ui::Button* button);

 private:
  const EarthMotionModule& module_;
};

// --- the orbit ---------------------------------------------------------------------------------

class EarthMotionRevolution : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthMotionRevolution")
  static void Reflect(engine::TypeBuilder<EarthMotionRevolution>& t);

  float rotateSpeed = 0;   // degrees per second about the world z axis at factor 1
  float revoluteSpeed = 0; // path fraction per second at factor 1
  float factor = 0;
  float process = 0;       // 0 northern summer solstice, 0.5 northern winter solstice
  engine::Ref<engine::SplinePath> track;
  engine::Ref<engine::Transform> sun;
  engine::Ref<engine::Transform> bigEarth;
  engine::Ref<engine::MeshRenderer> mr;

  // The big earth's axial tilt in degrees about its local z at path position p.
  static float Tilt(float p);

 protected:
  EarthMotionRevolution() = default;
  void Start() override;
  void Update() override;
  // What a module does with the new position, after the tilt is set.
  virtual void OnProcess(float) {}
};

// --- the spin ----------------------------------------------------------------------------------

class EarthMotionRotate : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("EarthMotionRotate")
  static void Reflect(engine::TypeBuilder<EarthMotionRotate>& t);

  float rotateSpeed = 0;  // degrees per second about the local y axis

 protected:
  EarthMotionRotate() = default;
  void Update() override;
  virtual void AfterSpin() {}
};

// --- the camera --------------------------------------------------------------------------------

class EarthMotionCamCtrl : public EarthMotionCamera {
 public:
  ENGINE_TYPE_NAME("EarthMotionCamCtrl")
  static void Reflect(engine::TypeBuilder<EarthMotionCamCtrl>& t);

  float rotateSpeed = 0;  // degrees per pixel per second; 2 once started
  float scaleFactor = 1;
  engine::Ref<engine::Transform> earth;
  float minDis = 0, maxDis = 0;
  std::vector<engine::Ref<engine::Transform>> uiLabels;
  bool isSlide = false;
  engine::Vector3 initPos;
  engine::Quaternion initRot;

  // Whether the pointer of a finger that goes down is over the interface.
  static bool OverInterface(const engine::GestureFinger& finger);
  // The camera back at its start pose at once.
  void InitPos() override;
  void Gesture_OnFingerDown(const engine::GestureFinger& finger);
  void Gesture_OnFingerUp(const engine::GestureFinger& finger);
  void Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers);

 protected:
  EarthMotionCamCtrl() = default;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

// --- the sun's direct point lesson: the frame without cards, reset or camera --------------------

class SunDirectPointController final : public EarthMotionController {
 public:
  ENGINE_TYPE_NAME("SunDirectPointController")
  SunDirectPointController() : EarthMotionController(kSunDirectPoint) {}
};

class SunDirectPointEarthRevolution final : public EarthMotionRevolution {
 public:
  ENGINE_TYPE_NAME("SunDirectPointEarthRevolution")
};

class SunDirectPointEarthRotate final : public EarthMotionRotate {
 public:
  ENGINE_TYPE_NAME("SunDirectPointEarthRotate")
};

}  // namespace globe::earthmotion
