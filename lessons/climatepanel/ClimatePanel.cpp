/*
 * Animates sprite alpha and a trail with its head sprite through tweens. In the first component,
 * enabling sets the start alpha and launches a delayed coroutine, which builds one tween per live
 * sprite and keeps the handles in activeTweens; disabling stops the coroutine, then the tweens,
 * then restores the alpha. In the second, Start resolves the references that the event handlers
 * need, and OnComplete chains a tween on the trail's time to FadeTrail, whose handle stays in
 * fill_ so that the next OnStart can kill it. Tween callbacks capture Refs and test them before
 * use, since a target may be gone by then.
 */
#include "lessons/climatepanel/ClimatePanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"

namespace globe {

namespace {
constexpr const char* kFill = "_FillAmount";
// Trail time written back once OnComplete has run it down to 0. The renderer's own earlier value
// is not remembered, so this one applies to later runs.
constexpr float kTrailSeconds = 2.5f;

void SetAlpha(engine::SpriteRenderer& sprite, float a) {
  engine::Color c = sprite.color();
  c.a = a;
  sprite.SetColor(c);
}
}  // namespace

// --- the sprites' blink or fade ---------------------------------------------------------------------

engine::Color DualImageAnimation::GetOpaqueColor(const engine::SpriteRenderer& sprite) {
  engine::Color c = sprite.color();
  c.a = 1;
  return c;
}

engine::Color DualImageAnimation::GetTransparentColor(const engine::SpriteRenderer& sprite) {
  engine::Color c = sprite.color();
  c.a = 0;
  return c;
}

void DualImageAnimation::OnEnable() {
  // The start alpha is set before the wait, so the sprites do not show a leftover alpha during
  // globalDelay.
  InitializeImagesState();
  pending_ = StartCoroutine(PlayAnimationsWithDelay());
}

void DualImageAnimation::OnDisable() {
  // The object's deactivation stops the task by itself; a disabled component must too, or its
  // sprites would start blinking while it is off.
  StopCoroutine(pending_);
  pending_ = {};
  // The tweens go before the alpha is restored, because one still running would write its own
  // alpha over the start state.
  StopAllAnimations();
  ResetImagesState();
}

void DualImageAnimation::InitializeImagesState() {
  for (const engine::Ref<engine::SpriteRenderer>& sprite : targetImages) {
    if (!sprite) continue;
    switch (animationType) {
      case AnimationType::BlinkTwice: sprite->SetColor(GetOpaqueColor(*sprite)); break;
      case AnimationType::FadeIn: sprite->SetColor(GetTransparentColor(*sprite)); break;
    }
  }
}

void DualImageAnimation::ResetImagesState() { InitializeImagesState(); }

engine::Task DualImageAnimation::PlayAnimationsWithDelay() {
  // The type and durations are read after this wait, so a change made during the delay still
  // decides which tweens are built.
  co_await engine::WaitForSeconds(globalDelay);
  PlaySelectedAnimation();
}

void DualImageAnimation::PlaySelectedAnimation() {
  // Killing the earlier tweens first keeps two of them from driving the alpha of one sprite.
  StopAllAnimations();
  for (const engine::Ref<engine::SpriteRenderer>& sprite : targetImages) {
    if (!sprite) continue;
    engine::Tween tween = CreateTween(sprite);
    if (tween) activeTweens.push_back(tween);
  }
}

engine::Tween DualImageAnimation::CreateTween(const engine::Ref<engine::SpriteRenderer>& sprite) {
  switch (animationType) {
    case AnimationType::BlinkTwice: return CreateBlinkTween(sprite);
    case AnimationType::FadeIn: return CreateFadeTween(sprite);
  }
  // Reached only for a value outside the enum's names; the caller tests for this empty tween and
  // does not store it.
  return {};
}

namespace {
// There is no start value among the parameters: the tween reads it through the getter, which is
// why both callers set the alpha first. The setter writes the whole colour back, with the RGB that
// the getter returned.
engine::Tweener AlphaTween(const engine::Ref<engine::SpriteRenderer>& sprite, float to, float seconds) {
  return engine::Tweening::ToAlpha([sprite] { return sprite ? sprite->color() : engine::Color(); },
                                   [sprite](engine::Color c) {
                                     if (sprite) sprite->SetColor(c);
                                   },
                                   to, seconds)
      .SetTarget(sprite.get());
}
}  // namespace

// Each yoyo loop is one fade, so the alpha runs 1, 0, 1, 0, 1, and the default 0.3 s gives 1.2 s
// in all. The loop count must stay even for the run to end opaque.
engine::Tween DualImageAnimation::CreateBlinkTween(const engine::Ref<engine::SpriteRenderer>& sprite) {
  SetAlpha(*sprite, 1);
  return AlphaTween(sprite, 0, blinkDuration)
      .SetEase(engine::Ease::Linear)
      .SetLoops(4, engine::LoopType::Yoyo)
      .OnComplete([sprite] {
        if (sprite) SetAlpha(*sprite, 1);
      });
}

// In-quad starts slowly: with the default 1 s, the alpha is only 0.25 after half a second.
engine::Tween DualImageAnimation::CreateFadeTween(const engine::Ref<engine::SpriteRenderer>& sprite) {
  SetAlpha(*sprite, 0);
  return AlphaTween(sprite, 1, fadeDuration).SetEase(engine::Ease::InQuad);
}

void DualImageAnimation::StopAllAnimations() {
  // Finished tweens are no longer active and need no kill; their handles are dropped with the
  // rest.
  for (engine::Tween& tween : activeTweens)
    if (tween.IsActive()) tween.Kill();
  activeTweens.clear();
}

void DualImageAnimation::ClearNullReferences() {
  // No alpha is reset here, so a sprite caught in mid-fade keeps the alpha it had at that moment.
  StopAllAnimations();
  std::erase_if(targetImages, [](const engine::Ref<engine::SpriteRenderer>& s) { return !s; });
}

void DualImageAnimation::AddNewImage() { targetImages.emplace_back(); }

void DualImageAnimation::Reflect(engine::TypeBuilder<DualImageAnimation>& t) {
  t.Field("globalDelay", &DualImageAnimation::globalDelay)
      .Field("animationType", &DualImageAnimation::animationType)
      .Field("targetImages", &DualImageAnimation::targetImages)
      .Field("blinkDuration", &DualImageAnimation::blinkDuration)
      .Field("fadeDuration", &DualImageAnimation::fadeDuration)
      .Method("ClearNullReferences", &DualImageAnimation::ClearNullReferences)
      .Method("AddNewImage", &DualImageAnimation::AddNewImage);
}

// --- the current line ---------------------------------------------------------------------------------

void LineControl::Start() {
  // A reference that is already set is kept. The sprite is looked up on the trail's own object, so
  // the trail has to be resolved before it.
  if (!trailRenderer)
    if (engine::Transform* image = transform()->Find("image"))
      trailRenderer = engine::Ref<engine::TrailRenderer>(image->GetComponent<engine::TrailRenderer>());
  if (!tweenPath) tweenPath = engine::Ref<engine::TweenPath>(GetComponent<engine::TweenPath>());
  if (!sptRenderer && trailRenderer)
    sptRenderer = engine::Ref<engine::SpriteRenderer>(trailRenderer->GetComponent<engine::SpriteRenderer>());
  // A head whose shader does not fill counts as whole.
  if (engine::Material* m = HeadMaterial()) wholeFill_ = m->HasProperty(kFill) ? m->GetFloat(kFill) : 1.0f;
  if (tweenPath) tweenPath->SetDelay(delay);
}

engine::Material* LineControl::HeadMaterial() {
  // The head's own copy, so the fill of one line does not empty every sprite of the material.
  return sptRenderer ? sptRenderer->material() : nullptr;
}

void LineControl::OnStart() {
  engine::Log::Info("onstart");
  if (!trailRenderer || !tweenPath || !sptRenderer) return;
  // Repeated from Start so that a delay changed since then reaches the path.
  tweenPath->SetDelay(delay);
  trailRenderer->SetEnabled(true);
  // The last run's fade left the head empty: a new run shows it whole.
  fill_.Kill();
  // This has to follow the kill, as a fade still running would lower the fill again on its next
  // step.
  if (engine::Material* m = HeadMaterial()) m->SetFloat(kFill, wholeFill_);
  sptRenderer->gameObject()->SetActive(true);
}

void LineControl::OnComplete() {
  engine::Log::Info("OnComplete");
  if (!trailRenderer || !tweenPath || !sptRenderer) return;
  engine::Ref<LineControl> self(this);
  engine::Ref<engine::TrailRenderer> trail = trailRenderer;
  // A duration below zero ends at the library's next update: the trail vanishes at once.
  engine::Tweening::To([trail] { return trail ? trail->time() : 0.0f; },
                       [trail](float v) {
                         if (trail) trail->SetTime(v);
                       },
                       0.0f, -1.0f)
      .SetTarget(trail.get())
      .OnComplete([self, trail] {
        // The component may be gone by the time the tween ends. The trail gets its length back
        // only here, after its time has reached 0.
        if (!self) return;
        self->FadeTrail();
        if (trail) trail->SetTime(kTrailSeconds);
        if (self->tweenPath) self->tweenPath->Play();
      });
}

void LineControl::FadeTrail() {
  engine::Material* m = HeadMaterial();
  if (!m) return;
  engine::Ref<engine::Material> material(m);
  engine::Ref<engine::SpriteRenderer> head = sptRenderer;
  // Only one fade may drive the fill, so a repeated call replaces the running one.
  fill_.Kill();
  // The fade starts from the present fill rather than wholeFill_: called at 0.4, it still takes
  // the full second to reach 0.
  fill_ = engine::Tweening::To([material] { return material ? material->GetFloat(kFill) : 0.0f; },
                               [material](float v) {
                                 if (material) material->SetFloat(kFill, v);
                               },
                               0.0f, 1.0f)
              .SetTarget(m)
              .OnComplete([head] {
                if (head) head->gameObject()->SetActive(false);
              });
}

void LineControl::Reflect(engine::TypeBuilder<LineControl>& t) {
  // Only the delay is a scene field; Start finds the trail, path and head. The methods are
  // registered by name so that the path's events can reach them.
  t.Field("delay", &LineControl::delay)
      .Method("OnStart", &LineControl::OnStart)
      .Method("OnComplete", &LineControl::OnComplete)
      .Method("FadeTrail", &LineControl::FadeTrail);
}

}  // namespace globe
