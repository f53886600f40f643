/*
 * Streams a rectangle's four stored fields as one labelled, parenthesised piece of text.
 */
#include "engine/core/Rect.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, Rect r) {
  return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}

}  // namespace engine
