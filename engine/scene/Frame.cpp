/*
 * Keeps a list of named systems and runs one frame as a fixed sequence of systems, behaviour hooks
 * and task passes. The list is sorted by order across phases, and RunPhase picks out the entries
 * of its phase. AddSystem and RemoveSystem publish a new list, so they can be called from inside a
 * running system.
 */
#include "engine/scene/Frame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/SceneInternals.h"
#include "engine/tasks/MainLoop.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

struct System {
  FramePhase phase;
  std::string name;
  std::function<void()> fn;
  int order = 0;
};

struct FrameState {
  // Replaced, never changed in place: a phase walks the list it started with while its systems
  // add or remove others, without copying it every phase of every frame.
  std::shared_ptr<const std::vector<System>> systems = std::make_shared<const std::vector<System>>();
  bool running = false;
};

FrameState& F() {
  static FrameState f;
  return f;
}

// The local shared_ptr keeps the old list alive if a system replaces it. A system removed during a
// phase may therefore still run in it, and an added one waits for the next phase run.
void RunPhase(FramePhase phase) {
  std::shared_ptr<const std::vector<System>> systems = F().systems;
  for (const System& s : *systems) {
    if (s.phase != phase) continue;
    Guard("frame system", s.name, s.fn);
  }
}

}  // namespace

void Frame::AddSystem(FramePhase phase, const std::string& name, std::function<void()> fn, int order) {
  auto v = *F().systems;
  // Matching ignores the phase, so reusing a name in another phase moves the system there.
  std::erase_if(v, [&](const System& s) { return s.name == name; });
  // Stable insertion after every system of the same or a lower order.
  auto at = std::find_if(v.begin(), v.end(), [&](const System& s) { return s.order > order; });
  // With orders 0, 0, 10 in the list, a new 0 lands third, just before the 10.
  v.insert(at, {phase, name, std::move(fn), order});
  F().systems = std::make_shared<const std::vector<System>>(std::move(v));
}

void Frame::RemoveSystem(const std::string& name) {
  auto v = *F().systems;
  std::erase_if(v, [&](const System& s) { return s.name == name; });
  F().systems = std::make_shared<const std::vector<System>>(std::move(v));
}

bool Frame::running() { return F().running; }

void Frame::Run(double unscaledDelta) {
  auto& f = F();
  f.running = true;
  Time::BeginFrame(unscaledDelta);
  RunPhase(FramePhase::Input);
  MainLoop::Drain();
  SceneInternals::ProcessPendingScenes();

  SceneInternals::RunStarts();
  // May run no step or several in one frame, depending on the time accumulated.
  while (Time::FixedStepDue()) {
    Time::AdvanceFixed();
    SceneInternals::RunHook(SceneInternals::kFixedUpdate);
    RunPhase(FramePhase::Fixed);
    Tasks::RunPass(TaskPass::FixedUpdate);
  }

  // Repeated because the fixed steps may have enabled behaviours, whose Start must come before
  // their first Update.
  SceneInternals::RunStarts();
  SceneInternals::RunHook(SceneInternals::kUpdate);
  Tasks::RunPass(TaskPass::AfterUpdate);
  RunPhase(FramePhase::Animation);
  SceneInternals::RunHook(SceneInternals::kLateUpdate);
  RunPhase(FramePhase::Render);
  SceneInternals::RunHook(SceneInternals::kOnGUI);
  Tasks::RunPass(TaskPass::EndOfFrame);
  RunPhase(FramePhase::PostFrame);
  ObjectRegistry::EndOfFrame();
  f.running = false;
}

}  // namespace engine
