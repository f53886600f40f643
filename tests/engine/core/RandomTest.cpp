/*
 * Checks the two generators: Random, whose single state is shared by its callers, and
 * SystemRandom, where each object has its own. The tests of Random seed it first, so their draws
 * repeat from run to run and do not depend on which test ran before. The statistical bounds are
 * judged on those fixed sequences.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// Draws advance the shared state, so the order of calls to this and to Random::Range decides what
// each one gets.
std::vector<float> Draw(int n) {
  std::vector<float> v;
  for (int i = 0; i < n; ++i) v.push_back(Random::value());
  return v;
}

TEST(RandomTest, IntRangeExcludesMaxAndReachesEveryValue) {
  Random::InitState(7);
  struct Case {
    int min, max;
  };
  // The rows include a single-value range, the widest int range and one that ends at INT_MAX,
  // where computing the width or adding the offset in int could overflow.
  const Case cases[] = {{0, 5}, {-3, 3}, {10, 11}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}, {-100, -90}};
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      seen.insert(v);
    }
    // Widened before subtracting, as INT_MAX - INT_MIN does not fit an int. Only ranges of up to
    // 10 values can be expected to show every value in 2000 draws.
    if (static_cast<int64_t>(c.max) - c.min <= 10) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
  }
  // An empty or reversed range gives its minimum.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST(RandomTest, IntRangeIsUniform) {
  Random::InitState(12345);
  int counts[10] = {};
  const int draws = 100000;
  for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, 10)];
  for (int c : counts) {
    // Each count should be near 10000 with a standard deviation of about 95, so the 5 percent band
    // is roughly five deviations wide on each side.
    EXPECT_GT(c, draws / 10 * 0.95);
    EXPECT_LT(c, draws / 10 * 1.05);
  }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random::InitState(3);
  for (float v : Draw(10000)) {
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  // Equal ends must return exactly that value, and reversed ends are allowed, unlike the int
  // version, which falls back to its first argument.
  const std::pair<float, float> ranges[] = {{-1.0f, 1.0f}, {2.5f, 2.5f}, {10.0f, -10.0f}, {-1e-8f, 1.0f}};
  for (const auto& [a, b] : ranges) {
    float lo = std::min(a, b), hi = std::max(a, b);
    for (int i = 0; i < 5000; ++i) {
      float v = Random::Range(a, b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  double sum = 0;
  for (float v : Draw(20000)) sum += v;
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST(RandomTest, SeedAndStateMakeSequencesRepeatable) {
  Random::InitState(42);
  const auto first = Draw(20);
  const int firstInt = Random::Range(0, 1000000);
  Random::InitState(42);
  EXPECT_EQ(Draw(20), first);
  EXPECT_EQ(Random::Range(0, 1000000), firstInt);
  Random::InitState(43);
  EXPECT_NE(Draw(20), first);

  Random::InitState(42);
  Draw(5);
  // Saved five draws into the sequence, so restoring must resume there and not at the seed.
  const Random::State saved = Random::state();
  const auto tail = Draw(10);
  Random::SetState(saved);
  EXPECT_EQ(Random::state(), saved);
  EXPECT_EQ(Draw(10), tail);

  // A process reset re-seeds from entropy: the seeded sequence does not come back.
  Random::InitState(42);
  ResetProcessState();
  EXPECT_NE(Draw(20), first);
}

TEST(RandomTest, UnitCircleAndSpherePoints) {
  Random::InitState(9);
  bool negativeX = false, positiveX = false;
  for (int i = 0; i < 2000; ++i) {
    auto c = Random::PointInsideUnitCircle();
    ASSERT_LE(c[0] * c[0] + c[1] * c[1], 1.0f);
    auto s = Random::PointInsideUnitSphere();
    ASSERT_LE(s[0] * s[0] + s[1] * s[1] + s[2] * s[2], 1.0f);
    auto o = Random::PointOnUnitSphere();
    ASSERT_NEAR(std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]), 1.0f, 1e-5f);
    // Points must turn up well out on both sides of x, which a generator stuck in one half would
    // fail.
    negativeX |= o[0] < -0.5f;
    positiveX |= o[0] > 0.5f;
  }
  EXPECT_TRUE(negativeX && positiveX);
}

TEST(RandomTest, SystemRandomRangesAndSeeds) {
  SystemRandom a(2024), b(2024), c(2025);
  std::vector<int> sa, sb, sc;
  for (int i = 0; i < 20; ++i) {
    // The draws are interleaved, so equal seeds give equal lists only if the objects share no
    // state.
    sa.push_back(a.Next());
    sb.push_back(b.Next());
    sc.push_back(c.Next());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);

  SystemRandom r(1);
  std::set<int> small;
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    int n = r.Next();
    ASSERT_GE(n, 0);
    ASSERT_LT(n, INT_MAX);
    int m = r.Next(7);
    ASSERT_GE(m, 0);
    ASSERT_LT(m, 7);
    int k = r.Next(-5, 5);
    ASSERT_GE(k, -5);
    ASSERT_LT(k, 5);
    small.insert(k);
    double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    sum += d;
  }
  // The upper end is excluded, so -5 to 4 makes ten values.
  EXPECT_EQ(small.size(), 10u);
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  // An empty range gives its lower bound; only a negative maximum or a reversed range throws.
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(3, 3), 3);
  EXPECT_THROW(r.Next(-1), OutOfRangeError);
  EXPECT_THROW(r.Next(5, 3), OutOfRangeError);
  int full = r.Next(INT_MIN, INT_MAX);
  EXPECT_LT(full, INT_MAX);

  std::vector<uint8_t> bytes(37, 0);
  r.NextBytes(bytes);
  // The buffer starts as zeros, so a partial fill would leave too few distinct values among the 37
  // bytes.
  EXPECT_GT(std::set<uint8_t>(bytes.begin(), bytes.end()).size(), 20u);
}

}  // namespace
}  // namespace engine
