// The shapes of the colliders in world space and the tests between them: rays, closest points and
// overlaps. Plain functions on plain structs, so each test can be checked on its own.
//
// Rays here always have a unit direction; a hit is a distance t in (0, maxT]. The ray tests of the
// convex shapes report nothing when the origin is inside (or on) the shape.
#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace engine::physics_detail {

class MeshTree;

// A capsule around the segment a-b; a sphere when a == b.
struct CapsuleShape {
  Vector3 a, b;
  float r = 0.0f;
};

// An oriented box: centre, unit axes and half extents along them.
struct BoxShape {
  Vector3 c;
  Vector3 u[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  Vector3 e;
};

struct Triangle {
  Vector3 a, b, c;
};

// A collider's shape, ready for the queries.
struct Shape {
  enum class Kind { None, Capsule, Box, Mesh };
  Kind kind = Kind::None;
  CapsuleShape capsule;
  BoxShape box;
  // Mesh: the tree in the object's own space and the maps between that space and the world.
  std::shared_ptr<const MeshTree> tree;
  Matrix4x4 toWorld, toLocal;
  bool convex = false;
  // The world box around the shape.
  Bounds aabb;
};

// Where two shapes touch: a point on B, the normal from B towards A, and the separation
// (negative while overlapping).
struct Contact {
  Vector3 point;
  Vector3 normal = Vector3::up();
  float separation = 0.0f;
};

// --- building shapes ---
// The world box around a box b of another space mapped by m (affine).
Bounds TransformBoundsOf(const Matrix4x4& m, const Bounds& b);
Bounds CapsuleBounds(const CapsuleShape& c);
Bounds BoxBounds(const BoxShape& b);
Shape MakeCapsule(const CapsuleShape& c);
Shape MakeBox(const BoxShape& b);

// --- rays (unit direction) ---
bool RaySphere(const Ray& ray, Vector3 center, float r, float maxT, float& t, Vector3& normal);
bool RayCapsule(const Ray& ray, const CapsuleShape& c, float maxT, float& t, Vector3& normal);
bool RayBox(const Ray& ray, const BoxShape& b, float maxT, float& t, Vector3& normal);
// Slab test of an axis-aligned box against a ray with any direction: whether [0, maxT] meets it.
bool RayAabb(Vector3 origin, Vector3 invDir, Vector3 lo, Vector3 hi, float maxT, float& tEnter);
// Moller-Trumbore for any direction: t along dir, and the weights u of b and v of c. `det` > 0 means
// the ray meets the front face (the one Cross(b - a, c - a) faces).
bool RayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float maxT, float& t, float& u, float& v,
                 float& det);

// --- closest points ---
Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);
void ClosestPointsSegmentSegment(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, Vector3& onP, Vector3& onQ);
Vector3 ClosestPointOnTriangle(Vector3 p, const Triangle& t);
// p itself when inside.
Vector3 ClosestPointOnBox(Vector3 p, const BoxShape& b);
Vector3 ClosestPointOnCapsule(Vector3 p, const CapsuleShape& c);
void ClosestPointsSegmentBox(Vector3 a, Vector3 b, const BoxShape& box, Vector3& onSegment, Vector3& onBox);
void ClosestPointsSegmentTriangle(Vector3 a, Vector3 b, const Triangle& t, Vector3& onSegment, Vector3& onTriangle);

// --- overlaps (touching counts) ---
bool BoxBoxOverlap(const BoxShape& a, const BoxShape& b, Contact* contact);
bool BoxTriangleOverlap(const BoxShape& b, const Triangle& t);
// Whether a world point lies behind every face of a mesh shape (inside, for a closed convex mesh).
bool InsideConvexMesh(const Shape& mesh, Vector3 p);
// Whether two shapes overlap; the contact (point on b, normal from b to a) when asked.
bool ShapesOverlap(const Shape& a, const Shape& b, Contact* contact);

}  // namespace engine::physics_detail
