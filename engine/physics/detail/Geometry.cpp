/*
 * Computes contacts, ray hits and nearest points for capsules, boxes and triangle meshes, keeping
 * no state between calls. ShapesOverlap is the entry for a pair of shapes: it rejects on the world
 * boxes, then orders the pair so that a capsule precedes a box and a mesh comes last, turning the
 * contact round with Flip where it swapped them. Capsule pairs reduce to the nearest points of
 * their axes, while box pairs look for a separating axis. Against a mesh, the shape's bounds are
 * carried into mesh space to query the tree, and the triangles found are tested in world space.
 */
#include "engine/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/MeshTree.h"

namespace engine::physics_detail {
namespace {

// Values below this count as zero before a division. It is compared with squared lengths in the
// segment and capsule code, but with a plain direction component in RayBox.
constexpr float kParallel = 1e-12f;

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// A unit vector at right angles to n (for contacts whose points coincide).
Vector3 AnyNormal(Vector3 n) { return n.sqrMagnitude() > 1e-12f ? n.normalized() : Vector3::up(); }

// The box's frame coordinates of a world point.
Vector3 ToBox(const BoxShape& b, Vector3 p) {
  // The axes are unit length and at right angles, so three dot products undo the rotation; FromBox
  // is the inverse only under that condition.
  Vector3 d = p - b.c;
  return {Vector3::Dot(d, b.u[0]), Vector3::Dot(d, b.u[1]), Vector3::Dot(d, b.u[2])};
}
Vector3 FromBox(const BoxShape& b, Vector3 l) { return b.c + b.u[0] * l.x + b.u[1] * l.y + b.u[2] * l.z; }

// Sums the squared overshoot past the faces, so the result is exactly zero inside or on the box.
// With half extents (1, 1, 1), the frame point (4, 5, 0) gives 9 + 16 = 25.
float SqrDistanceToBox(const BoxShape& b, Vector3 p) {
  Vector3 l = ToBox(b, p);
  float s = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float d = std::abs(l[i]) - b.e[i];
    if (d > 0.0f) s += d * d;
  }
  return s;
}

// Swaps the roles of the two shapes in a contact: the point moves to the other surface.
Contact Flip(const Contact& c) { return {c.point + c.normal * c.separation, -c.normal, c.separation}; }

// Left unnormalised: the length is twice the triangle's area, and zero marks a degenerate
// triangle.
Vector3 TriangleNormal(const Triangle& t) { return Vector3::Cross(t.b - t.a, t.c - t.a); }

Triangle ToWorld(const Matrix4x4& m, const Triangle& t) {
  return {m.MultiplyPoint3x4(t.a), m.MultiplyPoint3x4(t.b), m.MultiplyPoint3x4(t.c)};
}

// Capsule (a) against the triangles of a mesh (b).
bool CapsuleMesh(const CapsuleShape& cap, const Shape& mesh, Contact* contact) {
  if (!mesh.tree) return false;
  Bounds local = TransformBoundsOf(mesh.toLocal, CapsuleBounds(cap));
  bool hit = false;
  mesh.tree->Query(local, [&](int i) {
    // Distances are measured in world space, because a scale in toLocal would not keep the capsule
    // round.
    Triangle t = ToWorld(mesh.toWorld, mesh.tree->triangle(i));
    Vector3 onSeg, onTri;
    ClosestPointsSegmentTriangle(cap.a, cap.b, t, onSeg, onTri);
    Vector3 d = onSeg - onTri;
    float dist = d.magnitude();
    if (dist > cap.r) return true;
    hit = true;
    if (contact) {
      // When the axis meets the triangle, d has no usable direction, so the face normal stands in.
      Vector3 n = dist > 1e-6f ? d / dist : AnyNormal(TriangleNormal(t));
      *contact = {onTri, n, dist - cap.r};
    }
    return false;
  });
  return hit;
}

bool BoxMesh(const BoxShape& box, const Shape& mesh, Contact* contact) {
  if (!mesh.tree) return false;
  Bounds local = TransformBoundsOf(mesh.toLocal, BoxBounds(box));
  bool hit = false;
  mesh.tree->Query(local, [&](int i) {
    Triangle t = ToWorld(mesh.toWorld, mesh.tree->triangle(i));
    if (!BoxTriangleOverlap(box, t)) return true;
    hit = true;
    if (contact) {
      Vector3 onTri = ClosestPointOnTriangle(box.c, t);
      Vector3 d = box.c - onTri;
      Vector3 n = d.sqrMagnitude() > 1e-12f ? d.normalized() : AnyNormal(TriangleNormal(t));
      Vector3 onBox = ClosestPointOnBox(onTri, box);
      *contact = {onTri, n, -Vector3::Distance(onBox, onTri)};
    }
    return false;
  });
  return hit;
}

// Shape a must be a capsule or a box. The triangles form only a surface, so a shape wholly inside
// a convex mesh touches none of them; the test of its centre catches that case.
bool PrimitiveMesh(const Shape& a, const Shape& mesh, Contact* contact) {
  bool hit = a.kind == Shape::Kind::Capsule ? CapsuleMesh(a.capsule, mesh, contact) : BoxMesh(a.box, mesh, contact);
  if (hit || !mesh.convex) return hit;
  Vector3 centre = a.kind == Shape::Kind::Capsule ? (a.capsule.a + a.capsule.b) * 0.5f : a.box.c;
  if (!InsideConvexMesh(mesh, centre)) return false;
  // No surface point is known here, so the depth is an estimate: half the diagonal of a's world
  // box. Extents of (1, 2, 2) give a separation of -3.
  if (contact) *contact = {centre, AnyNormal(centre - mesh.aabb.center), -a.aabb.extents.magnitude()};
  return true;
}

}  // namespace

