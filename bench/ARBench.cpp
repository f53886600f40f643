// The AR layer's per-frame and per-download costs: the tracking pass with N tracked image targets
// (each placed from its pose and reporting through a default observer handler), and the split of
// an AR data package whose three sections are copied once each (bytes per second).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ar/data/UnPackerCorvel.h"
#include "engine/ar/AR.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

void BM_TrackingPass(benchmark::State& state) {
  engine::ObjectRegistry::DestroyAll();
  engine::ResetProcessState();
  engine::SceneManager::CreateScene("Bench");
  engine::GameObject* rig = engine::GameObject::Create("ARCamera");
  rig->SetTag("MainCamera");
  rig->AddComponent<engine::Camera>();
  rig->AddComponent<engine::ar::ARCameraBehaviour>();
  int found = 0;
  for (int64_t i = 0; i < state.range(0); ++i) {
    engine::GameObject* go = engine::GameObject::Create("target");
    go->AddComponent<engine::ar::ImageTargetBehaviour>()->SetTargetName("t" + std::to_string(i));
    go->AddComponent<engine::ar::DefaultObserverEventHandler>()->OnTargetFound.AddListener([&found] { ++found; });
  }
  engine::ar::AREngine::Initialize();
  for (int i = 0; i < 4; ++i) engine::Frame::Run(1.0 / 60);
  engine::ar::Simulator::SetTargetStatus("*", engine::ar::Status::Tracked);
  for (auto _ : state) engine::Frame::Run(1.0 / 60);
  state.counters["found"] = found;
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::ObjectRegistry::DestroyAll();
  engine::ResetProcessState();
}
BENCHMARK(BM_TrackingPass)->Arg(1)->Arg(64);

std::vector<uint8_t> Package(int64_t bodyBytes) {
  std::vector<uint8_t> out;
  for (int s = 0; s < 3; ++s) {
    const uint32_t n = static_cast<uint32_t>(bodyBytes);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
    out.push_back(0);
    for (uint32_t i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(i * 31 + s));
  }
  return out;
}

void BM_UnpackSplit(benchmark::State& state) {
  const std::vector<uint8_t> package = Package(state.range(0));
  for (auto _ : state) {
    auto sections = globe::UnPackerCorvel::Split(package);
    benchmark::DoNotOptimize(sections);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(package.size()));
}
BENCHMARK(BM_UnpackSplit)->Arg(64 << 10)->Arg(8 << 20);

}  // namespace
