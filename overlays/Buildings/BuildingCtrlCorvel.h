// BuildingCtrlCorvel: the controller of the famous-buildings overlay (scene "Buildings"), a member
// of the dinosaur template (DinosaurCtrlCorvel.h) with a country line in its detail view;
// BuildingTouchHandlerCorvel is its touch handler.
//
// Creation runs the root start-up and starts three loads at once: the buildings
// "BuildingsData/ConfigBuildingSet.xml", the country records "BuildingsData/ConfigCountrySet.xml"
// and the globe of "BuildingsModels/" (hidden while a detail is shown). A tap on a building
// (BuildingTouchHandlerCorvel) opens the detail view through enableUIPanel and fills it through
// showModelByName: the building is the first record whose trimmed AssetName equals the picked
// name ignoring case; the panel shows its texts, the country line (CountryLineCorvel: the flag
// "flag/" + Country and the country's Chinese name, last record of that asset name winning) and
// the narration plays "cn" then "en", both .ogg. A tap on the flag ("country_Image", no press
// effect) says the country's name in Chinese, then in English. "UIClose" closes the view,
// "GetBack" returns to the overlay catalogue, the language buttons replay "cn", "en" or "ps"
// (.ogg).
//
// Content lookups that find nothing are skipped with one warning: a picked name without a building
// (the panel keeps what it showed; the narration is still asked for), a country without a record
// (an empty name) or without a flag (the flag shown before stays).
//
// Registered as "BuildingCtrlCorvel" with the scene fields EarthObj, uIBar, uIModelMode, uIClose,
// countryImage, countryText, buttonController and m_ModelItemPanel.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/config/CountrySetCorvel.h"
#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

class BuildingTouchHandlerCorvel;

class BuildingCtrlCorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("BuildingCtrlCorvel")
  static void Reflect(engine::TypeBuilder<BuildingCtrlCorvel>& t);

  engine::Ref<BuildingTouchHandlerCorvel> touchHandler;
  engine::Ref<engine::GameObject> uIBar;
  engine::Ref<engine::GameObject> uIModelMode;
  engine::Ref<engine::GameObject> uIClose;
  engine::Ref<engine::GameObject> countryImage;  // the flag button "country_Image"
  engine::Ref<engine::GameObject> countryText;   // the country's Chinese name
  engine::Ref<ButtonControllerCorvel> buttonController;
  engine::Ref<ModeItemPanelCorvel> m_ModelItemPanel;

  void Awake() override;
  void Start() override;

  // The button handlers.
  void GetChinese(engine::GameObject* button);
  void GetEnglish(engine::GameObject* button);
  void GetSummy(engine::GameObject* button);
  void GetBack(engine::GameObject* button);
  void GetClose(engine::GameObject* button);
  void GetCountryImage(engine::GameObject* button);

  // Switches between the globe view and the detail view.
  void enableUIPanel(bool enable);
  // Fills the detail view for the building picked by name and plays its narration.
  void showModelByName(const std::string& name);
  // The Chinese name of the last country record of that asset name; nullopt when there is none.
  std::optional<std::string> GetCountryChineseNameByAssetName(const std::string& assetName) const;

  // The shown building's country and the globe instance (tests read them).
  const std::string& shownCountry() const { return countryName; }
  engine::GameObject* earth() const { return EarthObj.get(); }
  bool loaded() const { return buildingData.has_value() && countrySet.has_value(); }

 private:
  engine::Ref<engine::GameObject> EarthObj;
  std::string countryName;
  std::optional<BuildingSetCorvel> buildingData;
  std::optional<CountrySetCorvel> countrySet;

  // Stops the controller's tasks and every clip.
  void StopAll();
};

}  // namespace globe
