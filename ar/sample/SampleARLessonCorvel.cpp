/*
 * Fills the sample lesson scene by loading two prefabs in separate coroutines, one for the globe
 * and one for the mode mask. Neither placement step waits for the other, so they may finish in
 * either order. PlaceGlobe needs the scene's hub at once, while PlaceMask looks it up only when
 * the button is clicked.
 */
#include "ar/sample/SampleARLessonCorvel.h"

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/StuARModeMaskCorvel.h"
#include "ar/shared/HubSteps.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

void SampleARLessonCorvel::Reflect(engine::TypeBuilder<SampleARLessonCorvel>& t) {
  t.Field("modelGroup", &SampleARLessonCorvel::modelGroup)
      .Field("modelName", &SampleARLessonCorvel::modelName)
      .Field("maskGroup", &SampleARLessonCorvel::maskGroup)
      .Field("maskName", &SampleARLessonCorvel::maskName);
}

void SampleARLessonCorvel::Start() {
  // The loads can outlast this component, so the callbacks test this reference before they use it.
  engine::Ref<SampleARLessonCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      modelGroup, modelName, [self](engine::Prefab* prefab) {
        if (self && prefab) self->PlaceGlobe(prefab);
      }));
  // An empty mask name turns the mask off; the globe loads regardless.
  if (!maskName.empty()) {
    StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
        maskGroup, maskName, [self](engine::Prefab* prefab) {
          if (self && prefab) self->PlaceMask(prefab);
        }));
  }
}

void SampleARLessonCorvel::PlaceGlobe(engine::Prefab* prefab) {
  engine::GameObject* earth = engine::Instantiate(prefab);
  earth->SetName("Earth");
  engine::Transform* surface = earth->transform()->Find(ardetail::kGlobeSurfacePath);
  auto* hub = engine::FindObjectOfType<LumavoModelTrackableHandler>();
  if (!hub) {
    engine::Log::Error("SampleARLessonCorvel: the scene has no LumavoModelTrackableHandler");
    return;
  }
  // The surface is set before the content and the mode change, so the hub already has it when
  // those two run. A model without that child or renderer gives null.
  hub->polySurface = surface ? surface->GetComponent<engine::MeshRenderer>() : nullptr;
  hub->SetModelContent(earth);
  hub->SetToLostMode();
}

void SampleARLessonCorvel::PlaceMask(engine::Prefab* prefab) {
  engine::GameObject* mask = engine::Instantiate(prefab);
  mask->SetName("ARModeMask");
  auto* stu = mask->GetComponent<StuARModeMaskCorvel>();
  if (!stu || !stu->plainARBtn) return;
  stu->plainARBtn->onClick.AddListener([] {
    // The hub is searched for on each click, so the listener holds no pointer that could outlive
    // it.
    if (auto* hub = engine::FindObjectOfType<LumavoModelTrackableHandler>()) hub->SetToLostMode();
  });
}

}  // namespace globe
