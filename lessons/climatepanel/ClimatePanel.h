// The climate lessons' map highlights (YangLiuDuiQiHou, ShiJieQiHou, YangLiuDuiYuChangScene): one
// build of the two scene components the three lessons share. Nothing calls them: the lesson shows
// the objects of the chosen topic and hides the others, and these react to that, or to the events
// of the path animation the scene wires to them.
//
// DualImageAnimation, each time its object is enabled, puts its sprites in their start state
// (BlinkTwice: opaque, FadeIn: transparent) and, `globalDelay` seconds later, plays: BlinkTwice
// fades each sprite out and in twice (`blinkDuration` per fade, linear) and leaves it opaque,
// FadeIn fades it in over `fadeDuration` (in-quad). Disabling it stops what runs, cancels a start
// still waiting and puts the sprites back in their start state, so every enable starts afresh.
// Only alpha changes; empty entries are skipped; any other animation type leaves the sprites alone.
//
//   {"type": "DualImageAnimation", "fields": {"globalDelay": 0.5, "animationType": "FadeIn",
//     "targetImages": [{"ref": 12}, {"ref": 14}], "fadeDuration": 1.5}}
//
// LineControl sits on the object a TweenPath moves, with the trail (and the head sprite) on its
// direct child "image". When it starts it finds the three and gives the path its `delay`; the
// scene wires the path's onStart to OnStart (trail on, head shown) and its onComplete to
// OnComplete (trail cleared at once, then the head's "_FillAmount" down to 0 in 1 s before it
// hides, the trail length back to 2.5 s and the path told to play). Each OnStart shows the head
// whole again. Without its trail, path or head it stays idle.
//
// Registered as "DualImageAnimation" and "LineControl". Main loop only.
#pragma once

#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace globe {

enum class AnimationType { BlinkTwice = 0, FadeIn = 1 };

class DualImageAnimation : public engine::MonoBehaviour {
 public:
  float globalDelay = 0;
  AnimationType animationType = AnimationType::BlinkTwice;
  std::vector<engine::Ref<engine::SpriteRenderer>> targetImages;
  float blinkDuration = 0.3f;
  float fadeDuration = 1.0f;
  std::vector<engine::Tween> activeTweens;

  void OnEnable() override;
  void OnDisable() override;

  void InitializeImagesState();
  engine::Task PlayAnimationsWithDelay();
  void PlaySelectedAnimation();
  void StopAllAnimations();
  void ResetImagesState();
  // For editing the scene: stop the tweens and drop the empty entries; append an empty entry.
  void ClearNullReferences();
  void AddNewImage();

  static engine::Color GetOpaqueColor(const engine::SpriteRenderer& sprite);
  static engine::Color GetTransparentColor(const engine::SpriteRenderer& sprite);

  static void Reflect(engine::TypeBuilder<DualImageAnimation>& t);

 private:
  engine::Tween CreateTween(const engine::Ref<engine::SpriteRenderer>& sprite);
  engine::Tween CreateBlinkTween(const engine::Ref<engine::SpriteRenderer>& sprite);
  engine::Tween CreateFadeTween(const engine::Ref<engine::SpriteRenderer>& sprite);
  engine::TaskHandle pending_;
};

class LineControl : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::TrailRenderer> trailRenderer;
  engine::Ref<engine::TweenPath> tweenPath;
  engine::Ref<engine::SpriteRenderer> sptRenderer;
  float delay = 0;

  void Start() override;
  void OnStart();
  void OnComplete();
  void FadeTrail();

  static void Reflect(engine::TypeBuilder<LineControl>& t);

 private:
  engine::Material* HeadMaterial();
  engine::Tween fill_;
  float wholeFill_ = 1;  // the head's fill amount as the scene made it
};

}  // namespace globe

ENGINE_ENUM_NAMES(globe::AnimationType, {globe::AnimationType::BlinkTwice, "BlinkTwice"},
                  {globe::AnimationType::FadeIn, "FadeIn"})
