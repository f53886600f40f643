// The library's one registration call (see engine/scene/TypeRegistry.h): the 3-D earth-motion lesson frame.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterLessonsEarthmotionLibrary() {}

}  // namespace globe
