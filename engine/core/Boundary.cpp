/*
 * Turns the exception being handled into text and writes it to the log, swallowing failures of the
 * logging itself.
 */
#include "engine/core/Boundary.h"

#include <exception>

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace engine {

std::string CurrentExceptionText() {
  try {
    // Rethrows the current exception to recover its type; with none active this would end in
    // std::terminate.
    throw;
  } catch (const std::exception& e) {
    return DescribeException(e);
  } catch (...) {
    return "unknown exception";
  }
}

void LogBoundaryFault(std::string_view where, std::string_view context) noexcept {
  try {
    std::string text = CurrentExceptionText();
    if (!where.empty()) text += " (in " + std::string(where) + ")";
    Log::Write(LogType::Exception, text, std::string(context));
  } catch (...) {  // the log itself failed: nowhere left to report
  }
}

}  // namespace engine
