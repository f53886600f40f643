// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "frame/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "frame/lessonkit/AdaptiveImageBackground.h"
#include "frame/lessonkit/BGLayoutFixerCorvel.h"
#include "frame/lessonkit/DetailBtnControll.h"
#include "frame/lessonkit/HighLightControl.h"
#include "frame/lessonkit/HighlightType.h"
#include "frame/lessonkit/TextHeightAutoResize.h"
#include "frame/lessonkit/TimeUIControllerUtil.h"
#include "frame/lessonkit/UIAlignUtil.h"
#include "frame/lessonkit/detail/Registration.h"

namespace globe {

void RegisterFrameLessonkitLibrary() {
  // The strings are the names stored in scene data, so their spelling, as in DetailBtnControll,
  // has to stay even if a class is renamed. Each type is registered with MonoBehaviour as its
  // base.
  engine::RegisterType<AdaptiveImageBackground, engine::MonoBehaviour>("AdaptiveImageBackground");
  engine::RegisterType<BGLayoutFixerCorvel, engine::MonoBehaviour>("BGLayoutFixerCorvel");
  engine::RegisterType<DetailBtnControll, engine::MonoBehaviour>("DetailBtnControll");
  engine::RegisterType<HighLightControl, engine::MonoBehaviour>("HighLightControl");
  engine::RegisterType<HighlightType, engine::MonoBehaviour>("HighlightType");
  engine::RegisterType<TextHeightAutoResize, engine::MonoBehaviour>("TextHeightAutoResize");
  engine::RegisterType<TimeUIControllerUtil, engine::MonoBehaviour>("TimeUIControllerUtil");
  engine::RegisterType<UIAlignUtil, engine::MonoBehaviour>("UIAlignUtil");
  // HighlightEventDelegation is no component and cannot be created, so it has no type entry above;
  // only its static event needs wiring. Without this call the subscribers would survive a process
  // reset.
  detail::RegisterHighlightEventDelegationReset();
}

}  // namespace globe
