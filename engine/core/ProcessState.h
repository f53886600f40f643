// Process-wide state and its reset.
//
// Every static the engine or the system keeps (singleton registrations, the preference store,
// the random source, log switches, ...) registers a reset function here once, when it is first
// set up. Tests call ResetProcessState() between cases so that no case sees another's leftovers.
#pragma once

#include <functional>

namespace engine {

// Registers fn to run on every ResetProcessState(). Resets run in reverse order of registration
// (later, higher layers first). Call it from a function-local static initialiser so it registers
// once, or from the library's registration call (engine/scene/TypeRegistry.h) when the state
// must be reset before anything touches it.
void RegisterProcessReset(std::function<void()> fn);

// Runs every registered reset. Not called while a frame is running.
void ResetProcessState();

}  // namespace engine
