/*
 * Drives three independent animations of the geology overlay. The button column runs its effects
 * as coroutines and uses a busy flag to refuse overlapping clicks. The blink and the
 * earth-structure animation each build one tween sequence, keep it alive after it ends with
 * SetAutoKill(false), and finish it early through Complete. Their callbacks hold engine references
 * and test them, because a target may be gone by the time a step runs.
 */
#include "overlays/NatureGeology/GeologyAnimationsCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "frame/common/AnimationUtilityCorvel.h"
#include "frame/common/Debuger.h"

namespace globe {

using engine::Vector2;
using engine::Vector3;

// --- ButtonsEffectCorvel ------------------------------------------------------------------------

void ButtonsEffectCorvel::Reflect(engine::TypeBuilder<ButtonsEffectCorvel>& t) {
  t.Field("largeScaleEffect", &ButtonsEffectCorvel::largeScaleEffect)
      .Field("defaultScaleEffect", &ButtonsEffectCorvel::defaultScaleEffect)
      .Field("largePosEffect", &ButtonsEffectCorvel::largePosEffect)
      .Field("defaultPosEffect", &ButtonsEffectCorvel::defaultPosEffect)
      .Field("curve", &ButtonsEffectCorvel::curve);
}

// Collects the child buttons and gives each a click listener. The order in which the children are
// returned decides which one is Buttons[1] and so starts selected; with fewer than two buttons
// none does.
void ButtonsEffectCorvel::Start() {
  Buttons.clear();
  for (engine::ui::Button* b : gameObject()->GetComponentsInChildren<engine::ui::Button>()) {
    Buttons.emplace_back(b);
    engine::Ref<ButtonsEffectCorvel> self(this);
    engine::Ref<engine::ui::Button> button(b);
    b->onClick.AddListener([self, button] {
      if (self && button) self->buttonsClick(button.get());
    });
  }
  // The second button (the plates view the overlay opens on) starts selected.
  if (Buttons.size() >= 2) buttonsClick(Buttons[1].get());
}

void ButtonsEffectCorvel::buttonsClick(engine::ui::Button* btn) {
  // Three clicks are ignored: one without a button, one on the selected button, and one made while
  // an effect is still running.
  if (!btn || btn == LastSelectedButton.get() || isButtonEffectPlay) return;
  auto scaleOf = [](Vector2 s) { return Vector3(s.x, s.y, 0); };
  // On the first selection there is no previous button, so this shrinking half is skipped and just
  // the growing half runs.
  if (auto* last = LastSelectedButton ? dynamic_cast<engine::RectTransform*>(LastSelectedButton->transform()) : nullptr) {
    // Both offsets take over the button's own y, so it slides sideways without leaving its row.
    // With the default offsets and y at -120 it goes from (-40, -120) to (0, -120).
    const float y = last->anchoredPosition().y;
    defaultPosEffect.y = y;
    largePosEffect.y = y;
    engine::Ref<engine::RectTransform> rect(last);
    const Vector2 fromScale = largeScaleEffect, toScale = defaultScaleEffect, from = largePosEffect, to = defaultPosEffect;
    // The shrinking effect uses a default-constructed curve, while the growing one below uses the
    // curve set in the scene.
    StartCoroutine(AnimationUtilityCorvel::AnimateInterpolator(
        0.3f, engine::AnimationCurve(),
        [=](float v) {
          if (!rect) return;
          rect->SetLocalScale(scaleOf(AnimationUtilityCorvel::Vector2Lerp(fromScale, toScale, v)));
          rect->SetAnchoredPosition(AnimationUtilityCorvel::Vector2Lerp(from, to, v));
        },
        {}));
  }
  // Cleared again by the completion callback of the growing effect, so the column refuses clicks
  // for its 0.3 s.
  isButtonEffectPlay = true;
  auto* rect = dynamic_cast<engine::RectTransform*>(btn->transform());
  if (rect) {
    // Starts from where the button stands and changes x alone. With the default values a button at
    // (0, -200) ends at (-40, -200); at v = 0.5 it is at x -20 with scale 1.1.
    const Vector2 start = rect->anchoredPosition(), end(largePosEffect.x, start.y);
    const Vector2 fromScale = defaultScaleEffect, toScale = largeScaleEffect;
    engine::Ref<engine::RectTransform> r(rect);
    engine::Ref<ButtonsEffectCorvel> self(this);
    engine::Ref<engine::ui::Button> button(btn);
    StartCoroutine(AnimationUtilityCorvel::AnimateInterpolator(
        0.3f, curve,
        [=](float v) {
          if (!r) return;
          r->SetLocalScale(scaleOf(AnimationUtilityCorvel::Vector2Lerp(fromScale, toScale, v)));
          r->SetAnchoredPosition(AnimationUtilityCorvel::Vector2Lerp(start, end, v));
        },
        [self, button] {
          if (!self) return;
          // The selection changes when the effect ends, not at the click. Until then
          // LastSelectedButton still names the previous button.
          self->LastSelectedButton = button;
          self->isButtonEffectPlay = false;
        }));
  }
  switchFeature(btn->gameObject()->name());
}

void ButtonsEffectCorvel::switchFeature(const std::string&) {}

// --- CoruscateAnimationCorvel -------------------------------------------------------------------

void CoruscateAnimationCorvel::Reflect(engine::TypeBuilder<CoruscateAnimationCorvel>& t) {
  t.Field("m_Renderers", &CoruscateAnimationCorvel::m_Renderers)
      .Field("m_IsAuToStart", &CoruscateAnimationCorvel::m_IsAuToStart)
      .Field("m_LoopCount", &CoruscateAnimationCorvel::m_LoopCount)
      .Field("m_RangeTime", &CoruscateAnimationCorvel::m_RangeTime)
      .Field("m_StartAlpha", &CoruscateAnimationCorvel::m_StartAlpha)
      .Field("m_EndAlpha", &CoruscateAnimationCorvel::m_EndAlpha)
      .Field("m_Property", &CoruscateAnimationCorvel::m_Property);
}

// In "ui" mode the canvas renderer on this same object is used. Otherwise renderers listed in the
// scene take precedence, and the children are searched just when that list is empty.
void CoruscateAnimationCorvel::Awake() {
  if (m_Property == "ui") {
    ui_render = GetComponent<engine::CanvasRenderer>();
  } else if (m_Renderers.empty()) {
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>()) m_Renderers.emplace_back(r);
  }
}

