/*
 * Waits for the AR engine to start, requests the globe target once, and connects the delivered
 * target's hub to the mask hiding. Control runs from OnEnable through the started event to
 * LoadDataSetAsync, whose callback finishes the wiring.
 */
#include "ar/lesson/DynamicLoadModelDatasetLumavo.h"

#include "ar/lesson/LumavoARControlHandler.h"
#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/shared/HubSteps.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Subscribers.h"
#include "engine/ar/AR.h"
#include "engine/core/DateTime.h"

namespace globe {

namespace {
// Tells apart the two subscriptions keyed by this same object.
enum Tag : uintptr_t { kStarted = 1, kCloseMask };
}  // namespace

void DynamicLoadModelDatasetLumavo::Reflect(engine::TypeBuilder<DynamicLoadModelDatasetLumavo>& t) {
  t.Field("initialized", &DynamicLoadModelDatasetLumavo::initialized)
      .Method("CloseARMask", &DynamicLoadModelDatasetLumavo::CloseARMask);
}

void DynamicLoadModelDatasetLumavo::Awake() {
  if (!GetComponent<LumavoARControlHandler>()) gameObject()->AddComponent<LumavoARControlHandler>();
}

void DynamicLoadModelDatasetLumavo::OnEnable() {
  engine::ar::AREngine::started -= engine::HandlerKey{this, kStarted};
  engine::ar::AREngine::started += engine::OwnedBy<>(this, kStarted, [this] { OnArEngineInitialized(); });
}

void DynamicLoadModelDatasetLumavo::OnDestroy() {
  engine::ar::AREngine::started -= engine::HandlerKey{this, kStarted};
}

void DynamicLoadModelDatasetLumavo::OnArEngineInitialized() {
  // Set before the request, so a repeated started event cannot ask for a second target. The field
  // is reflected, so scene data that sets it to true suppresses the request.
  if (initialized) return;
  initialized = true;
  LoadDataSetAsync();
}

void DynamicLoadModelDatasetLumavo::LoadDataSetAsync() {
  engine::DateTime start = engine::DateTime::Now();
  // The start time is copied into the callback, so the logged time spans request to hand-over.
  ardetail::RequestGlobeTarget(this, [this, start](engine::ar::ModelTargetBehaviour* target) mutable {
    LumavoModelTrackableHandler* hub = ardetail::HandOverTarget<LumavoModelTrackableHandler>(target, this);
    // Without a hub the mask is not subscribed and no timing is logged.
    if (!hub) return;
    hub->OnFound += engine::OwnedBy<std::string>(this, kCloseMask, [this](std::string n) { CloseARMask(n); });
    ardetail::LogTiming("创建ModelTarget耗时", start);
  });
}

void DynamicLoadModelDatasetLumavo::CloseARMask(std::string) { ardetail::HideObjectAt("MaskBox/UI"); }

}  // namespace globe
