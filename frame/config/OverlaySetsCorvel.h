// The item sets of the globe overlays whose items are ModeItemCorvel or a record derived from it.
//
// One line per file: record, item record, array field, root, container, item. The content address
// (group + file) and the overlay that reads it follow in the comment. The satellite file spells its
// container and items "Satelites" / "Satelite"; a container spelled like the field is not read.
#pragma once

#include "frame/config/ModeItemCorvel.h"

namespace globe {

// "AerospaceData/" + "ConfigAerospaceSet.xml": aerospace overlay.
GLOBE_CONFIG_SET(AerospaceSetCorvel, ModeItemCorvel, Aerospaces, "AerospaceSetCorvel", "Aerospaces", "Aerospace");
// "BuildingsData/" + "ConfigBuildingSet.xml": famous buildings overlay.
GLOBE_CONFIG_SET(BuildingSetCorvel, BuildModeItemCorvel, Buildings, "BuildingSet", "Buildings", "Building");
// "SunMoonSystemData/" + "ConfigEarthMoonSet.xml": sun and moon overlay.
GLOBE_CONFIG_SET(EarthMoonSetCorvel, ModeItemCorvel, EarthMoons, "EarthMoonSetCorvel", "EarthMoons", "EarthMoon");
// "OceanCurrentData/" + "ConfigOceanCurrentSet.xml": ocean current overlay.
GLOBE_CONFIG_SET(OceanCurrentSetCorvel, ModeItemCorvel, Items, "OceanCurrentSet", "Set", "Item");
// "ContinentsSystemData/" + "ConfigOceanSet.xml": continents overlay.
GLOBE_CONFIG_SET(OceanSetCorvel, ModeItemCorvel, Oceans, "OceanSetCorvel", "Oceans", "Ocean");
// "PlantAndAnimalSystemData/" + "ConfigPlantAndAnimalSet.xml": plants and animals overlay.
GLOBE_CONFIG_SET(PlantAndAnimalSetCorvel, PlantAndAnimalModeItemCorvel, PlantsAndAnimals, "PlantAndAnimalSetCorvel",
                 "PlantsAndAnimals", "PlantAndAnimal");
// "SolarSystemData/" + "ConfigSolarSystemSet.xml": solar-system overlay.
GLOBE_CONFIG_SET(SolarSystemSetCorvel, ModeItemCorvel, SolarSystems, "SolarSystemSetCorvel", "SolarSystems",
                 "SolarSystem");
// "NatureGeologyData/" + "ConfigNatureGeologySet.xml": nature geology overlay.
GLOBE_CONFIG_SET(NatureGeologySetCorvel, ModeItemCorvel, NatureGeologys, "NatureGeologySetCorvel", "NatureGeologys",
                 "NatureGeology");
// "SatelliteData/" + "ConfigSatelliteSet.xml": satellites overlay.
GLOBE_CONFIG_SET(SatelliteSetCorvel, ModeItemCorvel, Satellites, "SatelliteSetCorvel", "Satelites", "Satelite");
// "DinosaurData/" + "ConfigDinosaurSet.xml": dinosaurs overlay.
GLOBE_CONFIG_SET(DinosaurSetCorvel, ModeItemCorvel, Dinosaurs, "DinosaurSetCorvel", "Dinosaurs", "Dinosaur");
// "SeaAnimalsData/" + "ConfigSeaAnimalsSet.xml": sea animals overlay.
GLOBE_CONFIG_SET(SeaAnimalsSetCorvel, SeaAnimalCorvel, Animals, "SeaAnimalsSetCorvel", "Animals", "Animal");
// "FamousPeopleData/" + "ConfigFamousPersonSet.xml": famous people overlay.
GLOBE_CONFIG_SET(FamousPersonSetCorvel, FamousPersonCorvel, People, "FamousPersonSetCorvel", "People", "Person");
// "UniversitiesData/" + "ConfigUniversitySet.xml": universities overlay.
GLOBE_CONFIG_SET(UniversitySetCorvel, UniversityCorvel, Universitys, "UniversitySetCorvel", "Universitys",
                 "University");
// No content address; the pinyin check screen reads it.
GLOBE_CONFIG_SET(OBORCitiesSetCorvel, OBORCityItemCorvel, Cities, "OBORCitySet", "Cities", "City");

// "WeatherSystemData/" + "ConfigWeatherSet.xml": weather phenomena overlay. The only set with a
// field after its array.
struct WeatherSetCorvel {
  std::optional<std::vector<ModeItemCorvel>> Weathers;
  ConfigText Chinese_PinYin;

  static void DescribeXml(engine::XmlRecord<WeatherSetCorvel>& x) {
    x.Root("WeatherSetCorvel")
        .Array("Weathers", "Weather", &WeatherSetCorvel::Weathers)
        .Element("Chinese_PinYin", &WeatherSetCorvel::Chinese_PinYin);
  }
};

// Scale parameters of the solar-system overlay's self-rotation and revolution.
struct SolarSystemConstants {
  static constexpr float SELF_ROTATE_SCALE_PARAM = 80;
  static constexpr float REVOLUTION_SCALE_PARAM = 10;
};

}  // namespace globe
