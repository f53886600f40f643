/*
 * Builds tweens that move one property of a UI object from its current value to an end value. Each
 * shortcut first checks its target, then hands a reading and a writing function to one shared
 * helper, which guards both against the object's destruction and makes it the tween's target. The
 * shortcuts keep no state of their own. Where a property is one part of a larger value, the
 * writing function reads the rest afresh at every step, so tweens of different parts can run side
 * by side.
 */
#include "engine/ui/UITweens.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Null is tested before alive() is called on the object. The shortcut's name goes into the
// warning, so the log tells which call got the bad target.
bool Usable(const Object* o, const char* shortcut) {
  if (o && o->alive()) return true;
  Log::Warning(std::string(shortcut) + ": the target is null or destroyed; no tween was made");
  return false;
}

// A tween of a value of obj read and written through two functions of obj.
template <typename T, typename V, typename Get, typename Set>
Tweener Make(T* obj, V end, float duration, Get get, Set set) {
  // The functions below are kept by the tween and run long after this call returns, so they
  // capture a Ref and not the raw pointer. Once the object is gone, reading gives a default V and
  // writing does nothing.
  Ref<T> ref(obj);
  return Tweening::To([ref, get]() -> V { return ref ? get(ref.get()) : V(); },
                     [ref, set](V v) { if (T* p = ref.get()) set(p, v); }, end, duration)
      .SetTarget(obj);
}

}  // namespace

// Writes both axes at every step, so a DOAnchorPosX or DOAnchorPosY running on the same rectangle
// has its axis overwritten, or overwrites this one, depending on which writes last.
Tweener DOAnchorPos(RectTransform* t, Vector2 endValue, float duration, bool snapping) {
  if (!Usable(t, "DOAnchorPos")) return {};
  return Make(t, endValue, duration, [](RectTransform* r) { return r->anchoredPosition(); },
              [](RectTransform* r, Vector2 v) { r->SetAnchoredPosition(v); })
      .SetOptions(snapping);
}

// The y is read at the moment of writing, not when the tween is made: if another tween has brought
// y to 30 when this one reaches x = 50, it writes (50, 30).
Tweener DOAnchorPosX(RectTransform* t, float endValue, float duration, bool snapping) {
  if (!Usable(t, "DOAnchorPosX")) return {};
  return Make(t, endValue, duration, [](RectTransform* r) { return r->anchoredPosition().x; },
              [](RectTransform* r, float v) { r->SetAnchoredPosition(Vector2(v, r->anchoredPosition().y)); })
      .SetOptions(snapping);
}

// The mirror of DOAnchorPosX: x is taken from the rectangle at every write, so both can run
// together for separate durations.
Tweener DOAnchorPosY(RectTransform* t, float endValue, float duration, bool snapping) {
  if (!Usable(t, "DOAnchorPosY")) return {};
  return Make(t, endValue, duration, [](RectTransform* r) { return r->anchoredPosition().y; },
              [](RectTransform* r, float v) { r->SetAnchoredPosition(Vector2(r->anchoredPosition().x, v)); })
      .SetOptions(snapping);
}

// Goes through the three-part position, so z is tweened along with x and y; the two-part shortcuts
// never pass a z.
Tweener DOAnchorPos3D(RectTransform* t, Vector3 endValue, float duration, bool snapping) {
  if (!Usable(t, "DOAnchorPos3D")) return {};
  return Make(t, endValue, duration, [](RectTransform* r) { return r->anchoredPosition3D(); },
              [](RectTransform* r, Vector3 v) { r->SetAnchoredPosition3D(v); })
      .SetOptions(snapping);
}

Tweener DOSizeDelta(RectTransform* t, Vector2 endValue, float duration, bool snapping) {
  if (!Usable(t, "DOSizeDelta")) return {};
  return Make(t, endValue, duration, [](RectTransform* r) { return r->sizeDelta(); },
              [](RectTransform* r, Vector2 v) { r->SetSizeDelta(v); })
      .SetOptions(snapping);
}

