// The library's one registration call (see engine/scene/TypeRegistry.h): the terrain of China
// lesson's controller, sections, relief-map pieces, button looks and marker scaling.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/TerrainOfChina/TerrainOfChina.h"

namespace globe {

void RegisterLessonsTerrainOfChinaLibrary() {
  engine::RegisterType<ReliefMapCtrl, engine::MonoBehaviour>("ReliefMapCtrl");
  engine::RegisterType<SectionCtrl, engine::MonoBehaviour>("SectionCtrl");
  engine::RegisterType<BtnState, engine::MonoBehaviour>("BtnState");
  engine::RegisterType<AutoScale, engine::MonoBehaviour>("AutoScale");
  engine::RegisterType<ModuleSelection, engine::MonoBehaviour>("ModuleSelection");
}

}  // namespace globe
