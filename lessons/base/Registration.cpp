// The library's one registration call (see engine/scene/TypeRegistry.h): the lessons' shared code: the knowledge-list binder and the lesson scene skeleton's behaviours.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterLessonsBaseLibrary() {}

}  // namespace globe
