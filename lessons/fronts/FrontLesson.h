// The cold and warm front lessons ("ColdFront", "WarmFront"): one family, a row each
// (kColdFront, kWarmFront). Each plays one fixed timeline over its diagram, once per scene load:
//
//   start    the mask fades (its own range and time); its end starts the timeline
//   step 0   narration (delayed by the click's length); both air masses grow and slide into
//            place; the first warm and cold bands start to flow                       wait 1 s
//   step 1   the second warm and cold bands                                            wait 1 s
//   step 2   the third warm band (the warm front: and the third cold band)             wait 1 s
//   step 3   the clouds grow (their UI images enabled first); the first group's end
//            starts the rain (its particle systems activated)        wait first cloud's time + 1 s
//   step 4   the front line's label fades from where it stands, the line fades in
// With the defaults the line starts 5.5 s after the mask's fade ends. The cold front also shows
// its second camera and the picture beside it 0.06 s after start.
//
// Bands (UVAnimation) loop for as long as the scene lives: each cycle fades the band in, scrolls
// its texture from start to end, fades it out once fadeOutDelay has passed and starts again the
// frame after. Each band works on its own copy of the renderer's material, installed as the
// renderer's shared material when the band is created; the band's FadeInOutMaterial takes the
// shared material only when it starts, so it fades the same copy and two bands never share one.
//
// The introduction panel is the explanation frame's plain form (its narration the clip the scene
// put on its source); the controller gives it the click of buttonSource, whose clip's length
// delays the narration. The align managers are the frame's too.
//
// Registered per module as "<module>.<Class>"; the components' ResetInit/Play (PlayScale, ResetUV,
// PlayUV) and the controller's PlayColdFront, PlayRain, PlayFengMianLine, PlayButtonAudio and
// ExitScene are callable by name. Main loop only.
#pragma once

#include "lessons/base/RunOnce.h"

#include <functional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/explanation/ExplanationFamily.h"
#include "lessons/explanation/InterodutionPanel.h"

namespace globe::fronts {

struct FrontRow {
  const explanation::PlainPanelRow& panel;  // the module's name and its panel's row
  bool secondCamera;   // the second camera and its picture appear 0.06 s after start
  bool thirdColdBand;  // step 2 also starts the third cold band
};

inline constexpr FrontRow kColdFront{explanation::kColdFront, true, false};
inline constexpr FrontRow kWarmFront{explanation::kWarmFront, false, true};

// The family's members read their module's row.
class FrontBehaviour : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("Fronts.FrontBehaviour")
  virtual const FrontRow& Row() const = 0;
};

using globe::RunOnce;

class FadeInOutAnimation : public FrontBehaviour {
 public:
  ENGINE_TYPE_NAME("Fronts.FadeInOutAnimation")
  float startFade = 0;
  float endFade = 1;
  float playTime = 1.5f;
  engine::Ref<engine::ui::Image> image;
  std::function<void()> playEndFirst;

  void Awake() override;
  void ResetInit();
  void Play();
  static void Reflect(engine::TypeBuilder<FadeInOutAnimation>& t);
};

class FadeInOutMaterial : public FrontBehaviour {
 public:
  ENGINE_TYPE_NAME("Fronts.FadeInOutMaterial")
  float startFade = 0;
  float endFade = 1;
  float playTime = 1.5f;
  engine::Ref<engine::Material> material;
  std::function<void()> playEndFirst;
  engine::Tween tween;

  void Start() override;
  void ResetInit();
  void Play();
  static void Reflect(engine::TypeBuilder<FadeInOutMaterial>& t);
};

class FadeInOutLineRendererAnimation : public FrontBehaviour {
 public:
  ENGINE_TYPE_NAME("Fronts.FadeInOutLineRendererAnimation")
  float startFade = 0;
  float endFade = 1;
  float playTime = 1.5f;
  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::Material> material;
  engine::Color startColor = engine::Color::white();
  engine::Color endColor = engine::Color::white();
  engine::Tween tween;
  std::function<void()> playEndFirst;

  void Start() override;
  void ResetInit();
  void Play();
  static void Reflect(engine::TypeBuilder<FadeInOutLineRendererAnimation>& t);
};

