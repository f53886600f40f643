/*
 * Turns a tap on the globe into a detail model and back again. SelectGameObject leaves the pick in
 * selectedTransform, ShowTarget opens the view from it, and HideTarget clears it.
 */
#include "overlays/PlantAndAnimal/TouchHandler_PlantAndAnimalCorvel.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/PlantAndAnimal/PlantAndAnimalCtrlCorvel.h"

namespace globe {

void TouchHandler_PlantAndAnimalCorvel::Reflect(engine::TypeBuilder<TouchHandler_PlantAndAnimalCorvel>& t) {
  t.Field("dynamicLoadDataset", &TouchHandler_PlantAndAnimalCorvel::dynamicLoadDataset);
}

void TouchHandler_PlantAndAnimalCorvel::Start() {
  // A dataset set in the scene wins; the search is only a fallback.
  if (!dynamicLoadDataset) dynamicLoadDataset = engine::FindObjectOfType<DynamicLoadDatasetCorvel>();
  followCameraTransform = transform();
  plantAndAnimalCtrl = engine::FindObjectOfType<PlantAndAnimalCtrlCorvel>();
  resetView();
}

bool TouchHandler_PlantAndAnimalCorvel::SelectGameObject(engine::Vector2 point, const std::string&, Action) {
  // Both tests are needed: HideTarget clears showView at once, while the controller's flag lasts
  // until the end of the frame.
  if (showView || (plantAndAnimalCtrl && plantAndAnimalCtrl->showPlantandAnimalInfo)) return false;
  if (!CastPickRay(point)) return false;
  engine::GameObject* hit = mHit.collider()->gameObject();
  const std::string& name = hit->name();
  if (name != "model" && name != "flag" && name != "dongwu") return false;
  // The collider's own name is generic; the parent's name is the key ShowModelByName looks up. A
  // collider without a parent counts as no pick.
  selectedTransform = hit->transform()->parent();
  return static_cast<bool>(selectedTransform);
}

void TouchHandler_PlantAndAnimalCorvel::ShowTarget(Action) {
  engine::SceneManager::UnloadUnusedAssets();
  ReleaseRenderTexture();
  engine::Ref<engine::Transform> picked = selectedTransform;
  if (plantAndAnimalCtrl) UtilityCorvel::SetObjectActive(plantAndAnimalCtrl->AnimatorObj, false);
  resetView();
  if (plantAndAnimalCtrl) {
    plantAndAnimalCtrl->EnableUIPanel(true);
    if (picked) plantAndAnimalCtrl->ShowModelByName(picked->gameObject()->name());
  }
  // Set before the load: a template already loaded can arrive within the call.
  showView = true;
  engine::Ref<TouchHandler_PlantAndAnimalCorvel> self(this);
  LoadDetailModel(GrandchildOf(picked.get()), "PlantAndAnimalSystemModels/Models/", "/1/",
                  [self](engine::GameObject* model) {
                    if (self) self->FitDetailModel(model, kFit);
                  });
}

void TouchHandler_PlantAndAnimalCorvel::HideTarget(Action) {
  showView = false;
  DestroyDetailModel();
  // Has to come before selectedTransform is cleared, as that is the only link here to the object
  // to switch on.
  if (selectedTransform) enableTarget(selectedTransform->gameObject(), true);
  selectedTransform = nullptr;
  targetParent = nullptr;
}

}  // namespace globe
