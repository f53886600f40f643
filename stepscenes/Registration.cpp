// The library's one registration call (see engine/scene/TypeRegistry.h): the guided step scenes: their data, state and widgets.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterStepscenesLibrary() {}

}  // namespace globe
