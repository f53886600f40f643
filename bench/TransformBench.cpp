// The world-position query of a leaf 8 levels below its root, next to reading a stored vector:
// the counter "x_stored" is the ratio of the two. With nothing moving the query reads the cached
// value; "moving" changes the root every iteration, so each query derives the chain once.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/ProcessState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kDepth = 8;
constexpr int kQueries = 1 << 16;

double StoredReadSeconds() {
  engine::Vector3 stored(1, 2, 3);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kQueries; ++i) {
    benchmark::DoNotOptimize(stored);
    engine::Vector3 v = stored;
    benchmark::DoNotOptimize(v);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kQueries;
}

engine::Transform* MakeChain() {
  engine::ObjectRegistry::DestroyAll();
  engine::ResetProcessState();
  engine::SceneManager::CreateScene("Bench");
  engine::Transform* t = engine::GameObject::Create("root")->transform();
  for (int i = 0; i < kDepth; ++i) {
    engine::Transform* c = engine::GameObject::Create("level")->transform();
    c->SetParent(t, false);
    c->SetLocalPosition({1, 0.5f, 0});
    c->SetLocalEulerAngles({0, 10, 5});
    c->SetLocalScale({1.1f, 1.1f, 1.1f});
    t = c;
  }
  return t;
}

void BM_LeafWorldPosition(benchmark::State& state) {
  engine::Transform* leaf = MakeChain();
  engine::Transform* root = leaf->root();
  bool moving = state.range(0) != 0;
  double seconds = 0;
  int64_t queries = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kQueries; ++i) {
      if (moving) root->SetLocalPosition({static_cast<float>(i & 7), 0, 0});
      engine::Vector3 p = leaf->position();
      benchmark::DoNotOptimize(p);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    queries += kQueries;
  }
  state.counters["x_stored"] = (seconds / static_cast<double>(queries)) / StoredReadSeconds();
  state.SetItemsProcessed(queries);
  state.SetLabel(moving ? "root moves before each query" : "nothing moves");
  engine::ObjectRegistry::DestroyAll();
}

}  // namespace

BENCHMARK(BM_LeafWorldPosition)->Arg(0)->Arg(1);
