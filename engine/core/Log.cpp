#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Boundary.h"
#include "engine/core/Error.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct LogState {
  bool enabled = true;
  LogType minimum = LogType::Log;
  Log::Sink sink;
  bool inside = false;  // a handler that logs must not recurse through the event forever
};

LogState& State() {
  static LogState state;
  static bool registered = [] {
    RegisterProcessReset([] {
      auto& s = State();
      s.enabled = true;
      s.minimum = LogType::Log;
      s.sink = nullptr;
      Log::messageReceived.Clear();
    });
    return true;
  }();
  (void)registered;
  return state;
}

// The line as written: whole (a NUL does not end it) and with control bytes, which would act on
// a terminal, spelled \xNN; line breaks and tabs of multi-line texts stay as they are.
std::string Printable(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (char ch : line) {
    auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

void WriteToStandardError(const std::string& line) {
  std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

int Importance(LogType t) {
  switch (t) {
    case LogType::Log: return 0;
    case LogType::Warning: return 1;
    default: return 2;
  }
}

}  // namespace

Event<const std::string&, const std::string&, LogType> Log::messageReceived;

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Log::Info(const std::string& m, const std::string& c) { Write(LogType::Log, m, c); }
void Log::Warning(const std::string& m, const std::string& c) { Write(LogType::Warning, m, c); }
void Log::Error(const std::string& m, const std::string& c) { Write(LogType::Error, m, c); }
void Log::Exception(const std::exception& e, const std::string& c) {
  Write(LogType::Exception, DescribeException(e), c);
}

void Log::Write(LogType type, const std::string& message, const std::string& context,
                const std::string& stack) {
  ENGINE_ASSERT_MAIN_THREAD("Log::Write");
  auto& s = State();
  if (!s.enabled) return;
  if (Importance(type) >= Importance(s.minimum)) {
    std::string line = std::string("[") + LogTypeName(type) + "] " + message;
    if (!context.empty()) line += " (" + context + ")";
    line = Printable(line);
    if (s.sink) {
      s.sink(type, line);
    } else {
      WriteToStandardError(line);
    }
  }
  if (s.inside) return;
  s.inside = true;
  try {
    messageReceived(message, stack, type);
  } catch (...) {
    // A failing log handler must not take the caller down; report it on the sink only (through
    // the log it would come straight back here).
    std::string line = Printable("[Exception] log handler: " + CurrentExceptionText());
    if (s.sink) s.sink(LogType::Exception, line); else WriteToStandardError(line);
  }
  s.inside = false;
}

bool Log::Enabled() { return State().enabled; }
void Log::SetEnabled(bool on) { State().enabled = on; }
void Log::SetMinimumLevel(LogType type) { State().minimum = type; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }

}  // namespace engine
