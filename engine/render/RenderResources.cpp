// How the render assets load from the built-in resources (engine/content/Resources.h):
//   Texture2D   ".png", ".jpg", ".jpeg"
//   Sprite      the same files: the whole image, pivot at its centre, 100 pixels per unit; its
//               texture is the one Resources gives for the same path as a Texture2D
//   Material    ".mat" (engine/render/Material.h); textures named in it load through Resources
//   Model       ".gltf", ".glb" as a Prefab (engine/render/ModelImporter.h); its sub-assets are
//               keyed by the model's path, so {"subasset": "Models/Globe#meshes/0"} finds them
// and from the content store (engine/content/ContentStore.h) by catalogue type: "Texture2D",
// "Sprite", "Material" (texture references by {"address": ...} or {"asset": ...}) and "Model" (a
// ".glb" or a ".gltf" with everything embedded: cached files are named by their digest, so files
// beside a model cannot be found; the sub-asset source is "memory:<n>", as the loader is not told
// the address).
#include <filesystem>

#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/ModelImporter.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/Registration.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// "Models/Globe" for <root>/Models/Globe.glb.
std::string ResourcePath(const std::string& file) {
  std::error_code ec;
  fs::path rel = fs::relative(file, Resources::root(), ec);
  if (ec || rel.empty()) rel = fs::path(file);
  return (rel.parent_path() / rel.stem()).generic_string();
}

std::unique_ptr<Texture2D> LoadTexture(const std::string& file, const std::string& name) {
  Result<std::string> bytes = ReadFile(file);
  if (!bytes) {
    Log::Error("Resources: cannot read '" + file + "'");
    return nullptr;
  }
  Result<std::unique_ptr<Texture2D>> t = Texture2D::DecodeUnowned(*bytes, name);
  if (!t) {
    Log::Error("Resources: '" + file + "' is not a PNG or JPEG image: " + t.Error());
    return nullptr;
  }
  return std::move(*t);
}

}  // namespace

void detail::RegisterRenderResourceLoaders() {
  // Texture2D first: a load as the base type Texture finds this loader before the sprite's.
  Resources::RegisterLoader(typeid(Texture2D), {".png", ".jpg", ".jpeg"},
                            [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
                              return LoadTexture(file, name);
                            });
  Resources::RegisterLoader(typeid(Sprite), {".png", ".jpg", ".jpeg"},
                            [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
                              auto* tex = Resources::Load<Texture2D>(ResourcePath(file));
                              if (!tex) return nullptr;
                              Rect r(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
                              Sprite* s = Sprite::Create(tex, r, Vector2(0.5f, 0.5f), 100.0f, Vector4(0, 0, 0, 0), name);
                              return ObjectRegistry::Release(s);
                            });
  Resources::RegisterLoader(typeid(Material), {".mat"},
                            [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
                              Result<std::string> text = ReadFile(file);
                              if (!text) return nullptr;
                              SerialContext ctx;
                              ctx.file = file;
                              ctx.loadAsset = [](const std::string& path, std::type_index type) {
                                return Resources::Load(path, type);
                              };
                              auto m = Material::FromText(*text, name, ctx);
                              for (const std::string& e : ctx.errors) Log::Error(e);
                              return m;
                            });
  Resources::RegisterLoader(typeid(Prefab), {".gltf", ".glb"},
                            [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
                              Result<std::string> bytes = ReadFile(file);
                              if (!bytes) return nullptr;
                              ModelImportOptions opt = ModelImporter::OptionsForFile(file, ResourcePath(file));
                              opt.path = opt.source;
                              Result<std::unique_ptr<Model>> model = ModelImporter::Import(*bytes, name, opt);
                              if (!model) {
                                Log::Error("Resources: model '" + file + "' is not loaded: " + model.Error());
                                return nullptr;
                              }
                              return std::move(*model);
                            });

  // Downloaded image bodies (the simple texture request).
  WebRequestDecoders::Register(WebRequestDecoders::kTexture, [](const std::string& bytes, const WebRequest& request) -> Object* {
    Result<std::unique_ptr<Texture2D>> t = Texture2D::DecodeUnowned(bytes, "");
    if (!t) throw FormatError("texture from " + request.url() + ": " + t.Error());
    return ObjectRegistry::Adopt(std::move(*t));
  });

  // The content store: the same decoders, with content references for materials.
  ContentStore::RegisterLoader("Texture2D", [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
    return LoadTexture(file, name);
  });
  ContentStore::RegisterLoader("Sprite", [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
    auto tex = LoadTexture(file, name);
    if (!tex) return nullptr;
    Texture2D* t = ObjectRegistry::Adopt(std::move(tex));
    Rect r(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height()));
    return ObjectRegistry::Release(Sprite::Create(t, r, Vector2(0.5f, 0.5f), 100.0f, Vector4(0, 0, 0, 0), name));
  });
  ContentStore::RegisterLoader("Material", [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
    Result<std::string> text = ReadFile(file);
    if (!text) return nullptr;
    SerialContext ctx;
    ctx.file = name + ".mat";
    ctx.loadAsset = [](const std::string& path, std::type_index type) { return Resources::Load(path, type); };
    ctx.resolveAddress = [](const std::string& address, std::type_index) { return ContentStore::LoadCachedAsset(address); };
    auto m = Material::FromText(*text, name, ctx);
    for (const std::string& e : ctx.errors) Log::Error(e);
    return m;
  });
  ContentStore::RegisterLoader("Model", [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
    Result<std::string> bytes = ReadFile(file);
    if (!bytes) return nullptr;
    ModelImportOptions opt;
    opt.file = name;
    Result<std::unique_ptr<Model>> model = ModelImporter::Import(*bytes, name, opt);
    if (!model) {
      Log::Error("ContentStore: model '" + name + "' is not loaded: " + model.Error());
      return nullptr;
    }
    return std::move(*model);
  });
}

}  // namespace engine
