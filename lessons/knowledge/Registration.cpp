// The library's one registration call (see engine/scene/TypeRegistry.h): the knowledge-panel lesson frame and its introduction panel.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterLessonsKnowledgeLibrary() {}

}  // namespace globe
