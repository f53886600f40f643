// The cost of one frame for N active components with an Update hook, next to a plain loop of N
// virtual calls over the same number of objects. The frame benchmark reports the ratio of the
// two as the counter "x_plain": what the frame loop costs per component over a bare call.
// Destroying N scene objects (each with a behaviour) reports "x_1k": its cost per object over
// the cost per object of destroying 1,000, so 1 means linear.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"

namespace {

class Counter : public engine::MonoBehaviour {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

struct Plain {
  virtual ~Plain() = default;
  virtual void Update() { ++ticks; }
  int ticks = 0;
};

double PlainLoopSeconds(int64_t n, int reps) {
  std::vector<std::unique_ptr<Plain>> items;
  for (int64_t i = 0; i < n; ++i) items.push_back(std::make_unique<Plain>());
  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < reps; ++r) {
    for (auto& p : items) p->Update();
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

void BM_FrameWithUpdates(benchmark::State& state) {
  engine::ObjectRegistry::DestroyAll();
  engine::ResetProcessState();
  engine::SceneManager::CreateScene("Bench");
  for (int64_t i = 0; i < state.range(0); ++i) engine::GameObject::Create("c")->AddComponent<Counter>();
  engine::Frame::Run(1.0 / 60);  // Start() for all
  auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Frame::Run(1.0 / 60);
    ++frames;
  }
  double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  state.counters["x_plain"] = frame / PlainLoopSeconds(state.range(0), 2000);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::ObjectRegistry::DestroyAll();
}

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Plain>> items;
  for (int64_t i = 0; i < state.range(0); ++i) items.push_back(std::make_unique<Plain>());
  for (auto _ : state) {
    for (auto& p : items) p->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Seconds to destroy n roots (Destroy on each, then the end of the frame), objects made untimed.
double DestroySeconds(int64_t n) {
  engine::ObjectRegistry::DestroyAll();
  engine::ResetProcessState();
  engine::SceneManager::CreateScene("Bench");
  std::vector<engine::GameObject*> roots;
  roots.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    engine::GameObject* go = engine::GameObject::Create("d");
    go->AddComponent<Counter>();
    roots.push_back(go);
  }
  auto start = std::chrono::steady_clock::now();
  for (engine::GameObject* go : roots) engine::Object::Destroy(go);
  engine::ObjectRegistry::EndOfFrame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The least time per object over the runs, so that load on a shared machine does not pass for
// growth.
void BM_DestroyObjects(benchmark::State& state) {
  double best = 1e9;
  int64_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();  // DestroySeconds times only the destruction
    best = std::min(best, DestroySeconds(state.range(0)) / static_cast<double>(state.range(0)));
    objects += state.range(0);
    state.ResumeTiming();
  }
  double base = 1e9;
  for (int i = 0; i < 20; ++i) base = std::min(base, DestroySeconds(1000) / 1000.0);
  state.counters["x_1k"] = best / base;
  state.counters["s_per_object"] = best;
  state.SetItemsProcessed(objects);
  engine::ObjectRegistry::DestroyAll();
}

}  // namespace

BENCHMARK(BM_FrameWithUpdates)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_DestroyObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(5)->UseRealTime();