bool InsideConvexMesh(const Shape& mesh, Vector3 p) {
  // Without this check a mesh with no triangles would run no loop and count every point as inside.
  if (!mesh.tree || mesh.tree->empty()) return false;
  Vector3 l = mesh.toLocal.MultiplyPoint3x4(p);
  for (int i = 0; i < mesh.tree->triangleCount(); ++i) {
    Triangle t = mesh.tree->triangle(i);
    Vector3 n = TriangleNormal(t);
    if (n.sqrMagnitude() == 0.0f) continue;
    // Being in front of a single face is enough to be outside, which relies on triangles wound
    // with their normals outwards. A point exactly on a face still counts as inside.
    if (Vector3::Dot(l - t.a, n) > 0.0f) return false;
  }
  return true;
}

Bounds TransformBoundsOf(const Matrix4x4& m, const Bounds& b) {
  Vector3 c = b.center, e = b.extents;
  Vector3 wc = m.MultiplyPoint3x4(c);
  Vector3 we;
  // Absolute values add up the largest reach of any corner along each world axis. Turning a
  // unit-extent box 45 degrees about z gives 0.707 + 0.707 = 1.414 in x and y, and 1 in z.
  for (int r = 0; r < 3; ++r) we[r] = std::abs(m(r, 0)) * e.x + std::abs(m(r, 1)) * e.y + std::abs(m(r, 2)) * e.z;
  Bounds out;
  out.center = wc;
  out.extents = we;
  return out;
}

Bounds CapsuleBounds(const CapsuleShape& c) {
  Bounds b;
  b.SetMinMax(Vector3::Min(c.a, c.b) - Vector3(c.r, c.r, c.r), Vector3::Max(c.a, c.b) + Vector3(c.r, c.r, c.r));
  return b;
}

Bounds BoxBounds(const BoxShape& b) {
  Bounds out;
  out.center = b.c;
  for (int r = 0; r < 3; ++r)
    out.extents[r] = std::abs(b.u[0][r]) * b.e.x + std::abs(b.u[1][r]) * b.e.y + std::abs(b.u[2][r]) * b.e.z;
  return out;
}

Shape MakeCapsule(const CapsuleShape& c) {
  Shape s;
  s.kind = Shape::Kind::Capsule;
  s.capsule = c;
  s.aabb = CapsuleBounds(c);
  return s;
}

// The kind, the box and the world bounds have to agree: ShapesOverlap rejects on aabb before it
// looks at the box itself.
Shape MakeBox(const BoxShape& b) {
  Shape s;
  s.kind = Shape::Kind::Box;
  s.box = b;
  s.aabb = BoxBounds(b);
  return s;
}

