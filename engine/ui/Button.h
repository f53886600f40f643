// Button: raises onClick when clicked (left pointer released over it after pressing it) while
// active and interactable.
//
// onClick holds the scene's persistent calls and the listeners code added; RemoveAllListeners
// removes only the latter. A listener that throws is logged and the event system goes on.
#pragma once

#include "engine/scene/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  ENGINE_TYPE_NAME("Button")
  using ButtonClickedEvent = BoundEvent<>;

  ButtonClickedEvent onClick;

  // Clicks the button from code (nothing when inactive or not interactable).
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

  static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine::ui
