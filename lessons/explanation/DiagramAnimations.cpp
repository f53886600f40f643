/*
 * Drives the diagram elements with tweens behind a common set of operations: Play animates,
 * ResetState stops and rewinds, ShowPanel goes to the shown state. Looping components do not
 * restart themselves from a tween's completion; the callback sets a flag and the next Update
 * begins the next cycle. Row() supplies the lesson's settings and its heating flag selects
 * different rules in several classes, some of which also shorten their timing while isOverview is
 * true. Tweens are bound to the image or rect so that DOKill can find them, while delay timers are
 * held in a handle.
 */
#include "lessons/explanation/DiagramAnimations.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITweens.h"

using namespace engine;

namespace globe::explanation {

namespace {
// A float tween that only waits, then calls done.
Tween DelayTimer(float seconds, TweenCallback done) {
  // No target is set, so DOKill on an image does not reach this timer. The caller must keep the
  // returned handle and stop it with KillTimer.
  return Tweening::To([](float) {}, 0, 1, seconds).OnComplete(std::move(done));
}
void KillTimer(Tween& timer) {
  if (timer.IsActive()) timer.Kill();
}
RectTransform* RectOf(Component* c) { return RectTransform::From(c->transform()); }
}  // namespace

// Keeps the colour channels and accepts null, so callers pass image.get() unchecked.
void BaseAnimation::SetAlpha(ui::Image* image, float alpha) {
  if (!image) return;
  Color c = image->color();
  c.a = alpha;
  image->SetColor(c);
}

// Acts on the single dependent only; the dependents list is handled by RadiationWave.
void BaseAnimation::ActiveDependent() {
  if (dependent) dependent->ResetState();
}

void BaseAnimation::Reflect(TypeBuilder<BaseAnimation>& t) {
  t.Field("dependents", &BaseAnimation::dependents)
      .Field("dependent", &BaseAnimation::dependent)
      .Method("ActiveDependent", &BaseAnimation::ActiveDependent)
      .Method("ResetState", &BaseAnimation::ResetState)
      .Method("Play", &BaseAnimation::Play)
      .Method("ShowPanel", &BaseAnimation::ShowPanel);
}

// --- FloatingAnimation -----------------------------------------------------------------------

void FloatingAnimation::Reflect(TypeBuilder<FloatingAnimation>& t) {
  t.Field("floatingRadius", &FloatingAnimation::floatingRadius)
      .Field("floatingDirtection", &FloatingAnimation::floatingDirtection);
}

void FloatingAnimation::Awake() {
  rectTransform = Ref<RectTransform>(RectOf(this));
  image = Ref<ui::Image>(GetComponent<ui::Image>());
  // This position is both the centre of the drift and the place ResetState returns to.
  if (rectTransform) initPos = rectTransform->anchoredPosition();
}

void FloatingAnimation::Update() {
  if (isBeginPlay) Play();
}

// Picks a point in the ring between half the radius and the full radius. It is measured from
// initPos, not from the current position, so the drift cannot wander off over many legs. With
// radius 20, an angle of 90 degrees and r = 15, the target is 15 to the right of initPos.
void FloatingAnimation::CulcRandomTargetPos() {
  const float theta = static_cast<float>(Random::Range(0, 360)) * Mathf::Deg2Rad;
  const float r = Random::Range(floatingRadius / 2, floatingRadius);
  targetPos = initPos + Vector2(r * std::sin(theta), r * std::cos(theta));
}

// Depending on the lesson, hiding either deactivates the whole object or only disables its image.
void FloatingAnimation::SetVisible(bool visible) {
  if (Row().showsByActivating) gameObject()->SetActive(visible);
  else if (image) image->SetEnabled(visible);
}

// Fades the element in and starts one leg of the drift. Update calls this again when the leg has
// ended, so a new target is drawn each time.
void FloatingAnimation::Play() {
  SetVisible(true);
  if (Row().heating) {
    // The heating lesson's elements always drift: their radius must be positive.
    isBeginPlay = false;
    CulcRandomTargetPos();
    if (image) DOFade(image.get(), 1, isOverview ? 0.75f : 1.0f);
    if (floatingRadius <= 0 || !rectTransform) return;
  } else {
    if (image) DOFade(image.get(), 1, 0.75f);
    // An element with radius 0 only fades in and stays put; the return also protects the division
    // below.
    if (floatingRadius == 0 || !rectTransform) return;
    isBeginPlay = false;
    CulcRandomTargetPos();
  }
  // The time grows with the distance, so floatingDirtection is the seconds needed to cover one
  // radius. With 2 s, radius 20 and a distance of 30, the leg takes 3 s.
  const float d = floatingDirtection * (rectTransform->anchoredPosition() - targetPos).magnitude() / floatingRadius;
  isPlaying = true;
  Ref<FloatingAnimation> self(this);
  DOAnchorPos(rectTransform.get(), targetPos, d).SetEase(Ease::OutQuad).OnComplete([self] {
    if (!self) return;
    self->isBeginPlay = true;
    self->isPlaying = false;
  });
}

void FloatingAnimation::ResetState() {
  SetVisible(false);
  if (image) DOKill(image.get());
  // Killing the move also drops its completion callback, which would otherwise ask for another
  // leg.
  if (rectTransform) DOKill(rectTransform.get());
  if (Row().heating) {
    isBeginPlay = false;
    isPlaying = false;
  }
  SetAlpha(image.get(), 0);
  if (rectTransform) rectTransform->SetAnchoredPosition(initPos);
}

void FloatingAnimation::ShowPanel() {
  if (image) DOKill(image.get());
  // A leg in progress requests the next one when it ends. Asking now would start a second move on
  // the same rect.
  if (!isPlaying) isBeginPlay = true;
  SetVisible(true);
  SetAlpha(image.get(), 1);
}

// --- ImageTextShortwave ----------------------------------------------------------------------

void ImageTextShortwave::Reflect(TypeBuilder<ImageTextShortwave>& t) {
  t.Field("isColorPingPong", &ImageTextShortwave::isColorPingPong)
      .Field("targetColor", &ImageTextShortwave::targetColor)
      .Field("delayShow", &ImageTextShortwave::delayShow);
}

void ImageTextShortwave::Awake() {
  image = Ref<ui::Image>(GetComponent<ui::Image>());
  if (image) {
    initColor = image->color();
    // The colour cycle returns to initColor, so it has to be opaque even if the image was set up
    // transparent.
    initColor.a = 1;
  }
}

void ImageTextShortwave::Update() {
  if (isColorPingPongPlay) ColorPingPongAnimation();
}

// One cycle takes 1 s to targetColor and 1 s back. isColorPingPongPlay requests a cycle and
// isColorPingPonging marks one as running, which ShowPanel checks. Setting the image as target
// lets DOKill stop the whole sequence.
void ImageTextShortwave::ColorPingPongAnimation() {
  if (!isColorPingPong || !image) return;
  isColorPingPonging = true;
  isColorPingPongPlay = false;
  Ref<ImageTextShortwave> self(this);
  Tweening::Sequence()
      .Append(DOColor(image.get(), targetColor, 1))
      .Append(DOColor(image.get(), initColor, 1))
      .SetTarget(image.get())
      .OnComplete([self] {
        if (!self) return;
        self->isColorPingPongPlay = true;
        self->isColorPingPonging = false;
      });
}

void ImageTextShortwave::FadeInAnimation() {
  if (!image) return;
  Ref<ImageTextShortwave> self(this);
  fadeInTime = Row().heating && isOverview ? 0.75f : 1.0f;
  // The colour cycle waits for the fade to finish, because both tweens write the image's alpha.
  DOFade(image.get(), 1, fadeInTime).OnComplete([self] {
    if (self && self->isColorPingPong) self->isColorPingPongPlay = true;
  });
}

// A positive delayShow puts the fade behind a timer; zero or less starts it at once.
void ImageTextShortwave::Play() {
  Ref<ImageTextShortwave> self(this);
  if (delayShow > 0) tween = DelayTimer(delayShow, [self] { if (self) self->FadeInAnimation(); });
  else FadeInAnimation();
}

void ImageTextShortwave::ResetState() {
  if (image) DOKill(image.get());
  // The pending timer needs its own kill, or it would fade the label in after the reset.
  KillTimer(tween);
  if (image) image->SetColor(Color(initColor.r, initColor.g, initColor.b, 0));
}

void ImageTextShortwave::ShowPanel() {
  if (!tween.IsComplete()) KillTimer(tween);
  // A label with a colour cycle keeps its running tween; only a plain label has its fade cut
  // short.
  if (!isColorPingPong && image) DOKill(image.get());
  if (isColorPingPong && !isColorPingPonging) isColorPingPongPlay = true;
  SetAlpha(image.get(), 1);
}

// --- RadiationWave ---------------------------------------------------------------------------

void RadiationWave::Reflect(TypeBuilder<RadiationWave>& t) {
  t.Field("offset", &RadiationWave::offset)
      .Field("targetPos", &RadiationWave::targetPos)
      .Field("loop", &RadiationWave::loop)
      .Field("playTime", &RadiationWave::playTime)
      .Field("fillAmount", &RadiationWave::fillAmount);
}

void RadiationWave::Awake() {
  image = Ref<ui::Image>(GetComponent<ui::Image>());
  rectTransform = Ref<RectTransform>(RectOf(this));
  if (rectTransform) initPos = rectTransform->anchoredPosition();
  if (!Row().heating) return;
  if (image) {
    initColor = image->color();
    initFillAmount = image->fillAmount();
  }
  // For heating waves (0, 0) means no target was set, and the wave travels its own width plus
  // offset along its right direction. From (100, 50) with width 200, offset 20 and right (1, 0),
  // the target is (320, 50).
  if (rectTransform && targetPos == Vector2(0, 0)) {
    const Vector3 right = rectTransform->right();
    targetPos = initPos + Vector2(right.x, right.y) * (rectTransform->rect().width + offset);
  }
}

void RadiationWave::Update() {
  if (beginPlay && !Row().heating) Play();
}

// Outside the heating lesson, waves form a chain: when this one arrives, its dependents start. A
// looping wave also sets beginPlay, which Update picks up.
void RadiationWave::Play() {
  if (Row().heating) {
    PlayHeating();
    return;
  }
  beginPlay = false;
  if (!rectTransform) return;
  Ref<RadiationWave> self(this);
  DOAnchorPos(rectTransform.get(), targetPos, playTime).SetEase(Ease::Linear).OnComplete([self] {
    if (!self) return;
    if (self->loop) self->beginPlay = true;
    const auto followers = self->dependents;
    for (const auto& d : followers)
      if (d) d->Play();
  });
  // Same duration and linear ease as the move, so fill and position progress together.
  if (Row().wavesFill && image) DOFillAmount(image.get(), fillAmount, playTime).SetEase(Ease::Linear);
}

// Neither loops nor starts dependents; what follows is decided by playEndAction, which is read
// only on arrival and may therefore be set after Play.
void RadiationWave::PlayHeating() {
  if (!rectTransform) return;
  Ref<RadiationWave> self(this);
  DOAnchorPos(rectTransform.get(), targetPos, playTime).SetEase(Ease::Linear).OnComplete([self] {
    if (!self || !self->playEndAction) return;
    // One-shot: each stage starts the next exactly once.
    auto done = std::move(self->playEndAction);
    // Cleared before the call, so an action that installs a new playEndAction on this wave does
    // not have it erased. A moved-from callable need not be empty, hence the explicit null.
    self->playEndAction = nullptr;
    done();
  });
  if (image) DOFillAmount(image.get(), Mathf::Clamp01(fillAmount), playTime);
}

void RadiationWave::ResetState() {
  if (Row().heating) {
    if (image) DOKill(image.get());
    if (rectTransform) DOKill(rectTransform.get());
    if (image) {
      image->SetColor(initColor);
      image->SetFillAmount(initFillAmount);
    }
    if (rectTransform) rectTransform->SetAnchoredPosition(initPos);
    // Dropping the action keeps a cancelled stage from starting the next one.
    playEndAction = nullptr;
    return;
  }
  if (image) DOKill(image.get());
  if (rectTransform) {
    DOKill(rectTransform.get());
    rectTransform->SetAnchoredPosition(initPos);
  }
  if (Row().wavesFill && image) image->SetFillAmount(0);
  // The reset runs down the whole chain of dependents, which must therefore not lead back to this
  // wave.
  const auto followers = dependents;
  for (const auto& d : followers)
    if (d) d->ResetState();
}

// Stops the tweens and places the wave at its end pose. Outside the heating lesson the dependents
// are shown right away instead of waiting for an arrival.
void RadiationWave::ShowPanel() {
  if (Row().heating) {
    if (image) DOKill(image.get());
    if (rectTransform) DOKill(rectTransform.get());
    if (image) {
      image->SetColor(initColor);
      image->SetFillAmount(Mathf::Clamp01(fillAmount));
    }
    if (rectTransform) rectTransform->SetAnchoredPosition(targetPos);
    playEndAction = nullptr;
    return;
  }
  if (image) DOKill(image.get());
  if (rectTransform) {
    DOKill(rectTransform.get());
    rectTransform->SetAnchoredPosition(targetPos);
  }
  const auto followers = dependents;
  for (const auto& d : followers)
    if (d) d->ShowPanel();
  if (Row().wavesFill && image) image->SetFillAmount(fillAmount);
}

// --- SecondRadiationWave -----------------------------------------------------------------------

void SecondRadiationWave::ResetState() {
  RadiationWave::ResetState();
  if (image) image->SetFillAmount(0);
}

// Fills completely instead of to fillAmount, and does not start dependents on arrival.
void SecondRadiationWave::Play() {
  beginPlay = false;
  if (!rectTransform) return;
  Ref<SecondRadiationWave> self(this);
  DOAnchorPos(rectTransform.get(), targetPos, playTime).SetEase(Ease::Linear).OnComplete([self] {
    if (self && self->loop) self->beginPlay = true;
  });
  if (image) DOFillAmount(image.get(), 1, playTime);
}

void SecondRadiationWave::ShowPanel() {
  RadiationWave::ShowPanel();
  // Overrides the fillAmount that the base call may just have applied.
  if (image) image->SetFillAmount(1);
}

// --- ImageCloudGradient ----------------------------------------------------------------------

void ImageCloudGradient::Reflect(TypeBuilder<ImageCloudGradient>& t) {
  t.Field("targetColor", &ImageCloudGradient::targetColor).Field("delayShow", &ImageCloudGradient::delayShow);
}

void ImageCloudGradient::Start() {
  image = Ref<ui::Image>(GetComponent<ui::Image>());
  if (image) initColor = image->color();
}

void ImageCloudGradient::Update() {
  if (isPlay) ColorPingPongAnimation();
}

void ImageCloudGradient::ColorPingPongAnimation() {
  isPlaying = true;
  isPlay = false;
  if (!image) return;
  const bool overview = Row().heating && isOverview;
  const float t = overview ? 1.0f : Row().cloudSeconds;
  const float p = overview ? 1.5f : Row().cloudPause;
  Ref<ImageCloudGradient> self(this);
  Tweening::Sequence()
      .Append(DOColor(image.get(), targetColor, t))
      .AppendInterval(p)
      .Append(DOColor(image.get(), initColor, t))
      .SetTarget(image.get())
      .OnComplete([self] {
        if (!self) return;
        self->isPlaying = false;
        // In overview mode a cloud plays one cycle.
        if (!(self->Row().heating && isOverview)) self->isPlay = true;
      });
}

void ImageCloudGradient::Play() {
  if (isPlaying) return;
  Ref<ImageCloudGradient> self(this);
  if (delayShowTemp > 0 && !(Row().heating && isOverview))
    tween = DelayTimer(delayShowTemp, [self] { if (self) self->ColorPingPongAnimation(); });
  else ColorPingPongAnimation();
  // The delay is spent once. A further Play without a reset starts directly, and ResetState loads
  // delayShow again.
  delayShowTemp = 0;
}

void ImageCloudGradient::ResetState() {
  if (image) DOKill(image.get());
  KillTimer(tween);
  isPlay = false;
  // The killed sequence never reaches its callback, so the flag must be cleared here or the next
  // Play would return at once.
  isPlaying = false;
  if (image) image->SetColor(initColor);
  delayShowTemp = delayShow;
}

void ImageCloudGradient::ShowPanel() {
  if (!tween.IsComplete()) KillTimer(tween);
  if (image) DOKill(image.get());
  if (!isPlaying) isPlay = true;
  if (image) image->SetColor(initColor);
}

// --- WarmingupAnimation ----------------------------------------------------------------------

void WarmingupAnimation::Reflect(TypeBuilder<WarmingupAnimation>&) {}

void WarmingupAnimation::Start() { image = Ref<ui::Image>(GetComponent<ui::Image>()); }

void WarmingupAnimation::Update() {
  if (isPlay) Play();
}

// One breath fades in, holds and fades out, 3 s in the heating overview. The mode is captured at
// the start, so switching it during a breath does not affect whether that breath repeats.
void WarmingupAnimation::Play() {
  isPlay = false;
  if (!image) return;
  // In overview mode (as it is when the breath begins) one shorter breath.
  const bool overview = Row().heating && isOverview;
  const float t = overview ? 1.0f : Row().glowSeconds;
  const float p = overview ? 1.0f : Row().glowPause;
  Ref<WarmingupAnimation> self(this);
  Tweening::Sequence()
      .Append(DOFade(image.get(), 1, t))
      .AppendInterval(p)
      .Append(DOFade(image.get(), 0, t))
      .SetTarget(image.get())
      .OnComplete([self, overview] {
        if (self && !overview) self->isPlay = true;
      });
}

void WarmingupAnimation::ResetState() {
  // Reaches the breathing sequence because Play made the image its target.
  if (image) DOKill(image.get());
  SetAlpha(image.get(), 0);
}

void WarmingupAnimation::ShowPanel() {
  if (image) DOKill(image.get());
  SetAlpha(image.get(), 1);
}

// --- ImageFadeOut ----------------------------------------------------------------------------

void ImageFadeOut::Reflect(TypeBuilder<ImageFadeOut>& t) {
  t.Field("fadeOutTime", &ImageFadeOut::fadeOutTime).Field("delayTime", &ImageFadeOut::delayTime);
}

void ImageFadeOut::Start() { image = Ref<ui::Image>(GetComponent<ui::Image>()); }

void ImageFadeOut::Play() {
  Ref<ImageFadeOut> self(this);
  if (delayTime > 0) tween = DelayTimer(delayTime, [self] { if (self) self->FadeOutPlay(); });
  else FadeOutPlay();
}

// Runs opposite to the other fades: the reset state is opaque and the finished state is
// transparent. playEndAction is called only when the fade completes, not when it is killed.
void ImageFadeOut::FadeOutPlay() {
  if (!image) return;
  Ref<ImageFadeOut> self(this);
  DOFade(image.get(), 0, fadeOutTime).OnComplete([self] {
    if (!self || !self->playEndAction) return;
    // One-shot: each stage starts the next exactly once.
    auto done = std::move(self->playEndAction);
    self->playEndAction = nullptr;
    done();
  });
}

void ImageFadeOut::ResetState() {
  // Stops a fade that is still waiting for its delay, so the image stays opaque after the reset.
  if (!tween.IsComplete()) KillTimer(tween);
  if (image) DOKill(image.get());
  playEndAction = nullptr;
  SetAlpha(image.get(), 1);
}

void ImageFadeOut::ShowPanel() {
  // A pending timer is left: its fade changes nothing visible and calls nothing.
  if (image) DOKill(image.get());
  playEndAction = nullptr;
  SetAlpha(image.get(), 0);
}

}  // namespace globe::explanation
