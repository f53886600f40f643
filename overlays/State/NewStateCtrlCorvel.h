// NewStateCtrlCorvel: the controller of the countries overlay (scene "State") on the overlay
// canvas; StateTouchHandlerCorvel, on the follower camera, picks the flags on the globe; a flag
// plane (StateFlagPlane) shows its texture unlit.
//
// Creation runs the root start-up, sets up the list panel (six continent tabs; the globe hides
// while it is open) and starts the globe and the three sets of "StateData/" (countries, cities,
// overview facts), which arrive in any order; every operation works on what has arrived. A
// country opens from its flag on the globe, from a flag card of a continent button or from a row
// of the list panel: the globe hides, the detail panels show it (BottomTabCtrlCorvel and the
// panels of CountryPanelsCorvel.h) and a shown country says its name in Chinese, then English.
// "UIClose" closes it, "GetBack" returns to the overlay catalogue.
//
// The hide counter: +1 while the list panel is open, +1 while a country is shown, never below 0;
// the globe shows exactly at 0.
//
// Asset names are keys in lower case: a country stored as "UnitedKingdom" opens under
// "unitedkingdom". Flag cards of a continent press that land after a later press are dropped, so
// the list holds only the last continent's cards.
//
// Registered as "NewStateCtrlCorvel" with the scene fields FlagCard, FlagScrollList, the six
// highlight images Button_YZ_Bg ... Button_DYZ_Bg, TabShow, TabShow_ChengShi, TabShow_GaiKuang,
// BottomTabControl, m_BottomBtns, stateInfo and cityInfoCtrl (and listPanel, listButton).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/config/CountrySetCorvel.h"
#include "frame/config/StateSetsCorvel.h"
#include "overlays/base/BaseCtrlCorvel.h"
#include "overlays/base/BottomTabCtrlCorvel.h"

namespace globe {

class StateTouchHandlerCorvel;

class NewStateCtrlCorvel : public ListPanelBaseCtrlCorvel {
 public:
  ENGINE_TYPE_NAME("NewStateCtrlCorvel")
  static void Reflect(engine::TypeBuilder<NewStateCtrlCorvel>& t);

  engine::Ref<engine::GameObject> earthObj;
  engine::Ref<StateTouchHandlerCorvel> stateTouchHandler;
  engine::Ref<engine::GameObject> uIBar, uIClose;
  engine::Ref<engine::GameObject> FlagCard;
  engine::Ref<engine::RectTransform> FlagScrollList;
  std::optional<CountrySetCorvel> countrySet;
  std::optional<CitySetCorvel> citySet;
  std::optional<StateGaiKuangSetCorvel> GaiKuangSet;
  std::map<std::string, CountryModeItemCorvel> ItemMap;
  engine::Ref<engine::ui::Image> Button_YZ_Bg, Button_OZ_Bg, Button_FZ_Bg, Button_BMZ_Bg, Button_NMZ_Bg, Button_DYZ_Bg;
  engine::Ref<engine::GameObject> TabShow, TabShow_ChengShi, TabShow_GaiKuang, BottomTabControl, m_BottomBtns;
  engine::Ref<StateInfoCorvel> stateInfo;
  engine::Ref<CityInfoCtrlCorvel> cityInfoCtrl;

  int hideEarthCount() const { return hideCount; }
  void SetHideEarthCount(int value);

  void Awake() override;
  void onTrackableState(bool state) override;
  void RegisterEvents();
  static std::vector<ListPanelControlCorvel::TabItem> OBORTagsProvider();
  void OnOBORTagsClick(const std::string& key);
  void ContinentClick(int continent);
  void ShowTabBg(int continent);
  static void SetImageActive(engine::ui::Image* image, bool active);
  void loadFlagByType(int continent);
  static std::vector<CountryModeItemCorvel> GetDataByType(const std::vector<CountryModeItemCorvel>& items, int continent);
  void LoadAllItemMap();
  // Opens the country; false (with the error logged) when its name is not in ItemMap.
  bool showFlagByName(const std::string& name);
  BottomTabType ShowBottomTabType() const;
  std::vector<CityData> InitCitySetData() const;
  static CityData GetCityDataByAssetName(const std::vector<CityData>& list, const std::string& assetName);
  void CloseCountry(engine::GameObject* button);
  bool loaded() const { return countrySet && citySet && GaiKuangSet; }

 protected:
  void Init() override;

 private:
  // Opens the country named assetName through the follower camera's touch handler.
  static void OpenThroughHandler(const std::string& assetName);
  void AddFlagCard(const CountryModeItemCorvel& country, engine::Sprite* sprite);
  int hideCount = 0;
  int flagLoadGeneration = 0;
  engine::Vector2 flagListSize;
};

}  // namespace globe
