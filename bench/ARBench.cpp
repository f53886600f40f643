// The AR layer's per-frame and per-download costs: the tracking pass with N tracked image targets
// (each placed from its pose and reporting through a default observer handler), and the split of
// an AR data package whose three sections are copied once each (bytes per second), and its whole
// unpack into a folder next to the least a durable store of the same bytes costs: memcpy, one
// write and one fsync. The unpack benchmark's counter "x_memcpy" is that baseline's time / the
// unpack's time (the unpack's share of the baseline's throughput).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/BenchSupport.h"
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

// Three sections of bodyBytes each: JSON and XML text (UTF-8, some of it outside ASCII) and
// binary data.
std::vector<uint8_t> Package(int64_t bodyBytes) {
  std::vector<uint8_t> out;
  const std::string text[2] = {"{\"name\": \"\xE5\x9C\xB0\xE7\x90\x83\", \"scale\": 1.5}, ",
                               "<Item id=\"7\"><Name>\xE5\x9C\xB0\xE7\x90\x83</Name></Item>\n"};
  for (int s = 0; s < 3; ++s) {
    const uint32_t n = static_cast<uint32_t>(bodyBytes);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
    out.push_back(0);
    for (uint32_t i = 0; i < n; ++i)
      out.push_back(s < 2 ? static_cast<uint8_t>(text[s][i % text[s].size()]) : static_cast<uint8_t>(i * 31 + s));
    // A text body never ends inside a character.
    if (s < 2)
      for (size_t i = out.size() - 4; i < out.size(); ++i)
        if (out[i] >= 0x80) out[i] = ' ';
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

// The same bytes stored the cheapest durable way: copied once, written to one file, one fsync.
double MemcpyWriteFsyncSeconds(const std::vector<uint8_t>& package, const bench::fs::path& file) {
  bench::Stopwatch w;
  std::vector<uint8_t> copy(package.size());
  std::memcpy(copy.data(), package.data(), package.size());
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  size_t done = 0;
  while (fd >= 0 && done < copy.size()) {
    const ssize_t n = ::write(fd, copy.data() + done, copy.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return w.Seconds();
}

void BM_Unpack(benchmark::State& state) {
  const std::vector<uint8_t> package = Package(state.range(0));
  bench::TempDir dir;
  const std::string folder = (dir / "sku").string();
  double unpackSeconds = 0, baselineSeconds = 0;
  for (auto _ : state) {
    bench::Stopwatch w;
    if (engine::Result<void> stored = globe::UnPackerCorvel::Unpack(package, folder); !stored) {
      state.SkipWithError(stored.Error().c_str());
      break;
    }
    unpackSeconds += w.Seconds();
    state.PauseTiming();
    baselineSeconds += MemcpyWriteFsyncSeconds(package, dir / "baseline.bin");
    state.ResumeTiming();
  }
  state.counters["x_memcpy"] = baselineSeconds / unpackSeconds;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(package.size()));
}
BENCHMARK(BM_Unpack)->Arg(64 << 10)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
