#include "ar/tracking/DynamicLoadDatasetCorvel.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "ar/tracking/CorvelARControlHandler.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "ar/tracking/detail/TrackingSteps.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_TYPE(globe::DynamicLoadDatasetCorvel, engine::MonoBehaviour, "DynamicLoadDatasetCorvel")

namespace globe {

using engine::GameObject;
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
  const engine::HandlerKey key{this, kStartedTag};
  AREngine::started -= key;  // enabled again: still one subscription
  engine::Ref<DynamicLoadDatasetCorvel> self(this);
  AREngine::started += trackingdetail::OwnedBy<>(this, kStartedTag, std::function<void()>([self] {
    if (DynamicLoadDatasetCorvel* loader = self.get()) loader->OnArEngineInitialized();
  }));
}

void DynamicLoadDatasetCorvel::OnDestroy() { AREngine::started -= engine::HandlerKey{this, kStartedTag}; }

void DynamicLoadDatasetCorvel::OnArEngineInitialized() {
  if (initialized) return;
  initialized = true;
  LoadDataSetAsync();
}

void DynamicLoadDatasetCorvel::LoadDataSetAsync() {
  const engine::DateTime start = engine::DateTime::Now();
  engine::ar::TargetOperationPtr op = AREngine::CreateModelTargetAsync(kDataset, kTargetName);
  engine::Ref<DynamicLoadDatasetCorvel> self(this);
  // The handler holds no reference to the operation, so the operation does not keep itself alive.
  op->OnCompleted([self, start](engine::AsyncOperation& done) {
    auto& result = static_cast<engine::ar::TargetOperation&>(done);
    if (result.failed()) {
      engine::Log::Error("DynamicLoadDatasetCorvel: creating the model target failed: " + result.error());
      return;
    }
    engine::ar::ModelTargetBehaviour* target = result.target();
    if (!target) return;
    DynamicLoadDatasetCorvel* loader = self.get();
    if (!loader) {
      // Its scene is gone: a target nobody handles must not track in the next one.
      engine::Object::DestroyImmediate(target->gameObject());
      return;
    }
    loader->TargetArrived(target, start);
  });
}

void DynamicLoadDatasetCorvel::TargetArrived(engine::ar::ModelTargetBehaviour* target, engine::DateTime start) {
  GameObject* go = target->gameObject();
  go->SetName(std::string(kTargetObjectPrefix) + kTargetName);
  CorvelTrackableHandler* handler = GetComponent<CorvelTrackableHandler>();
  if (!handler) {
    engine::Log::Error("DynamicLoadDatasetCorvel: no CorvelTrackableHandler on '" + name() + "'", name());
    return;
  }
  handler->SetModelTarget(target);
  auto* events = go->AddComponent<engine::ar::DefaultObserverEventHandler>();
  events->statusFilter = engine::ar::DefaultObserverEventHandler::StatusFilter::Tracked_ExtendedTracked;
  engine::Ref<CorvelTrackableHandler> hub(handler);
  events->OnTargetFound.AddListener([hub] {
    if (CorvelTrackableHandler* h = hub.get()) h->HandleFound();
  });
  events->OnTargetLost.AddListener([hub] {
    if (CorvelTrackableHandler* h = hub.get()) h->HandleLost();
  });
  DebugLog("创建ModelTarget耗时", start);
}

void DynamicLoadDatasetCorvel::DebugLog(const std::string& step, engine::DateTime& start) {
  const engine::DateTime now = engine::DateTime::Now();
  const auto ms = static_cast<int64_t>(std::trunc((now - start).TotalMilliseconds()));
  engine::Log::Info(engine::Format("---------------------{0}: {1}豪秒 {2}", step, ms, start.ToString()));
  start = now;
}

}  // namespace globe
