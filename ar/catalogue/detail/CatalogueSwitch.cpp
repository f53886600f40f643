/*
 * Opens an item's scene unless an SMTransitionCorvel exists; that object's presence is the lock,
 * so there is no flag to reset.
 */
#include "ar/catalogue/detail/CatalogueSwitch.h"

#include "engine/scene/Find.h"
#include "frame/common/Debuger.h"
#include "frame/common/SMTransitionCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"

namespace globe::catalogue {

// Inactive objects count too: a transition that is switched off but not destroyed still blocks.
bool SceneSwitchRunning() { return engine::FindObjectOfType<SMTransitionCorvel>(/*includeInactive=*/true) != nullptr; }

bool SwitchToItemScene(const std::string& label, const std::string& scene) {
  if (SceneSwitchRunning()) {
    Debuger::Log("catalogue: a scene switch is running; " + label + ":" + scene + " is not opened");
    return false;
  }
  SceneListManagerCorvel::SceneTo(label, scene);
  return true;
}

}  // namespace globe::catalogue
