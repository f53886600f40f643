// globe-waypoints: makes a template of current paths with their flow arrows from the traced
// waypoints of one map texture (the texture file set "XML/<texture>/<texture>_All" among the
// resources), the way the content is built: a map configuration lays the runs over a 1000-unit
// map plane and its loaders configure the arrows of each path (frame/flow/WayPointLoaders.h).
//
//   globe-waypoints --out Effects.prefab --recipe '{"texture": "OceanMap", ...}' [--resources DIR]
//
// The recipe (JSON):
//   texture        the map texture's name, which selects the texture file set (required)
//   template       the path template among the resources (default "OceanCurrent_3DFather")
//   trailTime      seconds of the trails (default 2.5)
//   trailMaterial  the trails' material among the resources (required)
//   arrowColor     [r, g, b, a] of the arrow heads (default white)
//   name           the root object's name (default "Effects")
//   position, rotation, scale   the root's local pose in whatever it is placed under: the map's
//                  paths follow the root, since every path runs in the root's space
// The content builder runs it for an asset with a "waypoints" recipe. A broken set (no entry for
// the texture, more currents asked for than it holds) fails with a message naming its file.
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Registration.h"
#include "engine/content/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenPath.h"
#include "frame/Registration.h"
#include "frame/flow/FlowArrows.h"
#include "frame/flow/WayPointLoaders.h"

namespace {

const char* kUsage =
    "usage: globe-waypoints --out FILE --recipe JSON [--resources DIR]\n"
    "\n"
    "Makes the current paths of one traced map texture, with their flow arrows, as a template.\n"
    "  --out FILE       the template to write\n"
    "  --recipe JSON    texture, template, trailTime, trailMaterial, arrowColor, name, position,\n"
    "                   rotation, scale\n"
    "  --resources DIR  the resources with the texture file sets and templates (default: the\n"
    "                   source tree's resources/)\n";

using nlohmann::json;

engine::Vector3 Vec3(const json& r, const char* key, engine::Vector3 fallback) {
  if (!r.contains(key)) return fallback;
  const json& v = r[key];
  if (!v.is_array() || v.size() != 3) throw std::runtime_error(std::string("\"") + key + "\" must be [x, y, z]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

int Fail(const std::string& message) {
  std::cerr << "globe-waypoints: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, recipeText, resources = GLOBE_RESOURCES_DIR;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (i + 1 >= args.size() || (a != "--out" && a != "--recipe" && a != "--resources")) {
      std::cerr << "globe-waypoints: bad option " << a << "\n" << kUsage;
      return 2;
    }
    (a == "--out" ? out : a == "--recipe" ? recipeText : resources) = args[++i];
  }
  if (out.empty() || recipeText.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  json recipe = json::parse(recipeText, nullptr, false);
  if (!recipe.is_object()) return Fail("the recipe is not a JSON object");

  engine::RegisterEngine();
  globe::RegisterFrameCommonLibrary();
  globe::RegisterFrameFlowLibrary();
  // A problem logged on the way (a bad template, a missing asset) fails the tool: the log shows it
  // on standard error.
  int errors = 0;
  engine::Log::messageReceived += [&errors](const std::string&, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Error || type == engine::LogType::Exception) ++errors;
  };
  engine::Resources::SetRoot(resources);
  engine::SceneManager::CreateScene("Waypoints");

  try {
    const std::string texture = recipe.value("texture", std::string());
    if (texture.empty()) return Fail("the recipe names no \"texture\"");
    const std::string trailMaterial = recipe.value("trailMaterial", std::string());
    auto* trailMat = engine::Resources::Load<engine::Material>(trailMaterial);
    if (!trailMat) return Fail("no trail material \"" + trailMaterial + "\" among the resources in " + resources);

    engine::GameObject* root = engine::GameObject::Create(recipe.value("name", std::string("Effects")));
    // The map plane: a square 1000 units across at the origin, lying flat.
    engine::GameObject* plane = engine::GameObject::Create("NorthPlane");
    engine::Mesh* mesh = engine::Mesh::Create("MapPlane");
    mesh->SetBounds(engine::Bounds(engine::Vector3::zero(), engine::Vector3(1000, 0, 1000)));
    plane->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);

    auto* config = root->AddComponent<globe::ThreeDMapConfiguration>();
    engine::Texture2D* tex = engine::Texture2D::Create(1, 1);
    tex->SetName(texture);
    config->tex = engine::Ref<engine::Texture>(tex);
    config->northPlane = engine::Ref<engine::GameObject>(plane);
    config->m_TemplateName = recipe.value("template", config->m_TemplateName);
    config->m_trailTime = recipe.value("trailTime", config->m_trailTime);
    config->trailMat = engine::Ref<engine::Material>(trailMat);
    if (recipe.contains("arrowColor")) {
      const json& c = recipe["arrowColor"];
      config->arrowColor = engine::Color(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                                         c.size() > 3 ? c.at(3).get<float>() : 1.0f);
    }
    engine::Result<void> made = config->InitArrows();
    if (!made) return Fail(made.Error());
    if (errors > 0) return 1;
    if (root->transform()->childCount() == 0) return Fail(engine::Format("XML/{0}/{1}_All: no current to make", texture, texture));

    // The configuration and the plane are tools of the build, not part of the content.
    engine::Object::DestroyImmediate(config);
    engine::Object::DestroyImmediate(plane);
    for (auto* path : root->GetComponentsInChildren<engine::TweenPath>(true))
      path->relativeTo = engine::Ref<engine::Transform>(root->transform());
    // A path's own animation never plays; its calls named the arrow the loader removed.
    for (auto* ctrl : root->GetComponentsInChildren<globe::BasePathControllerCorvel>(true))
      if (auto* own = ctrl->GetComponent<engine::TweenPath>()) {
        own->onStart = engine::BoundEvent<>();
        own->onComplete = engine::BoundEvent<>();
      }
    root->transform()->SetLocalPosition(Vec3(recipe, "position", engine::Vector3::zero()));
    root->transform()->SetLocalRotation(engine::Quaternion::Euler(Vec3(recipe, "rotation", engine::Vector3::zero())));
    const float scale = recipe.value("scale", 1.0f);
    root->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));

    if (!engine::SceneFile::WriteFile(out, {root})) return Fail("cannot write " + out);
    if (errors > 0) return 1;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return 0;
}
