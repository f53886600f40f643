// LanguageCtrlCorvel: the controller of the world-languages overlay (scene "LanguageMap");
// LangaugeMapTouchHandlerCorvel is its touch handler.
//
// Its creation runs the root start-up, loads the language set "LanguageMapData/
// ConfigLanguageSet.xml" (then takes the LanguageDetailPanelCorvel of detailPanel) and hands the
// globe of "LanguageMapModels/" to the trackable handler; the globe stays visible beside the
// panel. A tap on a marker (a collider tagged "languages" or "Loading", named with the item's
// AssetName) opens the language panel with the first item of that name and its spoken sample;
// uIClose closes it, PinYinBtn replays the sample of the last item shown (also after the panel
// closed; nothing before the first), "Bar/GetBack" returns to the overlay catalogue. It sets no
// category: its clips are addressed directly.
//
// Items without an AssetName are skipped when the set arrives, and a picked name without an item
// opens the empty panel, each with one log line.
//
// Registered as "LanguageCtrlCorvel" with the scene fields uIClose, uIBar, detailPanel,
// touchHandler and PinYinBtn.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "frame/config/LanguageSetCorvel.h"
#include "overlays/LanguageMap/LanguageDetailPanelCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

class LangaugeMapTouchHandlerCorvel;

class LanguageCtrlCorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("LanguageCtrlCorvel")
  static void Reflect(engine::TypeBuilder<LanguageCtrlCorvel>& t);

  engine::Ref<engine::GameObject> uIClose;
  engine::Ref<engine::GameObject> uIBar;
  engine::Ref<engine::GameObject> detailPanel;
  engine::Ref<LangaugeMapTouchHandlerCorvel> touchHandler;
  engine::Ref<engine::GameObject> PinYinBtn;

  void Awake() override;
  void Start() override;
  void EnableUIPanel(bool enable) override;
  void ShowModelByName(const std::string& name) override;

  void CloseDetailPanel(engine::GameObject* button);
  void OnPinYinBtn(engine::GameObject* button);
  void GoBack(engine::GameObject* button);

  // The loaded set, and the item shown last (tests read them).
  const std::optional<LanguageSetCorvel>& set() const { return languageSet; }
  const std::optional<LanguageItemCorvel>& shownItem() const { return currentItem; }

 private:
  void OnLanguageSet(const std::optional<LanguageSetCorvel>& set);

  engine::Ref<LanguageDetailPanelCorvel> languageDetailPanel;
  std::optional<LanguageSetCorvel> languageSet;
  std::optional<LanguageItemCorvel> currentItem;
};

}  // namespace globe