void CoruscateAnimationCorvel::Start() {
  if (m_IsAuToStart) Play(nullptr);
}

// The new action replaces the old one, even when it is null. An active sequence is rewound and
// reused, so changes to m_LoopCount, m_RangeTime or m_EndAlpha after the first build have no
// effect on it.
void CoruscateAnimationCorvel::Play(Action complete) {
  m_CompleteAction = std::move(complete);
  if (m_Sequence && m_Sequence.IsActive()) {
    SetStartAlpha();
    m_Sequence.Restart();
    return;
  }
  m_Sequence = CreateSequence();
  if (!m_Sequence) {
    Debuger::Log("create failed");
    return;
  }
  // Must come before playing: the colour tweens read their starting value from the material
  // itself.
  SetStartAlpha();
  m_Sequence.Play();
}

// Every tween is inserted at time 0, so all materials blink together and one pass lasts
// m_RangeTime. With the defaults the 7 passes take 7 x 0.141 = 0.987 s. An even count would end on
// a backward pass, at the starting alpha instead of m_EndAlpha.
engine::Sequence CoruscateAnimationCorvel::CreateSequence() {
  engine::Sequence s = engine::Tweening::Sequence().SetAutoKill(false);
  const float end = m_EndAlpha;
  if (m_Property == "ui") {
    engine::Ref<engine::CanvasRenderer> cr = ui_render;
    s.Insert(0, engine::Tweening::To([cr](float v) { if (cr) cr->SetAlpha(v); }, 0.0f, end, m_RangeTime));
  } else {
    for (auto& renderer : m_Renderers) {
      if (!renderer) continue;
      for (engine::Material* m : renderer->materials()) {
        if (!m) continue;
        engine::Ref<engine::Material> mat(m);
        if (m_Property == "_ColorScale") {
          s.Insert(0, engine::Tweening::To([mat](float v) { if (mat) mat->SetFloat("_ColorScale", v); }, 0.0f, end,
                                           m_RangeTime));
        } else {
          const std::string property = m_Property;
          // Tweens the alpha of a named colour property. It is given an end but no start; the
          // getter supplies the current colour.
          s.Insert(0, engine::Tweening::ToAlpha([mat, property] { return mat ? mat->GetColor(property) : engine::Color(); },
                                                [mat, property](engine::Color c) { if (mat) mat->SetColor(property, c); },
                                                end, m_RangeTime));
        }
      }
    }
  }
  engine::Ref<CoruscateAnimationCorvel> self(this);
  // The action is looked up when the loops end, not when the sequence is built, so a reused
  // sequence calls the action given to the latest Play.
  s.SetLoops(m_LoopCount, engine::LoopType::Yoyo).OnComplete([self] {
    if (self && self->m_CompleteAction) self->m_CompleteAction();
  });
  return s;
}

void CoruscateAnimationCorvel::SetAlpha(float alpha) {
  if (m_Property == "ui") {
    if (ui_render) ui_render->SetAlpha(alpha);
    return;
  }
  for (auto& renderer : m_Renderers) {
    if (!renderer) continue;
    for (engine::Material* m : renderer->materials()) {
      if (!m) continue;
      if (m_Property == "_ColorScale") {
        m->SetFloat("_ColorScale", alpha);
      } else if (m->HasProperty(m_Property)) {
        // The colour is read back first so that just its alpha changes and the other channels are
        // kept.
        engine::Color c = m->GetColor(m_Property);
        c.a = alpha;
        m->SetColor(m_Property, c);
      }
    }
  }
}

