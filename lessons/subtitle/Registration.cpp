// The library's one registration call (see engine/scene/TypeRegistry.h): the caption (subtitle) lesson frame and its map view.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterLessonsSubtitleLibrary() {}

}  // namespace globe
