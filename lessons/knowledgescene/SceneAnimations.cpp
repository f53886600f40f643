/*
 * Builds the tweens, tasks and animator reactions of the scene animations and registers them by
 * type name. Engine callbacks drive everything: Start builds the endless loops once, while
 * OnEnable starts a pulse or a mask run, or resumes a paused loop. The arrows and DriftAndBlink
 * nest sequences so that movement and fading share one timeline, with FadeSprite supplying the
 * fades. MaskSequence steps through its textures in a coroutine whose position is the member
 * index, which Start and OnDisable set back. RowAnimation turns each row of kSceneAnimationRows
 * into a separate type.
 */
#include "lessons/knowledgescene/SceneAnimations.h"

#include <string>
#include <utility>

#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"

namespace globe::knowledgepanel {

namespace {
// A tween of a sprite's colour to the colour it has now with the given alpha.
engine::Tweener FadeSprite(engine::SpriteRenderer* sprite, float alpha, float seconds) {
  // The tween can outlast the sprite, so its getter and setter go through a handle and check it
  // each time.
  engine::Ref<engine::SpriteRenderer> ref(sprite);
  // Red, green and blue are fixed when the tween is made, so a colour set from elsewhere during
  // the fade is pulled back to these. The sprite is read here and must not be null.
  engine::Color end = sprite->color();
  end.a = alpha;
  return engine::Tweening::To([ref] { return ref ? ref->color() : engine::Color(); },
                              [ref](engine::Color c) {
                                if (ref) ref->SetColor(c);
                              },
                              end, seconds)
      .SetTarget(sprite);
}

engine::Color WithAlpha(engine::Color c, float a) {
  c.a = a;
  return c;
}
}  // namespace

// --- icon pulse -------------------------------------------------------------------------------------------

void IconPulse::OnEnable() {
  engine::Transform* icon = transform()->Find("icon");
  if (!icon) return;
  // With localScale 0.3 the icon grows to 0.45 and returns to 0.3. It ends at localScale whatever
  // its scale was before the pulse.
  engine::Tweening::Sequence()
      .Append(engine::DOScale(icon, localScale * kGrowth, kHalfSeconds))
      .Append(engine::DOScale(icon, localScale, kHalfSeconds))
      .SetLoops(1)
      .SetEase(engine::Ease::Linear);
}

// --- mask sequence ----------------------------------------------------------------------------------------

engine::Material* MaskSequence::MaskMaterial() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  return renderer ? renderer->material() : nullptr;
}

void MaskSequence::ShowFirst() {
  // Without textures there is nothing to show: the material keeps whatever mask it has.
  if (maskSeries.empty()) return;
  if (engine::Material* m = MaskMaterial()) m->SetTexture(kProperty, maskSeries.front().get());
}

void MaskSequence::Start() {
  index = 0;
  ShowFirst();
}

void MaskSequence::OnEnable() { StartCoroutine(ChangeMask(kStepSeconds)); }

// Without the reset, index would still equal the texture count after a full run, and the next
// enable's ChangeMask would end at once.
void MaskSequence::OnDisable() {
  index = 0;
  ShowFirst();
}

engine::Task MaskSequence::ChangeMask(float step) {
  // index is a member and is read again after each wait, so a reset from Start takes effect in a
  // running task. Three textures appear at 0, 0.08 and 0.16 s, and an empty series ends the task
  // immediately.
  while (index >= 0 && index < static_cast<int>(maskSeries.size())) {
    if (engine::Material* m = MaskMaterial()) m->SetTexture(kProperty, maskSeries[index].get());
    // Advanced before the wait, so that a reset to 0 made during the wait leads to texture 0 next
    // and not to texture 1.
    ++index;
    co_await engine::WaitForSeconds(step);
  }
}

// --- arrows -----------------------------------------------------------------------------------------------

void SingleArrow::Start() {
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  engine::Transform* t = transform();
  // The target is worked out once from the starting position: from a local y of 2 with the default
  // distance of 1, the arrow slides to 1.
  engine::Sequence slide = engine::Tweening::Sequence().Append(engine::DOLocalMoveY(t, t->localPosition().y - y, kSlideSeconds));
  engine::Sequence fade = engine::Tweening::Sequence().Append(FadeSprite(sprite, 0, kFadeSeconds));
  // A pass lasts 1.7 s, the end of the fade. The slide is over at 1.5 s, so the arrow finishes
  // fading while standing still.
  engine::Tweening::Sequence()
      .Insert(0, slide)
      .Insert(kFadeAt, fade)
      .SetLoops(-1)
      .SetEase(engine::Ease::Linear);
}

void ArrowPair::Start() {
  engine::Sequence slide = engine::Tweening::Sequence();
  engine::Sequence fade = engine::Tweening::Sequence();
  // Each arrow that is set moves away from the other side: left to the right, right to the left.
  for (auto [sprite, direction] : {std::pair{left.get(), 1.0f}, std::pair{right.get(), -1.0f}}) {
    // An arrow that is not set is left out, and the other one still animates.
    if (!sprite) continue;
    engine::Transform* t = sprite->transform();
    // With x at 3, a left arrow at -2 ends at 1 and a right arrow at 2 ends at -1.
    slide.Join(engine::DOLocalMoveX(t, t->localPosition().x + direction * x, SingleArrow::kSlideSeconds));
    fade.Join(FadeSprite(sprite, 0, SingleArrow::kFadeSeconds));
  }
  // Both arrows sit in one looping sequence, so they restart together and cannot drift apart.
  engine::Tweening::Sequence()
      .Insert(0, slide)
      .Insert(SingleArrow::kFadeAt, fade)
      .SetLoops(-1)
      .SetEase(engine::Ease::Linear);
}

