// The library's one registration call (see engine/scene/TypeRegistry.h): the main rivers lesson's
// station buttons and data form; its home button and map are the caption lesson frame's.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/ChineseMainRivers/CanvasControl.h"

namespace globe {

void RegisterLessonsChineseMainRiversLibrary() {
  engine::RegisterType<mainrivers::CanvasControl, subtitle::CanvasControl>("ChineseMainRivers.CanvasControl");
}

}  // namespace globe
