#include "frame/common/SMFadeTransitionABCorvel.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "frame/common/SMFadeTransitionCorvel.h"

namespace globe {

void SMFadeTransitionABCorvel::Reflect(engine::TypeBuilder<SMFadeTransitionABCorvel>& t) {
  t.Field("duration", &SMFadeTransitionABCorvel::duration)
      .Field("load", &SMFadeTransitionABCorvel::load)
      .Field("fish", &SMFadeTransitionABCorvel::fish)
      .Field("assetBundleName", &SMFadeTransitionABCorvel::assetBundleName);
}

void SMFadeTransitionABCorvel::Awake() {
  if (!load) engine::Log::Error("load texture is missing", name());
}

engine::Task SMFadeTransitionABCorvel::DoLoadLevel() {
  MarkStepStart();
  std::shared_ptr<engine::SceneLoadOperation> op =
      engine::ContentStore::LoadScene(screenId, engine::LoadSceneMode::Single, /*activateOnLoad=*/true, /*priority=*/100);
  co_await op;
  if (op->failed()) {
    // Not a completed load: the old scene stays and is uncovered again.
    engine::Log::Error("Scene Load Error: " + op->error(), name());
    MarkStepStart();
    co_return;
  }
  LogStep("  加载场景" + screenId);
}

void SMFadeTransitionABCorvel::Prepare() { engine::Log::Info("prepare do something when loading"); }

bool SMFadeTransitionABCorvel::Process(float elapsed) {
  return detail::ProcessFade(state, duration, elapsed, load.get(), fish.get(), progress);
}

}  // namespace globe
