// ModeSwitcherCorvel: the abstract tracking-mode switcher of a globe model. The hub's found and
// lost callbacks call SetModeEnable; a subclass says what found (OnModeEnable) and lost
// (OnModeDisable) do to its overlay.
//
//   switcher->SetModeEnable(true, name);   // IsTracking = true, then OnModeEnable(name)
//   switcher->SetModeEnable(false, name);  // IsTracking = false, then OnModeDisable()
//
// Registered as "ModeSwitcherCorvel" (not placeable: it is abstract). Main loop only.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class ModeSwitcherCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ModeSwitcherCorvel")
  static void Reflect(engine::TypeBuilder<ModeSwitcherCorvel>&) {}

  bool IsTracking = false;  // the last found (true) or lost (false); not a scene field

  virtual void OnModeEnable(const std::string& trackableName) = 0;
  virtual void OnModeDisable() = 0;
  virtual void SetModeEnable(bool enable, const std::string& trackerName) {
    IsTracking = enable;
    if (enable) OnModeEnable(trackerName);
    else OnModeDisable();
  }
};

}  // namespace globe
