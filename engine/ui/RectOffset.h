// RectOffset: left, right, top and bottom insets (layout group padding, GUI style padding).
#pragma once

#include "engine/scene/FieldCodec.h"

namespace engine {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  RectOffset() = default;
  RectOffset(int left, int right, int top, int bottom) : left(left), right(right), top(top), bottom(bottom) {}
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }

  static void Reflect(StructBuilder<RectOffset>& s);
};

}  // namespace engine
