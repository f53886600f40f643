/*
 * Tells the viewers whether the first finger rests on the UI; no event system or no touch counts
 * as no.
 */
#include "ar/lesson/detail/ViewerTouch.h"

#include "engine/ui/EventSystem.h"

namespace globe::ardetail {

bool FirstTouchOverUI() {
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  if (!es || engine::Input::touchCount() == 0) return false;
  return es->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

}  // namespace globe::ardetail