// --- rays ---------------------------------------------------------------------------------------

bool RaySphere(const Ray& ray, Vector3 center, float r, float maxT, float& t, Vector3& normal) {
  Vector3 m = ray.origin - center;
  // Solves t*t + 2bt + c = 0, whose leading term is 1 only for a unit direction. From 5 units in
  // front of a sphere of radius 2, b = -5, c = 21 and disc = 4, so the hit is at 5 - 2 = 3.
  float b = Vector3::Dot(m, ray.direction);
  float c = Vector3::Dot(m, m) - r * r;
  if (c <= 0.0f || b > 0.0f) return false;  // inside, or outside and pointing away
  float disc = b * b - c;
  if (disc < 0.0f) return false;
  float hit = -b - std::sqrt(disc);
  if (hit <= 0.0f || hit > maxT) return false;
  t = hit;
  normal = AnyNormal(ray.GetPoint(hit) - center);
  return true;
}

bool RayCapsule(const Ray& ray, const CapsuleShape& c, float maxT, float& t, Vector3& normal) {
  if ((ray.origin - ClosestPointOnSegment(ray.origin, c.a, c.b)).sqrMagnitude() <= c.r * c.r) return false;
  float best = Mathf::Infinity;
  Vector3 bestNormal;
  // The tube: points at distance r from the axis, between the end planes.
  Vector3 ba = c.b - c.a;
  float baba = Vector3::Dot(ba, ba);
  if (baba > kParallel) {
    Vector3 oa = ray.origin - c.a;
    float bard = Vector3::Dot(ba, ray.direction);
    float baoa = Vector3::Dot(ba, oa);
    float rdoa = Vector3::Dot(ray.direction, oa);
    float oaoa = Vector3::Dot(oa, oa);
    // All terms are scaled by the squared axis length to avoid normalising the axis. This one
    // nears zero when the ray runs along the axis, and then only the caps can be hit.
    float qa = baba - bard * bard;
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oaoa - baoa * baoa - c.r * c.r * baba;
    float h = qb * qb - qa * qc;
    if (qa > kParallel && h >= 0.0f) {
      float hit = (-qb - std::sqrt(h)) / qa;
      // The hit's position along the axis, also scaled, so 0 to baba spans the tube. For an axis
      // from (0, 0, 0) to (0, 2, 0), radius 1 and a ray from (-5, 1, 0) along +x: qa = 4, qb =
      // -20, qc = 96, h = 16, hit = 4 and y = 2, halfway up.
      float y = baoa + hit * bard;
      if (hit > 0.0f && y >= 0.0f && y <= baba) {
        best = hit;
        bestNormal = (oa + ray.direction * hit - ba * (y / baba)) / c.r;
      }
    }
  }
  // The caps (the origin is outside both spheres, being outside the capsule).
  for (Vector3 end : {c.a, c.b}) {
    float hit;
    Vector3 n;
    if (RaySphere(ray, end, c.r, Mathf::Infinity, hit, n) && hit < best) {
      best = hit;
      bestNormal = n;
    }
  }
  // The range is checked once, after the nearest of tube and caps is known.
  if (best > maxT) return false;
  t = best;
  normal = AnyNormal(bestNormal);
  return true;
}

bool RayBox(const Ray& ray, const BoxShape& b, float maxT, float& t, Vector3& normal) {
  Vector3 o = ToBox(b, ray.origin);
  Vector3 d(Vector3::Dot(ray.direction, b.u[0]), Vector3::Dot(ray.direction, b.u[1]),
            Vector3::Dot(ray.direction, b.u[2]));
  if (std::abs(o.x) <= b.e.x && std::abs(o.y) <= b.e.y && std::abs(o.z) <= b.e.z) return false;  // inside or on
  float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < kParallel) {
      // A ray parallel to this pair of faces either misses outright or is never limited by them.
      if (std::abs(o[i]) > b.e[i]) return false;
      continue;
    }
    float t1 = (-b.e[i] - o[i]) / d[i];
    float t2 = (b.e[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside the box once it has passed the last of its entry planes, so the largest
    // entry wins and its axis gives the face that was hit. With a half extent of 1 and a ray from
    // -5 along that axis, t1 = 4 and t2 = 6.
    if (t1 > tEnter) {
      tEnter = t1;
      axis = i;
    }
    tExit = std::min(tExit, t2);
  }
  if (axis < 0 || tEnter > tExit || tEnter <= 0.0f || tEnter > maxT) return false;
  t = tEnter;
  // The face entered looks against the ray, so its normal has the opposite sign to the direction
  // on that axis.
  normal = d[axis] > 0.0f ? -b.u[axis] : b.u[axis];
  return true;
}

