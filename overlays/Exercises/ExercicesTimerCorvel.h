// ExercicesTimerCorvel: the quiz's stopwatch of whole seconds, shown as three digits in the
// children "Pos1", "Pos2" and "Pos3" (hundreds, tens, units), capped at 999.
//
// The stopwatch counts the engine's unscaled frame time (the real time of a windowed run; a
// headless run's fixed frames make it reproducible), in whole milliseconds.
//
// Registered as "ExercicesTimerCorvel" (no scene fields).
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::ui {
class Text;
}

namespace globe {

class ExercicesTimerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ExercicesTimerCorvel")
  static void Reflect(engine::TypeBuilder<ExercicesTimerCorvel>& t);

  // A monotonic stopwatch with millisecond resolution.
  class Stopwatch {
   public:
    void Start();
    void Stop();
    void Reset();
    int64_t ElapsedMilliseconds() const;

   private:
    bool running_ = false;
    int64_t startedAt_ = 0;
    int64_t banked_ = 0;
  };

  engine::Ref<engine::ui::Text> pos1, pos2, pos3;
  Stopwatch stopWatch;
  bool isRunning = false;

  void Awake() override;
  void Update() override;

  void StartWatch();
  // The whole seconds so far, clamped to 0..999, as three digits ("007").
  std::string GetTime() const;
  // StopWatch, the digits to "0", and a new start from zero.
  void ResetWatch();
  // Stops at zero; the display keeps its last digits.
  void StopWatch();
};

}  // namespace globe
