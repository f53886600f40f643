// The scene the overlay AR tests run in, built in code the way an overlay scene is laid out:
//   ARCamera      Camera (main camera) + ARCameraBehaviour, at the origin looking along +z
//   ObjectTarget  CorvelTrackableHandler + DynamicLoadDatasetCorvel (which adds the viewer)
// and the globe model an overlay loads later:
//   Globe
//     Earth002
//       polySurface4   MeshRenderer with two materials (north, south)
//       Marker         MeshRenderer + BoxCollider
//     Label            MeshRenderer, inactive
#pragma once

#include <string>
#include <vector>

#include "ar/tracking/CorvelARControlHandler.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "ar/tracking/DynamicLoadDatasetCorvel.h"
#include "engine/ar/AR.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "tests/engine/core/MathTestUtil.h"

namespace trackingtest {

using namespace engine;

class TrackingTest : public engine::testing::EngineTest {
 protected:
  // Loads the overlay scene under a name (the hub reads "SolarSystem" and "SunMoonSystem"). extra
  // runs inside the builder, for components a test adds to the scene's own objects.
  void LoadGlobeScene(const std::string& sceneName = "Overlay", std::function<void()> extra = {}) {
    SceneManager::LoadSceneWith(
        sceneName,
        [this, extra] {
          GameObject* rig = GameObject::Create("ARCamera");
          rig->SetTag("MainCamera");
          camera = rig->AddComponent<Camera>();
          arCamera = rig->AddComponent<ar::ARCameraBehaviour>();
          GameObject* target = GameObject::Create("ObjectTarget");
          handler = target->AddComponent<globe::CorvelTrackableHandler>();
          loader = target->AddComponent<globe::DynamicLoadDatasetCorvel>();
          if (extra) extra();
        },
        LoadSceneMode::Single);
    viewer = handler->GetComponent<globe::CorvelARControlHandler>();
  }

  // The globe model, as an overlay hands it over: surface set first, then the content.
  GameObject* MakeGlobe() {
    GameObject* globe = GameObject::Create("Globe");
    GameObject* earth = Child(globe, "Earth002");
    GameObject* surfaceObject = Child(earth, "polySurface4");
    surface = surfaceObject->AddComponent<MeshRenderer>();
    surface->SetSharedMaterials({Material::Create(Shader::Find("Standard"), "mapn"),
                                 Material::Create(Shader::Find("Standard"), "maps")});
    GameObject* marker = Child(earth, "Marker");
    marker->AddComponent<MeshRenderer>();
    marker->AddComponent<BoxCollider>();
    GameObject* label = Child(globe, "Label");
    label->AddComponent<MeshRenderer>();
    label->SetActive(false);
    return globe;
  }
  GameObject* SetGlobe() {
    GameObject* globe = MakeGlobe();
    handler->polySurface = surface;
    handler->SetModelContent(globe);
    return globe;
  }

  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }

  // A model target as the engine would hand one over (not through the loader).
  ar::ModelTargetBehaviour* MakeTarget() {
    GameObject* go = GameObject::Create("Target");
    auto* t = go->AddComponent<ar::ModelTargetBehaviour>();
    t->SetTargetName("earth");
    return t;
  }

  // Every renderer and collider below obj (inactive ones included) is on / off.
  static bool AllShown(GameObject* obj, bool shown) {
    for (Renderer* r : obj->GetComponentsInChildren<Renderer>(true))
      if (r->enabled() != shown) return false;
    for (Collider* c : obj->GetComponentsInChildren<Collider>(true))
      if (c->enabled() != shown) return false;
    return true;
  }
  // The shader names of the globe surface's materials.
  std::vector<std::string> SurfaceShaders() const {
    std::vector<std::string> names;
    for (Material* m : surface->sharedMaterials()) names.push_back(m->shader()->name());
    return names;
  }
  std::vector<std::string> Shaders(const char* name) const { return {name, name}; }

  // Records the hub's callbacks as text, in the order they are raised.
  void Record() {
    handler->LoadCompleted += [this] { events.push_back("LoadCompleted"); };
    handler->OnScanMode += [this] { events.push_back("OnScanMode"); };
    handler->SendTrackableState += [this](bool s) { events.push_back(std::string("SendTrackableState(") + (s ? "true" : "false") + ")"); };
    handler->OnFound += [this](std::string n) { events.push_back("OnFound(" + n + ")"); };
    handler->OnLost += [this](std::string n) { events.push_back("OnLost(" + n + ")"); };
    handler->ScanEffect += [this](MeshRenderer* r) { events.push_back(r == surface.get() ? "ScanEffect(surface)" : "ScanEffect(other)"); };
  }

  // The world point at the view centre, distance in front of the main camera.
  Vector3 ViewCentre(float distance) const { return camera->ViewportToWorldPoint(Vector3(0.5f, 0.5f, distance)); }

  Ref<Camera> camera;
  Ref<ar::ARCameraBehaviour> arCamera;
  Ref<globe::CorvelTrackableHandler> handler;
  Ref<globe::DynamicLoadDatasetCorvel> loader;
  Ref<globe::CorvelARControlHandler> viewer;
  Ref<MeshRenderer> surface;
  std::vector<std::string> events;
};

using engine::testing_math::Near;

}  // namespace trackingtest