bool RayAabb(Vector3 origin, Vector3 invDir, Vector3 lo, Vector3 hi, float maxT, float& tEnter) {
  // Starting at zero lets an origin inside the box report tEnter = 0, unlike RayBox, which rejects
  // it. MeshTree needs this to descend into boxes around the ray's origin.
  float t0 = 0.0f, t1 = maxT;
  for (int i = 0; i < 3; ++i) {
    float a = (lo[i] - origin[i]) * invDir[i];
    float b = (hi[i] - origin[i]) * invDir[i];
    // 0 * inf (a ray in a slab's plane) gives NaN; such a ray meets the slab where it lies in it.
    if (std::isnan(a) || std::isnan(b)) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  tEnter = t0;
  return true;
}

bool RayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float maxT, float& t, float& u, float& v,
                 float& det) {
  Vector3 e1 = b - a, e2 = c - a;
  Vector3 p = Vector3::Cross(d, e2);
  det = Vector3::Dot(e1, p);
  // Zero means the ray lies along the triangle's plane or the triangle has no area; either would
  // divide by zero below.
  if (std::abs(det) < 1e-20f) return false;
  float inv = 1.0f / det;
  Vector3 s = o - a;
  // A little slack on the edges, so a ray along the shared edge of two triangles (or through a
  // seam of duplicated vertices) is not lost to rounding.
  constexpr float kEdge = 1e-5f;
  u = Vector3::Dot(s, p) * inv;
  if (u < -kEdge || u > 1.0f + kEdge) return false;
  Vector3 q = Vector3::Cross(s, e1);
  v = Vector3::Dot(d, q) * inv;
  if (v < -kEdge || u + v > 1.0f + kEdge) return false;
  // All outputs may already be written when a test fails, so they mean something only on a true
  // result. The accepted weights can lie outside 0 to 1 by the edge slack.
  t = Vector3::Dot(e2, q) * inv;
  return t > 0.0f && t <= maxT;
}

// --- closest points -------------------------------------------------------------------------------

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a;
  float len2 = Vector3::Dot(ab, ab);
  // A sphere is a capsule with equal ends, so zero length is an ordinary input here.
  if (len2 <= 0.0f) return a;
  return a + ab * Clamp01(Vector3::Dot(p - a, ab) / len2);
}

void ClosestPointsSegmentSegment(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, Vector3& onP, Vector3& onQ) {
  Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kParallel && e <= kParallel) {
    onP = p0;
    onQ = q0;
    return;
  }
  if (a <= kParallel) {
    // The first segment is a point, so this is a plain projection onto the second.
    t = Clamp01(f / e);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= kParallel) {
      s = Clamp01(-c / a);
    } else {
      float b = Vector3::Dot(d1, d2);
      float denom = a * e - b * b;
      // Takes the nearest point of the infinite lines, clamped to the first segment. Parallel
      // lines have no unique answer, so s = 0 is picked and t follows from it.
      s = denom > kParallel ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment, so s must be worked out again for that
      // end. For (0,0,0)-(4,0,0) and (1,1,0)-(1,3,0), s = 0.25 and t = -0.5; t becomes 0 and s is
      // again 0.25, giving (1,0,0) and (1,1,0).
      if (t < 0.0f) {
        t = 0.0f;
        s = Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Clamp01((b - c) / a);
      }
    }
  }
  onP = p0 + d1 * s;
  onQ = q0 + d2 * t;
}

