/*
 * Picks a building on the globe and shows its detail model, with showView as the gate between the
 * two states. SelectGameObject stores the pick in selectedTransform, ShowTarget reads it to drive
 * the controller and the model load, and HideTarget clears it and opens the gate again. ShowTarget
 * therefore needs a successful selection before it.
 */
#include "overlays/Buildings/BuildingTouchHandlerCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Subscribers.h"
#include "frame/common/Debuger.h"
#include "overlays/Buildings/BuildingCtrlCorvel.h"

namespace globe {

namespace {
constexpr uintptr_t kTrackableStateTag = 1;
}  // namespace

void BuildingTouchHandlerCorvel::Reflect(engine::TypeBuilder<BuildingTouchHandlerCorvel>& t) {
  t.Field("buildingCtrl", &BuildingTouchHandlerCorvel::buildingCtrl);
}

void BuildingTouchHandlerCorvel::Start() {
  preMX = 0;
  followCameraTransform = transform();
  resetView();
  if (auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>()) {
    handler->SendTrackableState =
        engine::OwnedBy<bool>(this, kTrackableStateTag, [this](bool state) { trackableState = state; });
  }
}

void BuildingTouchHandlerCorvel::resetView() {
  TouchHandlerCorvel::resetView();
  // The base reset runs first, then the range is set around the configured distance: 10 gives 7 to
  // 15.
  lenMin = lookLengthInLocalConfig - 3;
  lenMax = lookLengthInLocalConfig + 5;
  CameraView();
}

bool BuildingTouchHandlerCorvel::SelectGameObject(engine::Vector2 point, const std::string&, Action) {
  // While a detail view is open, taps on the globe pick nothing.
  if (showView) return false;
  if (!CastPickRay(point)) return false;
  engine::GameObject* hit = mHit.collider()->gameObject();
  if (hit->name() != "model") return false;
  // The parent carries the building's name, which ShowTarget passes to showModelByName.
  selectedTransform = hit->transform()->parent();
  if (!selectedTransform) return false;
  Debuger::Log("TouchHandlerCorvel >>>>>: GameObject found: " + selectedTransform->gameObject()->name());
  return true;
}

void BuildingTouchHandlerCorvel::ShowTarget(Action) {
  ReleaseRenderTexture();
  resetView();
  engine::Ref<engine::Transform> picked = selectedTransform;
  if (buildingCtrl) {
    buildingCtrl->enableUIPanel(true);
    if (picked) buildingCtrl->showModelByName(picked->gameObject()->name());
  }
  // Set before the load: a template already loaded can arrive within the call.
  showView = true;
  engine::Ref<BuildingTouchHandlerCorvel> self(this);
  // The picked object's grandchild supplies the model id, so the name used for texts and the id
  // used for the model are independent.
  LoadDetailModel(GrandchildOf(picked.get()), "BuildingsModels/LoadModels/", "/1/", [self](engine::GameObject* model) {
    if (!self) return;
    self->FitDetailModel(model, kFit);
    engine::Log::Info("Loading Process Success" + model->name());
  });
}

void BuildingTouchHandlerCorvel::HideTarget(Action) {
  showView = false;
  DestroyDetailModel();
  selectedTransform = nullptr;
  targetParent = nullptr;
}

}  // namespace globe
