// A small AR scene for the AR component tests (lesson twins here, the overlay masks in
// tests/ar/modes): the camera rig "ARCamera", a globe model like the content's (the surface
// "Earth002/polySurface4" with two materials and a collider), templates of the source tree
// placed at the scene root, and a few readers.
#pragma once

#include <string>
#include <vector>

#include "engine/ar/AR.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"
#include "tests/engine/core/MathTestUtil.h"

namespace artwin {

using namespace engine;

using engine::testing_math::Near;

class ArSceneTest : public engine::testing::EngineTest {
 protected:
  // The AR camera rig: the main camera with the AR engine's camera behaviour.
  ar::ARCameraBehaviour* MakeARCamera() {
    GameObject* go = GameObject::Create("ARCamera");
    go->SetTag("MainCamera");
    go->AddComponent<Camera>();
    return go->AddComponent<ar::ARCameraBehaviour>();
  }
  Camera* MainCamera() const { return Camera::main(); }
  Vector3 Viewport(Vector3 v) const { return Camera::main()->ViewportToWorldPoint(v); }

  // A globe model: "Earth" / "Earth002" / "polySurface4" (two materials, a sphere collider).
  GameObject* MakeGlobe(const std::string& name = "Earth") {
    GameObject* root = GameObject::Create(name);
    GameObject* group = GameObject::Create("Earth002");
    group->transform()->SetParent(root->transform(), false);
    GameObject* surface = GameObject::Create("polySurface4");
    surface->transform()->SetParent(group->transform(), false);
    surface->AddComponent<MeshFilter>()->SetSharedMesh(GetPrimitiveMesh(PrimitiveType::Sphere));
    auto* mr = surface->AddComponent<MeshRenderer>();
    mr->SetSharedMaterials({Material::Create(Shader::Find("Unlit/Color"), "mapn"),
                            Material::Create(Shader::Find("Unlit/Color"), "maps")});
    surface->AddComponent<SphereCollider>();
    return root;
  }
  static MeshRenderer* Surface(GameObject* globe) {
    return globe->transform()->Find("Earth002/polySurface4")->gameObject()->GetComponent<MeshRenderer>();
  }
  static std::string ShaderOf(MeshRenderer* r, int slot) {
    Material* m = r->sharedMaterials().at(slot);
    return m && m->shader() ? m->shader()->name() : std::string();
  }
  // Whether every renderer and collider below go is switched on (visible) or off.
  static bool AllShown(GameObject* go, bool visible) {
    for (Renderer* r : go->GetComponentsInChildren<Renderer>(true))
      if (r->enabled() != visible) return false;
    for (Collider* c : go->GetComponentsInChildren<Collider>(true))
      if (c->enabled() != visible) return false;
    return true;
  }

  // A copy of a template file of the source tree ("content/arcommon/StuARModeMask.prefab") at the
  // scene root, named `name` when one is given.
  GameObject* PlaceTemplateFile(const std::string& relativePath, const std::string& name = {}) {
    auto prefab = Prefab::FromText(engine::ReadFile(std::string(GLOBE_SOURCE_DIR) + "/" + relativePath).ValueOr(""),
                                   relativePath, relativePath);
    if (!prefab) return nullptr;
    Prefab* owned = ObjectRegistry::Adopt(std::move(prefab));
    GameObject* go = Instantiate(owned);
    if (go && !name.empty()) go->SetName(name);
    return go;
  }

  // Names of the live scene objects called `name`, active or not.
  static int CountObjectsNamed(const std::string& name) {
    int n = 0;
    for (Transform* t : FindObjectsOfType<Transform>(true))
      if (t->gameObject()->name() == name) ++n;
    return n;
  }

  // Initialises the AR engine and runs the frame that answers (and raises started).
  void InitialiseAR() {
    ar::AREngine::Initialize();
    StepFrames(1);
    ASSERT_TRUE(ar::AREngine::IsInitialized());
  }
};

}  // namespace artwin