// Finds which corner, edge or the face itself is nearest by the signs of six projections. The
// order matters, as each test assumes that the earlier regions were ruled out. For corners
// (0,0,0), (4,0,0), (0,4,0) and p = (1,1,5), va = 128 and vb = vc = 64, so v = w = 0.25 and the
// result is (1,1,0).
Vector3 ClosestPointOnTriangle(Vector3 p, const Triangle& tri) {
  Vector3 a = tri.a, b = tri.b, c = tri.c;
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  Vector3 bp = p - b;
  float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = va + vb + vc;
  if (std::abs(denom) < 1e-30f) return a;  // a degenerate triangle
  float v = vb / denom, w = vc / denom;
  return a + ab * v + ac * w;
}

Vector3 ClosestPointOnBox(Vector3 p, const BoxShape& b) {
  Vector3 l = ToBox(b, p);
  for (int i = 0; i < 3; ++i) l[i] = std::clamp(l[i], -b.e[i], b.e[i]);
  return FromBox(b, l);
}

Vector3 ClosestPointOnCapsule(Vector3 p, const CapsuleShape& c) {
  Vector3 q = ClosestPointOnSegment(p, c.a, c.b);
  Vector3 d = p - q;
  float dist = d.magnitude();
  // Points inside are returned unchanged, which also keeps a zero distance out of the division
  // below.
  if (dist <= c.r) return p;
  return q + d * (c.r / dist);
}

void ClosestPointsSegmentBox(Vector3 a, Vector3 b, const BoxShape& box, Vector3& onSegment, Vector3& onBox) {
  // Where the segment enters the box, if it does.
  if (SqrDistanceToBox(box, a) == 0.0f) {
    // A start inside must be handled first, because RayBox reports nothing from there.
    onSegment = onBox = a;
    return;
  }
  float len = Vector3::Distance(a, b);
  // A zero-length segment has no direction to cast; the search below then yields that same point.
  if (len > 0.0f) {
    Ray ray(a, b - a);
    float t;
    Vector3 n;
    if (RayBox(ray, box, len, t, n)) {
      onSegment = onBox = ray.GetPoint(t);
      return;
    }
  }
  // Otherwise the distance to the box is a convex function along the segment: golden-section search.
  constexpr float kInvPhi = 0.6180339887f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - (hi - lo) * kInvPhi, x2 = lo + (hi - lo) * kInvPhi;
  float f1 = SqrDistanceToBox(box, Vector3::LerpUnclamped(a, b, x1));
  float f2 = SqrDistanceToBox(box, Vector3::LerpUnclamped(a, b, x2));
  // Each round keeps about 0.618 of the interval and reuses one of the two samples, so it needs a
  // single new distance. After 60 rounds the width is about 3e-13, finer than a float can resolve
  // near 1.
  for (int i = 0; i < 60; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - (hi - lo) * kInvPhi;
      f1 = SqrDistanceToBox(box, Vector3::LerpUnclamped(a, b, x1));
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + (hi - lo) * kInvPhi;
      f2 = SqrDistanceToBox(box, Vector3::LerpUnclamped(a, b, x2));
    }
  }
  float s = (lo + hi) * 0.5f;
  // The ends themselves may be nearer than the search's interior point.
  float fs = SqrDistanceToBox(box, Vector3::LerpUnclamped(a, b, s));
  // Updating fs here makes the second end compete with the better of the other two candidates.
  if (SqrDistanceToBox(box, a) < fs) s = 0.0f, fs = SqrDistanceToBox(box, a);
  if (SqrDistanceToBox(box, b) < fs) s = 1.0f;
  onSegment = Vector3::LerpUnclamped(a, b, s);
  onBox = ClosestPointOnBox(onSegment, box);
}

