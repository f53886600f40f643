// The library's one registration call (see engine/scene/TypeRegistry.h): the climate lessons' map
// highlights, the sprites' blink or fade and the current line.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/climatepanel/ClimatePanel.h"

namespace globe {

void RegisterLessonsClimatepanelLibrary() {
  engine::RegisterType<DualImageAnimation, engine::MonoBehaviour>("DualImageAnimation");
  engine::RegisterType<LineControl, engine::MonoBehaviour>("LineControl");
}

}  // namespace globe
