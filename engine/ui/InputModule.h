// Input modules: BaseInputModule (what an event system runs each frame), PointerInputModule (the
// pointer bookkeeping and the press/move/drag rules) and StandaloneInputModule (touches, else
// the mouse). The rules are described in EventSystem.h.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"

namespace engine::ui {

class BaseInputModule : public UIBehaviour {
 public:
  ENGINE_TYPE_NAME("BaseInputModule")
  // One frame of input processing.
  virtual void Process() = 0;
  virtual bool IsModuleSupported() const { return true; }
  virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
  virtual void ActivateModule() {}
  virtual void DeactivateModule() {}
  virtual void UpdateModule() {}
  virtual bool IsPointerOverGameObject(int /*pointerId*/) { return false; }
  EventSystem* eventSystem() const { return GetComponent<EventSystem>(); }

 protected:
  // The first hit that has an object (an invalid result when there is none).
  static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
  static GameObject* FindCommonRoot(GameObject* a, GameObject* b);
  // Sends exit to the objects left and enter to the objects entered on the way to newEnterTarget.
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
  BaseEventData& GetBaseEventData();

 private:
  std::unique_ptr<BaseEventData> baseEventData_;
};

class PointerInputModule : public BaseInputModule {
 public:
  ENGINE_TYPE_NAME("PointerInputModule")
  static constexpr int kMouseLeftId = -1;
  static constexpr int kMouseRightId = -2;
  static constexpr int kMouseMiddleId = -3;

  bool IsPointerOverGameObject(int pointerId) override;
  // The pointer's data of the latest frame, or null.
  PointerEventData* GetLastPointerEventData(int pointerId);

 protected:
  // The pointer's data; created (and reported through created) when missing and create is set.
  PointerEventData* GetPointerData(int id, bool create, bool& created);
  void RemovePointerData(int id);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
  // Press of a pointer: enter (touch only), down, click bookkeeping, potential drag.
  void Press(PointerEventData& data, GameObject* currentOverGo, bool isTouch);
  // Release of a pointer: up, click, drop, end-drag.
  void Release(PointerEventData& data, GameObject* currentOverGo);

  std::map<int, std::unique_ptr<PointerEventData>> pointerData_;
  std::vector<RaycastResult> raycastCache_;
};

class StandaloneInputModule : public PointerInputModule {
 public:
  ENGINE_TYPE_NAME("StandaloneInputModule")
  // Stored for scene data: keyboard and gamepad navigation is not sent.
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string submitButton = "Submit";
  std::string cancelButton = "Cancel";
  float inputActionsPerSecond = 10.0f;
  float repeatDelay = 0.5f;
  bool forceModuleActive = false;

  void Process() override;
  bool IsPointerOverGameObject(int pointerId) override;
  static void Reflect(TypeBuilder<StandaloneInputModule>& t);

 private:
  bool ProcessTouchEvents();
  void ProcessMouseEvent();
  bool SendUpdateEventToSelectedObject();

  std::vector<int> releasedTouches_;  // fingers lifted last frame, dropped at the next
  bool lastFrameFromTouches_ = false;
  int firstTouchId_ = -1;
};

}  // namespace engine::ui
