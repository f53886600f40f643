// The loaders next to the raw parsers underneath them, side by side in one run:
// - the largest built-in scene built from its text (parse, objects, components, fields, hooks)
//   against nlohmann's parse of the same text: the counter "x_json" is load time / parse time;
// - an item set of N items read into its records against pugixml's parse of the same buffer:
//   the counter "x_pugixml" is read time / parse time.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/xml/XmlSerializer.h"
#include "frame/config/ItemSetCorvel.h"

namespace {

// The largest ".scene" file among the built-in resources.
bench::fs::path LargestScene() {
  bench::fs::path best;
  uintmax_t bestSize = 0;
  for (auto& e : bench::fs::directory_iterator(bench::fs::path(engine::Resources::root()) / "Scenes")) {
    if (e.path().extension() != ".scene" || e.file_size() <= bestSize) continue;
    best = e.path();
    bestSize = e.file_size();
  }
  return best;
}

void BM_SceneLoad(benchmark::State& state) {
  engine::ObjectRegistry::DestroyAll();
  engine::ResetProcessState();
  engine::SceneFile::InstallSceneResolver();
  engine::SceneManager::CreateScene("Bench");
  const bench::fs::path file = LargestScene();
  const std::string name = file.stem().string();
  const std::string text = bench::ReadFile(file);
  state.SetLabel(name);
  double loadSeconds = 0;
  int64_t loads = 0;
  size_t objects = 0;
  for (auto _ : state) {
    // A load by name as the application does it: found among the resources, read, built, and
    // its Awake/OnEnable hooks run.
    bench::Stopwatch w;
    engine::Scene scene = engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
    loadSeconds += w.Seconds();
    ++loads;
    state.PauseTiming();
    if (!scene.IsValid()) {
      state.SkipWithError("the scene did not load");
      break;
    }
    objects = scene.rootCount();
    engine::SceneManager::UnloadSceneAsync(scene);
    engine::Frame::Run(1.0 / 60);
    state.ResumeTiming();
  }
  // The raw parse, as the loader runs it (comments allowed).
  bench::Stopwatch w;
  int parses = 0;
  while (parses < 20 || w.Seconds() < 0.2) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, true, true);
    benchmark::DoNotOptimize(doc);
    ++parses;
  }
  const double parseSeconds = w.Seconds() / parses;
  state.counters["x_json"] = loadSeconds / static_cast<double>(loads) / parseSeconds;
  state.counters["roots"] = static_cast<double>(objects);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  engine::ObjectRegistry::DestroyAll();
  engine::ResetProcessState();
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMicrosecond);

// An item set as the runtime's serializer writes it, with n items.
std::string ItemSetText(int n) {
  globe::ItemSetCorvel set;
  set.Items.emplace();
  for (int i = 0; i < n; ++i) {
    globe::ItemCorvel item;
    item.Id = i + 1;
    item.Name = "Item " + std::to_string(i + 1);
    item.IsPlayed = i % 2 == 0;
    item.BundleName = "cards/bundle" + std::to_string(i % 7);
    item.AssetName = "Card" + std::to_string(i + 1);
    item.Chinese = "\xE5\x8D\xA1\xE7\x89\x87 " + std::to_string(i + 1);
    item.Japanese = "\xE3\x82\xAB\xE3\x83\xBC\xE3\x83\x89 " + std::to_string(i + 1);
    item.ViewHeight = 1.25f + static_cast<float>(i % 5);
    item.RotY = static_cast<float>(i % 360);
    item.CardListOrder = n - i;
    set.Items->push_back(item);
  }
  set.Version = "2024.06.1";
  set.LangSwitch = 1;
  set.CardListBundleName = "cardlist";
  set.SoundBundleName = "sounds";
  set.UUID = "6f1c2d8e-52a7-4c1b-9d3e-0a4b5c6d7e8f";
  return engine::XmlSerializer::Serialize(set);
}

void BM_ItemSetLoad(benchmark::State& state) {
  const std::string text = ItemSetText(static_cast<int>(state.range(0)));
  double readSeconds = 0;
  int64_t reads = 0;
  for (auto _ : state) {
    bench::Stopwatch w;
    auto set = globe::ItemSetCorvel::LoadFromText(text);
    readSeconds += w.Seconds();
    ++reads;
    if (!set || static_cast<int64_t>(set->Items->size()) != state.range(0)) state.SkipWithError("the item set did not read back");
    benchmark::DoNotOptimize(set);
  }
  bench::Stopwatch w;
  int parses = 0;
  while (parses < 20 || w.Seconds() < 0.2) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
    ++parses;
  }
  const double parseSeconds = w.Seconds() / parses;
  state.counters["x_pugixml"] = readSeconds / static_cast<double>(reads) / parseSeconds;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ItemSetLoad)->Arg(3)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
