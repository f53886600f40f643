/*
 * Builds the text for a caught exception: an EngineError names itself through the virtual
 * TypeName(), standard range and argument errors map to fixed prefixes, others become "Exception".
 */
#include "engine/core/Error.h"

#include <typeinfo>

namespace engine {

std::string DescribeException(const std::exception& e) {
  if (auto* ee = dynamic_cast<const EngineError*>(&e)) return std::string(ee->TypeName()) + ": " + e.what();
  if (dynamic_cast<const std::out_of_range*>(&e)) return std::string("ArgumentOutOfRangeException: ") + e.what();
  if (dynamic_cast<const std::invalid_argument*>(&e)) return std::string("ArgumentException: ") + e.what();
  return std::string("Exception: ") + e.what();
}

}  // namespace engine
