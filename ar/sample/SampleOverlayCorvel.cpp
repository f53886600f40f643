#include "ar/sample/SampleOverlayCorvel.h"

#include "ar/shared/HubSteps.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "frame/common/UtilitiesCorvel.h"

ENGINE_REGISTER_TYPE(globe::SampleOverlayCorvel, engine::MonoBehaviour, "SampleOverlayCorvel")

namespace globe {

void SampleOverlayCorvel::Reflect(engine::TypeBuilder<SampleOverlayCorvel>& t) {
  t.Field("modelGroup", &SampleOverlayCorvel::modelGroup)
      .Field("modelName", &SampleOverlayCorvel::modelName)
      .Field("maskGroup", &SampleOverlayCorvel::maskGroup)
      .Field("maskName", &SampleOverlayCorvel::maskName);
}

void SampleOverlayCorvel::Start() {
  engine::Ref<SampleOverlayCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      modelGroup, modelName, [self](engine::Prefab* prefab) {
        if (self && prefab) self->PlaceGlobe(prefab);
      }));
  if (!maskName.empty()) {
    StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
        maskGroup, maskName, [self](engine::Prefab* prefab) {
          if (self && prefab) self->PlaceMask(prefab);
        }));
  }
}

void SampleOverlayCorvel::PlaceGlobe(engine::Prefab* prefab) {
  auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>();
  if (!handler) {
    engine::Log::Error("SampleOverlayCorvel: the scene has no CorvelTrackableHandler");
    return;
  }
  engine::GameObject* earth = engine::Instantiate(prefab);
  earth->SetName("Earth");
  if (engine::Transform* surface = earth->transform()->Find(ardetail::kGlobeSurfacePath))
    handler->polySurface = surface->GetComponent<engine::MeshRenderer>();
  handler->SetModelContent(earth);
  handler->SetToLostMode();
}

void SampleOverlayCorvel::PlaceMask(engine::Prefab* prefab) {
  engine::GameObject* mask = engine::Instantiate(prefab);
  mask->SetName("ARModeMask");
}

}  // namespace globe
