#include "frame/common/ModelLoaderCorvel.h"

#include <utility>

#include "engine/content/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

void ModelLoaderCorvel::Reflect(engine::TypeBuilder<ModelLoaderCorvel>& t) {
  // `path` is the loader's own setting, not scene data.
  t.Method("DestroyModel", &ModelLoaderCorvel::DestroyModel);
}

std::string ModelLoaderCorvel::ModelNameOf(const std::string& id) {
  const size_t cut = id.find('_');
  if (cut == std::string::npos || cut == 0 || cut + 1 == id.size()) return {};
  return id.substr(cut + 1);
}

engine::GameObject* ModelLoaderCorvel::PlaceInstance(engine::Prefab* prefab, const std::string& id) {
  engine::GameObject* instance = engine::Instantiate(prefab);
  instance->SetName(id);
  instance->transform()->SetParent(transform(), false);
  return instance;
}

void ModelLoaderCorvel::DynamicLoadModelInAssetBundleById(const std::string& group, const std::string& id,
                                                          ModelCallback callback) {
  const std::string name = ModelNameOf(id);
  if (name.empty()) return;
  engine::Log::Info("Loading " + name);
  engine::Ref<ModelLoaderCorvel> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      group, name + ".prefab",
      [self, id, name, callback = std::move(callback)](engine::Prefab* prefab) {
        // The task is the loader's: it cannot outlive it, but the template may be gone.
        if (!self || !prefab) return;
        engine::Log::Info("Loading Success" + name);
        engine::GameObject* model = self->PlaceInstance(prefab, id);
        if (callback) callback(model);
      },
      true));
}

void ModelLoaderCorvel::DestroyModel() {
  // A load still running was started for the model being cleared away: it must not land later.
  StopAllCoroutines();
  TransformExtensionsFunctionCorvel::RemoveAllChild(transform());
}

void ModelLoaderCorvel::DynamicLoadModelById(const std::string& id, ModelCallback callback) {
  const std::string name = ModelNameOf(id);
  if (name.empty()) return;
  engine::Ref<ModelLoaderCorvel> self(this);
  LoadAsync(engine::Format(path, id, name), [self, id, callback = std::move(callback)](engine::Object* loaded) {
    auto* prefab = dynamic_cast<engine::Prefab*>(loaded);
    if (!self || !prefab) return;
    engine::GameObject* model = self->PlaceInstance(prefab, id);
    if (callback) callback(model);
  });
}

void ModelLoaderCorvel::LoadAsync(const std::string& resourcePath, std::function<void(engine::Object*)> callback) {
  auto request = engine::Resources::LoadAsync<engine::Prefab>(resourcePath);
  StartCoroutine([](std::shared_ptr<engine::ResourceRequest> req, std::function<void(engine::Object*)> cb) -> engine::Task {
    co_await req;
    if (cb) cb(req->asset());
  }(std::move(request), std::move(callback)));
}

}  // namespace globe
