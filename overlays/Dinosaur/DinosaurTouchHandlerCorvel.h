// DinosaurTouchHandlerCorvel: the dinosaur overlay's touch handler (see DinosaurCtrlCorvel.h).
//
// A tap picks a marker on the layer "dinosaurs" (no UI test, no tag); ShowTarget switches the
// follower camera on, resets the orbit, opens the controller's detail view and loads the detail
// model "DinosaurModels/LoadModels/<id>/2/<model>.prefab" by the id of the marker's parent. The
// model that arrives is fitted (lookLength 2a, lookHeight -0.16a, lenMin 1.32a, lenMax 2a, a box
// collider when it has none) and its animation component, when it has one, is enabled. A model that arrives after the detail view closed, or for a pick
// that is no longer shown, is dropped and never fitted: HideTarget cancels the loads still
// running, and each arrival checks that its pick is still the one shown.
//
// Registered as "DinosaurTouchHandlerCorvel" with the scene fields of TouchHandlerCorvel and
// followerCamera.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "overlays/base/TouchHandlerCorvel.h"

namespace globe {

class DinosaurCtrlCorvel;

class DinosaurTouchHandlerCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("DinosaurTouchHandlerCorvel")
  static void Reflect(engine::TypeBuilder<DinosaurTouchHandlerCorvel>& t);

  // The detail-model fit of this overlay.
  static constexpr FitFactors kFit{2.0f, -0.16f, 1.32f, 2.0f};

  engine::Ref<engine::Camera> followerCamera;

  void Start() override;
  void ShowTarget(Action func) override;
  void HideTarget(Action func) override;
  bool SelectGameObject(engine::Vector2 point, const std::string& tagName, Action func) override;

 private:
  void OnModelArrived(engine::GameObject* model, int pick);

  engine::Ref<DinosaurCtrlCorvel> aerospaceCtrl;
  int shownPick = 0;  // counts the detail views opened; an arrival names the one it was loaded for
};

}  // namespace globe
