// The cyclone and anticyclone lesson ("CycloneAndAnticyclone"): one diagram, two weather systems.
// Its topic buttons ("g2_5_1_1" the cyclone, "g2_5_1_2" the anticyclone, the object name of each
// button under buttonRoot) call ChangeShow with their own object; a switch exits the other system
// and restarts the chosen one from its first stage, so choosing the shown system replays it.
//
// The systems are chains of frame-driven stages, each started by the end (or the midpoint) of the
// stage before through one-shot callbacks that the stage's reset clears:
//   cyclone      flow lines draw in -> bottom bands circulate -> the rising band (its midpoint)
//                -> the cloud grows -> the rain starts
//   anticyclone  flow lines draw in, the sinking band circulates -> the bottom bands circulate
// Lines and bands advance by speed x speedRatio per second; the slider sets speedRatio on all of
// them at once, mid-cycle (0 halts them and the chain). The cloud and the rain keep their pace.
//
// The rising band's midpoint fires on the frame whose step crosses it (previous < mid <= current,
// either direction), so no frame rate can step over it; each callback fires in a band's first
// cycle only, since the end of a cycle resets the band for the next.
//
// A band scrolls the texture offset of its own copy of the renderer's material (installed as the
// renderer's shared material when the band is created), on the pipeline's base map "_BaseMap" when
// the shader has one, else on the main texture.
//
// Loading (the frame's narration loader, started when the controller is created): one narration
// per topic, then the click, then InitPanel: the panel gets the click and its length, and the
// first topic button is selected and shown. A click that does not load leaves buttonSource with
// the clip the scene gave it and a narration delay of 0.
//
// CACUIAlignManager aligns its holes when created and then restates each hole's flow line in the
// aligned layout (start at the aligned position, target scaled by the hole's scale); the line's
// travel is computed again from the restated ends, so it does not matter which of the two the
// engine creates first.
//
// Registered as "CycloneAndAnticyclone.<Class>"; the stage and component operations and the
// controller's ChangeShow(object), ShowCyclone, ShowAnticyclone, ButtonHigh(object),
// PlayButtonAudio, SliderChanged(float), ExitScene, InitPanel are callable by name. Main loop only.
#pragma once

#include "lessons/base/RunOnce.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frame/lessonkit/UIAlignUtil.h"
#include "lessons/explanation/ExplanationLesson.h"
#include "lessons/explanation/InterodutionPanel.h"

namespace globe::cyclone {

using globe::RunOnce;

// A flow line: a filled UI image that slides from initPos to targetPos while it fills.
class PostionAnimation : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CycloneAndAnticyclone.PostionAnimation")
  engine::Vector3 initPos;
  engine::Vector3 targetPos;
  float minFillAmount = 0;
  float maxFillAmount = 0.822f;
  float speed = 5;
  float speedRatio = 1;
  bool isPlay = false;
  float curValue = 0;
  engine::Vector3 offsetDir;
  float offsetLen = 0;
  std::function<void()> playEndAction;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::ui::Image> image;

  void Awake() override;
  void Update() override;
  // The direction and length of the travel from the present initPos and targetPos.
  void ComputeTravel();
  void ResetInit();
  void Play();
  static void Reflect(engine::TypeBuilder<PostionAnimation>& t);
};

// A band of air circulating: a renderer whose texture scrolls from start to end, cycle after cycle.
class UVAnimation : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CycloneAndAnticyclone.UVAnimation")
  float start = 0;
  float end = 1;
  float midValue = 0.5f;
  std::function<void()> playEndFirst;
  std::function<void()> playMidFirst;
  bool isPlay = false;
  engine::Ref<engine::Material> material;
  float ratio = 0;
  float curValue = 0;
  float offsetValue = 1;
  float speed = 1.5f;
  float speedRatio = 1;

  void Awake() override;
  void Start() override;
  void Update() override;
  void ResetUV();
  void PlayUV();
  static void Reflect(engine::TypeBuilder<UVAnimation>& t);

 private:
  void SetOffset(float x);
  void SetRendererEnabled(bool on);
};

// The cyclone's cloud: a renderer that grows from minScale to maxScale of its own scale.
class ScaleAnimation : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CycloneAndAnticyclone.ScaleAnimation")
  float minScale = 0.3f;
  float maxScale = 1;
  float playtime = 1.5f;
  std::function<void()> playEndFirst;
  engine::Vector3 oriScale;
  engine::Vector3 initScale;
  engine::Tween tween;

  void Awake() override;
  void ResetInit();
  void PlayScale();
  static void Reflect(engine::TypeBuilder<ScaleAnimation>& t);
};

