// The library's one registration call (see engine/scene/TypeRegistry.h): the ocean currents and
// fisheries lesson's text panel and double blink.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/YangLiuDuiYuChangScene/YuchanControl.h"

namespace globe {

void RegisterLessonsYangLiuDuiYuChangSceneLibrary() {
  engine::RegisterType<YuchanControl, engine::MonoBehaviour>("YuchanControl");
  engine::RegisterType<AnDubleFadeIn, engine::MonoBehaviour>("AnDubleFadeIn");
}

}  // namespace globe
