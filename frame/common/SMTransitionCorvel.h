// SMTransitionCorvel: the base of the scene transitions (an object that covers the screen, loads
// a scene behind the cover and uncovers it again).
//
// A transition starts itself: its task (DoTransition) begins in the first frame after the
// object was put into the scene, and the object destroys itself once the screen is uncovered.
//
//   1. state Out, Prepare; cover: Process(elapsed) every frame until it answers false
//   2. state Hold; the object survives scene loads from here on
//   3. DoLoadLevel (the base loads `screenId`, a scene built into the application)
//   4. state In; AfterIn runs once (cleared first); Prepare; uncover: Process again
//   5. destroy the object
// Each phase is logged through the engine log with its wall-clock duration, then the total.
//
// Subclasses draw the cover in Process and may load differently in DoLoadLevel. With
// LoadSceneMode off, or an empty `screenId`, nothing is loaded: the screen is covered, AfterIn
// runs, and the screen is uncovered (the galleries use it this way).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/AsyncOperation.h"
#include "engine/tasks/Task.h"
#include "frame/common/SMTransitionStateCorvel.h"

namespace globe {

class SMTransitionCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SMTransitionCorvel")

  // Load the built-in scene asynchronously and wait for it (editor-set).
  bool loadAsync = false;
  // Runs once when the screen is covered and the load step has ended; may be empty.
  std::function<void()> AfterIn;
  // False: cover and uncover without loading anything.
  bool LoadSceneMode = true;
  // The scene to load (set by the switcher, not by scene data).
  std::string screenId;

  // The phase the transition is in.
  SMTransitionStateCorvel currentState() const { return state; }

  // The whole transition (the task the object runs).
  virtual engine::Task DoTransition();
  // The load step: waits on what LoadLevel answers.
  virtual engine::Task DoLoadLevel();
  // Loads `screenId` in single mode: an async operation to wait on with loadAsync, else at once
  // (null). Null without loading when LoadSceneMode is off.
  virtual engine::AsyncOperationPtr LoadLevel();
  // Called before covering and before uncovering; nothing in the base.
  virtual void Prepare();
  // Draws the cover for `elapsed` seconds into the current phase; false once the phase is over.
  virtual bool Process(float elapsed) = 0;

  void Start() override;
  static void Reflect(engine::TypeBuilder<SMTransitionCorvel>& t);

 protected:
  // Logs "---------------------{text}: {ms}豪秒 {step start}" and restarts the step clock.
  void LogStep(const std::string& text);
  // Restarts the step clock without logging.
  void MarkStepStart();

  SMTransitionStateCorvel state = SMTransitionStateCorvel::Out;

 private:
  engine::DateTime totalStart_;
  engine::DateTime stepStart_;
};

}  // namespace globe
