// A lesson's globe template from its content folder without its meshes: the lesson tests' packs
// hold no models (the builder makes them), so mesh filters go and mesh renderers keep no
// materials; everything else (effects, colliders, animators, the lesson's components) stays.
#pragma once

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace lessontest {

inline std::string PrefabWithoutMeshes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string source = std::regex_replace(text.str(), std::regex("^//.*$", std::regex::multiline), "");
  nlohmann::json prefab = nlohmann::json::parse(source);
  for (auto& object : prefab["objects"]) {
    if (!object.contains("components")) continue;
    nlohmann::json kept = nlohmann::json::array();
    for (auto& c : object["components"]) {
      if (c["type"] == "MeshFilter") continue;
      if (c["type"] == "MeshRenderer") c.erase("fields");
      kept.push_back(c);
    }
    object["components"] = kept;
  }
  return prefab.dump();
}

}  // namespace lessontest
