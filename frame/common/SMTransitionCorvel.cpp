/*
 * Runs the whole cover, load and uncover sequence as one coroutine on the transition's own object.
 * Start launches it; in each drawing phase the subclass's Process is called frame by frame until
 * it answers false, and in between DoLoadLevel waits on whatever LoadLevel returns. Two clocks run
 * alongside: totalStart_ stays fixed for the final total, while stepStart_ is restarted by LogStep
 * after each phase.
 */
#include "frame/common/SMTransitionCorvel.h"

#include <cstdint>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace globe {

namespace {

// Whole milliseconds between two wall-clock times, the fraction cut off.
int64_t WholeMilliseconds(const engine::DateTime& from, const engine::DateTime& to) {
  return static_cast<int64_t>((to - from).TotalMilliseconds());
}

void LogSpan(const std::string& text, const engine::DateTime& from) {
  engine::DateTime now = engine::DateTime::Now();
  engine::Log::Info(engine::Format("---------------------{0}: {1}豪秒 {2}", text, WholeMilliseconds(from, now),
                                   from.ToString()));
}

}  // namespace

void SMTransitionCorvel::Reflect(engine::TypeBuilder<SMTransitionCorvel>& t) {
  t.Field("loadAsync", &SMTransitionCorvel::loadAsync).Field("LoadSceneMode", &SMTransitionCorvel::LoadSceneMode);
}

void SMTransitionCorvel::Start() { StartCoroutine(DoTransition()); }

void SMTransitionCorvel::MarkStepStart() { stepStart_ = engine::DateTime::Now(); }

void SMTransitionCorvel::LogStep(const std::string& text) {
  LogSpan(text, stepStart_);
  MarkStepStart();
}

engine::Task SMTransitionCorvel::DoTransition() {
  totalStart_ = engine::DateTime::Now();
  stepStart_ = totalStart_;

  // Cover.
  state = SMTransitionStateCorvel::Out;
  Prepare();
  float elapsed = 0;
  // Process gets 0 on its first call because the frame time is added afterwards; with frames of
  // 0.02 s it sees 0, 0.02, 0.04.
  while (Process(elapsed)) {
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  co_await engine::NextFrame();
  LogStep("切换场景Step1耗时");

  // Covered: the cover has to stay on screen while the old scene goes and the new one starts.
  state = SMTransitionStateCorvel::Hold;
  // A load in Single mode destroys the old scene's objects; without this the coroutine would go
  // with its object and nothing would uncover the screen.
  engine::Object::DontDestroyOnLoad(gameObject());
  co_await engine::NextFrame();
  LogStep("切换场景Step2耗时");

  co_await DoLoadLevel();
  co_await engine::NextFrame();
  LogStep("切换场景Step3耗时");

  // Uncover over the new scene.
  state = SMTransitionStateCorvel::In;
  if (AfterIn) {
    std::function<void()> after = std::move(AfterIn);
    // A moved-from std::function has an unspecified value, so it is nulled explicitly; doing so
    // before the call keeps an AfterIn that the action itself sets.
    AfterIn = nullptr;
    // A failing action must not leave the screen covered for good.
    engine::Guard("SMTransitionCorvel.AfterIn", name(), after);
  }
  Prepare();
  elapsed = 0;
  while (Process(elapsed)) {
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  co_await engine::NextFrame();
  LogStep("切换场景Step4耗时");
  LogSpan("切换场景总耗时", totalStart_);
  engine::Object::Destroy(gameObject());
}

engine::Task SMTransitionCorvel::DoLoadLevel() {
  engine::AsyncOperationPtr op = LoadLevel();
  // Null means there is nothing to wait for, either because the load was synchronous or because
  // none was asked for.
  if (op) co_await op;
}

engine::AsyncOperationPtr SMTransitionCorvel::LoadLevel() {
  if (!LoadSceneMode) return nullptr;
  if (loadAsync) return engine::SceneManager::LoadSceneAsync(screenId, engine::LoadSceneMode::Single);
  if (!screenId.empty()) engine::SceneManager::LoadScene(screenId, engine::LoadSceneMode::Single);
  return nullptr;
}

void SMTransitionCorvel::Prepare() {}

}  // namespace globe