void ClosestPointsSegmentTriangle(Vector3 a, Vector3 b, const Triangle& t, Vector3& onSegment, Vector3& onTriangle) {
  Vector3 n = TriangleNormal(t);
  float da = Vector3::Dot(a - t.a, n), db = Vector3::Dot(b - t.a, n);
  // The ends lie on opposite sides of the plane, or one is on it. Excluding da == db keeps a
  // segment lying in the plane from dividing zero by zero.
  if (n.sqrMagnitude() > 0.0f && ((da <= 0.0f && db >= 0.0f) || (da >= 0.0f && db <= 0.0f)) && da != db) {
    // With da = 3 and db = -1 the crossing is at 3 / 4 of the segment.
    Vector3 p = Vector3::LerpUnclamped(a, b, da / (da - db));
    Vector3 q = ClosestPointOnTriangle(p, t);
    // The crossing is inside the triangle if its nearest triangle point is itself, within a
    // tolerance that grows for large triangles.
    if ((p - q).sqrMagnitude() <= 1e-10f * std::max(1.0f, n.magnitude())) {
      onSegment = onTriangle = p;
      return;
    }
  }
  float best = Mathf::Infinity;
  auto consider = [&](Vector3 s, Vector3 q) {
    float d = (s - q).sqrMagnitude();
    if (d < best) {
      best = d;
      onSegment = s;
      onTriangle = q;
    }
  };
  // Without a crossing, the nearest pair involves an end of the segment or an edge of the
  // triangle, so these five candidates cover it.
  consider(a, ClosestPointOnTriangle(a, t));
  consider(b, ClosestPointOnTriangle(b, t));
  const Vector3 corners[3] = {t.a, t.b, t.c};
  for (int i = 0; i < 3; ++i) {
    Vector3 s, q;
    ClosestPointsSegmentSegment(a, b, corners[i], corners[(i + 1) % 3], s, q);
    consider(s, q);
  }
}

// --- overlaps -------------------------------------------------------------------------------------

bool BoxBoxOverlap(const BoxShape& a, const BoxShape& b, Contact* contact) {
  // Two boxes are apart exactly when one of these directions separates them: three face normals of
  // each and nine edge pairs. Nearly parallel edges are left out, as their cross product has no
  // reliable direction.
  Vector3 axes[15];
  int count = 0;
  for (int i = 0; i < 3; ++i) axes[count++] = a.u[i];
  for (int i = 0; i < 3; ++i) axes[count++] = b.u[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vector3 c = Vector3::Cross(a.u[i], b.u[j]);
      if (c.sqrMagnitude() > 1e-10f) axes[count++] = c.normalized();
    }
  Vector3 between = a.c - b.c;
  float bestDepth = Mathf::Infinity;
  Vector3 bestAxis = Vector3::up();
  for (int k = 0; k < count; ++k) {
    Vector3 L = axes[k];
    float ra = a.e.x * std::abs(Vector3::Dot(a.u[0], L)) + a.e.y * std::abs(Vector3::Dot(a.u[1], L)) +
               a.e.z * std::abs(Vector3::Dot(a.u[2], L));
    float rb = b.e.x * std::abs(Vector3::Dot(b.u[0], L)) + b.e.y * std::abs(Vector3::Dot(b.u[1], L)) +
               b.e.z * std::abs(Vector3::Dot(b.u[2], L));
    float dist = Vector3::Dot(between, L);
    // The overlap of the two projections. Half widths of 1 and centres 1.5 apart give 0.5; exactly
    // zero is touching and still counts.
    float depth = ra + rb - std::abs(dist);
    if (depth < 0.0f) return false;
    if (depth < bestDepth) {
      bestDepth = depth;
      // The axis is turned to point from b to a, as a contact's normal must.
      bestAxis = dist < 0.0f ? -L : L;
    }
  }
  if (contact) {
    Vector3 onB = ClosestPointOnBox(a.c, b);
    Vector3 onA = ClosestPointOnBox(b.c, a);
    *contact = {ClosestPointOnBox((onA + onB) * 0.5f, b), bestAxis, -bestDepth};
  }
  return true;
}

bool BoxTriangleOverlap(const BoxShape& box, const Triangle& tri) {
  // In the box's own frame its axes are the coordinate axes, which keeps the projections short.
  Vector3 v[3] = {ToBox(box, tri.a), ToBox(box, tri.b), ToBox(box, tri.c)};
  Vector3 e = box.e;
  auto separated = [&](Vector3 L) {
    // A near-zero axis, from parallel edges or a flat triangle, proves nothing, so it must not
    // report a separation.
    if (L.sqrMagnitude() < 1e-14f) return false;
    float p0 = Vector3::Dot(v[0], L), p1 = Vector3::Dot(v[1], L), p2 = Vector3::Dot(v[2], L);
    // L needs no normalising, since both sides of the comparison grow with its length.
    float r = e.x * std::abs(L.x) + e.y * std::abs(L.y) + e.z * std::abs(L.z);
    return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
  };
  Vector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
  const Vector3 boxAxes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (const Vector3& u : boxAxes)
    if (separated(u)) return false;
  if (separated(Vector3::Cross(edges[0], edges[1]))) return false;
  for (const Vector3& u : boxAxes)
    for (const Vector3& ed : edges)
      if (separated(Vector3::Cross(u, ed))) return false;
  return true;
}

