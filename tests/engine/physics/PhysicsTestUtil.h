// Small builders shared by the physics tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace phystest {

using namespace engine;

// Builds named objects with colliders in a few calls and boils a raycast down to the name of what
// it hit. The collider builders go through NewObject, which sets the transform before a component
// is added, and return the collider so that a test can adjust it further. Tests tell objects apart
// by these names, so names within a test should differ.
inline GameObject* NewObject(const std::string& name, Vector3 position, Vector3 scale = Vector3::one(),
                          Vector3 euler = Vector3::zero()) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->transform()->SetLocalScale(scale);
  go->transform()->SetEulerAngles(euler);
  return go;
}

inline SphereCollider* Sphere(const std::string& name, Vector3 position, float radius = 0.5f) {
  auto* c = NewObject(name, position)->AddComponent<SphereCollider>();
  c->SetRadius(radius);
  return c;
}

inline BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one()) {
  auto* c = NewObject(name, position)->AddComponent<BoxCollider>();
  c->SetSize(size);
  return c;
}

// A 2 x 2 square in the xy plane around the origin, facing -z, with uv 0..1 across it:
//   triangle 0 = corners (-1,-1) (-1,1) (1,1), triangle 1 = (-1,-1) (1,1) (1,-1).
inline Mesh* SquareMesh() {
  Mesh* m = Mesh::Create("Square");
  m->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
  // Here uv is (x + 1) / 2, (y + 1) / 2, so a test can work out the expected texture coordinate
  // from the hit point: x = 0.5 gives 0.75.
  m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

inline MeshCollider* MeshObject(const std::string& name, Mesh* mesh, Vector3 position, Vector3 scale = Vector3::one(),
                                Vector3 euler = Vector3::zero()) {
  GameObject* go = NewObject(name, position, scale, euler);
  // The collider is not handed a mesh here, so the filter that carries it is added first.
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  return go->AddComponent<MeshCollider>();
}

// The name of the collider the ray hits first, or "" for none.
inline std::string FirstHit(const Ray& ray, float maxDistance = Mathf::Infinity,
                            int mask = Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
  RaycastHit hit;
  // A miss becomes a plain string, so hits and misses can be compared with the same EXPECT_EQ.
  if (!Physics::Raycast(ray, hit, maxDistance, mask, q)) return "";
  return hit.collider()->name();
}

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class PhysicsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before the scene is created; a derived fixture should call this
    // one first in the same way.
    EngineTest::SetUp();
    SceneManager::CreateScene("Physics");
  }
};

}  // namespace phystest
