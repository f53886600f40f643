// What every board lesson's manager does with its controls, in one place: tint a button's image,
// show or hide a control, bind a control's click entry to a handler that receives the pressed
// image, and load the lesson's click before binding.
//
// A handler is reached through the click entry of Util::SetEventTriggerAction: the click plays on
// the control's own audio source, then the handler runs with the UI object under the pointer (the
// control itself when the click names none) while its owner lives. A click that does not load
// is reported in one warning and the controls are bound all the same, silent: a board never
// leaves its user without a way home.
#pragma once

#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"

namespace globe::board {

// The rectangle's own UI image takes color (nothing without one).
void Tint(engine::RectTransform* rect, const engine::Color& color);
// The first UI image on the object or below it takes color.
void TintFirstImage(engine::GameObject* go, const engine::Color& color);
void SetShown(engine::GameObject* go, bool shown);
void SetShown(engine::RectTransform* rect, bool shown);
engine::RectTransform* RectOf(engine::GameObject* go);

using PressHandler = std::function<void(engine::GameObject* pressed)>;
// Appends control's click entry: click (may be none) on its own source, then handler while
// owner lives.
void BindPress(engine::Component* owner, engine::GameObject* control, PressHandler handler, engine::AudioClip* click);
inline void BindPress(engine::Component* owner, engine::RectTransform* control, PressHandler handler, engine::AudioClip* click) {
  BindPress(owner, control ? control->gameObject() : nullptr, std::move(handler), click);
}

// A task for the owner: loads the click at address, then calls bind with it (none, after a
// warning, when it did not load).
engine::Task LoadClickThen(std::string address, std::function<void(engine::AudioClip* click)> bind);

}  // namespace globe::board
