// IntersectionPoint: a plain 2-D point record of the lesson strand.
#pragma once

namespace globe {

struct IntersectionPoint {
  float X = 0;
  float Y = 0;

  IntersectionPoint() = default;
  IntersectionPoint(float x, float y) : X(x), Y(y) {}
};

}  // namespace globe
