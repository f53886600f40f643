// The transitions' progress curves and the fraction-or-absolute size helper.
#include <gtest/gtest.h>

#include "frame/common/SMTransitionUtilsCorvel.h"

using globe::SMTransitionUtilsCorvel;

namespace {

// Progress is the elapsed share of the span, held to 0..1, and SmoothProgress bends it with p * p
// * (3 - 2 * p). The row {2, 4, 3} gives (3 - 2) / 4 = 0.25, and then 0.0625 * 2.5 = 0.15625.
TEST(SMTransitionUtilsCorvelTest, ProgressIsClampedAndSmoothProgressIsItsSmoothstep) {
  struct Case {
    float start, duration, time;
    float linear, smooth;
  } cases[] = {
      {0, 1, -0.5f, 0, 0},        {0, 1, 0, 0, 0},          {0, 1, 0.25f, 0.25f, 0.15625f},
      {0, 1, 0.5f, 0.5f, 0.5f},   {0, 1, 1, 1, 1},          {0, 1, 3, 1, 1},
      {2, 4, 3, 0.25f, 0.15625f}, {2, 4, 1, 0, 0},          // offset start
      {0, 0, 0, 1, 1},            {0, 0, -1, 0, 0},         // a zero-length span is complete once reached
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SMTransitionUtilsCorvel::Progress(c.start, c.duration, c.time), c.linear)
        << c.start << " " << c.duration << " " << c.time;
    EXPECT_FLOAT_EQ(SMTransitionUtilsCorvel::SmoothProgress(c.start, c.duration, c.time), c.smooth)
        << c.start << " " << c.duration << " " << c.time;
  }
}

// The value 1 still counts as a fraction, so 1 of 800 is the full 800, while 1.5 is already a size
// and loses its decimals to become 1. Results stay within 0..maxSize: 5000 is cut to 800 and
// negative values give 0.
TEST(SMTransitionUtilsCorvelTest, ToAbsoluteSizeTakesFractionsUpToOneAndSizesAboveIt) {
  struct Case {
    float value;
    int maxSize, size;
  } cases[] = {
      {0.5f, 801, 400},  // floor of the fraction
      {1, 800, 800},     {0, 800, 0},       {1.5f, 800, 1},  // above 1: an absolute size
      {120.7f, 800, 120}, {5000, 800, 800}, {-0.25f, 800, 0}, {-30, 800, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SMTransitionUtilsCorvel::ToAbsoluteSize(c.value, c.maxSize), c.size) << c.value << " of " << c.maxSize;
}

}  // namespace
