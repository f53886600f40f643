// The animation components of the atmosphere diagrams: flat UI images that travel, fill, fade,
// pulse, drift and breathe. Each image carries one component; the lesson's diagram controller
// resets, plays or shows them per topic through the three commands every component offers:
//
//   ResetState()   kill its tweens (never completing them) and return to its start state
//   Play()         run the animation from where ResetState left it (controllers reset first)
//   ShowPanel()    jump to the finished, visible state (earlier topics' results stay on screen)
//
// Start states are captured once, when the component is created (FloatingAnimation,
// ImageTextShortwave, RadiationWave) or when it starts (ImageCloudGradient, WarmingupAnimation).
// Looping components re-arm through a flag the next frame's step picks up (isBeginPlay,
// isColorPingPongPlay, beginPlay, isPlay); killing their tweens ends a cycle without re-arming.
// Delay timers are float tweens kept in `tween`.
//
// Where the lessons' copies differ, their row (DiagramRow) says so: the heat-preservation lesson
// shows its floating elements by activating their objects (the weakening lesson enables their
// images), fills its radiation waves while they travel, and sets the cloud and glow cycles. The
// heating lesson's copies (heating) follow its overview mode (isOverview, set by its diagram
// controller): shorter fades, and clouds and glows that play one cycle; its radiation waves have
// no per-frame step, find their own target along their right direction when none is set, and run
// a one-shot playEndAction when they arrive, as its pictures that fade out (ImageFadeOut) do.
//
// Registered as "AtmosphericDiagram.<Class>" (abstract, with the fields) and per lesson as
// "<lesson>.<Class>"; ResetState, Play and ShowPanel are callable by name. Main loop only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace globe::explanation {

struct DiagramRow {
  const char* lesson;
  bool heating;            // the heating lesson's copies (overview mode, waves without a step)
  bool showsByActivating;  // floating elements appear and vanish with their object
  bool wavesFill;          // RadiationWave fills to fillAmount as it travels, empties on reset
  float cloudSeconds;      // ImageCloudGradient: each half of the colour cycle
  float cloudPause;        //   and the pause between them
  float glowSeconds;       // WarmingupAnimation: fade in, and out
  float glowPause;         //   and the hold between them
};

inline constexpr DiagramRow kWeakeningDiagram{"AtmosphericWeakening", false, false, false, 0, 0, 0, 0};
inline constexpr DiagramRow kHeatPreservationDiagram{"AtmosphericHeatPreservation", false, true, true, 3, 3, 2, 3};
inline constexpr DiagramRow kHeatingDiagram{"AtmosphericHeating", true, false, false, 2, 2, 1.5f, 1.5f};

class BaseAnimation : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("AtmosphericDiagram.BaseAnimation")
  std::vector<engine::Ref<BaseAnimation>> dependents;  // weakening and heat preservation
  engine::Ref<BaseAnimation> dependent;                // heating
  std::function<void()> playEndAction;                 // heating: run once when the animation ends

  // The heating lesson's overview mode, one value for all its components (off at start).
  static inline bool isOverview = false;

  virtual const DiagramRow& Row() const = 0;
  virtual void ResetState() {}
  virtual void Play() {}
  virtual void ShowPanel() {}
  // Heating: resets the dependent, if there is one (for scene events).
  void ActiveDependent();
  // Field defaults that differ by lesson, set when a lesson's copy is made.
  void ApplyRowDefaults(const DiagramRow&) {}

  static void Reflect(engine::TypeBuilder<BaseAnimation>& t);

 protected:
  // Sets an image's alpha, keeping its colour.
  static void SetAlpha(engine::ui::Image* image, float alpha);
};

// A particle that drifts from random point to random point around its start.
class FloatingAnimation : public BaseAnimation {
 public:
  ENGINE_TYPE_NAME("AtmosphericDiagram.FloatingAnimation")
  float floatingRadius = 1;
  float floatingDirtection = 1;  // seconds per radius of travel
  engine::Vector2 initPos;
  engine::Vector2 targetPos;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::ui::Image> image;
  bool isBeginPlay = false;
  bool isPlaying = false;

  void Awake() override;
  void Update() override;
  void CulcRandomTargetPos();
  void ResetState() override;
  void Play() override;
  void ShowPanel() override;
  static void Reflect(engine::TypeBuilder<FloatingAnimation>& t);

 private:
  void SetVisible(bool visible);
};

