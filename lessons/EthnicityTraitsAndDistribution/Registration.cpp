// The library's one registration call (see engine/scene/TypeRegistry.h): the ethnicity lesson's
// group buttons, canvas control, button data and detail panel; its ARControl is the AR frame's.
#include "lessons/Registration.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/TypeRegistry.h"
#include "lessons/EthnicityTraitsAndDistribution/EthnicityLesson.h"

namespace globe {

void RegisterLessonsEthnicityTraitsAndDistributionLibrary() {
  using namespace ethnicity;
  constexpr const arframe::ArFrameRow& row = arframe::rows::kEthnicityTraitsAndDistribution;
  engine::RegisterType<ItemBtnCanvas, arframe::BtnCanvas>("Ethnicity.BtnCanvas");
  engine::RegisterType<ItemCanvasControl, arframe::CanvasControl>("Ethnicity.CanvasControl");
  engine::RegisterType<ItemBtnCanvasOf<row>, ItemBtnCanvas>("EthnicityTraitsAndDistribution.ItemBtnCanvas");
  engine::RegisterType<ItemCanvasControlOf<row>, ItemCanvasControl>("EthnicityTraitsAndDistribution.ItemCanvasControl");
  engine::RegisterType<EthnicityButtonMeta, engine::MonoBehaviour>("EthnicityTraitsAndDistribution.EthnicityButtonMeta");
  engine::RegisterType<DetailCanvas, engine::MonoBehaviour>("EthnicityTraitsAndDistribution.DetailCanvas");
  engine::RegisterProcessReset([] { EventDelegation::Reset(); });
}

}  // namespace globe
