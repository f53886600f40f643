// The library's one registration call (see engine/scene/TypeRegistry.h): the thermal circulation
// board's manager and its data loader (the board frame's, on this board's row).
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/thermalcirculation/ThermalCirculation.h"

namespace globe {

void RegisterLessonsThermalcirculationLibrary() {
  using namespace thermal;
  engine::RegisterType<ThermalCirculationDatas, board::BoardDatas>("ThermalCirculationDatas");
  engine::RegisterType<ThermalCirculationUIManager, UIAlignUtil>("ThermalCirculationUIManager");
}

}  // namespace globe
