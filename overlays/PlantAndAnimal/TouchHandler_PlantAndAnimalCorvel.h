// TouchHandler_PlantAndAnimalCorvel: the plants-and-animals overlay's touch handler (see
// PlantAndAnimalCtrlCorvel.h). It switches no camera: the scene's follower camera draws the detail
// model over the main camera's picture, and nothing while no model is loaded.
//
// A tap picks the parent of a collider object named "model", "flag" or "dongwu" (no UI test, no
// tag), and nothing while a detail is shown or in the frame that closed one. ShowTarget releases
// unused assets, hides the globe, resets the orbit, opens and fills the controller's detail view
// and loads the detail model "PlantAndAnimalSystemModels/Models/<id>/1/<model>.prefab" by the id
// named by the picked item's first child's first child. The model that arrives is fitted
// (lookLength a, lookHeight -0.16a, lenMin 0.68a, lenMax 1.32a, a box collider when it has none).
// HideTarget destroys the detail model and cancels its load, so a model asked for before the view
// closed, or for an earlier pick, never shows; the picked item's renderers and colliders are
// switched on again.
//
// Registered as "TouchHandler_PlantAndAnimalCorvel" with the scene fields of TouchHandlerCorvel
// and dynamicLoadDataset.
#pragma once

#include "ar/tracking/DynamicLoadDatasetCorvel.h"
#include "engine/scene/Ref.h"
#include "overlays/base/TouchHandlerCorvel.h"

namespace globe {

class PlantAndAnimalCtrlCorvel;

class TouchHandler_PlantAndAnimalCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("TouchHandler_PlantAndAnimalCorvel")
  static void Reflect(engine::TypeBuilder<TouchHandler_PlantAndAnimalCorvel>& t);

  // The detail-model fit of this overlay.
  static constexpr FitFactors kFit{1.0f, -0.16f, 0.68f, 1.32f};

  engine::Vector3 tempPosition;     // not read
  engine::Quaternion tempRotation;  // not read
  engine::Vector3 tempScale;        // not read
  engine::Ref<DynamicLoadDatasetCorvel> dynamicLoadDataset;

  void Start() override;
  void ShowTarget(Action func) override;
  void HideTarget(Action func) override;
  bool SelectGameObject(engine::Vector2 point, const std::string& tagName, Action func) override;

 private:
  engine::Ref<PlantAndAnimalCtrlCorvel> plantAndAnimalCtrl;
};

}  // namespace globe
