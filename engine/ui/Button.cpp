/*
 * Raises onClick from a left pointer click, a submit event or code. All three go through Press,
 * which checks that the button is active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Codecs.h"

namespace engine::ui {

void Button::Reflect(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine::ui
