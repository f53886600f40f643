// Debuger: the switchable log wrapper most of the system's diagnostic lines go through.
// Off at start; the debug console is its only writer. While off, nothing is written.
#pragma once

#include <string>

#include "engine/scene/Object.h"

namespace globe {

class Debuger {
 public:
  static bool EnableLog;

  // Info, warning and error lines; the object names what the line refers to.
  static void Log(const std::string& message);
  static void Log(const std::string& message, const engine::Object* context);
  static void LogWarning(const std::string& message);
  static void LogWarning(const std::string& message, const engine::Object* context);
  static void LogError(const std::string& message);
  static void LogError(const std::string& message, const engine::Object* context);
};

}  // namespace globe
