// The panel overlays, one row each (see PanelOverlayCorvel.h for what the rows drive):
//
//   "FamousPeople"  records "FamousPeopleData/ConfigFamousPersonSet.xml", globe "FamousPeopleModels/",
//                   markers tagged "famouspeople"; the picture "FamousPeopleImages/<AssetName>.png";
//                   opening narration "ps"; every clip .wav.
//   "Universities"  records "UniversitiesData/ConfigUniversitySet.xml", globe "UniversitiesModels/",
//                   markers tagged "university"; the picture
//                   "UniversitiesModels/LoadModels/Images/<AssetName>.png"; opening "ps"; clips .wav.
//   "SeaAnimals"    records "SeaAnimalsData/ConfigSeaAnimalsSet.xml", globe "SeaAnimalsModels/",
//                   markers tagged "seaanimals"; the model of "SeaAnimalsModels/<detail id>/", turned
//                   to yaw -45 and fitted (2a, -0.16a, 1.32a, 2a); opening "cn", then "en", then
//                   "sounds"; clips .ogg. Its content loads when the controller starts, the others'
//                   when it is created.
//
// A sea animal's detail id is "0{id}_{AssetName}" for ids of 9 and below, else "{id}_{AssetName}"
// (SeaAnimalsRow::DetailId); the model loader takes the model name after the first "_".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/PanelOverlays/PanelOverlayCorvel.h"

namespace globe {

struct FamousPeopleRow {
  using Set = FamousPersonSetCorvel;
  using Item = FamousPersonCorvel;
  static constexpr const char* CtrlName = "FamousPeopleUICorvel";
  static constexpr const char* HandlerName = "FamousPeopleTouchHandlerCorvel";
  static constexpr const char* CtrlField = "famousePeopleCtrlUI";
  static constexpr const char* Category = "FamousPeople";
  static constexpr const char* DataGroup = "FamousPeopleData/";
  static constexpr const char* SetFile = "ConfigFamousPersonSet.xml";
  static constexpr const char* ModelGroup = "FamousPeopleModels/";
  static constexpr const char* Tag = "famouspeople";
  static constexpr bool LoadOnStart = false;
  static constexpr PanelOverlayDetail Detail = PanelOverlayDetail::Picture;
  static constexpr const char* PictureGroup = "FamousPeopleImages/";
  static constexpr std::array<const char*, 1> Opening = {"ps"};
  static constexpr const char* ClipExtension = ".wav";
  static const std::optional<std::vector<Item>>& Items(const Set& set) { return set.People; }
};

struct UniversitiesRow {
  using Set = UniversitySetCorvel;
  using Item = UniversityCorvel;
  static constexpr const char* CtrlName = "UniversityCtrlCorvel";
  static constexpr const char* HandlerName = "UniversityTouchHandlerCorvel";
  static constexpr const char* CtrlField = "universityCtrl";
  static constexpr const char* Category = "Universities";
  static constexpr const char* DataGroup = "UniversitiesData/";
  static constexpr const char* SetFile = "ConfigUniversitySet.xml";
  static constexpr const char* ModelGroup = "UniversitiesModels/";
  static constexpr const char* Tag = "university";
  static constexpr bool LoadOnStart = false;
  static constexpr PanelOverlayDetail Detail = PanelOverlayDetail::Picture;
  static constexpr const char* PictureGroup = "UniversitiesModels/LoadModels/Images/";
  static constexpr std::array<const char*, 1> Opening = {"ps"};
  static constexpr const char* ClipExtension = ".wav";
  static const std::optional<std::vector<Item>>& Items(const Set& set) { return set.Universitys; }
};

struct SeaAnimalsRow {
  using Set = SeaAnimalsSetCorvel;
  using Item = SeaAnimalCorvel;
  static constexpr const char* CtrlName = "SeaAnimalCtrlCorvel";
  static constexpr const char* HandlerName = "SeaAnimalsTouchHandlerCorvel";
  static constexpr const char* CtrlField = "seaAnimalCtrl";
  static constexpr const char* Category = "SeaAnimals";
  static constexpr const char* DataGroup = "SeaAnimalsData/";
  static constexpr const char* SetFile = "ConfigSeaAnimalsSet.xml";
  static constexpr const char* ModelGroup = "SeaAnimalsModels/";
  static constexpr const char* Tag = "seaanimals";
  static constexpr bool LoadOnStart = true;
  static constexpr PanelOverlayDetail Detail = PanelOverlayDetail::Model;
  static constexpr float DetailYaw = -45.0f;
  static constexpr TouchHandlerCorvel::FitFactors Fit{2.0f, -0.16f, 1.32f, 2.0f};
  static constexpr std::array<const char*, 3> Opening = {"cn", "en", "sounds"};
  static constexpr const char* ClipExtension = ".ogg";
  static const std::optional<std::vector<Item>>& Items(const Set& set) { return set.Animals; }
  // The detail-model id of a record: "0{0}_{1}" for an id of 9 or less, else "{0}_{1}".
  static std::string DetailId(int id, const std::string& assetName);
  // The detail model's group: "SeaAnimalsModels/{0}/" with the detail id.
  static std::string DetailGroup(const std::string& detailId);
};

using FamousPeopleUICorvel = PanelOverlayCtrlCorvel<FamousPeopleRow>;
using FamousPeopleTouchHandlerCorvel = PanelOverlayTouchHandlerCorvel<FamousPeopleRow>;
using UniversityCtrlCorvel = PanelOverlayCtrlCorvel<UniversitiesRow>;
using UniversityTouchHandlerCorvel = PanelOverlayTouchHandlerCorvel<UniversitiesRow>;
using SeaAnimalCtrlCorvel = PanelOverlayCtrlCorvel<SeaAnimalsRow>;
using SeaAnimalsTouchHandlerCorvel = PanelOverlayTouchHandlerCorvel<SeaAnimalsRow>;

extern template class PanelOverlayCtrlCorvel<FamousPeopleRow>;
extern template class PanelOverlayTouchHandlerCorvel<FamousPeopleRow>;
extern template class PanelOverlayCtrlCorvel<UniversitiesRow>;
extern template class PanelOverlayTouchHandlerCorvel<UniversitiesRow>;
extern template class PanelOverlayCtrlCorvel<SeaAnimalsRow>;
extern template class PanelOverlayTouchHandlerCorvel<SeaAnimalsRow>;

}  // namespace globe
