// DynamicLoadDatasetCorvel: creates the globe's tracked model target for an overlay scene.
//
// It sits on "ObjectTarget" beside the scene's CorvelTrackableHandler. When created it makes
// sure the 3-D viewer (CorvelARControlHandler) is on its object. When enabled it subscribes to the
// AR engine's started event; the first started event it sees asks the engine for the model target
// "earth" of the built-in dataset "earth.xml". When the target arrives it is named
// "DynamicModelTarget_earth", handed to the handler (disabled there until content exists), and
// given the engine's default observer event handler (status filter tracked or extended-tracked)
// whose found and lost go to the handler's HandleFound and HandleLost.
//
// The subscription ends with the component, and a target that arrives once the loader is gone
// (its scene unloaded) is destroyed, so no orphan target tracks in the next scene. A failed
// creation is logged as an error; the overlay then stays in 3-D mode. The request and the
// hand-over are the steps it shares with its lesson twin (ar/shared/HubSteps.h).
//
// Registered as "DynamicLoadDatasetCorvel" with the field initialized. Main loop only.
#pragma once

#include <string>

#include "engine/ar/AR.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class DynamicLoadDatasetCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DynamicLoadDatasetCorvel")
  static void Reflect(engine::TypeBuilder<DynamicLoadDatasetCorvel>& t);

  // The model target has been requested.
  bool initialized = false;

  // The AR engine's started event: requests the target once.
  void OnArEngineInitialized();
  // Requests the target; the rest runs when the engine delivers it.
  void LoadDataSetAsync();
  // Logs "---------------------{step}: {ms}豪秒 {start}" and makes start now.
  static void DebugLog(const std::string& step, engine::DateTime& start);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void TargetArrived(engine::ar::ModelTargetBehaviour* target, engine::DateTime start);
};

}  // namespace globe
