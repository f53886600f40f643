// The library's one registration call (see engine/scene/TypeRegistry.h): the AR globe lesson frame and its per-module rows.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterLessonsArframeLibrary() {}

}  // namespace globe
