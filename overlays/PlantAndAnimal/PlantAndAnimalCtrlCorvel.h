// PlantAndAnimalCtrlCorvel: the controller of the plants-and-animals overlay (scene
// "PlantAndAnimalSystem"), a member of the dinosaur template (DinosaurCtrlCorvel.h) with a country
// line in its detail view and a chain of three narrations; TouchHandler_PlantAndAnimalCorvel is
// its touch handler.
//
// Creation runs the root start-up, loads the items "PlantAndAnimalSystemData/
// ConfigPlantAndAnimalSet.xml" into ModelSummy (by AssetName), the country records
// "CorvelCommonData/ConfigCountrySet.xml" and the globe of "PlantAndAnimalSystemModelsInScene/"
// (hidden by the touch handler while a detail is shown), and takes the trackable handler's
// SendTrackableState, which it only records. ShowModelByName fills the panel, the country line
// (CountryLineCorvel: the flag "flag/" + Country and the country's Chinese name, last record of
// that asset name winning) and plays "cn", then "en", then the item's own "sound", each .ogg and
// each after the one before has played. "UIClose" shows the globe again and closes the view,
// "UIBack" returns to the overlay catalogue, the language buttons replay "cn", "en" or "ps" and the
// flag ("country_Image", no press effect) says the country's name in Chinese, then in English.
//
// While a detail is shown, showPlantandAnimalInfo is set; closing clears it only at the end of the
// frame (WaitClose), so the touch that closes the detail cannot pick a new item in that frame.
//
// Content lookups that find nothing are skipped with one warning: an item without AssetName or
// with the AssetName of an earlier one (the first is kept), a picked name without a record (the
// panel stays unfilled and nothing plays; the model still loads), a country without a record (an
// empty name) or without a flag (the flag shown before stays).
//
// Registered as "PlantAndAnimalCtrlCorvel" with the scene fields rawImg, uIClose, countryImage,
// countryText and m_ModelItemPanel.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "frame/config/CountrySetCorvel.h"
#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

class TouchHandler_PlantAndAnimalCorvel;

class PlantAndAnimalCtrlCorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("PlantAndAnimalCtrlCorvel")
  static void Reflect(engine::TypeBuilder<PlantAndAnimalCtrlCorvel>& t);

  engine::Ref<engine::GameObject> rawImg;  // scene data; not read
  engine::Ref<engine::GameObject> AnimatorObj;
  engine::Ref<engine::Transform> EarthTransform;
  engine::Ref<TouchHandler_PlantAndAnimalCorvel> touchHandler;
  engine::Ref<engine::GameObject> uIModelMode;
  engine::Ref<engine::GameObject> uIBack;
  engine::Ref<engine::GameObject> uIClose;
  engine::Ref<engine::GameObject> countryImage;
  engine::Ref<engine::GameObject> countryText;
  engine::Ref<ModeItemPanelCorvel> m_ModelItemPanel;
  std::map<std::string, PlantAndAnimalModeItemCorvel> ModelSummy;
  std::string countryName;
  static bool isFoundTracker;
  bool showPlantandAnimalInfo = false;

  void Awake() override;
  void Start() override;

  void EnableUIPanel(bool enable) override;
  void ShowModelByName(const std::string& name) override;
  void onTrackableState(bool state);
  // The Chinese name of the last country record of that asset name; nullopt when there is none.
  std::optional<std::string> GetCountryChineseNameByAssetName(const std::string& assetName) const;
  // Task: clears showPlantandAnimalInfo at the end of the frame it starts in.
  engine::Task WaitClose();
  void RegisterEvents();

  void InitPlantAndAnimalConfig();
  void InitCountrySetConfig();
  void InitPlantAndAnimalModel();

  bool loaded() const { return itemsLoaded && countrySet.has_value(); }

 private:
  void OnItemSet(const std::optional<PlantAndAnimalSetCorvel>& set);
  // Stops the controller's tasks and every clip.
  void StopAll();

  std::optional<CountrySetCorvel> countrySet;
  bool itemsLoaded = false;
};

}  // namespace globe
