// The library's one registration call (see engine/scene/TypeRegistry.h): the terrain and
// precipitation lesson's manager.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/TerrainInfluencePrecipitation/TerrainInfluencePrecipitationManager.h"

namespace globe {

void RegisterLessonsTerrainInfluencePrecipitationLibrary() {
  engine::RegisterType<TerrainInfluencePrecipitationManager, engine::MonoBehaviour>("TerrainInfluencePrecipitationManager");
}

}  // namespace globe
