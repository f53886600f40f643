// ContinentsTouchHandlerCorvel: the continents overlay's touch handler, on the follower camera.
//
// It loads the region records ("ContinentsSystemData/ConfigOceanSet.xml") itself. A tap casts a
// ray from the main camera (unlimited, the default raycast layers, no UI or tag test); when the
// hit collider's parent is a region (ContinentsObjectsTypeCorvel), the first record whose id is
// the region's number is picked and ShowTarget opens the detail view through the controller's
// Init. A tap on a region without a record, or before the records have arrived, picks nothing and
// opens nothing (one log line). The detail state (showView) ends through CloseBlur, which the
// controller runs when its close button is pressed.
//
// Records without an AssetName are skipped when the set arrives, with one log line each.
//
// Registered as "ContinentsTouchHandlerCorvel" with the scene fields of TouchHandlerCorvel,
// TextObject and continent.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/base/TouchHandlerCorvel.h"

namespace globe {

class ContinentUIControlScriptCorvel;

class ContinentsTouchHandlerCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("ContinentsTouchHandlerCorvel")
  static void Reflect(engine::TypeBuilder<ContinentsTouchHandlerCorvel>& t);

  // --- fields (declaration order) ---
  engine::Ref<engine::GameObject> TextObject;
  engine::Ref<ContinentUIControlScriptCorvel> continent;
  std::optional<ModeItemCorvel> item;   // the record of the last tap
  std::optional<OceanSetCorvel> ocean;  // the loaded records

  void Start() override;
  bool SelectGameObject(engine::Vector2 point, const std::string& tagName, Action func) override;
  void ShowTarget(Action func) override;
  // Ends the detail state.
  void CloseBlur();
  // Sets the start pitch to 13.4 degrees.
  void ConfigView();

 private:
  void OnOceanSet(const std::optional<OceanSetCorvel>& set);
};

}  // namespace globe
