// The registration calls of the overlays' libraries (see engine/scene/TypeRegistry.h), made
// after the AR layer's (ar/Registration.h), in this order, by app::RegisterLibraries().
#pragma once

namespace globe {

void RegisterOverlaysBaseLibrary();       // overlays/base
void RegisterOverlaysDinosaurLibrary();   // overlays/Dinosaur
void RegisterOverlaysAerospaceLibrary();  // overlays/Aerospace
void RegisterOverlaysSatelliteLibrary();  // overlays/Satellite
void RegisterOverlaysBuildingsLibrary();       // overlays/Buildings
void RegisterOverlaysPlantAndAnimalLibrary();  // overlays/PlantAndAnimal
void RegisterOverlaysExercisesLibrary();  // overlays/Exercises
void RegisterOverlaysContinentsSystemLibrary();  // overlays/ContinentsSystem
void RegisterOverlaysPanelOverlaysLibrary();  // overlays/PanelOverlays
void RegisterOverlaysNatureGeologyLibrary();  // overlays/NatureGeology
void RegisterOverlaysLanguageMapLibrary();  // overlays/LanguageMap
void RegisterOverlaysOurPlanetLibrary();  // overlays/OurPlanet
void RegisterOverlaysSolarSystemLibrary();  // overlays/SolarSystem
void RegisterOverlaysStateLibrary();  // overlays/State
void RegisterOverlaysPinYinCheckerLibrary();  // overlays/PinYinChecker
void RegisterOverlaysWeatherLibrary();  // overlays/Weather
void RegisterOverlaysWeatherSystemLibrary();  // overlays/WeatherSystem
void RegisterOverlaysPinTuLibrary();  // overlays/PinTu
void RegisterOverlaysOceanCurrentLibrary();   // overlays/OceanCurrent
void RegisterOverlaysVR360Library();  // overlays/VR360
void RegisterOverlaysSunMoonLibrary();  // overlays/SunMoon

}  // namespace globe
