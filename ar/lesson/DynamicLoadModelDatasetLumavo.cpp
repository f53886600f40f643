#include "ar/lesson/DynamicLoadModelDatasetLumavo.h"

#include "ar/lesson/LumavoARControlHandler.h"
#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/detail/ARTwinShared.h"
#include "engine/ar/AR.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_TYPE(globe::DynamicLoadModelDatasetLumavo, engine::MonoBehaviour, "DynamicLoadModelDatasetLumavo")

namespace globe {

namespace {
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
  engine::ar::AREngine::started += ardetail::OwnedBy<>(this, kStarted, [this] { OnArEngineInitialized(); });
}

void DynamicLoadModelDatasetLumavo::OnDestroy() {
  engine::ar::AREngine::started -= engine::HandlerKey{this, kStarted};
}

void DynamicLoadModelDatasetLumavo::OnArEngineInitialized() {
  if (initialized) return;
  initialized = true;
  LoadDataSetAsync();
}

void DynamicLoadModelDatasetLumavo::LoadDataSetAsync() {
  engine::DateTime start = engine::DateTime::Now();
  ardetail::RequestGlobeTarget(this, [this, start](engine::ar::ModelTargetBehaviour* target) mutable {
    target->gameObject()->SetName(std::string("DynamicModelTarget_") + ardetail::kGlobeTargetName);
    auto* hub = GetComponent<LumavoModelTrackableHandler>();
    if (!hub) {
      engine::Log::Error("no LumavoModelTrackableHandler beside the target loader", name());
      return;
    }
    hub->SetModelTarget(target);
    auto* events = target->gameObject()->AddComponent<engine::ar::DefaultObserverEventHandler>();
    events->statusFilter = engine::ar::DefaultObserverEventHandler::StatusFilter::Tracked_ExtendedTracked;
    engine::Ref<LumavoModelTrackableHandler> keep(hub);
    events->OnTargetFound.AddListener([keep] {
      if (keep) keep->HandleFound();
    });
    events->OnTargetLost.AddListener([keep] {
      if (keep) keep->HandleLost();
    });
    hub->OnFound += ardetail::OwnedBy<std::string>(this, kCloseMask, [this](std::string n) { CloseARMask(n); });
    ardetail::LogTiming("创建ModelTarget耗时", start);
  });
}

void DynamicLoadModelDatasetLumavo::CloseARMask(std::string) {
  if (engine::GameObject* panel = ardetail::FindActivePath("MaskBox/UI")) panel->SetActive(false);
}

}  // namespace globe
