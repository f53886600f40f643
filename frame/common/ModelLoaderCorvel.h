// ModelLoaderCorvel: loads an overlay's detail model by the picked item's id and keeps it under
// itself; DestroyModel clears it again when the detail view closes.
//
//   loader->DynamicLoadModelInAssetBundleById("AerospaceModels/LoadModels/ISS/1/", "12_ISS",
//       [this](engine::GameObject* model) { Fit(model); });
//   // loads "AerospaceModels/LoadModels/ISS/1/ISS.prefab"; the instance is named "12_ISS"
//
// An id is a prefix, an underscore and the model name: the name is what follows the first "_"
// ("3_abc_d" names "abc_d"). An id without a non-empty piece on both sides of an underscore
// ("ISS", "_ISS", "ISS_") loads nothing and logs nothing. The instance is named with the whole
// id and becomes a child of the loader with its template's local pose (not its world pose).
//
// Loads run as tasks of the loader itself, so a loader that is destroyed (or deactivated) before
// the model arrives creates nothing and calls nothing. A content-store failure is logged as
// "Asset Load Error: <failure>" by the content loader and calls nothing. Several loads may run at
// once; each adds its own child; DestroyModel cancels those still running. Registered as
// "ModelLoaderCorvel"; scene data may call DestroyModel.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Object;
class Prefab;
}  // namespace engine

namespace globe {

class ModelLoaderCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ModelLoaderCorvel")
  static void Reflect(engine::TypeBuilder<ModelLoaderCorvel>& t);

  using ModelCallback = std::function<void(engine::GameObject*)>;

  // Loads the template group + name + ".prefab" from the content store and places an instance
  // named id under the loader, then calls callback with it.
  void DynamicLoadModelInAssetBundleById(const std::string& group, const std::string& id, ModelCallback callback);
  // Destroys every child of the loader's object (at the end of the frame) and cancels the loads
  // still running, so no model of an earlier request arrives afterwards.
  void DestroyModel();
  // The same from the resources built into the app, at path with {0} = id and {1} = the name.
  // Logs nothing.
  void DynamicLoadModelById(const std::string& id, ModelCallback callback);

  // The model name of an id: what follows its first "_", or empty when the id has no non-empty
  // piece on both sides of an underscore (such an id loads nothing).
  static std::string ModelNameOf(const std::string& id);

 private:
  // Starts the asynchronous built-in load of path; hands the loaded object (null when missing)
  // to callback.
  void LoadAsync(const std::string& path, std::function<void(engine::Object*)> callback);
  // Instance of prefab named id, under the loader with its local pose.
  engine::GameObject* PlaceInstance(engine::Prefab* prefab, const std::string& id);

  std::string path = "Models/{0}/1/{1}";
};

}  // namespace globe
