// The library's one registration call (see engine/scene/TypeRegistry.h): the rain-belt shift
// lesson's month buttons; its captions, panel and map are the caption lesson frame's.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/FengmianyudaiTuiyi/CanvasControl.h"

namespace globe {

void RegisterLessonsFengmianyudaiTuiyiLibrary() {
  engine::RegisterType<fengmianyudai::CanvasControl, subtitle::CanvasControl>("FengmianyudaiTuiyi.CanvasControl");
}

}  // namespace globe
