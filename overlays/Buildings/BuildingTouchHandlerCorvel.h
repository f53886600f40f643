// BuildingTouchHandlerCorvel: the famous-buildings overlay's touch handler (see
// BuildingCtrlCorvel.h). It switches no camera: the scene's follower camera draws the detail model
// over the main camera's picture, and nothing while no model is loaded.
//
// A tap picks the parent of a collider object named "model" (no UI test, no tag); ShowTarget
// resets the orbit, opens the controller's detail view and loads the detail model
// "BuildingsModels/LoadModels/<id>/1/<model>.prefab" by the id named by the picked object's first
// child's first child. The model that arrives is fitted (lookLength 1.1a, lookHeight -0.16a,
// lenMin 0.68a, lenMax 1.32a, a box collider when it has none). Every reset sets the zoom range
// to 3 below and 5 above the configured distance. HideTarget destroys the detail model and
// cancels its load, so a model asked for before the view closed, or for an earlier pick, never
// shows.
//
// Registered as "BuildingTouchHandlerCorvel" with the scene fields of TouchHandlerCorvel and
// buildingCtrl.
#pragma once

#include "engine/scene/Ref.h"
#include "overlays/base/TouchHandlerCorvel.h"

namespace globe {

class BuildingCtrlCorvel;

class BuildingTouchHandlerCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("BuildingTouchHandlerCorvel")
  static void Reflect(engine::TypeBuilder<BuildingTouchHandlerCorvel>& t);

  // The detail-model fit of this overlay.
  static constexpr FitFactors kFit{1.1f, -0.16f, 0.68f, 1.32f};

  engine::Ref<BuildingCtrlCorvel> buildingCtrl;

  void Start() override;
  void resetView() override;
  void ShowTarget(Action func) override;
  void HideTarget(Action func) override;
  bool SelectGameObject(engine::Vector2 point, const std::string& tagName, Action func) override;

  // The configured viewing distance the zoom range is reset around (tests read it).
  float configuredLength() const { return lookLengthInLocalConfig; }

 private:
  bool trackableState = false;  // the last tracking state reported; recorded only
};

}  // namespace globe
