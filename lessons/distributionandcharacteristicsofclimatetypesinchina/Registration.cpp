// The library's one registration call (see engine/scene/TypeRegistry.h): the climate-types board's
// manager and its loader, a row of the board frame.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/distributionandcharacteristicsofclimatetypesinchina/ClimateTypesBoard.h"

namespace globe {

void RegisterLessonsDistributionandcharacteristicsofclimatetypesinchinaLibrary() {
  using namespace board;
  using engine::RegisterType;
  RegisterType<BoardDatasOf<kDistributionAndCharacteristicsOfClimateTypesInChina>, BoardDatas>(
      "DistributionAndCharacteristicsOfClimateTypesInChinaDatas");
  RegisterType<DistributionAndCharacteristicsOfClimateTypesInChinaUIManager, BoardUIManager>(
      "DistributionAndCharacteristicsOfClimateTypesInChinaUIManager");
}

}  // namespace globe
