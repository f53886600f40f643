// The library's one registration call (see engine/scene/TypeRegistry.h): the animated explanation lesson frame and its diagram animations.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterLessonsExplanationLibrary() {}

}  // namespace globe
