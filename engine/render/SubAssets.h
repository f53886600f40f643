// SubAssets: the meshes, materials and textures inside a model file, found by a key.
//
// A model import (engine/render/ModelImporter.h) makes its meshes, materials and textures as
// free-standing assets and a template (Prefab) whose components refer to them. A template is a
// document, so it needs a written form for them: {"subasset": "<source>#<kind>/<index>"}, e.g.
// {"subasset": "Models/Globe#meshes/0"}. The source is the model's built-in resource path, its
// content address, or "memory:<n>" for a model made from bytes alone.
//
// Reading such a reference looks the key up; when the model is not loaded yet and the source is
// a resource path or content address, the model is loaded through the scene file's asset hooks
// and the key is looked up again, so a written scene that uses a model's meshes reads back in a
// later run. Writing gives the key for an object that has one and the ordinary forms otherwise.
// The reference codecs of Mesh, Material and Texture2D go through here.
#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Object.h"

namespace engine {

class SubAssets {
 public:
  // Registers an asset under a key (a second asset under the same key replaces the first).
  static void Add(const std::string& key, Object* asset);
  // The live asset of a key, or null.
  static Object* Find(const std::string& key);
  // The key of an asset, or "".
  static std::string KeyOf(const Object* asset);
  // "source#kind/index".
  static std::string MakeKey(const std::string& source, const std::string& kind, int index);
};

namespace detail {
// The codec halves the sub-asset-aware reference codecs share.
void ReadAssetRef(const Json& j, SerialContext& ctx, std::type_index type, const std::function<bool(Object*)>& assign,
                  const std::function<void()>& clear);
Json WriteAssetRef(const Object* obj, SerialContext& ctx);

// Write returns auto (Json): Json is complete only in the .cpp files that use the codec.
template <typename T>
struct SubAssetRefCodec {
  static void Read(Ref<T>& v, const Json& j, SerialContext& ctx) {
    ReadAssetRef(
        j, ctx, typeid(T),
        [&v](Object* o) {
          if (T* t = dynamic_cast<T*>(o)) { v = Ref<T>(t); return true; }
          return false;
        },
        [&v] { v.reset(); });
  }
  static auto Write(const Ref<T>& v, SerialContext& ctx) { return WriteAssetRef(v.get_obj(), ctx); }
};
}  // namespace detail

}  // namespace engine