void CoruscateAnimationCorvel::SetStartAlpha() { SetAlpha(m_StartAlpha); }
void CoruscateAnimationCorvel::SetEndAlpha() { SetAlpha(m_EndAlpha); }

// Jumps to the end instead of discarding the sequence, which leaves it available for a later Play.
void CoruscateAnimationCorvel::Stop() {
  if (m_Sequence) m_Sequence.Complete();
}

// --- DiXinAnimationCorvel -----------------------------------------------------------------------

void DiXinAnimationCorvel::Reflect(engine::TypeBuilder<DiXinAnimationCorvel>& t) {
  t.Field("m_FenDiQiu", &DiXinAnimationCorvel::m_FenDiQiu)
      .Field("m_Images", &DiXinAnimationCorvel::m_Images)
      .Field("m_PointTexts", &DiXinAnimationCorvel::m_PointTexts)
      .Field("m_WaiteTime", &DiXinAnimationCorvel::m_WaiteTime);
}

// Sets the starting look, with markers transparent and labels at zero scale, and then builds the
// sequence once. An existing sequence is left alone.
void DiXinAnimationCorvel::Awake() {
  for (size_t i = 0; i < m_Images.size(); ++i) {
    if (m_Images[i]) m_Images[i]->SetColor(engine::Color(1, 1, 1, 0));
    if (i < m_PointTexts.size() && m_PointTexts[i]) m_PointTexts[i]->SetLocalScale(Vector3::zero());
  }
  if (m_Sequence) return;
  // Four markers and labels are the content's rule; fewer are skipped rather than read past.
  engine::Ref<engine::Transform> part = m_FenDiQiu;
  engine::Sequence s = engine::Tweening::Sequence().SetAutoKill(false);
  s.AppendCallback([part] {
    if (part && !part->gameObject()->activeInHierarchy()) part->gameObject()->SetActive(true);
  });
  if (part) {
    s.Append(engine::DOLocalMoveZ(part.get(), -3, 2));
    s.Append(engine::DOLocalMoveY(part.get(), -15, 2));
  } else {
    // Stands in for the two 2 s moves when there is no part, so the markers still begin at 4 s.
    s.AppendInterval(4);
  }
  s.AppendCallback([part] {
    if (part) part->gameObject()->SetActive(false);
  });
  const float wait = m_WaiteTime;
  for (size_t i = 0; i < 4; ++i) {
    engine::Ref<engine::SpriteRenderer> image = i < m_Images.size() ? m_Images[i] : engine::Ref<engine::SpriteRenderer>();
    engine::Ref<engine::Transform> label = i < m_PointTexts.size() ? m_PointTexts[i] : engine::Ref<engine::Transform>();
    // A marker without its label, or a label without its marker, is left out and makes the
    // sequence shorter by one blink.
    if (!image || !label) continue;
    auto fade = [image](float to, float duration) {
      return engine::Tweening::ToAlpha([image] { return image ? image->color() : engine::Color(); },
                                       [image](engine::Color c) { if (image) image->SetColor(c); }, to, duration);
    };
    engine::Sequence blink = engine::Tweening::Sequence();
    // One blink is two fades of m_WaiteTime repeated five times: with the default 0.1 that is 5 x
    // 0.2 = 1 s. Four markers in a row take 4 s, after the 4 s of the moves.
    blink.Append(fade(0.5f, wait)).Append(fade(1.0f, wait)).SetLoops(5, engine::LoopType::Restart);
    s.Append(blink);
    // Join starts this together with the blink just appended, so the label reaches full size in
    // the first 0.1 s of its marker's second.
    s.Join(engine::DOScale(label.get(), Vector3::one(), wait));
    s.Join(fade(1.0f, wait / 5));
  }
  s.OnPlay([] { engine::Log::Info("------------------- DixinAnimation OnPlay"); });
  s.OnComplete([] { engine::Log::Info("------------------- DixinAnimation OnComplete"); });
  m_Sequence = s;
}

// Checks the sequence once per frame and returns when it is missing, inactive or complete. It
// changes nothing, so starting it several times just adds waiters and log lines.
engine::Task DiXinAnimationCorvel::ProcAnimation() {
  engine::Log::Info("------------------- DixinAnimation 开始");
  while (m_Sequence && m_Sequence.IsActive() && !m_Sequence.IsComplete()) co_await engine::NextFrame();
  engine::Log::Info("------------------- DixinAnimation 结束");
}

void DiXinAnimationCorvel::Show() { StartCoroutine(ProcAnimation()); }

// Completes the sequence, which also ends the loop of a waiting ProcAnimation.
void DiXinAnimationCorvel::Hide() {
  if (m_Sequence) m_Sequence.Complete();
}

}  // namespace globe
