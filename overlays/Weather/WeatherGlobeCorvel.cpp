/*
 * Wires the scene's globe to the trackable handler found at start-up, while the mode mask loads on
 * its own and may appear later.
 */
#include "overlays/Weather/WeatherGlobeCorvel.h"

#include "ar/shared/HubSteps.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

void WeatherGlobeCorvel::Reflect(engine::TypeBuilder<WeatherGlobeCorvel>& t) {
  t.Field("globe", &WeatherGlobeCorvel::globe);
}

void WeatherGlobeCorvel::Start() {
  auto* handler = engine::FindObjectOfType<CorvelTrackableHandler>();
  if (!handler || !globe) return;
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      "CorvelCommonPrefabs/", "ARModeMask.prefab", [](engine::Prefab* prefab) {
        if (prefab) engine::Instantiate(prefab)->SetName("ARModeMask");
      }));
  engine::Transform* surface = globe->transform()->Find(ardetail::kGlobeSurfacePath);
  // A globe without this child gives the handler a null renderer, and the hand-over still goes on.
  handler->polySurface = surface ? surface->GetComponent<engine::MeshRenderer>() : nullptr;
  handler->SetModelContent(globe.get());
  // Comes last, so the handler already has both the surface and the globe when its mode changes.
  handler->SetToLostMode();
}

}  // namespace globe
