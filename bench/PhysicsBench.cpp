// Rays against a 10k-triangle globe: a MeshCollider's ray (tree built once per mesh version)
// against the same ray on a SphereCollider, and the first ray after the mesh changed (tree build).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

using namespace engine;

// A uv sphere of radius 1 with 100 meridians and 51 rings: 10 000 triangles.
Mesh* Globe() {
  const int meridians = 100, rings = 51;
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> tris;
  for (int r = 0; r <= rings; ++r) {
    float lat = Mathf::PI * (static_cast<float>(r) / rings - 0.5f);
    for (int m = 0; m <= meridians; ++m) {
      float lon = 2 * Mathf::PI * m / meridians;
      v.push_back({std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)});
      uv.push_back({static_cast<float>(m) / meridians, static_cast<float>(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int m = 0; m < meridians; ++m) {
      int a = r * (meridians + 1) + m, b = a + meridians + 1;
      if (r > 0) tris.insert(tris.end(), {a, a + 1, b});
      if (r < rings - 1) tris.insert(tris.end(), {a + 1, b + 1, b});
    }
  Mesh* mesh = Mesh::Create("Globe");
  mesh->SetVertices(std::move(v));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(tris));
  return mesh;
}

std::vector<Ray> Rays(int n) {
  std::vector<Ray> out;
  for (int i = 0; i < n; ++i) {
    float a = 0.7f * i, b = 0.3f * i;
    Vector3 target(0.8f * std::cos(a) * std::cos(b), 0.8f * std::sin(b), 0.8f * std::sin(a) * std::cos(b));
    out.emplace_back(Vector3(0, 0, -5), target - Vector3(0, 0, -5));
  }
  return out;
}

// Rays against one collider that `make` puts on a fresh object.
template <typename Make>
void RaycastAgainst(benchmark::State& state, const char* name, Make make) {
  ResetProcessState();
  SceneManager::CreateScene("Bench");
  GameObject* go = GameObject::Create(name);
  make(go);
  std::vector<Ray> rays = Rays(256);
  size_t i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics::Raycast(rays[i++ % rays.size()], hit));
  }
  Object::DestroyImmediate(go);
  ObjectRegistry::EndOfFrame();
}

void BM_RaycastGlobeMesh(benchmark::State& state) {
  RaycastAgainst(state, "Globe", [](GameObject* go) {
    go->AddComponent<MeshFilter>()->SetSharedMesh(Globe());
    go->AddComponent<MeshCollider>();
  });
}
BENCHMARK(BM_RaycastGlobeMesh);

void BM_RaycastSphereCollider(benchmark::State& state) {
  RaycastAgainst(state, "Ball", [](GameObject* go) { go->AddComponent<SphereCollider>()->SetRadius(1); });
}
BENCHMARK(BM_RaycastSphereCollider);

void BM_GlobeTreeBuild(benchmark::State& state) {
  ResetProcessState();
  SceneManager::CreateScene("Bench");
  Mesh* mesh = Globe();
  GameObject* go = GameObject::Create("Globe");
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  go->AddComponent<MeshCollider>();
  Ray ray(Vector3(0, 0, -5), Vector3(0, 0, 1));
  for (auto _ : state) {
    mesh->SetBounds(mesh->bounds());  // a new version: the next ray rebuilds the tree
    benchmark::DoNotOptimize(Physics::Raycast(ray));
  }
  Object::DestroyImmediate(go);
  ObjectRegistry::EndOfFrame();
}
BENCHMARK(BM_GlobeTreeBuild);

}  // namespace
