/*
 * Picks a dinosaur marker by tap, opens a detail view of its model and closes it again.
 * SelectGameObject leaves the marker in selectedTransform, ShowTarget opens the view and requests
 * the model, and OnModelArrived fits the model if it is still wanted. showView tells whether a
 * view is open and shownPick tells which one.
 */
#include "overlays/Dinosaur/DinosaurTouchHandlerCorvel.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "frame/common/ModelLoaderCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "overlays/Dinosaur/DinosaurCtrlCorvel.h"


namespace globe {

void DinosaurTouchHandlerCorvel::Reflect(engine::TypeBuilder<DinosaurTouchHandlerCorvel>& t) {
  t.Field("followerCamera", &DinosaurTouchHandlerCorvel::followerCamera);
}

void DinosaurTouchHandlerCorvel::Start() {
  if (followerCamera) followerCamera->SetEnabled(false);
  followCameraTransform = transform();
  aerospaceCtrl = engine::FindObjectOfType<DinosaurCtrlCorvel>();
  resetView();
}

bool DinosaurTouchHandlerCorvel::SelectGameObject(engine::Vector2 point, const std::string&, Action) {
  if (showView) return false;
  if (!CastPickRay(point)) return false;
  engine::GameObject* hit = mHit.collider()->gameObject();
  if (hit->layer() != engine::LayerMask::NameToLayer("dinosaurs")) return false;
  // Written only after the ray and layer tests pass, so a failed tap leaves the earlier selection
  // in place.
  selectedTransform = hit->transform();
  engine::Log::Info("TouchHandlerCorvel >>>>>: GameObject found: " + hit->name());
  return true;
}

void DinosaurTouchHandlerCorvel::ShowTarget(Action) {
  if (followerCamera) followerCamera->SetEnabled(true);
  ReleaseRenderTexture();
  resetView();
  // Each load carries its own number. If view 1 closes and view 2 opens, a late model with pick 1
  // meets shownPick 2 and is destroyed, although showView is true again.
  const int pick = ++shownPick;
  engine::Ref<engine::Transform> picked = selectedTransform;
  if (aerospaceCtrl) {
    aerospaceCtrl->enableUIPanel(true);
    if (picked) aerospaceCtrl->ShowModelByName(picked->gameObject()->name());
  }
  engine::GameObject* parent = picked ? TransformExtensionsFunctionCorvel::ParentGameobject(picked.get()) : nullptr;
  auto* loader = tragetObject ? tragetObject->GetComponent<ModelLoaderCorvel>() : nullptr;
  if (parent && loader) {
    // The marker's own name selects the item and narration, while its parent's name selects the
    // model: a parent named "7" loads from "DinosaurModels/LoadModels/7/2/".
    const std::string id = parent->name();
    engine::Ref<DinosaurTouchHandlerCorvel> self(this);
    loader->DynamicLoadModelInAssetBundleById("DinosaurModels/LoadModels/" + id + "/2/", id,
                                              [self, pick](engine::GameObject* model) {
                                                if (self) self->OnModelArrived(model, pick);
                                              });
  }
  showView = true;
}

void DinosaurTouchHandlerCorvel::OnModelArrived(engine::GameObject* model, int pick) {
  if (!showView || pick != shownPick) {
    // Loaded for a detail view that has closed or been replaced: it never shows.
    engine::Object::Destroy(model);
    return;
  }
  FitDetailModel(model, kFit);
  if (auto* animation = model->GetComponent<engine::Animation>()) animation->SetEnabled(true);
}

void DinosaurTouchHandlerCorvel::HideTarget(Action) {
  // From here on an arriving model fails the showView test, and SelectGameObject accepts taps
  // again.
  showView = false;
  if (followerCamera) followerCamera->SetEnabled(false);
  if (tragetObject) {
    if (auto* loader = tragetObject->GetComponent<ModelLoaderCorvel>()) loader->DestroyModel();
  }
  // Needs selectedTransform, so it must run before the reset below. While the globe is tracked the
  // marker is left as it is.
  if (aerospaceCtrl && !aerospaceCtrl->isFoundTracker && selectedTransform)
    enableTarget(selectedTransform->gameObject(), false);
  selectedTransform = nullptr;
  targetParent = nullptr;
}

}  // namespace globe
