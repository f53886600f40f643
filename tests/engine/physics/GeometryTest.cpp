// The shape tests against slow, obvious versions of themselves on many seeded random cases: the
// mesh tree against every triangle, segment-box and segment-triangle distances against dense
// sampling, box-box overlap against sampled points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/MeshTree.h"

using namespace engine;
using namespace engine::physics_detail;

namespace {

// Draws seeded random shapes, rays and segments, runs the library routine on them, and checks its
// answer against a brute-force loop written in the test itself. A test makes its own Rng from the
// fixed seed, so its cases do not depend on which other tests ran before it. Counters at the end
// of the random hit and overlap tests make sure that the interesting outcomes really came up. The
// last test uses hand-picked rays with known distances instead.
struct Rng {
  std::mt19937 gen{12345};
  float U(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); }
  Vector3 V(float r) { return {U(-r, r), U(-r, r), U(-r, r)}; }
  Vector3 Unit() { return V(1).normalized(); }
  BoxShape Box() {
    BoxShape b;
    b.c = V(2);
    Quaternion q = Quaternion::Euler(U(0, 360), U(0, 360), U(0, 360));
    b.u[0] = q * Vector3::right();
    b.u[1] = q * Vector3::up();
    b.u[2] = q * Vector3::forward();
    b.e = {U(0.1f, 1.5f), U(0.1f, 1.5f), U(0.1f, 1.5f)};
    return b;
  }
};

// Well inside b (by a margin, so rounding cannot decide the answer).
bool InsideBox(Vector3 p, const BoxShape& b, float margin = 1e-4f) {
  // The offset from the centre is measured along the box's own axes, so a turned box needs no
  // special case. With a half extent of 1 and the default margin, a point 0.99995 along an axis is
  // already refused.
  Vector3 d = p - b.c;
  for (int i = 0; i < 3; ++i)
    if (std::abs(Vector3::Dot(d, b.u[i])) > b.e[i] - margin) return false;
  return true;
}

TEST(MeshTreeTest, NearestHitEqualsTheNearestOfEveryTriangle) {
  Rng rng;
  std::vector<Vector3> verts;
  std::vector<int> tris;
  for (int i = 0; i < 600; ++i) {
    Vector3 c = rng.V(5);
    for (int k = 0; k < 3; ++k) verts.push_back(c + rng.V(0.6f));
    // No vertex is shared: triangle i owns vertices 3i to 3i+2, which lets the loops below read
    // its corners straight from verts without going through tris.
    tris.insert(tris.end(), {3 * i, 3 * i + 1, 3 * i + 2});
  }
  MeshTree tree(verts, tris);
  int hits = 0;
  for (int r = 0; r < 400; ++r) {
    // Aimed near a random triangle; d is not of unit length, as in a scaled mesh's own space.
    Vector3 o = rng.V(8), target = verts[3 * (r % 600)] + rng.V(0.5f);
    Vector3 d = (target - o).normalized() * rng.U(0.5f, 3.0f);
    for (bool backfaces : {false, true}) {
      float best = 20.0f;
      int bestTri = -1;
      for (int i = 0; i < 600; ++i) {
        float t, u, v, det;
        // best goes in as the limit and is overwritten without a comparison, so this loop relies
        // on RayTriangle refusing anything farther. A rejected back face leaves best alone, so it
        // cannot hide a front face behind it.
        if (RayTriangle(o, d, verts[3 * i], verts[3 * i + 1], verts[3 * i + 2], best, t, u, v, det) &&
            (backfaces || det > 0)) {
          best = t;
          bestTri = i;
        }
      }
      MeshTree::RayHit h;
      bool found = tree.Raycast(o, d, 20.0f, backfaces, h);
      // Stops the test on a disagreement. Past this point both sides hit or both missed, so a miss
      // can simply be skipped.
      ASSERT_EQ(found, bestTri >= 0) << r;
      if (!found) continue;
      ++hits;
      EXPECT_EQ(h.triangle, bestTri) << r;
      EXPECT_NEAR(h.t, best, 1e-5f) << r;
    }
  }
  // Guards against passing on misses alone. A ray can count twice, once for each backfaces
  // setting, so the most possible is 800.
  EXPECT_GT(hits, 200);

  // The box query returns exactly the triangles whose boxes meet the query box.
  for (int q = 0; q < 50; ++q) {
    Bounds box(rng.V(5), Vector3(rng.U(0.5f, 3), rng.U(0.5f, 3), rng.U(0.5f, 3)));
    std::vector<int> got, want;
    tree.Query(box, [&](int i) {
      got.push_back(i);
      return true;
    });
    for (int i = 0; i < 600; ++i) {
      // Starts as a box of zero size at the first corner and grows to take in the other two.
      Bounds t(verts[3 * i], Vector3::zero());
      t.Encapsulate(verts[3 * i + 1]);
      t.Encapsulate(verts[3 * i + 2]);
      if (t.Intersects(box)) want.push_back(i);
    }
    // The tree may report in whatever order it walks, while want is built in ascending order.
    // Sorting keeps duplicates, so a triangle reported twice still fails the comparison.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want) << q;
  }
}

