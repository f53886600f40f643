// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the
// satellites overlay, under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/Satellite/SatelliteCtrlCorvel.h"

namespace globe {

void RegisterOverlaysSatelliteLibrary() {
  engine::RegisterType<SatelliteCtrlCorvel, TemplateCtrlCorvel>("SatelliteCtrlCorvel");
  engine::RegisterType<SatelliteTouchCorvel, TemplateTouchCorvel>("SatelliteTouchCorvel");
}

}  // namespace globe
