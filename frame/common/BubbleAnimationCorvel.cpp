/*
 * Animates a UI rectangle's position, scale and renderer alpha together from one progress value.
 * Start records the shown state, the two prepare methods fill the start and end values, and
 * Animate runs a task that interpolates between them and then calls the ending given by Show or
 * Hide. isPlaying and task_ together decide whether a new request is accepted.
 */
#include "frame/common/BubbleAnimationCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "frame/common/AnimationUtilityCorvel.h"

namespace globe {

void BubbleAnimationCorvel::Reflect(engine::TypeBuilder<BubbleAnimationCorvel>& t) {
  t.Field("curve", &BubbleAnimationCorvel::curve)
      .Field("duration", &BubbleAnimationCorvel::duration)
      .Field("isVisible", &BubbleAnimationCorvel::isVisible)
      .Field("isPlaying", &BubbleAnimationCorvel::isPlaying)
      .Field("rect", &BubbleAnimationCorvel::rect)
      .Field("showScale", &BubbleAnimationCorvel::showScale)
      .Field("startScale", &BubbleAnimationCorvel::startScale)
      .Field("endScale", &BubbleAnimationCorvel::endScale)
      .Field("showPos", &BubbleAnimationCorvel::showPos)
      .Field("startPos", &BubbleAnimationCorvel::startPos)
      .Field("endPos", &BubbleAnimationCorvel::endPos)
      .Field("startAlpha", &BubbleAnimationCorvel::startAlpha)
      .Field("endAlpha", &BubbleAnimationCorvel::endAlpha)
      .Method("Show", &BubbleAnimationCorvel::Show)
      .Method("Hide", &BubbleAnimationCorvel::Hide);
}

void BubbleAnimationCorvel::Start() {
  duration = 0;
  rect = dynamic_cast<engine::RectTransform*>(transform());
  if (engine::RectTransform* r = rect.get()) {
    // The shown scale must be read before the next line sets it to zero, or every later show would
    // grow towards nothing.
    showScale = {r->localScale().x, r->localScale().y};
    r->SetLocalScale({0, 0, 0});
    showPos = r->anchoredPosition();
  }
  CollectRenderers();
  SetAlpha(0);
  // The next show gathers them afresh, so renderers added meanwhile fade too.
  renderers.clear();
}

void BubbleAnimationCorvel::CollectRenderers() {
  renderers.clear();
  for (engine::CanvasRenderer* r : GetComponentsInChildren<engine::CanvasRenderer>(true)) renderers.emplace_back(r);
}

void BubbleAnimationCorvel::SetAlpha(float alpha) {
  for (const auto& r : renderers) {
    if (r) r->SetAlpha(alpha);
  }
}

bool BubbleAnimationCorvel::StillPlaying() {
  if (!isPlaying) return false;
  // The flag alone could stay set for ever, because a task stopped by deactivation never reaches
  // its done step. A stale flag is cleared here.
  if (task_.running()) return true;
  isPlaying = false;
  return false;
}

void BubbleAnimationCorvel::BeforeShowPrepare() {
  if (engine::RectTransform* r = rect.get()) startScale = {r->localScale().x, r->localScale().y};
  endScale = showScale;
  // Doubling the offset sets the flight path: a shown position of (30, -20) starts at (60, -40),
  // while (0, 0) gives no movement, just scaling and fading.
  startPos = showPos * 2.0f;
  endPos = showPos;
  startAlpha = 0;
  endAlpha = 1;
}

void BubbleAnimationCorvel::BeforeHidePrepare() {
  startScale = showScale;
  endScale = {0.01f, 0.01f};
  startPos = showPos;
  endPos = showPos * 2.0f;
  startAlpha = 1;
  endAlpha = 0;
}

void BubbleAnimationCorvel::Show() {
  if (StillPlaying()) return;
  BeforeShowPrepare();
  // Empty on the first show, since Start cleared the list; later shows reuse what was gathered.
  if (renderers.empty()) CollectRenderers();
  engine::Ref<BubbleAnimationCorvel> self(this);
  Animate(duration, [self] {
    BubbleAnimationCorvel* b = self.get();
    if (!b) return;
    b->isVisible = true;
    b->ShowAction(b);
  });
}

void BubbleAnimationCorvel::Hide() {
  if (StillPlaying()) return;
  BeforeHidePrepare();
  HideAction(this);
  engine::Ref<BubbleAnimationCorvel> self(this);
  Animate(0.7f * duration, [self] {
    BubbleAnimationCorvel* b = self.get();
    if (!b) return;
    // Sets the final scale outright, so it does not depend on the last value the curve produced.
    if (engine::RectTransform* r = b->rect.get()) r->SetLocalScale({0.01f, 0.01f, 0});
    b->isVisible = false;
  });
}

void BubbleAnimationCorvel::Animate(float seconds, std::function<void()> ending) {
  isPlaying = true;
  // The callbacks hold a Ref instead of a raw this, so they do nothing once the bubble is
  // destroyed.
  engine::Ref<BubbleAnimationCorvel> self(this);
  auto step = [self](float v) {
    BubbleAnimationCorvel* b = self.get();
    if (!b) return;
    if (engine::RectTransform* r = b->rect.get()) {
      r->SetAnchoredPosition(b->startPos + (b->endPos - b->startPos) * v);
      const engine::Vector2 s = b->startScale + (b->endScale - b->startScale) * v;
      r->SetLocalScale({s.x, s.y, 0});
    }
    b->SetAlpha(b->startAlpha + (b->endAlpha - b->startAlpha) * v);
  };
  auto done = [self, ending = std::move(ending)] {
    // Cleared before the ending runs, so a ShowAction handler can call Hide at once without being
    // ignored.
    if (BubbleAnimationCorvel* b = self.get()) b->isPlaying = false;
    ending();
  };
  task_ = StartCoroutine(AnimationUtilityCorvel::AnimateInterpolator(seconds, curve, step, done));
  // An inactive object refuses the task; nothing will end the animation then.
  if (!task_.valid()) isPlaying = false;
}

}  // namespace globe
