// The library's one registration call (see engine/scene/TypeRegistry.h): the planet explorer
// lesson's classes, under the lesson's namespace.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/SolarSystemPlanet/PlanetExplorer.h"

namespace globe {

// Each name stands twice, here and in the class's ENGINE_TYPE_NAME in PlanetExplorer.h, spelled
// alike; a renamed class needs both changed together.
void RegisterLessonsSolarSystemPlanetLibrary() {
  using namespace SolarSystem;
  using engine::MonoBehaviour;
  using engine::RegisterType;
  // The template arguments give the class and its base, here MonoBehaviour throughout.
  // InterodutionData has no line because it is a plain struct held in UIController's list, not a
  // component of its own.
  RegisterType<UIController, MonoBehaviour>("SolarSystem.UIController");
  RegisterType<PlanetData, MonoBehaviour>("SolarSystem.PlanetData");
  RegisterType<PlanetInterodution, MonoBehaviour>("SolarSystem.PlanetInterodution");
  RegisterType<CelestialBodies, MonoBehaviour>("SolarSystem.CelestialBodies");
  RegisterType<PlanetRotation, MonoBehaviour>("SolarSystem.PlanetRotation");
  RegisterType<CameraRotation, MonoBehaviour>("SolarSystem.CameraRotation");
  RegisterType<OrbitalRevolution, MonoBehaviour>("SolarSystem.OrbitalRevolution");
  RegisterType<CircularTrack, MonoBehaviour>("SolarSystem.CircularTrack");
  RegisterType<PlanetTitle, MonoBehaviour>("SolarSystem.PlanetTitle");
}

}  // namespace globe
