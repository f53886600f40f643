// The library's one registration call (see engine/scene/TypeRegistry.h): the ocean-current
// lesson's part controller, caption buttons and caption controller; the rest of the lesson is the
// AR frame's and the caption lesson frame's, and its currents are the flow arrows of frame/flow.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/OceanCurrentNew/OceanCurrentParts.h"

namespace globe {

void RegisterLessonsOceanCurrentNewLibrary() {
  using namespace oceancurrentnew;
  engine::RegisterType<OceanCurrentPartControllerCorvel, engine::MonoBehaviour>(
      "OceanCurrentNew.OceanCurrentPartControllerCorvel");
  engine::RegisterType<CTButton, subtitle::CTButton>("OceanCurrentNew.CTButton");
  engine::RegisterType<CTController, subtitle::CTController>("OceanCurrentNew.CTController");
}

}  // namespace globe
