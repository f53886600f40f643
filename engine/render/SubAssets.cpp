/*
 * Keeps a two-way table between keys and model assets, and reads and writes asset references
 * through it. Reading tries the table first, then loads the source and tries again, and at last
 * picks the asset out of the resolved model by kind and index. Writing uses the key if the asset
 * has one and falls back to the ordinary reference form.
 */
#include "engine/render/SubAssets.h"

#include <unordered_map>

#include "engine/core/ProcessState.h"
#include "engine/render/ModelImporter.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace engine {
namespace {

// The sub-asset "kind/index" of a loaded model, or null.
Object* FromModel(const Model* model, const std::string& kindIndex) {
  if (!model) return nullptr;
  const size_t slash = kindIndex.find('/');
  if (slash == std::string::npos) return nullptr;
  const std::string kind = kindIndex.substr(0, slash);
  size_t index = 0;
  try {
    // stoul throws on text that does not start with a number or is out of range; both count as not
    // found.
    index = std::stoul(kindIndex.substr(slash + 1));
  } catch (const std::exception&) {
    return nullptr;
  }
  auto pick = [index](const auto& list) -> Object* { return index < list.size() ? list[index].get() : nullptr; };
  if (kind == "meshes") return pick(model->meshes());
  if (kind == "materials") return pick(model->materials());
  if (kind == "textures") return pick(model->textures());
  return nullptr;
}

// Add fills both maps together, so a key leads to its asset and an asset to its latest key.
struct Table {
  std::unordered_map<std::string, Ref<Object>> byKey;
  std::unordered_map<const void*, std::string> keyOf;  // by anchor identity
};

Table& T() {
  static Table t;
  // The static initialiser runs once, so the reset callback is registered a single time however
  // often T() is called.
  static bool registered = [] {
    RegisterProcessReset([] {
      T().byKey.clear();
      T().keyOf.clear();
    });
    return true;
  }();
  (void)registered;
  return t;
}

}  // namespace

void SubAssets::Add(const std::string& key, Object* asset) {
  if (!asset) return;
  auto& t = T();
  // The replaced asset loses its reverse entry, or KeyOf would go on giving it a key that now
  // finds another asset.
  if (auto it = t.byKey.find(key); it != t.byKey.end())
    if (Object* old = it->second.get_obj()) t.keyOf.erase(old->anchor().get());
  t.byKey[key] = Ref<Object>(asset);
  t.keyOf[asset->anchor().get()] = key;
}

Object* SubAssets::Find(const std::string& key) {
  auto& t = T();
  auto it = t.byKey.find(key);
  if (it == t.byKey.end()) return nullptr;
  Object* o = it->second.get_obj();
  // The asset is gone, so its entry is dropped during the lookup.
  if (!o) t.byKey.erase(it);
  return o;
}

std::string SubAssets::KeyOf(const Object* asset) {
  if (!asset) return {};
  auto& t = T();
  auto it = t.keyOf.find(asset->anchor().get());
  return it == t.keyOf.end() ? std::string() : it->second;
}

std::string SubAssets::MakeKey(const std::string& source, const std::string& kind, int index) {
  return source + "#" + kind + "/" + std::to_string(index);
}

namespace detail {

void ReadAssetRef(const Json& j, SerialContext& ctx, std::type_index type, const std::function<bool(Object*)>& assign,
                  const std::function<void()>& clear) {
  if (!j.is_object() || !j.contains("subasset")) {
    ReadRef(j, ctx, type, assign, clear);
    return;
  }
  const Json& k = j["subasset"];
  // The object must hold the key string and nothing else; extra members are an error, not ignored.
  if (j.size() != 1 || !k.is_string()) {
    ctx.Error("expected {\"subasset\": \"source#kind/index\"}");
    return;
  }
  const std::string key = k.get<std::string>();
  Object* o = SubAssets::Find(key);
  if (!o) {
    // The model is not loaded yet: load it by its source, which registers its sub-assets.
    std::string source = key.substr(0, key.find('#'));
    // A "memory:" source names no loadable path, so a miss in the table is final for it.
    if (source.rfind("memory:", 0) != 0) {
      if (ctx.loadAsset) ctx.loadAsset(source, typeid(Prefab));
      o = SubAssets::Find(key);
      if (!o && ctx.resolveAddress) {
        Object* model = ctx.resolveAddress(source, typeid(Prefab));
        o = SubAssets::Find(key);
        // The content store's loaders know a model by its asset name only, so its sub-assets
        // come under "memory:" keys: take the one asked for from the model and give it its
        // address key, which later reads and writes then use.
        if (!o) {
          o = FromModel(dynamic_cast<Model*>(model), key.substr(key.find('#') + 1));
          if (o) SubAssets::Add(key, o);
        }
      }
    }
  }
  if (!o) {
    ctx.Error("no model asset '" + key + "'");
    return;
  }
  // The assign callback refuses an object of the wrong type, so the error names the type that was
  // expected.
  if (!assign(o)) ctx.Error("the model asset '" + key + "' is not a " + TypeLabel(type));
}

// A null or destroyed object is written as JSON null.
Json WriteAssetRef(const Object* obj, SerialContext& ctx) {
  if (!obj || !obj->alive()) return nullptr;
  std::string key = SubAssets::KeyOf(obj);
  if (!key.empty()) return Json{{"subasset", key}};
  return WriteRef(obj, ctx);
}

}  // namespace detail
}  // namespace engine