class PositionAnimation : public FrontBehaviour {
 public:
  ENGINE_TYPE_NAME("Fronts.PositionAnimation")
  engine::Ref<engine::GameObject> targetObj;
  float playTime = 1.5f;
  bool isLoop = false;
  float fadeOutDelay = 0;
  std::function<void(FadeInOutAnimation*)> fadeIn;
  std::function<void(FadeInOutAnimation*)> fadeOut;
  engine::Vector3 initPos;
  engine::Vector3 targetPos;
  bool isPlay = false;
  std::function<void()> playEndAction;
  engine::Ref<FadeInOutAnimation> fade;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Tween fadeOutTweenDelay;

  void Awake() override;
  void Start() override;
  void Update() override;
  void ResetInit();
  void Play();
  static void Reflect(engine::TypeBuilder<PositionAnimation>& t);
};

class ScaleAnimation : public FrontBehaviour {
 public:
  ENGINE_TYPE_NAME("Fronts.ScaleAnimation")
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

class UVAnimation : public FrontBehaviour {
 public:
  ENGINE_TYPE_NAME("Fronts.UVAnimation")
  float start = 0;
  float end = 1;
  float playTime = 1.5f;
  float fadeOutDelay = 0;
  engine::Ref<engine::Material> material;
  engine::Vector2 startOffset;
  engine::Vector2 endOffset;
  engine::Ref<FadeInOutMaterial> fade;
  std::function<void(FadeInOutMaterial*)> fadeIn;
  std::function<void(FadeInOutMaterial*)> fadeOut;
  bool isPlay = false;
  std::function<void()> playEndFirst;
  engine::Tween fadeOutTweenDelay;

  void Awake() override;
  void Start() override;
  void Update() override;
  void ResetUV();
  void PlayUV();
  static void Reflect(engine::TypeBuilder<UVAnimation>& t);
};

class UIController : public FrontBehaviour {
 public:
  ENGINE_TYPE_NAME("Fronts.UIController")
  engine::Ref<engine::ui::Button> home;
  engine::Ref<engine::AudioSource> buttonSource;
  engine::Ref<explanation::PlainInterodutionPanel> interodutionPanel;
  engine::Ref<FadeInOutAnimation> mask;
  engine::Ref<FadeInOutAnimation> Fade_ColdfrontLine_Text;
  engine::Ref<FadeInOutLineRendererAnimation> Fade_ColdfrontLine_LineRenderer;
  engine::Ref<FadeInOutMaterial> Fade_ColdfrontLine_material;
  std::vector<engine::Ref<ScaleAnimation>> couldAnimation;
  engine::Ref<ScaleAnimation> rainAnimation;
  engine::Ref<ScaleAnimation> lengqituan;
  engine::Ref<ScaleAnimation> nuanqituan;
  engine::Ref<engine::Camera> secondaryCamera;
  engine::Ref<engine::ui::RawImage> rawImage;
  engine::Ref<engine::GameObject> cold01, cold02, cold03, hot01, hot02, hot03;
  engine::Ref<UVAnimation> uvCold01, uvCold02, uvCold03, uvHot01, uvHot02, uvHot03;

  void Start() override;
  void PlayColdFront();
  engine::Task Timeline();
  engine::Task ShowRawImage();
  void PlayUVWithFade(UVAnimation* u);
  void PlayMaterialFadeIn(FadeInOutMaterial* f);
  void PlayMaterialFadeOut(FadeInOutMaterial* f);
  void PlayImageScale(ScaleAnimation* s);
  void PlayImagePositionWithoutFadeInOut(PositionAnimation* p);
  void PlayImageCould(const std::vector<engine::Ref<ScaleAnimation>>& clouds);
  void PlayRain();
  void PlayFengMianLine();
  void PlayButtonAudio();
  void ExitScene();
  static void Reflect(engine::TypeBuilder<UIController>& t);

 private:
  // Enables a band's renderer and sets it flowing.
  void StartBand(engine::GameObject* band, UVAnimation* uv);
};

// A module's copy of a member.
template <const FrontRow& R, typename C>
class FrontOf final : public C {
 public:
  const FrontRow& Row() const override { return R; }
};

}  // namespace globe::fronts
