/*
 * Prints a Vector4 with whatever number formatting the stream already carries.
 */
#include "engine/core/Vector4.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, Vector4 v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace engine
