// The scene file's object trees, as Instantiate and templates use them: a document built into
// objects without activating its roots, and object trees written with the ids of what was
// written. Not for system code.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "engine/scene/SceneFile.h"

namespace engine::detail {

struct SceneTree {
  std::vector<GameObject*> roots;  // built inactive; rootActive says what each should become
  std::vector<bool> rootActive;
  std::map<long long, Object*> ids;
  Diagnostics errors;
};
struct SceneTreeOptions {
  std::string file;
  Transform* parent = nullptr;
  // Resolves {"outside": n}, the form a clone writes for what lies outside the copied tree.
  std::function<Object*(long long)> outside;
  int depth = 0;  // template nesting
};
// Builds without activating the roots and without logging.
SceneTree BuildTree(const Json& doc, const SceneTreeOptions& options);
// Logs a tree's errors, then gives each root the active state the file says (running the
// activation hooks where they are allowed).
void FinishTree(SceneTree& tree);

struct WrittenTree {
  Json doc;
  std::unordered_map<const Object*, long long> ids;  // every written object and component
};
// Writes trees; outside (when given) writes references to objects outside them.
WrittenTree WriteTree(const std::vector<GameObject*>& roots, const std::string& sceneName,
                      const std::function<Json(const Object*)>& outside);

}  // namespace engine::detail
