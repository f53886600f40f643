// The library's one registration call (see engine/scene/TypeRegistry.h): the video gallery's types
// under the names scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/OurPlanet/OurPlanetCorvel.h"

namespace globe {

void RegisterOverlaysOurPlanetLibrary() {
  engine::RegisterType<OurPlanetUICorvel, engine::MonoBehaviour>("OurPlanetUICorvel");
  engine::RegisterType<VideoPlayerPanelCorvel, engine::MonoBehaviour>("VideoPlayerPanelCorvel");
  engine::RegisterType<VideoSizeFitterCorvel, engine::MonoBehaviour>("VideoSizeFitterCorvel");
}

}  // namespace globe
