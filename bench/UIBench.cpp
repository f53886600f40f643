// The UI pass over the lesson catalogue ("StudentDownloadManager", from resources/): a pass when
// nothing changed next to the same pass after one text change. The benchmark reports
// "x_after_text_change" (the unchanged pass's time over the changed one's) and
// "trees_laid_out" (canvas trees the unchanged pass placed and laid out; the goal is 0: a pass
// with nothing changed does no layout work).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Find.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/UIPass.h"

namespace {

engine::ui::Text* LoadCatalogue() {
  engine::Tasks::StopAll();
  engine::ObjectRegistry::DestroyAll();
  engine::ResetProcessState();
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
  engine::Screen::SetResolution(1280, 720);
  engine::SceneManager::LoadScene("StudentDownloadManager");
  for (int i = 0; i < 5; ++i) engine::Frame::Run(1.0 / 60);
  for (engine::ui::Text* t : engine::FindObjectsOfType<engine::ui::Text>())
    if (t->isActiveAndEnabled()) return t;
  return nullptr;
}

double ChangedPassSeconds(engine::ui::Text* text, int reps) {
  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < reps; ++r) {
    text->SetText(r % 2 ? "Lesson A" : "Lesson B, a longer name");
    engine::ui::detail::UpdateCanvases();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

void BM_CatalogueLayoutPassUnchanged(benchmark::State& state) {
  engine::ui::Text* text = LoadCatalogue();
  if (!text) {
    state.SkipWithError("the lesson catalogue has no active text");
    return;
  }
  engine::ui::detail::UpdateCanvases();
  int64_t before = engine::ui::detail::canvasTreesLaidOut();
  int64_t passes = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    engine::ui::detail::UpdateCanvases();
    ++passes;
  }
  double unchanged = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / passes;
  state.counters["trees_laid_out"] =
      static_cast<double>(engine::ui::detail::canvasTreesLaidOut() - before) / static_cast<double>(passes);
  state.counters["x_after_text_change"] = unchanged / ChangedPassSeconds(text, 200);
  engine::Tasks::StopAll();
  engine::ObjectRegistry::DestroyAll();
}

void BM_CatalogueLayoutPassAfterTextChange(benchmark::State& state) {
  engine::ui::Text* text = LoadCatalogue();
  if (!text) {
    state.SkipWithError("the lesson catalogue has no active text");
    return;
  }
  int r = 0;
  for (auto _ : state) {
    text->SetText(++r % 2 ? "Lesson A" : "Lesson B, a longer name");
    engine::ui::detail::UpdateCanvases();
  }
  engine::Tasks::StopAll();
  engine::ObjectRegistry::DestroyAll();
}

}  // namespace

BENCHMARK(BM_CatalogueLayoutPassUnchanged);
BENCHMARK(BM_CatalogueLayoutPassAfterTextChange);
