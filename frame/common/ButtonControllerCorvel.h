// ButtonControllerCorvel: the named-button registry of a screen. It sits on the screen's canvas
// object; the screen's code registers a handler per button, by the button object's name (or a
// path of names below the canvas) or by the object itself:
//
//   auto* buttons = canvas->GetComponent<ButtonControllerCorvel>();
//   buttons->RegisterListenEvent("Panel/Close", [this](engine::GameObject*) { Close(); });
//   buttons->RegisterListenEvent(playButton, before, after, /*noEffect=*/true);
//
// A press runs the before-handler at once, plays a shrink-and-return animation of the button
// (BaseAnimationDuration seconds, shrinking by twice BaseScaleSize layout units, eased by the
// curve) and calls the after-handler when it has ended; with noEffect the after-handler runs at
// once instead. A press during the button's running animation only runs the before-handler. A
// lone handler always runs after the animation. Registering an object again replaces its record;
// the new after-handler runs first, then the earlier one.
//
// The shrink keeps the button's centre in place (the anchored position moves by half the size
// change towards the centre, as the pivot dictates) and never makes the rectangle's size
// negative: the shrink stops at zero. If the registry's object is switched off during an
// animation, the animation stops, the button gets its size and position back, its handler is
// not called, and the button takes presses again once shown.
//
// Registered as "ButtonControllerCorvel" with the fields BaseAnimationDuration, BaseScaleSize,
// BaseCurve and Canvas. Main thread only.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace globe {

class ButtonControllerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ButtonControllerCorvel")

  // A handler of a press; receives the pressed button object.
  using Handler = std::function<void(engine::GameObject*)>;

  // The noEffect switch. Only a bool converts to it, so that a capture-less lambda (which
  // converts to bool through its function pointer) is never taken for the switch.
  struct NoEffect {
    template <std::same_as<bool> B>
    NoEffect(B on) : value(on) {}  // NOLINT: implicit, the call sites pass true or false
    bool value;
  };

  // The registration record of one button.
  struct ButtonActionCorvel {
    engine::Ref<engine::GameObject> go;
    float scaleSize = 0;  // 0: BaseScaleSize
    float duration = 0;   // 0: BaseAnimationDuration
    engine::AnimationCurve curve;  // empty: no easing
    Handler beforeFunc;
    Handler afterFunc;
    bool isAnimation = false;
    bool noEffect = false;
    bool Enable = true;
  };

  // Press animation length in seconds (editor-set).
  float BaseAnimationDuration = 0.282f;
  // Press shrink size in the canvas's layout units (editor-set; the shrink is twice this).
  float BaseScaleSize = 20.0f;
  // Easing of the press animation (editor-set).
  engine::AnimationCurve BaseCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // The root under which buttons are looked up by name; the registry's own object once started.
  engine::Ref<engine::GameObject> Canvas;

  // --- by name: the child at the path below Canvas, else the first button of that name ---------
  // The button object, or null (logged) when nothing has that name.
  engine::GameObject* RegisterListenEvent(const std::string& UIName, Handler afterfun, NoEffect noEffect = false);
  engine::GameObject* RegisterListenEvent(const std::string& UIName, Handler beforefun, Handler afterfun,
                                          NoEffect noEffect = false);
  // With the animation's own values (0 means the base value; an empty curve means no easing).
  void RegisterListenEvent(const std::string& UIName, float duration, float scaleSize, const engine::AnimationCurve& curve,
                           Handler beforefun, Handler afterfun, NoEffect noEffect = false);

  // --- by object (a missing or destroyed object is logged and nothing is registered) ----------
  void RegisterListenEvent(const engine::Ref<engine::GameObject>& ui, Handler afterfun, NoEffect noEffect = false);
  void RegisterListenEvent(const engine::Ref<engine::GameObject>& ui, Handler beforefun, Handler afterfun,
                           NoEffect noEffect = false);
  void RegisterListenEvent(const engine::Ref<engine::GameObject>& ui, float duration, float scaleSize,
                           const engine::AnimationCurve& curve, Handler beforefun, Handler afterfun,
                           NoEffect noEffect = false);

  // Drops the object's registration, if any; its next press strips the code-added listeners.
  void RemoveListenEvent(const engine::Ref<engine::GameObject>& ui);
  // Turns the handling of the object's presses on or off, if it is registered.
  void EnableListenEvent(const engine::Ref<engine::GameObject>& ui, bool enable);

  // The registration of an object, or null.
  const ButtonActionCorvel* GetRegistration(const engine::GameObject* ui) const;

  // The pivot direction of the press animation: the way the anchored position moves so that the
  // centre stays in place (exact pivot values; (0, 0) for any pivot not in the table).
  static engine::Vector2 PivotDirection(engine::Vector2 pivot);

  void Awake() override;
  static void Reflect(engine::TypeBuilder<ButtonControllerCorvel>& t);

 private:
  engine::GameObject* FindByName(const std::string& name);
  void Register(engine::GameObject* go, float duration, float scaleSize, const engine::AnimationCurve& curve,
                Handler before, Handler after, bool noEffect);
  void OnPress(engine::GameObject* go);
  engine::Task PressAnimation(std::shared_ptr<ButtonActionCorvel> record);
  void EndPress(const std::shared_ptr<ButtonActionCorvel>& record);

  std::map<int, std::shared_ptr<ButtonActionCorvel>> RegisterListenMap;
  std::vector<engine::Ref<engine::ui::Button>> buttons;
  bool buttonsFilled_ = false;
};

}  // namespace globe
