/*
 * Attaches press handlers to UI objects and plays a shrink-and-return animation between the two
 * handlers of a press. Registration by name or by object ends in Register, which keeps one record
 * per instance ID in RegisterListenMap and hooks one listener on the button. That listener looks
 * the record up on each press and calls OnPress, which runs the before handler, then either the
 * after handler directly or PressAnimation, which reaches it through EndPress. Records are shared,
 * so a press under way keeps its own even if the registration is removed or replaced.
 */
#include "frame/common/ButtonControllerCorvel.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/common/Debuger.h"

namespace globe {

using engine::GameObject;
using engine::Vector2;

namespace {

// The handler that runs `first`, then `second`; either may be empty.
ButtonControllerCorvel::Handler Chain(ButtonControllerCorvel::Handler first, ButtonControllerCorvel::Handler second) {
  // An empty side is dropped instead of wrapped, so the result is empty only when both are, and
  // callers can still test it before calling.
  if (!first) return second;
  if (!second) return first;
  return [first = std::move(first), second = std::move(second)](GameObject* go) {
    first(go);
    second(go);
  };
}

// The lower bound of sizeDelta at which the rectangle's size is zero (sizeDelta is the size
// minus the anchor area's size).
Vector2 ZeroSizeDelta(engine::RectTransform* rt) { return rt->sizeDelta() - rt->rect().size(); }

Vector2 AtLeast(Vector2 v, Vector2 lower) { return Vector2(std::max(v.x, lower.x), std::max(v.y, lower.y)); }

}  // namespace

void ButtonControllerCorvel::Reflect(engine::TypeBuilder<ButtonControllerCorvel>& t) {
  t.Field("BaseAnimationDuration", &ButtonControllerCorvel::BaseAnimationDuration)
      .Field("BaseScaleSize", &ButtonControllerCorvel::BaseScaleSize)
      .Field("BaseCurve", &ButtonControllerCorvel::BaseCurve)
      .Field("Canvas", &ButtonControllerCorvel::Canvas);
}

void ButtonControllerCorvel::Awake() {
  bool onCanvas = GetComponent<engine::Canvas>() && dynamic_cast<engine::RectTransform*>(transform());
  if (!Canvas && !onCanvas) {
    engine::Log::Info("ButtonControler no add into Canvas, it is need!", name());
    return;
  }
  // Searches by name start from this object. When the check above fails, Canvas stays null and
  // FindByName finds nothing, but registration by object still works.
  Canvas = gameObject();
}

// Gives the direction in which the anchored position must move to keep the centre in place while
// the size shrinks. Each axis is 1 - 2 * pivot: pivot (1, 0) gives (-1, 1). The comparison is
// exact, so a pivot outside the table, the centre included, gives no movement.
Vector2 ButtonControllerCorvel::PivotDirection(Vector2 pivot) {
  struct Entry {
    Vector2 pivot, direction;
  };
  static const Entry kTable[] = {
      {{1, 1}, {-1, -1}},   {{0, 0}, {1, 1}},     {{0, 1}, {1, -1}},     {{1, 0}, {-1, 1}},
      {{1, 0.5f}, {-1, 0}}, {{0.5f, 1}, {0, -1}}, {{0.5f, 0}, {0, 1}}, {{0, 0.5f}, {1, 0}},
  };
  for (const Entry& e : kTable)
    if (pivot.x == e.pivot.x && pivot.y == e.pivot.y) return e.direction;
  return Vector2(0, 0);
}

// --- registration -------------------------------------------------------------------------------

GameObject* ButtonControllerCorvel::RegisterListenEvent(const std::string& UIName, Handler afterfun, NoEffect noEffect) {
  GameObject* go = FindByName(UIName);
  // Zero duration and scale mean the Base values, which are looked up at each press, so later
  // changes to them take effect. BaseCurve is copied into the record now.
  if (go) Register(go, 0, 0, BaseCurve, nullptr, std::move(afterfun), noEffect.value);
  return go;
}

GameObject* ButtonControllerCorvel::RegisterListenEvent(const std::string& UIName, Handler beforefun, Handler afterfun,
                                                        NoEffect noEffect) {
  GameObject* go = FindByName(UIName);
  if (go) Register(go, 0, 0, BaseCurve, std::move(beforefun), std::move(afterfun), noEffect.value);
  return go;
}

void ButtonControllerCorvel::RegisterListenEvent(const std::string& UIName, float duration, float scaleSize,
                                                 const engine::AnimationCurve& curve, Handler beforefun,
                                                 Handler afterfun, NoEffect noEffect) {
  if (GameObject* go = FindByName(UIName))
    Register(go, duration, scaleSize, curve, std::move(beforefun), std::move(afterfun), noEffect.value);
}

namespace {
// The object of a by-object registration, or null after logging why not.
GameObject* LiveOrLogged(const engine::Ref<GameObject>& ui) {
  if (GameObject* go = ui.get()) return go;
  // A destroyed object prints as "null", a missing one as nothing.
  Debuger::Log(engine::Format("第一个UI参数对象为{0},如果此UI默认为disable,可以尝试通过Name来注册事件",
                              ui.everSet() ? "null" : ""));
  return nullptr;
}
}  // namespace

void ButtonControllerCorvel::RegisterListenEvent(const engine::Ref<GameObject>& ui, Handler afterfun, NoEffect noEffect) {
  if (GameObject* go = LiveOrLogged(ui)) Register(go, 0, 0, BaseCurve, nullptr, std::move(afterfun), noEffect.value);
}

void ButtonControllerCorvel::RegisterListenEvent(const engine::Ref<GameObject>& ui, Handler beforefun, Handler afterfun,
                                                 NoEffect noEffect) {
  if (GameObject* go = LiveOrLogged(ui))
    Register(go, 0, 0, BaseCurve, std::move(beforefun), std::move(afterfun), noEffect.value);
}

void ButtonControllerCorvel::RegisterListenEvent(const engine::Ref<GameObject>& ui, float duration, float scaleSize,
                                                 const engine::AnimationCurve& curve, Handler beforefun,
                                                 Handler afterfun, NoEffect noEffect) {
  if (GameObject* go = LiveOrLogged(ui))
    Register(go, duration, scaleSize, curve, std::move(beforefun), std::move(afterfun), noEffect.value);
}

void ButtonControllerCorvel::RemoveListenEvent(const engine::Ref<GameObject>& ui) {
  // Only the record goes; the button's listener stays until the next press finds no record. An
  // animation already running still calls its after handler.
  if (GameObject* go = ui.get()) RegisterListenMap.erase(go->GetInstanceID());
}

void ButtonControllerCorvel::EnableListenEvent(const engine::Ref<GameObject>& ui, bool enable) {
  GameObject* go = ui.get();
  if (!go) return;
  auto it = RegisterListenMap.find(go->GetInstanceID());
  // The flag is tested when a press begins, so disabling does not stop an animation already under
  // way.
  if (it != RegisterListenMap.end()) it->second->Enable = enable;
}

const ButtonControllerCorvel::ButtonActionCorvel* ButtonControllerCorvel::GetRegistration(const GameObject* ui) const {
  if (!ui) return nullptr;
  auto it = RegisterListenMap.find(ui->GetInstanceID());
  // The map keeps ownership: the pointer is valid only until this object is registered again or
  // removed.
  return it == RegisterListenMap.end() ? nullptr : it->second.get();
}

GameObject* ButtonControllerCorvel::FindByName(const std::string& name) {
  if (GameObject* root = Canvas.get()) {
    if (engine::Transform* t = root->transform()->Find(name)) return t->gameObject();
    // The button list is gathered once, inactive buttons included, and the flag prevents a rescan
    // even when none were found. A button created later is found only by the transform lookup
    // above.
    if (!buttonsFilled_) {
      for (engine::ui::Button* b : root->GetComponentsInChildren<engine::ui::Button>(/*includeInactive=*/true))
        buttons.emplace_back(b);
      buttonsFilled_ = true;
    }
    for (const engine::Ref<engine::ui::Button>& b : buttons)
      if (b && b->gameObject()->name() == name) return b->gameObject();
  }
  Debuger::Log("ButtonControler: Button GameObject can't find !!");
  return nullptr;
}

void ButtonControllerCorvel::Register(GameObject* go, float duration, float scaleSize, const engine::AnimationCurve& curve,
                                      Handler before, Handler after, bool noEffect) {
  // A lone handler always runs after the animation.
  if (!after) std::swap(before, after);
  auto record = std::make_shared<ButtonActionCorvel>();
  record->go = go;
  record->scaleSize = scaleSize;
  record->duration = duration;
  record->curve = curve;
  record->beforeFunc = std::move(before);
  record->afterFunc = std::move(after);
  record->noEffect = noEffect;

  const int id = go->GetInstanceID();
  auto it = RegisterListenMap.find(id);
  if (it != RegisterListenMap.end()) {
    // The newest after handler runs first, then the older ones: registering A, B and C runs C, B,
    // A. The before handler, timing, curve and effect setting are not chained; the new record's
    // values replace the old. The listener is already in place, hence the early return.
    record->afterFunc = Chain(std::move(record->afterFunc), it->second->afterFunc);
    it->second = std::move(record);
    return;
  }
  RegisterListenMap[id] = std::move(record);

  engine::ui::Button* button = go->GetComponent<engine::ui::Button>();
  if (!button) button = go->AddComponent<engine::ui::Button>();
  // Keyed by the registry: a button removed and registered again gets one listener, not two.
  const engine::HandlerKey key{this, 0};
  button->onClick.RemoveListener(key);
  button->onClick.AddListener(
      [registry = engine::Ref<ButtonControllerCorvel>(this), obj = engine::Ref<GameObject>(go)] {
        GameObject* pressed = obj.get();
        if (!pressed) return;
        ButtonControllerCorvel* self = registry.get();
        // A press without a live registry or a record clears the button's whole onClick list, not
        // just this listener.
        if (!self || !self->GetRegistration(pressed)) {
          if (auto* b = pressed->GetComponent<engine::ui::Button>()) b->onClick.RemoveAllListeners();
          return;
        }
        self->OnPress(pressed);
      },
      key);
}

// --- presses ------------------------------------------------------------------------------------

void ButtonControllerCorvel::OnPress(GameObject* go) {
  // at() relies on the listener having just checked that the record exists. The copied pointer
  // keeps the record alive if a handler removes the registration.
  std::shared_ptr<ButtonActionCorvel> record = RegisterListenMap.at(go->GetInstanceID());
  if (!record->Enable) return;
  if (record->beforeFunc) record->beforeFunc(go);
  if (record->noEffect) {
    if (record->afterFunc) record->afterFunc(go);
    return;
  }
  // The before handler has already run by now, so it fires on every enabled press, while the after
  // handler fires once per animation.
  if (record->isAnimation) return;
  // Set before the task starts, because PressAnimation can clear it without waiting a frame when
  // there is no rectangle.
  record->isAnimation = true;
  StartCoroutine(PressAnimation(record));
}

engine::Task ButtonControllerCorvel::PressAnimation(std::shared_ptr<ButtonActionCorvel> record) {
  engine::Ref<engine::RectTransform> rect(dynamic_cast<engine::RectTransform*>(record->go ? record->go->transform() : nullptr));
  if (!rect) {
    EndPress(record);  // nothing to animate
    co_return;
  }
  const float d = record->duration != 0 ? record->duration : BaseAnimationDuration;
  const float s = (record->scaleSize != 0 ? record->scaleSize : BaseScaleSize) * 2.0f;
  const engine::AnimationCurve curve = record->curve;
  auto ease = [&curve](float f) { return curve.length() > 0 ? curve.Evaluate(f) : f; };
  const Vector2 size0 = rect->sizeDelta();
  const Vector2 pos0 = rect->anchoredPosition();
  const Vector2 direction = PivotDirection(rect->pivot());
  // With an anchor area 300 wide and a sizeDelta of -100 the width is 200, so the lower bound is
  // -100 - 200 = -300.
  const Vector2 lowest = ZeroSizeDelta(rect.get());
  const float h = d * 0.5f;
  float time = 0;

  // If the task is stopped (the registry's object switched off or destroyed), the button gets its
  // rectangle back and takes presses again.
  struct Restore {
    std::shared_ptr<ButtonActionCorvel> record;
    engine::Ref<engine::RectTransform> rect;
    Vector2 size, pos;
    bool done = false;
    // Also runs on the early exits below when the rectangle is destroyed; then only the flag is
    // reset, and the after handler is not called.
    ~Restore() {
      if (done) return;
      record->isAnimation = false;
      if (engine::RectTransform* r = rect.get()) {
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
      }
    }
  } restore{record, rect, size0, pos0};

  // Shrink. The factor c / h divides by the half duration in seconds, as the press has always
  // looked; only the size is kept from going below zero, and the position follows the size
  // change actually made, so the centre stays put.
  do {
    time += engine::Time::deltaTime();
    float c = ease(std::clamp(time / d, 0.0f, 1.0f));
    // With d = 0.2, h = 0.1, a scale size of 5 (s = 10) and no curve, time 0.1 gives c = 0.5 and a
    // shrink of 50: a width of 200 becomes 150, and pivot (0, 0) moves by +25.
    float shrink = s * (c / h);
    Vector2 size = AtLeast(size0 - Vector2(shrink, shrink), lowest);
    // The rectangle may have been destroyed during the wait, so it is tested again before each
    // use.
    if (!rect) co_return;
    rect->SetAnchoredPosition(pos0 + 0.5f * (size0 - size) * direction);
    rect->SetSizeDelta(size);
    co_await engine::NextFrame();
  } while (time <= h);

  // Return.
  if (!rect) co_return;
  const Vector2 size1 = rect->sizeDelta();
  const Vector2 pos1 = rect->anchoredPosition();
  do {
    time += engine::Time::deltaTime();
    // Time runs on from the shrink, so c starts near one half, not zero: at 0.12 of 0.2 seconds a
    // width going from 150 back to 200 is already 180. The loop ends only after a step past d,
    // where the clamp gives 1, so without a curve the start values are reached.
    float c = ease(std::clamp(time / d, 0.0f, 1.0f));
    if (!rect) co_return;
    rect->SetAnchoredPosition(pos1 + (pos0 - pos1) * c);
    rect->SetSizeDelta(AtLeast(size1 + (size0 - size1) * c, lowest));
    co_await engine::NextFrame();
  } while (time <= d);

  // Must precede EndPress: the after handler may start a new press, whose flag and rectangle the
  // destructor would otherwise reset.
  restore.done = true;
  EndPress(record);
}

void ButtonControllerCorvel::EndPress(const std::shared_ptr<ButtonActionCorvel>& record) {
  GameObject* go = record->go.get();
  if (!go) {
    record->isAnimation = false;
    return;
  }
  Debuger::Log("ButtonControler: click button >> " + go->name());
  // Cleared before the handler runs, so a press triggered from inside it can animate again.
  record->isAnimation = false;
  if (record->afterFunc) record->afterFunc(go);
}

}  // namespace globe
