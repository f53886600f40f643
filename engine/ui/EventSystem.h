// EventSystem: turns pointer input into UI events, and keeps the selected object.
//
// Once per frame, in FramePhase::Input right after input sampling (and after the UI pass has
// placed and laid out every canvas), the current event system (the first enabled one) runs its
// input module. An event system without an input module on its object gets a
// StandaloneInputModule added the first time it runs.
//
// Pointers (StandaloneInputModule, the original's rules):
//   - In frames with touches, each finger is a pointer (pointerId = finger id); in frames without,
//     the mouse device is (once it has sent an event): its left, right and middle buttons are
//     pointers -1, -2 and -3. On the desktop the left mouse button arrives as finger 0 (Input.h),
//     so a mouse press is a touch pointer; the mouse pointers carry hover, the other buttons and
//     the scroll wheel. A mouse position that only follows taps (Input's stand-in) is no pointer.
//   - Down: pointer-down bubbles up from the object under the pointer to the first handler (that
//     object becomes pointerPress; without one, the click handler does); the drag handler above the
//     object gets initialize-potential-drag.
//   - Up: pointer-up goes to pointerPress, wherever the pointer is now; click follows only when the
//     click handler above the object under the pointer at release is the one found at the press
//     and the pointer did not start a drag of another object.
//   - Drag: once the pointer has moved pixelDragThreshold pixels from the press (or at once, when
//     the handler switched the threshold off), begin-drag, then drag every frame it moves, then
//     end-drag (and drop on the object under it) at release. A drag that starts on another object
//     than the pressed one sends pointer-up to the pressed one and cancels its click.
//   - Enter and exit go to every object on the path between the old and the new object under the
//     pointer; a lifted finger exits.
//   - Scroll goes to the first scroll handler above the object under the mouse.
//   - The selected object gets update-selected every frame; pressing somewhere else deselects it.
//
// IsPointerOverGameObject(id) answers whether pointer id's latest raycast hit an object. A finger
// that lifted counts as over what it was over until the next frame's processing, so code that
// runs in the frame of the release (after the event system) sees the tap it must ignore; the
// original answered false there. Without an id: the mouse pointer in frames processed from the
// mouse, the first touch in frames processed from touches.
#pragma once

#include <vector>

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class BaseInputModule;

class EventSystem : public UIBehaviour {
 public:
  ENGINE_TYPE_NAME("EventSystem")

  // The first enabled event system, or null.
  static EventSystem* current();
  // Makes es the current one (it moves to the front of the list).
  static void SetCurrent(EventSystem* es);

  int pixelDragThreshold = 10;
  bool sendNavigationEvents = true;
  Ref<GameObject> firstSelectedGameObject;

  GameObject* currentSelectedGameObject() const { return currentSelected_.get(); }
  // Whether a selection change is under way (selecting from a select handler is refused).
  bool alreadySelecting() const { return selecting_; }
  // Deselects the current object (deselect event) and selects go (select event).
  void SetSelectedGameObject(GameObject* go, BaseEventData* pointer = nullptr);
  BaseInputModule* currentInputModule() const;

  // Every raycaster's hits at eventData.position, merged and sorted (see BaseRaycaster.h).
  void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
  bool IsPointerOverGameObject();
  bool IsPointerOverGameObject(int pointerId);

  // Picks the input module and runs it (the per-frame step).
  void Process();
  // Runs the current event system's step (the frame system calls it).
  static void ProcessCurrent();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  static void Reflect(TypeBuilder<EventSystem>& t);

 private:
  Ref<GameObject> currentSelected_;
  Ref<BaseInputModule> module_;
  bool selecting_ = false;
};

}  // namespace engine::ui