TEST(GeometryTest, SegmentDistancesMatchDenseSampling) {
  Rng rng;
  for (int i = 0; i < 300; ++i) {
    Vector3 a = rng.V(4), b = rng.V(4);
    BoxShape box = rng.Box();
    Triangle tri{rng.V(3), rng.V(3), rng.V(3)};
    float sampledBox = Mathf::Infinity, sampledTri = Mathf::Infinity;
    for (int k = 0; k <= 2000; ++k) {
      Vector3 p = Vector3::LerpUnclamped(a, b, k / 2000.0f);
      sampledBox = std::min(sampledBox, Vector3::Distance(p, ClosestPointOnBox(p, box)));
      sampledTri = std::min(sampledTri, Vector3::Distance(p, ClosestPointOnTriangle(p, tri)));
    }
    // Moving along the segment by some length changes the distance to a shape by no more than that
    // length. The sampled minimum is therefore never below the true one and less than a step above
    // it: for a segment 8 long, a step is 0.004. That gives the two bounds checked below.
    float step = Vector3::Distance(a, b) / 2000.0f;
    Vector3 s, q;
    ClosestPointsSegmentBox(a, b, box, s, q);
    float d = Vector3::Distance(s, q);
    EXPECT_LE(d, sampledBox + 1e-4f) << "segment-box " << i;
    EXPECT_GE(d, sampledBox - step - 1e-4f) << "segment-box " << i;
    ClosestPointsSegmentTriangle(a, b, tri, s, q);
    d = Vector3::Distance(s, q);
    EXPECT_LE(d, sampledTri + 1e-4f) << "segment-triangle " << i;
    EXPECT_GE(d, sampledTri - step - 1e-4f) << "segment-triangle " << i;
  }
}

