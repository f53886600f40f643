/*
 * Checks template text and keeps it as a parsed document from which copies are built later. Parse
 * does the checking, FromText turns its failure into a log line and a null result, and FromObject
 * takes its document from the scene writer instead of from text. The constructor stores what it is
 * given without a check, so the rule of one root rests on these callers.
 */
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"

namespace engine {

Prefab::Prefab(std::string name, Json document, std::string file, std::string path)
    : document_(std::make_unique<const Json>(std::move(document))), file_(std::move(file)), path_(std::move(path)) {
  name_ = std::move(name);
}

Prefab::~Prefab() = default;

Result<std::unique_ptr<Prefab>> Prefab::Parse(const std::string& text, const std::string& name, const std::string& file,
                                              const std::string& path) {
  using Parsed = Result<std::unique_ptr<Prefab>>;
  Result<Json> doc = SceneFile::Parse(text, file);
  if (!doc) return Parsed::Failure(doc.Error());
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
    return Parsed::Failure(file + ": expected a document {\"objects\": [...]}");
  // Roots are the top-level entries without a parent; nested "children" are never roots.
  int roots = 0;
  for (const Json& e : (*doc)["objects"]) {
    if (!e.is_object()) continue;
    auto p = e.find("parent");
    // A parent written as {"ref": 3, "path": "a"} is an object, so that entry does not count as a
    // root.
    if (p == e.end() || p->is_null() || (p->is_number_integer() && p->get<long long>() == 0)) ++roots;
  }
  if (roots != 1) return Parsed::Failure(file + ": a template has exactly one root object; this one has " + std::to_string(roots));
  return Parsed(std::make_unique<Prefab>(name, std::move(*doc), file, path));
}

std::unique_ptr<Prefab> Prefab::FromText(const std::string& text, const std::string& name, const std::string& file,
                                         const std::string& path) {
  Result<std::unique_ptr<Prefab>> prefab = Parse(text, name, file, path);
  if (!prefab) {
    Log::Error(prefab.Error());
    return nullptr;
  }
  return std::move(*prefab);
}

std::unique_ptr<Prefab> Prefab::FromObject(GameObject* root) {
  if (!root || !root->alive()) throw ArgumentError("Prefab::FromObject: the object is null");
  // The writer leaves out a parent that is not in the tree, so the document has one root even if
  // the object sits below another in its scene.
  Json doc = SceneFile::Write({root});
  return std::make_unique<Prefab>(root->name(), std::move(doc), root->name());
}

}  // namespace engine
