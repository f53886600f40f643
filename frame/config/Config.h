// The overlays' XML configuration records, all in one include.
//
//   ConfigRecord.h            ConfigText, TextOf, IsNullOrEmpty, GLOBE_CONFIG_SET
//   ModeItemCorvel.h          ModeItemCorvel and its derived items: SeaAnimalCorvel, FamousPersonCorvel,
//                             UniversityCorvel, BuildModeItemCorvel, PlantAndAnimalModeItemCorvel,
//                             OBORCityItemCorvel
//   OverlaySetsCorvel.h       the sets of those items (Aerospace, Building, EarthMoon, OceanCurrent,
//                             Ocean, PlantAndAnimal, Weather, SolarSystem, NatureGeology, Satellite,
//                             Dinosaur, SeaAnimals, FamousPerson, University, OBORCities) and
//                             SolarSystemConstants
//   CountrySetCorvel.h        CountryModeItemCorvel, StateLocationTypeCorvel, CountrySetCorvel
//   LanguageSetCorvel.h       LanguageItemCorvel, LanguageSetCorvel
//   StateSetsCorvel.h         CityItemCorvel, CitySetCorvel, StateGaiKuangItemCorvel, StateGaiKuangSetCorvel
//   WeatherCitySetsCorvel.h   InternalItemCorvel, InternalSetCorvel, InternationalItemCorvel,
//                             InternationalSetCorvel, WeatherCodeCorvel, WeatherCodeSetCorvel
//   VR360SetCorvel.h          VR360ItemCorvel, VR360SetCorvel
//   ExercisesCorvel.h         ExerciseCorvel, ExercisesCorvel
//   ConstellationSetCorvel.h  ConstellationItemCorvel, ConstellationSetCorvel
//   ItemSetCorvel.h           ItemCorvel, ItemSetCorvel
//   TextureFileSetCorvel.h    CustomVectorCorvel, CustomSetCorvel, TextureFileDataCorvel, TextureFileSetCorvel
//   UniversityRecordsCorvel.h UniversityItemCorvel, UniversityMarkerCorvel, UniversityTabCorvel,
//                             XMLConfigCorvel
#pragma once

#include "frame/config/ConfigRecord.h"
#include "frame/config/ConstellationSetCorvel.h"
#include "frame/config/CountrySetCorvel.h"
#include "frame/config/ExercisesCorvel.h"
#include "frame/config/ItemSetCorvel.h"
#include "frame/config/LanguageSetCorvel.h"
#include "frame/config/ModeItemCorvel.h"
#include "frame/config/OverlaySetsCorvel.h"
#include "frame/config/StateSetsCorvel.h"
#include "frame/config/TextureFileSetCorvel.h"
#include "frame/config/UniversityRecordsCorvel.h"
#include "frame/config/VR360SetCorvel.h"
#include "frame/config/WeatherCitySetsCorvel.h"
