// How scene files and templates are found among the built-in resources.
//
// Templates are ".prefab" files below resources/, loaded as Prefab assets by path without
// extension (Resources::Load<Prefab>("Transitions/SMFadeTransition")). Built-in scenes not
// registered from code are resources/Scenes/<Name>.scene: the scene resolver finds the file the
// way Resources finds any asset (exact letter case first, then ignoring case), and only a name
// whose file exists counts as a scene of the build. Scene files refer to built-in assets with
// {"asset": path} and place templates with {"prefab": path}; both load through Resources here,
// and the paths of assets loaded that way are remembered so that writing a scene gives the same
// references back.
#include <filesystem>
#include <unordered_map>

#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/content/detail/Registration.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Files.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneFile.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The type scene files load as: only a marker so that Resources finds ".scene" files.
class SceneFileText final : public TextAsset {
 public:
  using TextAsset::TextAsset;
};

// The file below the resources root, "Transitions/SMFadeTransition.prefab".
std::string RelativeFile(const std::string& file) {
  std::error_code ec;
  fs::path rel = fs::relative(file, Resources::root(), ec);
  return ec || rel.empty() ? file : rel.generic_string();
}

std::string WithoutExtension(const std::string& rel) {
  fs::path p(rel);
  return (p.parent_path() / p.stem()).generic_string();
}

bool EndsWithIgnoreCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) !=
        std::tolower(static_cast<unsigned char>(suffix[i])))
      return false;
  return true;
}

// Paths of the assets scene files loaded, by object identity.
std::unordered_map<const void*, std::pair<Ref<Object>, std::string>>& LoadedPaths() {
  static std::unordered_map<const void*, std::pair<Ref<Object>, std::string>> paths;
  static bool registered = [] {
    RegisterProcessReset([] { LoadedPaths().clear(); });
    return true;
  }();
  (void)registered;
  return paths;
}

}  // namespace

void content_detail::RegisterSceneFileLoaders() {
  Resources::RegisterLoader(typeid(Prefab), {".prefab"},
                            [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
                              std::string rel = RelativeFile(file);
                              return Prefab::FromText(ReadFile(file).ValueOr(""), name, rel, WithoutExtension(rel));
                            });
  Resources::RegisterLoader(typeid(SceneFileText), {".scene"},
                            [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
                              return std::make_unique<SceneFileText>(name, ReadFile(file).ValueOr(""));
                            });
  SceneFile::SetAssetLoader(
      [](const std::string& path, std::type_index type) -> Object* {
        Object* o = Resources::Load(path, type);
        if (o) LoadedPaths()[o->anchor().get()] = {Ref<Object>(o), path};
        return o;
      },
      [](const Object* o) -> std::string {
        auto& paths = LoadedPaths();
        auto it = paths.find(o->anchor().get());
        return it != paths.end() && it->second.first ? it->second.second : std::string();
      });
  SceneFile::SetSceneFinder([](const std::string& name) -> std::string {
    std::string file = Resources::Resolve("Scenes/" + name, typeid(SceneFileText));
    // Resolve also tries other asset types' extensions: only a scene file is a scene.
    return EndsWithIgnoreCase(file, ".scene") ? file : std::string();
  });
  SceneFile::InstallSceneResolver();
}

}  // namespace engine
