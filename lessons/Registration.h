// The registration calls of the lessons' and step scenes' libraries (see engine/scene/TypeRegistry.h),
// made after the overlays' (overlays/Registration.h), in this order, by app::RegisterLibraries().
#pragma once

namespace globe {

void RegisterLessonsBaseLibrary();  // lessons/base
void RegisterLessonsArframeLibrary();  // lessons/arframe
void RegisterLessonsSubtitleLibrary();  // lessons/subtitle
void RegisterLessonsKnowledgeLibrary();  // lessons/knowledge
void RegisterLessonsKnowledgesceneLibrary();  // lessons/knowledgescene
void RegisterLessonsExplanationLibrary();  // lessons/explanation
void RegisterLessonsBoardLibrary();  // lessons/board
void RegisterLessonsEarthmotionLibrary();  // lessons/earthmotion
void RegisterLessonsEarthPlateLibrary();  // lessons/EarthPlate
void RegisterLessonsContinentsAndOceansLibrary();  // lessons/ContinentsAndOceans
void RegisterLessonsEthnicityTraitsAndDistributionLibrary();  // lessons/EthnicityTraitsAndDistribution
void RegisterLessonsSailingExploreLibrary();  // lessons/SailingExplore
void RegisterLessonsVolcanicEarthquakeZoneLibrary();  // lessons/VolcanicEarthquakeZone
void RegisterLessonsCognizeTellurionLibrary();  // lessons/CognizeTellurion
void RegisterLessonsCelestialBodiesSystemLibrary();  // lessons/CelestialBodiesSystem
void RegisterLessonsCycloneandanticycloneLibrary();  // lessons/cycloneandanticyclone
void RegisterLessonsFrontsLibrary();  // lessons/fronts
void RegisterLessonsAtmosphericheatingLibrary();  // lessons/atmosphericheating
void RegisterLessonsDistributionandcharacteristicsofclimatetypesinchinaLibrary();  // lessons/distributionandcharacteristicsofclimatetypesinchina
void RegisterLessonsThermalcirculationLibrary();  // lessons/thermalcirculation
void RegisterLessonsFengmianyudaiTuiyiLibrary();  // lessons/FengmianyudaiTuiyi
void RegisterLessonsChineseMainRiversLibrary();  // lessons/ChineseMainRivers
void RegisterLessonsOceanCurrentNewLibrary();  // lessons/OceanCurrentNew
void RegisterLessonsWorldPopulationLibrary();  // lessons/WorldPopulation
void RegisterLessonsJudgeTheTerrainLibrary();  // lessons/JudgeTheTerrain
void RegisterLessonsYangLiuDuiYuChangSceneLibrary();  // lessons/YangLiuDuiYuChangScene
void RegisterLessonsClimatepanelLibrary();  // lessons/climatepanel
void RegisterLessonsChineseNationalFeatureLibrary();  // lessons/ChineseNationalFeature
void RegisterLessonsTopographicProfileLibrary();  // lessons/TopographicProfile
void RegisterLessonsSolarSystemPlanetLibrary();  // lessons/SolarSystemPlanet
void RegisterLessonsTerrainInfluenceTemperatureLibrary();  // lessons/TerrainInfluenceTemperature
void RegisterLessonsTerrainInfluencePrecipitationLibrary();  // lessons/TerrainInfluencePrecipitation
void RegisterLessonsOverviewAndMainTypesOfTerrainInChinaLibrary();  // lessons/OverviewAndMainTypesOfTerrainInChina
void RegisterLessonsPlateMovementLibrary();  // lessons/PlateMovement
void RegisterLessonsQixiangFengDaiLibrary();  // lessons/QixiangFengDai
void RegisterLessonsHaiBaGaoDuLibrary();  // lessons/HaiBaGaoDu
void RegisterLessonsTerrainOfChinaLibrary();  // lessons/TerrainOfChina
void RegisterLessonsPagelistLibrary();  // lessons/pagelist
void RegisterStepscenesLibrary();  // stepscenes

}  // namespace globe
