/*
 * Measures playing time on the engine's unscaled clock and writes it out as three digits while
 * isRunning is set. The nested Stopwatch does the counting, and isRunning separately decides
 * whether Update refreshes the display; StartWatch, ResetWatch and StopWatch keep the two in step.
 * StopWatch also clears the time, so a caller who wants the final value must call GetTime first.
 */
#include "overlays/Exercises/ExercicesTimerCorvel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"


namespace globe {

namespace {

int64_t NowMilliseconds() { return static_cast<int64_t>(std::floor(engine::Time::unscaledTimeAsDouble() * 1000.0)); }

engine::ui::Text* ChildText(engine::Transform* t, const char* name) {
  engine::Transform* c = t->Find(name);
  return c ? c->GetComponent<engine::ui::Text>() : nullptr;
}

void SetDigit(const engine::Ref<engine::ui::Text>& text, const std::string& digit) {
  if (text) text->SetText(digit);
}

}  // namespace

// A second call returns before startedAt_ moves; otherwise the time since the first start would be
// lost.
void ExercicesTimerCorvel::Stopwatch::Start() {
  if (running_) return;
  running_ = true;
  startedAt_ = NowMilliseconds();
}

// Adds the current run to the earlier ones: with 1500 banked, a start at 10000 and a stop at
// 12500, banked_ becomes 4000.
void ExercicesTimerCorvel::Stopwatch::Stop() {
  if (!running_) return;
  banked_ += NowMilliseconds() - startedAt_;
  running_ = false;
}

// startedAt_ may keep its old value because it is read only while running_ is true, and Start sets
// it anew.
void ExercicesTimerCorvel::Stopwatch::Reset() {
  running_ = false;
  banked_ = 0;
}

int64_t ExercicesTimerCorvel::Stopwatch::ElapsedMilliseconds() const {
  return banked_ + (running_ ? NowMilliseconds() - startedAt_ : 0);
}

void ExercicesTimerCorvel::Reflect(engine::TypeBuilder<ExercicesTimerCorvel>& t) {
  t.Field("isRunning", &ExercicesTimerCorvel::isRunning)
      .Method("StartWatch", &ExercicesTimerCorvel::StartWatch)
      .Method("ResetWatch", &ExercicesTimerCorvel::ResetWatch)
      .Method("StopWatch", &ExercicesTimerCorvel::StopWatch);
}

void ExercicesTimerCorvel::Awake() {
  isRunning = false;
  pos1 = ChildText(transform(), "Pos1");
  pos2 = ChildText(transform(), "Pos2");
  pos3 = ChildText(transform(), "Pos3");
  stopWatch = Stopwatch();
}

void ExercicesTimerCorvel::Update() {
  if (!isRunning) return;
  const std::string time = GetTime();
  // GetTime returns exactly three characters, so these positions are always in range.
  SetDigit(pos1, time.substr(0, 1));
  SetDigit(pos2, time.substr(1, 1));
  SetDigit(pos3, time.substr(2, 1));
}

void ExercicesTimerCorvel::StartWatch() {
  if (isRunning) return;
  stopWatch.Start();
  isRunning = true;
}

std::string ExercicesTimerCorvel::GetTime() const {
  // The clamp also protects the padding below: a fourth digit would make 3 - text.size() wrap to a
  // huge unsigned count. 7999 ms gives "007" and 1000000 ms gives "999".
  const int64_t seconds = std::clamp<int64_t>(stopWatch.ElapsedMilliseconds() / 1000, 0, 999);
  std::string text = std::to_string(seconds);
  return std::string(3 - text.size(), '0') + text;
}

void ExercicesTimerCorvel::ResetWatch() {
  // The stopwatch has to be stopped first, since Start does nothing on a running one and the old
  // time would go on.
  StopWatch();
  SetDigit(pos1, "0");
  SetDigit(pos2, "0");
  SetDigit(pos3, "0");
  stopWatch.Start();
  isRunning = true;
}

void ExercicesTimerCorvel::StopWatch() {
  stopWatch.Stop();
  stopWatch.Reset();
  isRunning = false;
}

}  // namespace globe
