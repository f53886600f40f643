// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the dinosaur overlay,
// under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/Dinosaur/DinosaurCtrlCorvel.h"

namespace globe {

void RegisterOverlaysDinosaurLibrary() {
  engine::RegisterType<DinosaurCtrlCorvel, TemplateCtrlCorvel>("DinosaurCtrlCorvel");
  engine::RegisterType<DinosaurTouchHandlerCorvel, TemplateTouchCorvel>("DinosaurTouchHandlerCorvel");
}

}  // namespace globe
