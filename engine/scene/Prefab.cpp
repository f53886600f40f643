#include "engine/scene/Prefab.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"

namespace engine {

Prefab::Prefab(std::string name, Json document, std::string file, std::string path)
    : document_(std::move(document)), file_(std::move(file)), path_(std::move(path)) {
  name_ = std::move(name);
}

std::unique_ptr<Prefab> Prefab::FromText(const std::string& text, const std::string& name, const std::string& file,
                                         const std::string& path) {
  Json doc;
  std::string error;
  if (!SceneFile::Parse(text, file, doc, error)) {
    Log::Error(error);
    return nullptr;
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    Log::Error(file + ": expected a document {\"objects\": [...]}");
    return nullptr;
  }
  // Roots are the top-level entries without a parent; nested "children" are never roots.
  int roots = 0;
  for (const Json& e : doc["objects"]) {
    if (!e.is_object()) continue;
    auto p = e.find("parent");
    if (p == e.end() || p->is_null() || (p->is_number_integer() && p->get<long long>() == 0)) ++roots;
  }
  if (roots != 1) {
    Log::Error(file + ": a template has exactly one root object; this one has " + std::to_string(roots));
    return nullptr;
  }
  return std::make_unique<Prefab>(name, std::move(doc), file, path);
}

std::unique_ptr<Prefab> Prefab::FromObject(GameObject* root) {
  if (!root || !root->alive()) throw ArgumentError("Prefab::FromObject: the object is null");
  Json doc = SceneFile::Write({root});
  return std::make_unique<Prefab>(root->name(), std::move(doc), root->name());
}

}  // namespace engine
