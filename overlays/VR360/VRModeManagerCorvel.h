// VRModeManagerCorvel: the VR mode canvas (built-in template "Modules/VR360/VRModeCanvas"). The
// VR button enters the mode; in the mode a full-screen click layer shows a small overlay with the
// exit button, which closes 2.82 s after the last tap (a tap on the overlay closes it at once).
//
// Registered as "VRModeManagerCorvel"; template fields: clickLayer, overlay, exitVR, enterVR.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
}

namespace globe {

class ButtonControllerCorvel;

class VRModeManagerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("VRModeManagerCorvel")
  static void Reflect(engine::TypeBuilder<VRModeManagerCorvel>& t);

  static constexpr float kOverlaySeconds = 2.82f;

  engine::Ref<engine::GameObject> clickLayer;
  engine::Ref<engine::GameObject> overlay;
  engine::Ref<engine::GameObject> exitVR;
  engine::Ref<engine::GameObject> enterVR;
  std::function<void()> OnEnterMode;
  std::function<void()> OnExitMode;
  bool inVRMode = false;

  void RegisterEvents(ButtonControllerCorvel* buttonController);
  void OnEnterVRClick(engine::GameObject*);
  void OnExitVRClick(engine::GameObject*);
  void OnClicklayerClick(engine::GameObject*);
  void OnOverlayClick(engine::GameObject*);
  engine::Task DelayCloseOverlay(float delay);
  bool IsInVR() const { return inVRMode; }

 private:
  engine::TaskHandle closing_;
};

}  // namespace globe
