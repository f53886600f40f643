// The small scene animations of the knowledge lessons: parts of a lesson's scene that animate on
// their own as their objects come and go (the knowledge list turns the objects on and off or plays
// the animator states that do), never called by other code. All timing is tweens and tasks on the
// main loop; a tween that names no ease takes the tweening library's default.
//
//   IconPulse        (ZhongGuoTieLuGanXianFenBu.Animation, ZhongGuoTieLu.Animation) each enable
//                    scales the direct child "icon" to 1.5 x localScale in 0.75 s and back in 0.75 s;
//                    nothing stops a pulse, so two enables close together overlap.
//   MaskSequence     (LiuShuiZuoYong.Animation) each enable steps the renderer's "_MaskTex" through
//                    maskSeries, one texture every 0.08 s, the last staying; a disable goes back to
//                    the first. The start also goes back to the first texture, and the engine starts
//                    a component after its first enable, so the first activation shows the first
//                    texture for two steps.
//   SingleArrow      (ShuiXunHuan.ArrowAnimation) slides its sprite y units down in 1.5 s and fades it
//                    out from 1.2 s to 1.7 s, then starts again, opaque, where it began; forever.
//   ArrowPair        (FengLiZuoYong.ArrowAnimation) the same for two sprites, `left` sliding x units to
//                    the right and `right` x units to the left.
//   ArrowShaderTime  (arrowCC) writes a time running 0 to 2 every 2 s into "_CachedTime" of its
//                    renderer's own material until it is destroyed.
//   DriftAndBlink    (MoveTweenLoop) drifts its object by `offset` in `duration` while every direct
//                    child with a sprite fades in and out once, forever; a disable pauses the loop
//                    and the next enable resumes it where it stood.
//   BackgroundSwitch (TheInfluenceOfOceanCurrentsOnNavigation.AnimationBehaviour, on animator states)
//                    entering a state tagged "taitannike" makes the canvas group at
//                    "MainCanvas/ContentBg" transparent, one tagged "varnosk" opaque again.
//
// Missing parts (no "icon" child, an empty maskSeries, no renderer, a child without a sprite, no
// "MainCanvas/ContentBg") make a component do nothing, silently.
#pragma once

#include <array>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace globe::knowledgepanel {

class IconPulse : public engine::MonoBehaviour {
 public:
  float localScale = 0.3f;

  void OnEnable() override;

  static constexpr float kHalfSeconds = 0.75f;
  static constexpr float kGrowth = 1.5f;
};

class MaskSequence : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::Texture>> maskSeries;
  int index = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static constexpr float kStepSeconds = 0.08f;
  static constexpr const char* kProperty = "_MaskTex";

  template <typename T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    t.Field("maskSeries", static_cast<std::vector<engine::Ref<engine::Texture>> T::*>(&MaskSequence::maskSeries));
  }

 private:
  engine::Task ChangeMask(float step);
  // The renderer's own copy of its material, made on first use; null without a renderer.
  engine::Material* MaskMaterial();
  void ShowFirst();
};

class SingleArrow : public engine::MonoBehaviour {
 public:
  float y = 1;

  void Start() override;

  // A pass: the slide lasts 1.5 s, the fade starts at 1.2 s and lasts 0.5 s.
  static constexpr float kSlideSeconds = 1.5f;
  static constexpr float kFadeAt = 1.2f;
  static constexpr float kFadeSeconds = 0.5f;
};

class ArrowPair : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::SpriteRenderer> left;
  engine::Ref<engine::SpriteRenderer> right;
  float x = 3;

  void Start() override;

  template <typename T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    using R = engine::Ref<engine::SpriteRenderer> T::*;
    t.Field("left", static_cast<R>(&ArrowPair::left)).Field("right", static_cast<R>(&ArrowPair::right));
  }
};

class ArrowShaderTime : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::MeshRenderer> targetMaterial;
  engine::Tweener loopTween;

  void Start() override;
  void OnDestroy() override;

  static constexpr float kPeriod = 2;
  static constexpr const char* kProperty = "_CachedTime";

  template <typename T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    t.Field("targetMaterial", static_cast<engine::Ref<engine::MeshRenderer> T::*>(&ArrowShaderTime::targetMaterial));
  }
};

class DriftAndBlink : public engine::MonoBehaviour {
 public:
  engine::Vector2 offset;
  float duration = 2;
  engine::Sequence mainSequence;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool wasVisibleOnDisable() const { return _wasVisibleOnDisable; }

  template <typename T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    t.Field("offset", static_cast<engine::Vector2 T::*>(&DriftAndBlink::offset))
        .Field("duration", static_cast<float T::*>(&DriftAndBlink::duration));
  }

 private:
  bool _wasVisibleOnDisable = false;
};

class BackgroundSwitch : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

  static constexpr const char* kPanelPath = "MainCanvas/ContentBg";
  static constexpr const char* kHideTag = "taitannike";
  static constexpr const char* kShowTag = "varnosk";
};

// Which animation each registered scene component is: one row per module copy.
enum class SceneAnimationKind : uint8_t { IconPulse, MaskSequence, SingleArrow, ArrowPair, ArrowShaderTime, DriftAndBlink };

struct SceneAnimationRow {
  const char* typeName;
  SceneAnimationKind kind;
};

inline constexpr std::array kSceneAnimationRows = {
    SceneAnimationRow{"ZhongGuoTieLuGanXianFenBu.Animation", SceneAnimationKind::IconPulse},
    SceneAnimationRow{"ZhongGuoTieLu.Animation", SceneAnimationKind::IconPulse},
    SceneAnimationRow{"LiuShuiZuoYong.Animation", SceneAnimationKind::MaskSequence},
    SceneAnimationRow{"ShuiXunHuan.ArrowAnimation", SceneAnimationKind::SingleArrow},
    SceneAnimationRow{"FengLiZuoYong.ArrowAnimation", SceneAnimationKind::ArrowPair},
    SceneAnimationRow{"arrowCC", SceneAnimationKind::ArrowShaderTime},
    SceneAnimationRow{"MoveTweenLoop", SceneAnimationKind::DriftAndBlink},
};

inline constexpr const char* kBackgroundSwitchType = "TheInfluenceOfOceanCurrentsOnNavigation.AnimationBehaviour";

void RegisterSceneAnimations();

}  // namespace globe::knowledgepanel
