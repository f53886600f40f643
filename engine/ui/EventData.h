// The data the event system hands to handlers: BaseEventData, PointerEventData, AxisEventData,
// and RaycastResult (one hit of a raycaster).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine::ui {

class BaseRaycaster;
class BaseInputModule;
class EventSystem;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<BaseRaycaster> module;
  float distance = 0.0f;
  float index = 0.0f;      // order in which the raycasters reported it
  int depth = 0;           // drawing order within its canvas (higher is on top)
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;
  int displayIndex = 0;

  void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem = nullptr);
  virtual ~BaseEventData() = default;

  // Marks the event as handled: ExecuteHierarchy stops bubbling at the current object.
  void Use() { used_ = true; }
  bool used() const { return used_; }
  virtual void Reset() { used_ = false; }
  BaseInputModule* currentInputModule() const;
  GameObject* selectedObject() const;
  void SetSelectedObject(GameObject* go);
  EventSystem* eventSystem() const;

 private:
  Ref<EventSystem> eventSystem_;
  bool used_ = false;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  enum class FramePressState { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };

  explicit PointerEventData(EventSystem* eventSystem = nullptr) : BaseEventData(eventSystem) {}

  Ref<GameObject> pointerEnter;     // the object the pointer is over
  Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
  Ref<GameObject> pointerDrag;      // the object receiving drag events
  Ref<GameObject> pointerClick;     // the object that will receive the click
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  int pointerId = -1;               // finger id, or -1/-2/-3 for the mouse buttons
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  float clickTime = 0.0f;
  int clickCount = 0;
  Vector2 scrollDelta;
  bool useDragThreshold = true;
  bool dragging = false;
  InputButton button = InputButton::Left;

  // The object that received pointer-down (the object pointer-up and click go to).
  GameObject* pointerPress() const { return pointerPress_.get(); }
  void SetPointerPress(GameObject* go);
  // The pointerPress before the last change (double-click detection).
  GameObject* lastPress() const { return lastPress_.get(); }
  // The cameras of the current and of the press raycast's raycasters (null for overlays).
  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }

 private:
  Ref<GameObject> pointerPress_;
  Ref<GameObject> lastPress_;
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
 public:
  explicit AxisEventData(EventSystem* eventSystem = nullptr) : BaseEventData(eventSystem) {}
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine::ui
