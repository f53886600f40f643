// Resources: what is built into the application (resources/), loaded by path without extension.
//
//   auto* prefab = Resources::Load<Prefab>("Transitions/SMFadeTransition");
//   auto* text   = Resources::Load<TextAsset>("Config/CountrySet");
//
// A path names a file below the resources folder without its extension; the asset type picks
// the extensions to try (each asset area registers a loader for its type: text assets, templates,
// textures, sprites, audio clips). The path's letter case varies in the system's code
// ("Prefabs/" and "prefabs/"), so an exact match wins and otherwise a case-insensitive one is
// taken. A missing file, or one of another type, gives null. Loaded assets are cached: the same
// path gives the same object until it is destroyed or UnloadUnusedAssets clears the cache, and a
// path asked for before is answered from the cache without reading the folder again.
// Paths are keys below the root: ".." segments and absolute paths are refused.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tasks/AsyncOperation.h"

namespace engine {

// The async form's operation; asset() is set (or stays null) when it completes.
class ResourceRequest : public AsyncOperation {
 public:
  Object* asset() const { return asset_.get_obj(); }
  template <typename T> T* assetAs() const { return dynamic_cast<T*>(asset()); }
  void SetAsset(Object* o);

 private:
  struct Holder {
    std::shared_ptr<detail::Anchor> anchor;
    Object* get_obj() const { return anchor ? anchor->object : nullptr; }
  } asset_;
};

class Resources {
 public:
  using Loader = std::function<std::unique_ptr<Object>(const std::string& file, const std::string& name)>;

  // Registers how files of these extensions (with the dot: ".png") become assets of a type.
  // An asset type may have several loaders; a type's subtypes are found through their own.
  static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);

  // The asset at path for the type, or null.
  static Object* Load(const std::string& path, std::type_index type);
  template <typename T> static T* Load(const std::string& path) { return dynamic_cast<T*>(Load(path, typeid(T))); }
  // The same, completing in a later frame.
  static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, std::type_index type);
  template <typename T> static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
    return LoadAsync(path, typeid(T));
  }
  // Every asset of the type directly in a folder, in file-name order.
  static std::vector<Object*> LoadAll(const std::string& folder, std::type_index type);
  template <typename T> static std::vector<T*> LoadAll(const std::string& folder) {
    std::vector<T*> out;
    for (Object* o : LoadAll(folder, typeid(T)))
      if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
  }

  // The file a path resolves to for a type ("" if none): the loaders' lookup, for tools.
  static std::string Resolve(const std::string& path, std::type_index type);

  // The resources folder (default: the build's resources/ folder).
  static const std::string& root();
  static void SetRoot(const std::string& dir);

  // Drops cached assets (they stay valid for whoever holds them).
  static void ClearCache();
};

}  // namespace engine
