// The time difference lesson (TimeDifference): the earth spins under the slider and three city
// clocks (Beijing, London, New York) read the time from its angle; three topic toggles (local
// time, time zones, the date line) show their text in the explanation panel and play their
// narration; the camera tilts a little up and down round the earth and glides to where the finger
// sends it.
#pragma once

#include <array>
#include <string>

#include "engine/ui/Toggle.h"
#include "lessons/earthmotion/EarthMotion.h"

namespace globe::earthmotion {

class TimeDifferenceEarthRotate;
class TimeDifferenceCamCtrl;

// The clocks at the earth's world z angle: London (UTC), Beijing and New York, as hour and minute.
struct CityClocks {
  int london, beijing, newYork, minute;
};
CityClocks ClocksAt(float z);

class TimeDifferenceController final : public EarthMotionController {
 public:
  ENGINE_TYPE_NAME("TimeDifferenceController")
  static void Reflect(engine::TypeBuilder<TimeDifferenceController>& t);
  TimeDifferenceController() : EarthMotionController(kTimeDifference) {}

  static engine::Ref<TimeDifferenceController> instance;

  engine::Ref<TimeDifferenceEarthRotate> earthRotate;
  engine::Ref<engine::ui::Text> beijignHour, beijignMinute, niuyueHour, niuyueMinute, lundunHour, lundunMinute;
  engine::Ref<engine::ui::Toggle> difangshi, shiqu, rijiexian;
  engine::Ref<engine::AudioClip> difangshiClip, shiquClip, rijiexianClip;
  engine::Ref<engine::ui::Text> contentTxt;

  void SetBeijingTime(int hour, int minute);
  void SetLondonTime(int hour, int minute);
  void SetNewYorkTime(int hour, int minute);
  // The panel back in view if it was slid out.
  void ExpandExplain();
  // Topic 0 local time, 1 time zones, 2 the date line, switched to v.
  void OnTopic(int topic, bool v);
  void OnClickSound() override;
  void OnLoaded1(engine::AudioClip* clip) override;

  static const std::array<const char*, 3> kTopicTexts;

 protected:
  void Awake() override;
  void Start() override;
  void ApplyFactor(float f) override;
};

class TimeDifferenceEarthRotate final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("TimeDifferenceEarthRotate")
  static void Reflect(engine::TypeBuilder<TimeDifferenceEarthRotate>& t);
  float speed = 0;
  float factor = 0;
  engine::Ref<engine::Transform> beijing, niuyue, lundun;
  void SetFactor(float f) { factor = f; }

 protected:
  void Update() override;
};

class TimeDifferenceCamCtrl final : public EarthMotionCamera {
 public:
  ENGINE_TYPE_NAME("TimeDifferenceCamCtrl")
  static void Reflect(engine::TypeBuilder<TimeDifferenceCamCtrl>& t);
  float slideSpeed = 0;
  engine::Ref<engine::Transform> earth, ui;
  bool isSlide = false;
  engine::Vector3 targetPos, initPos;
  engine::Quaternion targetRot, initRot;

  // The targets and the camera back at the start pose at once.
  void InitPos() override;
  void Gesture_OnFingerDown(const engine::GestureFinger& finger);
  void Gesture_OnFingerUp(const engine::GestureFinger& finger);
  void Gesture_OnGesture(const std::vector<engine::GestureFinger>& fingers);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace globe::earthmotion
