// The library's one registration call (see engine/scene/TypeRegistry.h): the terrain types of
// China board's manager and its touch handler (the board frame's, as a row of its family).
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/OverviewAndMainTypesOfTerrainInChina/OverviewAndMainTypesOfTerrainInChinaUIManager.h"
#include "lessons/board/TouchEvent.h"

namespace globe {

void RegisterLessonsOverviewAndMainTypesOfTerrainInChinaLibrary() {
  using namespace board;
  engine::RegisterType<OverviewAndMainTypesOfTerrainInChinaUIManager, engine::MonoBehaviour>(
      "OverviewAndMainTypesOfTerrainInChinaUIManager");
  engine::RegisterType<BoardTouchEventOf<kOverviewAndMainTypesOfTerrainInChina>, BoardTouchEvent>(
      "OverviewAndMainTypesOfTerrainInChinaTouchEvent");
}

}  // namespace globe
