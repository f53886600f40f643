#include "overlays/PlantAndAnimal/TouchHandler_PlantAndAnimalCorvel.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "frame/common/ModelLoaderCorvel.h"
#include "frame/common/UtilityCorvel.h"
#include "overlays/PlantAndAnimal/PlantAndAnimalCtrlCorvel.h"

namespace globe {

void TouchHandler_PlantAndAnimalCorvel::Reflect(engine::TypeBuilder<TouchHandler_PlantAndAnimalCorvel>& t) {
  t.Field("dynamicLoadDataset", &TouchHandler_PlantAndAnimalCorvel::dynamicLoadDataset);
}

void TouchHandler_PlantAndAnimalCorvel::Start() {
  if (!dynamicLoadDataset) dynamicLoadDataset = engine::FindObjectOfType<DynamicLoadDatasetCorvel>();
  followCameraTransform = transform();
  plantAndAnimalCtrl = engine::FindObjectOfType<PlantAndAnimalCtrlCorvel>();
  resetView();
}

bool TouchHandler_PlantAndAnimalCorvel::SelectGameObject(engine::Vector2 point, const std::string&, Action) {
  if (showView || (plantAndAnimalCtrl && plantAndAnimalCtrl->showPlantandAnimalInfo)) return false;
  if (!CastPickRay(point)) return false;
  engine::GameObject* hit = mHit.collider()->gameObject();
  const std::string& name = hit->name();
  if (name != "model" && name != "flag" && name != "dongwu") return false;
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
  engine::GameObject* idObject = GrandchildOf(picked.get());
  auto* loader = tragetObject ? tragetObject->GetComponent<ModelLoaderCorvel>() : nullptr;
  if (idObject && loader) {
    const std::string id = idObject->name();
    engine::Ref<TouchHandler_PlantAndAnimalCorvel> self(this);
    loader->DynamicLoadModelInAssetBundleById("PlantAndAnimalSystemModels/Models/" + id + "/1/", id,
                                              [self](engine::GameObject* model) {
                                                if (self) self->OnModelArrived(model);
                                              });
  }
}

void TouchHandler_PlantAndAnimalCorvel::OnModelArrived(engine::GameObject* model) {
  if (!showView) {
    // The view closed while the model loaded: it never shows.
    engine::Object::Destroy(model);
    return;
  }
  FitDetailModel(model, kFit);
}

void TouchHandler_PlantAndAnimalCorvel::HideTarget(Action) {
  showView = false;
  if (tragetObject) {
    if (auto* loader = tragetObject->GetComponent<ModelLoaderCorvel>()) loader->DestroyModel();
  }
  if (selectedTransform) enableTarget(selectedTransform->gameObject(), true);
  selectedTransform = nullptr;
  targetParent = nullptr;
}

}  // namespace globe
