// DinosaurCtrlCorvel: the controller of the dinosaur overlay (scene "Dinosaur"), the template the
// other globe overlays follow; DinosaurTouchHandlerCorvel is its touch handler on the follower
// camera.
//
// The road of a visit: the controller's creation runs the root start-up, loads the item set
// "DinosaurData/ConfigDinosaurSet.xml" into ItemMap (by AssetName) and hands the globe of
// "DinosaurModels/" to the trackable handler, so the overlay opens in 3-D mode. A tap on a marker
// (a collider on the layer "dinosaurs", named with the item's AssetName; its parent is named with
// the detail-model id) opens the detail view: the detail panel with the item's texts, the detail
// model under the follower camera's target and the Chinese narration; "UIClose" closes it, the
// language buttons replay the narration in Chinese, English or as a summary (all .ogg), and
// "GetBack" returns to the overlay catalogue.
//
// Content that breaks these rules is skipped with one log line: an item without AssetName, a
// second item with the AssetName of an earlier one (the first wins), a picked marker whose name
// has no record (the detail view opens without texts or narration).
//
// Registered as "DinosaurCtrlCorvel" with the scene fields earthObj, uIClose, uIModelMode,
// additionalList and m_ModelItemPanel.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

class DinosaurTouchHandlerCorvel;

class DinosaurCtrlCorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("DinosaurCtrlCorvel")
  static void Reflect(engine::TypeBuilder<DinosaurCtrlCorvel>& t);

  engine::Ref<DinosaurTouchHandlerCorvel> aerospaceTouch;
  engine::Ref<engine::GameObject> uIBar;
  engine::Ref<engine::GameObject> uIClose;
  engine::Ref<engine::GameObject> uIModelMode;
  std::vector<engine::Ref<engine::GameObject>> additionalList;
  bool isBuilding = true;
  bool isFoundTracker = false;
  engine::Ref<ModeItemPanelCorvel> m_ModelItemPanel;

  void Awake() override;
  void Start() override;

  // Switches between the globe view and the detail view.
  void enableUIPanel(bool enable);
  void ShowModelByName(const std::string& name) override;
  void onTrackableState(bool status);

  // The item of an asset name, or null (tests read it).
  const ModeItemCorvel* FindItem(const std::string& assetName) const;
  engine::GameObject* earth() const { return earthObj.get(); }

 private:
  void OnItemSet(const std::optional<DinosaurSetCorvel>& set);
  void RegisterButtons();
  void enableAdditional(bool status);

  engine::Ref<engine::GameObject> earthObj;
  std::optional<DinosaurSetCorvel> aerospaceSet;
  std::map<std::string, ModeItemCorvel> ItemMap;
};

}  // namespace globe
