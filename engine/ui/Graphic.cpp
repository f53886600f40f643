/*
 * Keeps the colour, material and tint state of a drawable UI element, decides whether a screen
 * point may hit it, and tells listeners when it changed. The colour and material setters raise a
 * notification only on a real change; notifications are dropped while the component is inactive,
 * and OnEnable raises them all to make up for it. Cross-fades run beside this: starting one puts
 * the graphic in a process-wide list, and UpdateCrossFades steps that list, writing the tint to
 * the CanvasRenderer and leaving color_ untouched.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/UIPass.h"

namespace engine::ui {
namespace {

// Graphics with a running fade. The list is allocated on first use and stays allocated; the
// process reset only empties it. The reset callback calls Fading() itself, so it must not run
// while the static is still being initialised.
std::vector<Ref<Graphic>>& Fading() {
  static std::vector<Ref<Graphic>>* f = [] {
    RegisterProcessReset([] { Fading().clear(); });
    return new std::vector<Ref<Graphic>>();
  }();
  return *f;
}

}  // namespace

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color_)
      .Field("raycastTarget", &Graphic::raycastTarget_)
      .Field("raycastPadding", &Graphic::raycastPadding)
      .Field("maskable", &Graphic::maskable)
      .Field("material", &Graphic::material_);
}

void Graphic::SetColor(Color c) {
  if (c.r == color_.r && c.g == color_.g && c.b == color_.b && c.a == color_.a) return;
  color_ = c;
  SetVerticesDirty();
}

void Graphic::SetMaterial(Material* m) {
  if (material_.get() == m) return;
  material_ = m;
  SetMaterialDirty();
}

RectTransform* Graphic::rectTransform() {
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) return rt;
  return gameObject()->AddComponent<RectTransform>();
}

CanvasRenderer* Graphic::canvasRenderer() {
  if (CanvasRenderer* r = GetComponent<CanvasRenderer>()) return r;
  return gameObject()->AddComponent<CanvasRenderer>();
}

Canvas* Graphic::canvas() const {
  // A disabled canvas is passed over and the walk goes on upward, so disabling a nested canvas
  // hands its graphics to the next enabled one.
  for (const Transform* t = transform(); t; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

int Graphic::depth() const {
  Canvas* c = canvas();
  if (!c || !isActiveAndEnabled()) return -1;
  // The order is built anew on each call and searched linearly. It is the same list
  // GraphicRaycaster indexes, so both depths agree.
  auto order = detail::GraphicsInDrawOrder(detail::SortingCanvas(c));
  auto it = std::find(order.begin(), order.end(), this);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

bool Graphic::Raycast(Vector2 sp, Camera* eventCamera) {
  if (!isActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  bool continueTraversal = true;
  for (Transform* t = transform(); t && continueTraversal; t = t->parent()) {
    for (Component* c : t->gameObject()->components()) {
      // This ends the walk only after the current object's remaining components have been asked.
      if (auto* cv = dynamic_cast<Canvas*>(c); cv && cv->overrideSorting()) continueTraversal = false;
      if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
        // A group that ignores its parents is still asked itself; the flag silences the groups met
        // after it, not the other filters below.
        if (!g->enabled() || ignoreParentGroups) continue;
        if (g->ignoreParentGroups()) ignoreParentGroups = true;
        if (!g->IsRaycastLocationValid(sp, eventCamera)) return false;
        continue;
      }
      if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c))
        if (!f->IsRaycastLocationValid(sp, eventCamera)) return false;
    }
  }
  return true;
}

// --- dirty notifications ----------------------------------------------------------------------

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
  // Nothing is queued for an inactive graphic.
  if (!IsActive()) return;
  detail::MarkLayoutDirty(transform());
  dirtyLayout_();
}

// A text's or image's vertices change with what it shows, which its preferred size follows.
void Graphic::SetVerticesDirty() {
  if (!IsActive()) return;
  detail::MarkLayoutDirty(transform());
  dirtyVertices_();
}

void Graphic::SetMaterialDirty() {
  if (IsActive()) dirtyMaterial_();
}

void Graphic::RegisterDirtyLayoutCallback(std::function<void()> fn, HandlerKey key) { dirtyLayout_ += Keyed<>(key, std::move(fn)); }
void Graphic::UnregisterDirtyLayoutCallback(HandlerKey key) { dirtyLayout_ -= key; }
void Graphic::RegisterDirtyVerticesCallback(std::function<void()> fn, HandlerKey key) { dirtyVertices_ += Keyed<>(key, std::move(fn)); }
void Graphic::UnregisterDirtyVerticesCallback(HandlerKey key) { dirtyVertices_ -= key; }
void Graphic::RegisterDirtyMaterialCallback(std::function<void()> fn, HandlerKey key) { dirtyMaterial_ += Keyed<>(key, std::move(fn)); }
void Graphic::UnregisterDirtyMaterialCallback(HandlerKey key) { dirtyMaterial_ -= key; }

void Graphic::Awake() {
  // Both getters add the component when it is missing, so they are called here just for that
  // effect.
  rectTransform();
  canvasRenderer();
}

void Graphic::OnEnable() { SetAllDirty(); }

// Marks the layout directly, so this neither depends on IsActive() nor raises the layout
// callbacks.
void Graphic::OnDisable() { detail::MarkLayoutDirty(transform()); }

void Graphic::OnRectTransformDimensionsChange() {
  SetVerticesDirty();
  SetLayoutDirty();
}

// --- cross-fades --------------------------------------------------------------------------------

void Graphic::ApplyFade(float t) {
  // Channels that are not selected stay at their start value. An alpha-only fade from 1 to 0 at t
  // = 0.25 gives alpha 0.75 with the starting red, green and blue.
  Color c = Color::Lerp(fade_.start, fade_.target, t);
  if (!fade_.useRGB) {
    c.r = fade_.start.r;
    c.g = fade_.start.g;
    c.b = fade_.start.b;
  }
  if (!fade_.useAlpha) c.a = fade_.start.a;
  canvasRenderer()->SetColor(c);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  if (!useRGB && !useAlpha) return;
  CanvasRenderer* r = canvasRenderer();
  Color current = r->GetColor();
  // All four channels are compared, including those not selected. A fade already running is
  // stopped here too; its list entry is dropped by the next update.
  if (current == targetColor) {
    fade_.active = false;
    return;
  }
  // Starting from the renderer's present tint lets a new fade take over a running one without a
  // jump.
  fade_ = Fade{true, current, targetColor, duration, 0.0f, ignoreTimeScale, useAlpha, useRGB};
  // Landing at once for a zero duration also keeps the division below from dividing by zero.
  if (!gameObject()->activeInHierarchy() || duration <= 0.0f) {
    ApplyFade(1.0f);
    fade_.active = false;
    return;
  }
  // The first step happens now, as a coroutine's first step would.
  fade_.elapsed = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  ApplyFade(Mathf::Clamp01(fade_.elapsed / duration));
  auto& f = Fading();
  // One entry per graphic, because fade_ holds a single fade and a second entry would advance it
  // twice per update.
  if (std::find(f.begin(), f.end(), Ref<Graphic>(this)) == f.end()) f.push_back(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(Color(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::UpdateCrossFades() {
  // The loop runs over a copy, so unfinished fades can be appended to the emptied live list
  // meanwhile.
  auto list = Fading();
  Fading().clear();
  for (auto& ref : list) {
    Graphic* g = ref.get();
    if (!g || !g->fade_.active) continue;
    // A fade stops where it is when its object is switched off, as its coroutine would.
    if (!g->gameObject()->activeInHierarchy()) {
      g->fade_.active = false;
      continue;
    }
    g->fade_.elapsed += g->fade_.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The last step uses exactly 1, so the tint lands on the target even when the frame overshoots
    // the duration.
    if (g->fade_.elapsed >= g->fade_.duration) {
      g->ApplyFade(1.0f);
      g->fade_.active = false;
      continue;
    }
    g->ApplyFade(g->fade_.elapsed / g->fade_.duration);
    Fading().push_back(ref);
  }
}

}  // namespace engine::ui