// A label or picture that fades in (after delayShow) and may pulse its colour.
class ImageTextShortwave : public BaseAnimation {
 public:
  ENGINE_TYPE_NAME("AtmosphericDiagram.ImageTextShortwave")
  bool isColorPingPong = false;
  bool isColorPingPongPlay = false;
  bool isColorPingPonging = false;
  engine::Color initColor = engine::Color::white();
  engine::Color targetColor = engine::Color::white();
  engine::Ref<engine::ui::Image> image;
  float delayShow = 1;
  float fadeInTime = 1;  // heating: the fade's length, shorter in overview mode
  engine::Tween tween;

  void Awake() override;
  void Update() override;
  void ColorPingPongAnimation();
  void FadeInAnimation();
  void ResetState() override;
  void Play() override;
  void ShowPanel() override;
  static void Reflect(engine::TypeBuilder<ImageTextShortwave>& t);
};

// An arrow that travels from its start to its target, then plays its dependents; with loop it
// plays again from where it stands, holding at the target while its dependents replay.
class RadiationWave : public BaseAnimation {
 public:
  ENGINE_TYPE_NAME("AtmosphericDiagram.RadiationWave")
  engine::Vector2 initPos;
  engine::Vector2 targetPos;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::RectTransform> rectTransform;
  bool beginPlay = false;
  bool loop = true;
  float playTime = 1.5f;
  float fillAmount = 1;  // the lessons whose waves fill; heating: -1 (empty as it travels)
  float offset = 0;      // heating: how far past its own width a wave without target travels
  engine::Color initColor = engine::Color::white();  // heating
  float initFillAmount = 1;                          // heating

  void ApplyRowDefaults(const DiagramRow& row) {
    if (row.heating) fillAmount = -1;
  }
  void Awake() override;
  void Update() override;
  void ResetState() override;
  void Play() override;
  void ShowPanel() override;
  static void Reflect(engine::TypeBuilder<RadiationWave>& t);

 private:
  void PlayHeating();
};

// A wave that fills while it travels and plays no dependents.
class SecondRadiationWave : public RadiationWave {
 public:
  ENGINE_TYPE_NAME("AtmosphericDiagram.SecondRadiationWave")
  void ResetState() override;
  void Play() override;
  void ShowPanel() override;
};

// A cloud whose colour swells to targetColor and returns, cycle after cycle; only the first play
// after a reset waits delayShow.
class ImageCloudGradient : public BaseAnimation {
 public:
  ENGINE_TYPE_NAME("AtmosphericDiagram.ImageCloudGradient")
  bool isPlay = false;
  bool isPlaying = false;
  engine::Ref<engine::ui::Image> image;
  engine::Color initColor = engine::Color::white();
  engine::Color targetColor = engine::Color::white();
  float delayShow = 1.5f;
  float delayShowTemp = 1.5f;
  engine::Tween tween;

  void Start() override;
  void Update() override;
  void ColorPingPongAnimation();
  void ResetState() override;
  void Play() override;
  void ShowPanel() override;
  static void Reflect(engine::TypeBuilder<ImageCloudGradient>& t);
};

// A glow that breathes in and out.
class WarmingupAnimation : public BaseAnimation {
 public:
  ENGINE_TYPE_NAME("AtmosphericDiagram.WarmingupAnimation")
  engine::Ref<engine::ui::Image> image;
  bool isPlay = false;

  void Start() override;
  void Update() override;
  void ResetState() override;
  void Play() override;
  void ShowPanel() override;
  static void Reflect(engine::TypeBuilder<WarmingupAnimation>& t);
};

// The heating lesson's picture that fades away once its radiation has arrived.
class ImageFadeOut : public BaseAnimation {
 public:
  ENGINE_TYPE_NAME("AtmosphericDiagram.ImageFadeOut")
  engine::Ref<engine::ui::Image> image;
  float fadeOutTime = 0.5f;
  float delayTime = 1.5f;
  engine::Tween tween;

  void Start() override;
  void FadeOutPlay();
  void ResetState() override;
  void Play() override;
  void ShowPanel() override;
  static void Reflect(engine::TypeBuilder<ImageFadeOut>& t);
};

// A lesson's copy of a component.
template <const DiagramRow& R, typename C>
class DiagramOf final : public C {
 public:
  DiagramOf() { C::ApplyRowDefaults(R); }
  const DiagramRow& Row() const override { return R; }
};

}  // namespace globe::explanation