TEST(GeometryTest, BoxOverlapsAgreeWithSampledPoints) {
  Rng rng;
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 300; ++i) {
    BoxShape a = rng.Box(), b = rng.Box();
    bool overlap = BoxBoxOverlap(a, b, nullptr);
    // A grid of points of a: any of them inside b proves an overlap; the test must then agree.
    bool sampledInside = false;
    for (int x = -6; x <= 6 && !sampledInside; ++x)
      for (int y = -6; y <= 6 && !sampledInside; ++y)
        for (int z = -6; z <= 6 && !sampledInside; ++z) {
          // The half extent is a float, so x / 6 is not an integer division: e.x = 0.6 and x = -3
          // give -0.3. The ends, -6 and 6, lie on the faces of a.
          Vector3 p = a.c + a.u[0] * (a.e.x * x / 6) + a.u[1] * (a.e.y * y / 6) + a.u[2] * (a.e.z * z / 6);
          sampledInside = InsideBox(p, b);
        }
    // The check runs one way. Boxes may overlap in a sliver that falls between grid points, so
    // finding no sample inside proves nothing.
    if (sampledInside) {
      EXPECT_TRUE(overlap) << i;
    }
    // Apart by the test: then no point of a lies in b and the boxes' nearest points are apart.
    if (!overlap) {
      EXPECT_FALSE(sampledInside) << i;
      ++apart;
    } else {
      ++overlapping;
    }

    Triangle tri{rng.V(3), rng.V(3), rng.V(3)};
    bool triOverlap = BoxTriangleOverlap(a, tri);
    bool triSampled = false;
    for (int u = 0; u <= 40 && !triSampled; ++u)
      for (int v = 0; u + v <= 40 && !triSampled; ++v) {
        // Keeping u + v at 40 or less keeps the point in the triangle, edges included: u = 40, v =
        // 0 is corner b.
        Vector3 p = tri.a + (tri.b - tri.a) * (u / 40.0f) + (tri.c - tri.a) * (v / 40.0f);
        triSampled = InsideBox(p, a);
      }
    if (triSampled) {
      EXPECT_TRUE(triOverlap) << "triangle " << i;
    }
  }
  // Both outcomes must be common among the 300 pairs, or a routine with a constant answer could go
  // unnoticed.
  EXPECT_GT(overlapping, 30);
  EXPECT_GT(apart, 30);
}

TEST(GeometryTest, RaysEnterConvexShapesFromOutsideOnly) {
  struct Case {
    const char* what;
    Ray ray;
    bool hits;
    float t;
  };
  // Only the half extents are set; the cases count on the default being centred at the origin
  // along the world axes.
  BoxShape box;
  box.e = {1, 1, 1};
  // The radius extends the segment at both ends, so the capsule spans y from -1.5 to 1.5. That is
  // why the ray down from y = 5 travels 3.5 and the one at y = 1.51 misses.
  CapsuleShape capsule{{0, -1, 0}, {0, 1, 0}, 0.5f};
  const Case boxCases[] = {
      {"towards a face", Ray({0, 0, -3}, {0, 0, 1}), true, 2},
      {"from a face outwards", Ray({0, 0, -1}, {0, 0, -1}), false, 0},
      {"from a face inwards", Ray({0, 0, -1}, {0, 0, 1}), false, 0},
      {"along a face's plane", Ray({0, 1, -3}, {0, 0, 1}), true, 2},
      {"past a corner", Ray({1.01f, 1.01f, -3}, {0, 0, 1}), false, 0},
      {"away from it", Ray({0, 0, -3}, {0, 0, -1}), false, 0},
  };
  for (const Case& c : boxCases) {
    float t = 0;
    Vector3 n;
    EXPECT_EQ(RayBox(c.ray, box, 100, t, n), c.hits) << c.what;
    // On a miss the t in the table is a filler and is not compared.
    if (c.hits) {
      EXPECT_NEAR(t, c.t, 1e-5f) << c.what;
    }
  }
  const Case capsuleCases[] = {
      {"the tube", Ray({0, 0.9f, -3}, {0, 0, 1}), true, 2.5f},
      {"the top cap", Ray({0, 5, 0}, {0, -1, 0}), true, 3.5f},
      {"along the axis from inside", Ray({0, 0, 0}, {0, 1, 0}), false, 0},
      {"grazing past the cap", Ray({0, 1.51f, -3}, {0, 0, 1}), false, 0},
  };
  for (const Case& c : capsuleCases) {
    float t = 0;
    Vector3 n;
    EXPECT_EQ(RayCapsule(c.ray, capsule, 100, t, n), c.hits) << c.what;
    if (c.hits) {
      EXPECT_NEAR(t, c.t, 1e-5f) << c.what;
    }
  }
}

}  // namespace
