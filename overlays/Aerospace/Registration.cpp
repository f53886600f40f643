// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the
// aerospace overlay, under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/Aerospace/AerospaceCtrlCorvel.h"
#include "overlays/Aerospace/rocketAnimationCorvel.h"

namespace globe {

void RegisterOverlaysAerospaceLibrary() {
  engine::RegisterType<AerospaceCtrlCorvel, TemplateCtrlCorvel>("AerospaceCtrlCorvel");
  engine::RegisterType<AerospaceTouchCorvel, TemplateTouchCorvel>("AerospaceTouchCorvel");
  engine::RegisterType<rocketAnimationCorvel, engine::MonoBehaviour>("rocketAnimationCorvel");
}

}  // namespace globe