Tweener DOPivot(RectTransform* t, Vector2 endValue, float duration) {
  if (!Usable(t, "DOPivot")) return {};
  return Make(t, endValue, duration, [](RectTransform* r) { return r->pivot(); },
              [](RectTransform* r, Vector2 v) { r->SetPivot(v); });
}

// Tweens all four channels, so the alpha of endValue counts too: a colour meant to change only the
// hue must carry the present alpha.
Tweener DOColor(ui::Graphic* g, Color endValue, float duration) {
  if (!Usable(g, "DOColor")) return {};
  return Make(g, endValue, duration, [](ui::Graphic* x) { return x->color(); },
              [](ui::Graphic* x, Color c) { x->SetColor(c); });
}

Tweener DOFade(ui::Graphic* g, float endValue, float duration) {
  if (!Usable(g, "DOFade")) return {};
  return Make(g, endValue, duration, [](ui::Graphic* x) { return x->color().a; },
              [](ui::Graphic* x, float a) {
                // Only alpha is replaced in a fresh copy of the colour, so red, green and blue set
                // by other code during the fade are kept.
                Color c = x->color();
                c.a = a;
                x->SetColor(c);
              });
}

Tweener DOFade(CanvasGroup* g, float endValue, float duration) {
  if (!Usable(g, "DOFade")) return {};
  return Make(g, endValue, duration, [](CanvasGroup* x) { return x->alpha(); },
              [](CanvasGroup* x, float a) { x->SetAlpha(a); });
}

Tweener DOFillAmount(ui::Image* image, float endValue, float duration) {
  if (!Usable(image, "DOFillAmount")) return {};
  // The end is clamped before the tween is made: 1.5 fills to 1 and -0.2 empties to 0. The other
  // shortcuts pass their end value on as given.
  return Make(image, Mathf::Clamp01(endValue), duration, [](ui::Image* x) { return x->fillAmount(); },
              [](ui::Image* x, float v) { x->SetFillAmount(v); });
}

// endValue is in the units of the slider's own value, not a fraction of its range.
Tweener DOValue(ui::Slider* slider, float endValue, float duration, bool snapping) {
  if (!Usable(slider, "DOValue")) return {};
  return Make(slider, endValue, duration, [](ui::Slider* x) { return x->value(); },
              [](ui::Slider* x, float v) { x->SetValue(v); })
      .SetOptions(snapping);
}

// Writes both scroll axes at every step; to move one and leave the other to the user, use the
// single-axis shortcuts below.
Tweener DONormalizedPos(ui::ScrollRect* scroll, Vector2 endValue, float duration, bool snapping) {
  if (!Usable(scroll, "DONormalizedPos")) return {};
  return Make(scroll, endValue, duration, [](ui::ScrollRect* x) { return x->normalizedPosition(); },
              [](ui::ScrollRect* x, Vector2 v) { x->SetNormalizedPosition(v); })
      .SetOptions(snapping);
}

Tweener DOHorizontalNormalizedPos(ui::ScrollRect* scroll, float endValue, float duration, bool snapping) {
  if (!Usable(scroll, "DOHorizontalNormalizedPos")) return {};
  return Make(scroll, endValue, duration, [](ui::ScrollRect* x) { return x->horizontalNormalizedPosition(); },
              [](ui::ScrollRect* x, float v) { x->SetHorizontalNormalizedPosition(v); })
      .SetOptions(snapping);
}

Tweener DOVerticalNormalizedPos(ui::ScrollRect* scroll, float endValue, float duration, bool snapping) {
  if (!Usable(scroll, "DOVerticalNormalizedPos")) return {};
  return Make(scroll, endValue, duration, [](ui::ScrollRect* x) { return x->verticalNormalizedPosition(); },
              [](ui::ScrollRect* x, float v) { x->SetVerticalNormalizedPosition(v); })
      .SetOptions(snapping);
}

}  // namespace engine
