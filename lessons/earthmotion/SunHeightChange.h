// The sun height change lesson (SunHeightChange): four solar terms, each a toggle that moves the
// earth forward along its orbit to the term's place, turns the earth model to the term's tilt,
// shows the term's panel, sets the caption and plays the term's narration (both equinoxes share
// one clip). The slider sets how fast the earth model spins. The lesson opens on the winter
// solstice.
//
// The earth always travels forward, at 0.3 of the orbit per second, and arrives when this frame's
// step would reach its target (or when it is within 0.01 of it): a long frame lands it on the
// target instead of carrying it past and round the orbit once more.
#pragma once

#include <array>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Toggle.h"
#include "lessons/earthmotion/EarthMotion.h"
#include "lessons/earthmotion/ExplainPanel.h"

namespace globe::earthmotion {

class SunHeightChangeEarthRotate;

// One solar term of the lesson.
struct SolarTerm {
  int clip;                 // the clip number (PlayExplainClip)
  engine::Vector3 angles;   // the earth model's angles
  float orbit;              // the orbit position the earth travels to
  const char* caption;
};
// Spring equinox, summer solstice, autumn equinox, winter solstice, by clip number.
extern const std::array<SolarTerm, 4> kSolarTerms;

class SunHeightChangeEarthRevolution final : public EarthMotionRevolution {
 public:
  ENGINE_TYPE_NAME("SunHeightChangeEarthRevolution")
  static void Reflect(engine::TypeBuilder<SunHeightChangeEarthRevolution>& t);

  engine::Ref<engine::Transform> directLight;  // scene data; the light is not turned here
  float targetVal = 0;

  // At the winter solstice, its target there.
  void Init();
  void SetTargetValue(float v) { targetVal = v; }
  // The path position after a frame of dt seconds from p towards target, and whether it arrived.
  static float Travel(float p, float target, float dt, bool* arrived = nullptr);

 protected:
  void Start() override;
  void Update() override;
};

class SunHeightChangeEarthRotate final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SunHeightChangeEarthRotate")
  static void Reflect(engine::TypeBuilder<SunHeightChangeEarthRotate>& t);
  float rotateSpeed = 0;
  float factor = 0;

 protected:
  void Update() override;
};

class SunHeightChangeController final : public EarthMotionController, public ExplainHost {
 public:
  ENGINE_TYPE_NAME("SunHeightChangeController")
  static void Reflect(engine::TypeBuilder<SunHeightChangeController>& t);
  SunHeightChangeController() : EarthMotionController(kSunHeightChange) {}

  static engine::Ref<SunHeightChangeController> instance;

  engine::Ref<SunHeightChangeEarthRotate> earthRotate;
  engine::Ref<engine::Transform> diqiu, beiji;
  engine::Ref<engine::ui::Text> tip;
  engine::Ref<engine::ui::Toggle> chunfenBtn, xiazhiBtn, qiufenBtn, dongzhiBtn;
  engine::Ref<ExplainPanel> chunfenE, xiazhiE, qiufenE, dongzhiE;
  engine::Ref<engine::AudioClip> chunfenClip, xiazhiClip, qiufenClip, dongzhiClip;
  engine::Tween diqiuTweener, beijiTweener;

  void PlayExplainClip(int id) override;
  void PlayClickClip() override { PlayClick(); }
  // The toggle of the term with clip number `term` switched to v.
  void OnClickTerm(int term, bool v);
  void OnLoaded1(engine::AudioClip* clip) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnInit() override;
  void ApplyFactor(float f) override;

 private:
  SunHeightChangeEarthRevolution* orbit() const;
};

class SunHeightChangeExpand final : public ExplainPanel {
 public:
  ENGINE_TYPE_NAME("SunHeightChangeExpand")
  SunHeightChangeExpand() : ExplainPanel(kSlideRight) {}

 protected:
  ExplainHost* Host() const override { return SunHeightChangeController::instance.get(); }
};

}  // namespace globe::earthmotion