// A renderer whose own material fades from minFade to maxFade.
class FadeInAnimation : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CycloneAndAnticyclone.FadeInAnimation")
  float minFade = 0;
  float maxFade = 1;
  float playTime = 1.5f;
  engine::Ref<engine::Material> material;
  std::function<void()> playEndFirst;

  void Start() override;
  void ResetInit();
  void Play();
  static void Reflect(engine::TypeBuilder<FadeInAnimation>& t);
};

// A stage operation resets its stage and, with type 1, starts it.
class CycloneManager : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CycloneAndAnticyclone.CycloneManager")
  std::vector<engine::Ref<PostionAnimation>> lines;
  std::vector<engine::Ref<UVAnimation>> uvBottomRotate;
  engine::Ref<UVAnimation> uvUpRotate;
  engine::Ref<ScaleAnimation> scaleAnimation;
  engine::Ref<FadeInAnimation> fadeInAnimation;
  std::vector<engine::Ref<engine::ParticleSystem>> rains;
  engine::Ref<engine::GameObject> model;

  void Play();
  void Exit();
  void SetSpeed(float speed);
  void PlayLine(int type);
  void UVBottomRotatePlay(int type);
  void UVUpRotatePlay(int type);
  void ScaleAnimationPlay(int type);
  void RainPlay(int type);
  void FadeAnimationPlay(int type);
  static void Reflect(engine::TypeBuilder<CycloneManager>& t);
};

class AnticycloneManager : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CycloneAndAnticyclone.AnticycloneManager")
  std::vector<engine::Ref<PostionAnimation>> lines;
  engine::Ref<UVAnimation> uvDropRotate;
  std::vector<engine::Ref<UVAnimation>> uvBottomRotate;
  engine::Ref<engine::GameObject> model;

  void Play();
  void Exit();
  void SetSpeed(float speed);
  void PlayLine(int type);
  void UVDropRotatePlay(int type);
  void UVBottomRotatePlay(int type);
  static void Reflect(engine::TypeBuilder<AnticycloneManager>& t);
};

class UIController final : public explanation::LessonController {
 public:
  ENGINE_TYPE_NAME("CycloneAndAnticyclone.UIController")
  static constexpr const char* kCycloneKey = "g2_5_1_1";
  static constexpr const char* kAnticycloneKey = "g2_5_1_2";

  // --- fields (declaration order) ---
  engine::Ref<engine::ui::Image> backGround;
  engine::Ref<engine::GameObject> buttonRoot;
  engine::Ref<engine::AudioClip> buttonClip;
  engine::Ref<engine::AudioSource> buttonSource;
  engine::Ref<engine::ui::Button> homeButton;
  engine::Ref<engine::ui::Slider> playSpeedSlider;
  engine::Ref<engine::ui::Text> curSpeedValue;
  engine::Ref<engine::ui::Text> cycloneTitle;
  engine::Ref<engine::ui::Text> anticycloneText;
  engine::Ref<CycloneManager> cycloneManager;
  engine::Ref<AnticycloneManager> anticycloneManager;
  engine::Ref<explanation::InterodutionPanel> interodutionPanel;
  engine::Color cycloneBGColor = engine::Color::white();
  engine::Color anticycloneBGColor = engine::Color::white();

  const explanation::ExplanationRow& Row() const override { return explanation::kCycloneAndAnticyclone; }
  explanation::InterodutionPanel* LessonPanel() const override { return interodutionPanel.get(); }
  void SetButtonClip(engine::AudioClip* clip) override;
  void InitPanel() override;

  void Awake() override;
  void Start() override;
  void ChangeShow(engine::GameObject* buttonObj);
  void ShowCyclone();
  void ShowAnticyclone();
  void ButtonHigh(engine::GameObject* buttonObj);
  void PlayButtonAudio();
  void SliderChanged(float value);
  void ExitScene();
  static void Reflect(engine::TypeBuilder<UIController>& t);
};

class CACUIAlignManager final : public UIAlignUtil {
 public:
  ENGINE_TYPE_NAME("CycloneAndAnticyclone.CACUIAlignManager")
  void Awake() override;
};

}  // namespace globe::cyclone
