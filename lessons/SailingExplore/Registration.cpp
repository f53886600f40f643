// The library's one registration call (see engine/scene/TypeRegistry.h): the sailing lesson's
// way-point buttons, canvas control, detail panel, markers and ship; its ARControl is the AR frame's.
#include "lessons/Registration.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/TypeRegistry.h"
#include "lessons/SailingExplore/SailingLesson.h"

namespace globe {

void RegisterLessonsSailingExploreLibrary() {
  using namespace sailing;
  constexpr const arframe::ArFrameRow& row = arframe::rows::kSailingExplore;
  engine::RegisterType<ItemBtnCanvas, arframe::BtnCanvas>("Sailing.BtnCanvas");
  engine::RegisterType<ItemCanvasControl, arframe::CanvasControl>("Sailing.CanvasControl");
  engine::RegisterType<ItemBtnCanvasOf<row>, ItemBtnCanvas>("SailingExplore.ItemBtnCanvas");
  engine::RegisterType<ItemCanvasControlOf<row>, ItemCanvasControl>("SailingExplore.ItemCanvasControl");
  engine::RegisterType<DetailCanvas, engine::MonoBehaviour>("SailingExplore.DetailCanvas");
  engine::RegisterType<PointControl, engine::MonoBehaviour>("SailingExplore.PointControl");
  engine::RegisterType<AnimationControl, engine::MonoBehaviour>("AnimationControl");
  engine::RegisterProcessReset([] { EventDelegation::Reset(); });
}

}  // namespace globe
