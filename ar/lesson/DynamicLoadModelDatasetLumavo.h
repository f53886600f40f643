// DynamicLoadModelDatasetLumavo: creates the globe's model target for an AR lesson and hands it
// to the lesson hub on its own scene object.
//
// The lesson twin of the overlay loader (ar/tracking/DynamicLoadDatasetCorvel.h). On creation it
// adds a LumavoARControlHandler to its object when there is none. While it exists it listens to
// the AR engine's started event; the first one asks the engine for the model target "earth" of
// "earth.xml" (once per instance, so once per scene). When the target arrives:
//   - its object is named "DynamicModelTarget_earth" and becomes the hub's modelTarget;
//   - a default observer event handler (tracked or extended-tracked) on it calls the hub's
//     HandleFound and HandleLost;
//   - CloseARMask joins the hub's OnFound, so from then on every found and every entry into 3-D
//     mode hides the lessons' scanning panel "MaskBox/UI";
//   - the timing line "---------------------创建ModelTarget耗时: <ms>豪秒 <start>" is logged.
// A target that arrives after the loader is gone (its scene unloaded) is destroyed and nothing
// else happens. The started subscription is keyed, so enabling the loader again never adds a
// second one, and it ends with the loader.
//
// Registered as "DynamicLoadModelDatasetLumavo" with the field initialized; callable by name:
// CloseARMask(string). Main loop only.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class DynamicLoadModelDatasetLumavo : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DynamicLoadModelDatasetLumavo")

  // The model target has been requested.
  bool initialized = false;

  // The AR engine's started event.
  void OnArEngineInitialized();
  // Hides the scanning panel "MaskBox/UI" when there is one; the tracker name is not used.
  void CloseARMask(std::string trackerName);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<DynamicLoadModelDatasetLumavo>& t);

 private:
  void LoadDataSetAsync();
};

}  // namespace globe
