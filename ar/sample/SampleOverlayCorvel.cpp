/*
 * Loads a globe and a mode mask and passes each to an overridable step, so that one loading
 * sequence serves two kinds of scene. Start launches both loads; PlaceGlobe ends in HandOver and
 * PlaceMask ends in MaskPlaced. The base class hands the globe to the overlay handler and leaves
 * the mask alone, while the lesson class uses the lesson hub and binds the mask's button. The two
 * loads are independent, so no step may count on the other having run.
 */
#include "ar/sample/SampleOverlayCorvel.h"

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/StuARModeMaskCorvel.h"
#include "ar/shared/HubSteps.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

void SampleOverlayCorvel::Reflect(engine::TypeBuilder<SampleOverlayCorvel>& t) {
  t.Field("modelGroup", &SampleOverlayCorvel::modelGroup)
      .Field("modelName", &SampleOverlayCorvel::modelName)
      .Field("maskGroup", &SampleOverlayCorvel::maskGroup)
      .Field("maskName", &SampleOverlayCorvel::maskName);
}

void SampleOverlayCorvel::Start() {
  // Guards the callbacks: when a load ends after this component is destroyed, the reference tests
  // false and nothing is placed.
  engine::Ref<SampleOverlayCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      modelGroup, modelName, [self](engine::Prefab* prefab) {
        if (self && prefab) self->PlaceGlobe(prefab);
      }));
  // With an empty name no mask is loaded, and MaskPlaced is not called.
  if (!maskName.empty()) {
    StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
        maskGroup, maskName, [self](engine::Prefab* prefab) {
          if (self && prefab) self->PlaceMask(prefab);
        }));
  }
}

void SampleOverlayCorvel::PlaceGlobe(engine::Prefab* prefab) {
  engine::GameObject* earth = engine::Instantiate(prefab);
  earth->SetName("Earth");
  engine::Transform* surface = earth->transform()->Find(ardetail::kGlobeSurfacePath);
  // A missing child or renderer is passed on as null, and the globe is still handed over.
  HandOver(earth, surface ? surface->GetComponent<engine::MeshRenderer>() : nullptr);
}

// The globe is already in the scene when this runs, so the error path leaves it where it was
// instantiated.
void SampleOverlayCorvel::HandOver(engine::GameObject* earth, engine::MeshRenderer* surface) {
  auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>();
  if (!handler) {
    engine::Log::Error("SampleOverlayCorvel: the scene has no CorvelTrackableHandler");
    return;
  }
  // The surface goes first, so it is in place when the handler receives the content and changes
  // mode.
  handler->polySurface = surface;
  handler->SetModelContent(earth);
  handler->SetToLostMode();
}

void SampleOverlayCorvel::PlaceMask(engine::Prefab* prefab) {
  engine::GameObject* mask = engine::Instantiate(prefab);
  mask->SetName("ARModeMask");
  // Called after the renaming, so an override can rely on the name.
  MaskPlaced(mask);
}

// This type declares no fields of its own: the four settings are members of the base, and the
// constructor only changes the value of maskName.
void SampleARLessonCorvel::Reflect(engine::TypeBuilder<SampleARLessonCorvel>&) {}

void SampleARLessonCorvel::HandOver(engine::GameObject* earth, engine::MeshRenderer* surface) {
  auto* hub = engine::FindObjectOfType<LumavoModelTrackableHandler>();
  if (!hub) {
    engine::Log::Error("SampleARLessonCorvel: the scene has no LumavoModelTrackableHandler");
    return;
  }
  // Keeps the base's order of surface, content, then mode.
  hub->polySurface = surface;
  hub->SetModelContent(earth);
  hub->SetToLostMode();
}

void SampleARLessonCorvel::MaskPlaced(engine::GameObject* mask) {
  auto* stu = mask->GetComponent<StuARModeMaskCorvel>();
  // A mask without the component or its button stays in the scene with nothing bound.
  if (!stu || !stu->plainARBtn) return;
  stu->plainARBtn->onClick.AddListener([] {
    // Looked up per click, so a hub that has gone by then makes the click do nothing.
    if (auto* hub = engine::FindObjectOfType<LumavoModelTrackableHandler>()) hub->SetToLostMode();
  });
}

}  // namespace globe