// --- arrow shader time ------------------------------------------------------------------------------------

void ArrowShaderTime::Start() {
  // targetMaterial holds a renderer, despite its name; when it is unset, the renderer on this
  // object is used.
  engine::MeshRenderer* renderer = targetMaterial ? targetMaterial.get() : GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  std::vector<engine::Material*> own = renderer->materials();
  // Only the first material is driven, so a renderer with none, or with an empty first slot, gets
  // no tween.
  if (own.empty() || !own.front()) return;
  engine::Ref<engine::Material> material(own.front());
  // The value covers 0 to 2 in 2 s, so it rises by one per second. Linear easing keeps that rate
  // even, and each loop jumps back to 0.
  loopTween = engine::Tweening::To(
                  [material](float v) {
                    if (material) material->SetFloat(kProperty, v);
                  },
                  0, kPeriod, kPeriod)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Restart);
}

// The loop never ends by itself, so it is ended together with the component.
void ArrowShaderTime::OnDestroy() { loopTween.Kill(); }

// --- drift and blink --------------------------------------------------------------------------------------

void DriftAndBlink::Start() {
  engine::Transform* t = transform();
  mainSequence = engine::Tweening::Sequence();
  const engine::Vector3 start = t->localPosition();
  // Moves relative to where the object stood at Start and leaves its z unchanged.
  mainSequence.Join(engine::DOLocalMove(t, start + engine::Vector3(offset.x, offset.y, 0), duration)
                        .SetEase(engine::Ease::Linear));
  for (int i = 0; i < t->childCount(); ++i) {
    auto* sprite = t->GetChild(i)->GetComponent<engine::SpriteRenderer>();
    if (!sprite) continue;
    // Makes the child transparent before its fade-in, so the blink starts from nothing whatever
    // alpha the scene gave it.
    sprite->SetColor(WithAlpha(sprite->color(), 0));
    // Two halves of duration match the length of the drift: with 2 s, a child is opaque at 1 s and
    // transparent again at 2 s. The jump back to the start therefore happens while these sprites
    // are invisible.
    mainSequence.Join(engine::Tweening::Sequence()
                          .Append(FadeSprite(sprite, 1, duration * 0.5f).SetEase(engine::Ease::InOutSine))
                          .Append(FadeSprite(sprite, 0, duration * 0.5f).SetEase(engine::Ease::InOutSine)));
  }
  mainSequence.SetLoops(-1).SetEase(engine::Ease::Linear);
}

void DriftAndBlink::OnDisable() {
  // There is no sequence until Start has run, so a disable before that has nothing to pause.
  if (!mainSequence) return;
  // Despite its name, the flag records whether the loop was playing. It has to be read before
  // Pause, which would make it false.
  _wasVisibleOnDisable = mainSequence.IsPlaying();
  mainSequence.Pause();
}

void DriftAndBlink::OnEnable() {
  // On the first enable the sequence does not exist yet, as Start builds it later. A loop that was
  // already paused when the object was disabled stays paused.
  if (mainSequence && _wasVisibleOnDisable) mainSequence.Play();
}

void DriftAndBlink::OnDestroy() { mainSequence.Kill(); }

// --- background switch ------------------------------------------------------------------------------------

void BackgroundSwitch::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo& stateInfo, int) {
  const bool hide = stateInfo.IsTag(kHideTag);
  // States with neither tag leave the canvas group as the last tagged state set it.
  if (!hide && !stateInfo.IsTag(kShowTag)) return;
  engine::GameObject* panel = engine::GameObject::Find(kPanelPath);
  engine::CanvasGroup* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr;
  if (group) group->SetAlpha(hide ? 0 : 1);
}

// --- registration -----------------------------------------------------------------------------------------

namespace {
// Maps a kind to its class. The general template has no body, so a row whose kind lacks a
// specialization fails to compile.
template <SceneAnimationKind K>
struct KindClass;
template <>
struct KindClass<SceneAnimationKind::IconPulse> {
  using type = IconPulse;
};
template <>
struct KindClass<SceneAnimationKind::MaskSequence> {
  using type = MaskSequence;
};
template <>
struct KindClass<SceneAnimationKind::SingleArrow> {
  using type = SingleArrow;
};
template <>
struct KindClass<SceneAnimationKind::ArrowPair> {
  using type = ArrowPair;
};
template <>
struct KindClass<SceneAnimationKind::ArrowShaderTime> {
  using type = ArrowShaderTime;
};
template <>
struct KindClass<SceneAnimationKind::DriftAndBlink> {
  using type = DriftAndBlink;
};

// One class per row, so that the two modules sharing the icon pulse each have a type of their own.
template <size_t I>
class RowAnimation final : public KindClass<kSceneAnimationRows[I].kind>::type {};

// Registers the rows in table order, each under its own typeName: rows 0 and 1 become
// RowAnimation<0> and RowAnimation<1>, both derived from IconPulse.
template <size_t... I>
void RegisterRows(std::index_sequence<I...>) {
  (engine::RegisterType<RowAnimation<I>, engine::MonoBehaviour>(kSceneAnimationRows[I].typeName), ...);
}
}  // namespace

void RegisterSceneAnimations() {
  RegisterRows(std::make_index_sequence<kSceneAnimationRows.size()>{});
  // Registered apart from the table because it is a StateMachineBehaviour, while the rows are all
  // registered as MonoBehaviour.
  engine::RegisterType<BackgroundSwitch, engine::StateMachineBehaviour>(kBackgroundSwitchType);
}

}  // namespace globe::knowledgepanel
