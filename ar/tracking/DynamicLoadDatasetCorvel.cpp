/*
 * Gets one model target from the AR engine and passes it to the scene's handler. OnEnable
 * subscribes, and the started event then runs through OnArEngineInitialized and LoadDataSetAsync
 * to TargetArrived, which receives the request's start time for the timing log. Disabling leaves
 * the subscription in place; OnDestroy removes it.
 */
#include "ar/tracking/DynamicLoadDatasetCorvel.h"

#include <cstdint>

#include "ar/shared/HubSteps.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Subscribers.h"
#include "ar/tracking/CorvelARControlHandler.h"
#include "ar/tracking/CorvelTrackableHandler.h"

namespace globe {

using engine::ar::AREngine;

namespace {
constexpr uintptr_t kStartedTag = 1;
}

void DynamicLoadDatasetCorvel::Reflect(engine::TypeBuilder<DynamicLoadDatasetCorvel>& t) {
  t.Field("initialized", &DynamicLoadDatasetCorvel::initialized);
}

void DynamicLoadDatasetCorvel::Awake() {
  if (!GetComponent<CorvelARControlHandler>()) gameObject()->AddComponent<CorvelARControlHandler>();
}

void DynamicLoadDatasetCorvel::OnEnable() {
  AREngine::started -= engine::HandlerKey{this, kStartedTag};  // enabled again: still one subscription
  AREngine::started += engine::OwnedBy<>(this, kStartedTag, [this] { OnArEngineInitialized(); });
}

void DynamicLoadDatasetCorvel::OnDestroy() { AREngine::started -= engine::HandlerKey{this, kStartedTag}; }

void DynamicLoadDatasetCorvel::OnArEngineInitialized() {
  if (initialized) return;
  // Set before the request, so a further started event returns above. It is also a scene data
  // field: a scene that stores true makes no request.
  initialized = true;
  LoadDataSetAsync();
}

void DynamicLoadDatasetCorvel::LoadDataSetAsync() {
  const engine::DateTime start = engine::DateTime::Now();
  // start is captured by value because the callback may run after this function has returned.
  ardetail::RequestGlobeTarget(this, [this, start](engine::ar::ModelTargetBehaviour* target) {
    TargetArrived(target, start);
  });
}

void DynamicLoadDatasetCorvel::TargetArrived(engine::ar::ModelTargetBehaviour* target, engine::DateTime start) {
  // A failed hand-over logs no timing.
  if (!ardetail::HandOverTarget<CorvelTrackableHandler>(target, this)) return;
  DebugLog("创建ModelTarget耗时", start);
}

void DynamicLoadDatasetCorvel::DebugLog(const std::string& step, engine::DateTime& start) { ardetail::LogTiming(step, start); }

}  // namespace globe
