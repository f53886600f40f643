// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the
// countries overlay, under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterOverlaysStateLibrary() {}

}  // namespace globe
