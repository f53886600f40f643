// The library's one registration call (see engine/scene/TypeRegistry.h): the continents and oceans
// lesson's highlight handler; the rest of the lesson is the AR frame's.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/ContinentsAndOceans/HighlightHandler.h"

namespace globe {

void RegisterLessonsContinentsAndOceansLibrary() {
  engine::RegisterType<continentsandoceans::HighlightHandler, engine::MonoBehaviour>("ContinentsAndOceans.HighlightHandler");
}

}  // namespace globe