bool ShapesOverlap(const Shape& a, const Shape& b, Contact* contact) {
  using K = Shape::Kind;
  if (a.kind == K::None || b.kind == K::None) return false;
  if (!a.aabb.Intersects(b.aabb)) return false;
  if (b.kind == K::Mesh && a.kind == K::Mesh) {
    // Two meshes are judged by their world boxes alone. The contact sits in the middle of the
    // shared box, with its diagonal as the depth.
    if (contact) {
      Bounds both;
      both.SetMinMax(Vector3::Max(a.aabb.min(), b.aabb.min()), Vector3::Min(a.aabb.max(), b.aabb.max()));
      *contact = {both.center, AnyNormal(a.aabb.center - b.aabb.center), -both.size().magnitude()};
    }
    return true;
  }
  if (b.kind == K::Mesh) return PrimitiveMesh(a, b, contact);
  if (a.kind == K::Mesh) {
    // A local contact leaves the caller's untouched on a miss, and the null passed on otherwise
    // skips the contact work.
    Contact c;
    if (!PrimitiveMesh(b, a, contact ? &c : nullptr)) return false;
    if (contact) *contact = Flip(c);
    return true;
  }
  if (a.kind == K::Capsule && b.kind == K::Capsule) {
    Vector3 pa, pb;
    ClosestPointsSegmentSegment(a.capsule.a, a.capsule.b, b.capsule.a, b.capsule.b, pa, pb);
    Vector3 d = pa - pb;
    float dist = d.magnitude();
    // The surfaces touch when the axes are as far apart as the radii together. Radii of 0.5 each
    // at a distance of 0.75 give a separation of -0.25.
    if (dist > a.capsule.r + b.capsule.r) return false;
    if (contact) {
      Vector3 n = dist > 1e-6f ? d / dist : Vector3::up();
      *contact = {pb + n * b.capsule.r, n, dist - a.capsule.r - b.capsule.r};
    }
    return true;
  }
  if (a.kind == K::Box && b.kind == K::Box) return BoxBoxOverlap(a.box, b.box, contact);
  if (a.kind == K::Box) {  // box against capsule: the other way round
    Contact c;
    if (!ShapesOverlap(b, a, contact ? &c : nullptr)) return false;
    if (contact) *contact = Flip(c);
    return true;
  }
  // Capsule (a) against box (b).
  Vector3 onSeg, onBox;
  ClosestPointsSegmentBox(a.capsule.a, a.capsule.b, b.box, onSeg, onBox);
  Vector3 d = onSeg - onBox;
  float dist = d.magnitude();
  if (dist > a.capsule.r) return false;
  if (contact) {
    if (dist > 1e-6f) {
      *contact = {onBox, d / dist, dist - a.capsule.r};
    } else {
      // The axis is inside the box: out through the nearest face.
      Vector3 l = ToBox(b.box, onSeg);
      int axis = 0;
      float depth = Mathf::Infinity;
      for (int i = 0; i < 3; ++i) {
        // The depth below each pair of faces. With half extents (1, 2, 3) and the point at (0.75,
        // 0, 0) these are 0.25, 2 and 3, so the way out is along +u[0]; a radius of 0.5 makes the
        // separation -0.75.
        float pen = b.box.e[i] - std::abs(l[i]);
        if (pen < depth) depth = pen, axis = i;
      }
      Vector3 n = l[axis] < 0.0f ? -b.box.u[axis] : b.box.u[axis];
      *contact = {onSeg + n * depth, n, -(depth + a.capsule.r)};
    }
  }
  return true;
}

}  // namespace engine::physics_detail
