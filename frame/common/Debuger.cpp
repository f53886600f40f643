/*
 * Forwards log lines to the engine's logger while a static switch is on, adding the name of a
 * context object in the overloads that take one.
 */
#include "frame/common/Debuger.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "frame/common/detail/Registration.h"

namespace globe {

bool Debuger::EnableLog = false;

void detail::RegisterDebugerReset() {
  engine::RegisterProcessReset([] { Debuger::EnableLog = false; });
}

namespace {

// A null object, or one no longer alive, gives an empty name, so name() is not called on it and
// the line is still logged.
std::string Context(const engine::Object* o) { return o && o->alive() ? o->name() : std::string(); }
}  // namespace

void Debuger::Log(const std::string& m) { if (EnableLog) engine::Log::Info(m); }
void Debuger::Log(const std::string& m, const engine::Object* c) { if (EnableLog) engine::Log::Info(m, Context(c)); }
void Debuger::LogWarning(const std::string& m) { if (EnableLog) engine::Log::Warning(m); }
void Debuger::LogWarning(const std::string& m, const engine::Object* c) { if (EnableLog) engine::Log::Warning(m, Context(c)); }
void Debuger::LogError(const std::string& m) { if (EnableLog) engine::Log::Error(m); }
void Debuger::LogError(const std::string& m, const engine::Object* c) { if (EnableLog) engine::Log::Error(m, Context(c)); }

}  // namespace globe
