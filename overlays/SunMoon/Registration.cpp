// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the
// sun-moon overlay, under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/TypeRegistry.h"
#include "overlays/SunMoon/SunMoonAnimationCorvel.h"
#include "overlays/SunMoon/SunMoonSystemSwitcherCorvel.h"
#include "overlays/SunMoon/SunMoonSystemUICorvel.h"
#include "overlays/SunMoon/SunMoonTouchHandlerCorvel.h"

namespace globe {

// Each type is registered together with its base, and ModeSwitcherCorvel comes before the switcher
// that derives from it. Renaming a class must leave its string alone, or existing scene data no
// longer finds the type.
void RegisterOverlaysSunMoonLibrary() {
  engine::RegisterType<ModeSwitcherCorvel, engine::MonoBehaviour>("ModeSwitcherCorvel");
  engine::RegisterType<SunMoonSystemSwitcherCorvel, ModeSwitcherCorvel>("SunMoonSystemSwitcherCorvel");
  engine::RegisterType<SunMoonSystemUICorvel, UICtrlCorvel>("SunMoonSystemUICorvel");
  engine::RegisterType<SunMoonTouchHandlerCorvel, TouchHandlerCorvel>("SunMoonTouchHandlerCorvel");
  engine::RegisterType<SunMoonAnimationCorvel, engine::MonoBehaviour>("SunMoonAnimationCorvel");
  engine::RegisterType<PlaneAlphaCorvel, engine::MonoBehaviour>("PlaneAlphaCorvel");
  // The flag is static and outlives any scene object, so without this reset its last value would
  // carry over past a process reset.
  engine::RegisterProcessReset([] { SunMoonSystemSwitcherCorvel::ShouldInLostTrackingStatus = false; });
}

}  // namespace globe
