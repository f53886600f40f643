// The library's one registration call (see engine/scene/TypeRegistry.h): the terrain and
// temperature lesson's manager.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/TerrainInfluenceTemperature/TerrainInfluenceTemperatureManager.h"

namespace globe {

void RegisterLessonsTerrainInfluenceTemperatureLibrary() {
  engine::RegisterType<TerrainInfluenceTemperatureManager, engine::MonoBehaviour>("TerrainInfluenceTemperatureManager");
}

}  // namespace globe
