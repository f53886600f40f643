// The engine log.
//
// Every diagnostic line of the engine and of the system goes through here. A line has a level
// (info, warning, error, exception), a text and optionally the name of the engine object it
// refers to. Lines are written to standard error (or a sink a test installs) and raised on
// Log::messageReceived with the text, a stack text and the level, which is how an on-screen
// console sees them. The logger-enabled switch drops every line while off, as the original
// platform's `logger.logEnabled` does; the engine's own faults (exceptions caught at boundaries)
// obey it too. A minimum level filters what reaches the sink (the --log-level option), not the
// event. A line reaches the sink whole, NUL bytes included, with every control byte but line
// break and tab written as \xNN, so outside text (host arguments, replies) cannot act on a
// terminal; the event sees the text as given.
//
// Main thread only, like the rest of the engine (engine/core/MainThread.h): a thread that has
// something to report posts it to the main-loop queue and logs from there. Builds without NDEBUG
// stop at a line written from another thread.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// Name of the level as logged: "Log", "Warning", "Error", "Exception", "Assert".
const char* LogTypeName(LogType type);

class Log {
 public:
  // Writes an info line. context names the object the line refers to (may be empty).
  static void Info(const std::string& message, const std::string& context = {});
  // Writes a warning line.
  static void Warning(const std::string& message, const std::string& context = {});
  // Writes an error line.
  static void Error(const std::string& message, const std::string& context = {});
  // Writes a caught exception as "Type: message".
  static void Exception(const std::exception& e, const std::string& context = {});
  // Writes a line of any level.
  static void Write(LogType type, const std::string& message, const std::string& context = {},
                    const std::string& stack = {});

  // The logger-enabled switch (on at start). While off every line is dropped.
  static bool Enabled();
  static void SetEnabled(bool on);

  // Lines below this level of importance do not reach the sink (the event still sees them).
  // Order of importance: Log < Warning < Error = Exception = Assert.
  static void SetMinimumLevel(LogType type);

  // Replaces the sink (default: standard error). An empty function restores the default.
  using Sink = std::function<void(LogType, const std::string& line)>;
  static void SetSink(Sink sink);

  // Raised for every line while enabled: (text, stack text, level).
  static Event<const std::string&, const std::string&, LogType> messageReceived;
};

}  // namespace engine
