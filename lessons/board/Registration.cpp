// The library's one registration call (see engine/scene/TypeRegistry.h): the 2-D board lesson frame: loader, manager, touch handler.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterLessonsBoardLibrary() {}

}  // namespace globe
