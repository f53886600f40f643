// Physics settings, layer names and masks, and the world queries (rays and overlaps).
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/detail/MeshTree.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/scene/GameObject.h"

namespace engine {

using physics_detail::Shape;

namespace {

// Slot 3 is an empty string and the slots after "UI" are null pointers; both mean that the layer
// has no built-in name.
const std::array<const char*, 32> kBuiltinLayers = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

// True for 0, 1, 2, 4 and 5; false for 3, for 6 to 31 and for numbers outside the range.
bool IsBuiltinLayer(int layer) {
  if (layer < 0 || layer > 31) return false;
  const char* n = kBuiltinLayers[static_cast<size_t>(layer)];
  return n && n[0] != 0;
}

// All the physics state that scripts can change, held once per process. A process reset assigns a
// fresh Settings, so the initial values here are also the values after a reset.
struct Settings {
  bool queriesHitTriggers = true;
  bool queriesHitBackfaces = false;
  bool autoSimulation = true;
  Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f);
  std::array<std::string, 32> layerNames;
  std::array<uint32_t, 32> layerIgnores{};  // bit j of entry i: layers i and j do not pair
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignoredPairs;

  Settings() {
    // A std::string must not be built from a null pointer, so the unlisted slots become empty
    // names.
    for (size_t i = 0; i < layerNames.size(); ++i) layerNames[i] = kBuiltinLayers[i] ? kBuiltinLayers[i] : "";
  }
};

// Created on first use and never deleted, so it can still be read while other statics are
// destroyed at exit.
Settings& S() {
  static auto* s = [] {
    RegisterProcessReset([] { S() = Settings(); });
    return new Settings();
  }();
  return *s;
}

// The range check comes before the shift, since shifting by 32 or more is undefined. As an
// unsigned value mask -1 has all 32 bits set and sees every layer; mask 5 sees layers 0 and 2 but
// not 1.
bool LayerInMask(int layer, int mask) {
  return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
}

// Every hit of the ray, or only the nearest (then `out` holds at most one).
void CastRay(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q, bool nearestOnly,
             std::vector<RaycastHit>& out) {
  // Written as a negation so that a NaN distance is refused along with zero and negative ones. The
  // direction must have unit length, because the t of the shape tests is taken as a world
  // distance; a zero direction finds nothing.
  if (!(maxDistance > 0.0f) || std::abs(ray.direction.sqrMagnitude() - 1.0f) > 1e-3f) return;
  // A zero component becomes an infinity here, which the bounds test has to cope with.
  Vector3 inv(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z);
  float limit = maxDistance;
  for (Collider* c : Collider::allColliders()) {
    if (!physics_detail::QuerySees(*c, layerMask, q)) continue;
    Shape s;
    c->GetShape(s);
    float enter;
    if (s.kind == Shape::Kind::None) continue;
    // The cheap bounds test comes before the exact one. Since it gets the current limit, it also
    // drops colliders that start behind the nearest hit so far.
    if (!physics_detail::RayAabb(ray.origin, inv, s.aabb.min(), s.aabb.max(), limit, enter)) continue;
    RaycastHit hit;
    if (!physics_detail::RaycastShape(*c, s, ray, limit, hit)) continue;
    if (nearestOnly) {
      // Equal distances keep the collider found first.
      if (out.empty()) out.push_back(hit);
      else if (hit.distance < out[0].distance) out[0] = hit;
      // After a hit at 10 the search goes no further than 10, whatever maxDistance was.
      limit = out[0].distance;
    } else {
      out.push_back(hit);
    }
  }
  // The stable sort keeps colliders at equal distance in enabling order, matching the tie rule of
  // the nearest search.
  if (!nearestOnly)
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// The result is in enabling order, not by distance. With firstOnly the search stops at the first
// overlap, which is enough for the yes-or-no checks.
std::vector<Collider*> Overlap(const Shape& query, int layerMask, QueryTriggerInteraction q, bool firstOnly) {
  std::vector<Collider*> out;
  for (Collider* c : Collider::allColliders()) {
    if (!physics_detail::QuerySees(*c, layerMask, q)) continue;
    Shape s;
    c->GetShape(s);
    if (!physics_detail::ShapesOverlap(query, s, nullptr)) continue;
    out.push_back(c);
    if (firstOnly) break;
  }
  return out;
}

Shape BoxQuery(Vector3 center, Vector3 halfExtents, Quaternion orientation) {
  physics_detail::BoxShape b;
  b.c = center;
  b.u[0] = orientation * Vector3::right();
  b.u[1] = orientation * Vector3::up();
  b.u[2] = orientation * Vector3::forward();
  // Signs are dropped, so half extents (-1, 2, 1) ask about the same box as (1, 2, 1).
  b.e = Vector3(std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z));
  return physics_detail::MakeBox(b);
}

}  // namespace

// --- shared with the other sources -----------------------------------------------------------------

namespace physics_detail {

// The layer is checked first and applies to solid colliders and triggers alike. A trigger is seen
// when the query says Collide, or when it says UseGlobal and the global setting is on; a solid
// collider ignores q.
bool QuerySees(const Collider& c, int layerMask, QueryTriggerInteraction q) {
  if (!LayerInMask(c.gameObject()->layer(), layerMask)) return false;
  if (!c.isTrigger()) return true;
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && S().queriesHitTriggers);
}

// Writes hit only when it returns true, so callers may pass their own result and keep it on a
// miss. Sphere, capsule and box share the code at the end; a mesh returns from its own case
// because it fills in more fields.
bool RaycastShape(const Collider& collider, const Shape& s, const Ray& ray, float maxDistance, RaycastHit& hit) {
  float t = 0.0f;
  Vector3 normal;
  switch (s.kind) {
    case Shape::Kind::None: return false;
    case Shape::Kind::Capsule: {
      // Equal ends mean a sphere, either from a SphereCollider or from a capsule too short for its
      // radius.
      bool ok = s.capsule.a == s.capsule.b ? RaySphere(ray, s.capsule.a, s.capsule.r, maxDistance, t, normal)
                                           : RayCapsule(ray, s.capsule, maxDistance, t, normal);
      if (!ok) return false;
      break;
    }
    case Shape::Kind::Box:
      if (!RayBox(ray, s.box, maxDistance, t, normal)) return false;
      break;
    case Shape::Kind::Mesh: {
      // In the mesh's own space with the direction mapped but not normalised, t stays the world distance.
      Vector3 o = s.toLocal.MultiplyPoint3x4(ray.origin);
      // For a mesh scaled by 2 the local direction has length 0.5: a surface 5 units away in mesh
      // space is reached at t = 10, which is the world distance.
      Vector3 d = s.toLocal.MultiplyVector(ray.direction);
      MeshTree::RayHit h;
      if (!s.tree->Raycast(o, d, maxDistance, S().queriesHitBackfaces, h)) return false;
      Triangle tri = s.tree->triangle(h.triangle);
      Vector3 n = Vector3::Cross(tri.b - tri.a, tri.c - tri.a);
      // Normals map by the inverse transpose (which also keeps mirrored meshes facing outwards).
      Vector3 wn;
      // Reading toLocal by column applies its transpose. With scale (2, 1, 1) a normal along (1,
      // 1, 0) becomes (0.5, 1, 0) and stays perpendicular to the stretched face.
      for (int i = 0; i < 3; ++i) wn[i] = s.toLocal(0, i) * n.x + s.toLocal(1, i) * n.y + s.toLocal(2, i) * n.z;
      wn = wn.normalized();
      if (!h.front) wn = -wn;  // a back face hit faces the ray
      t = h.t;
      normal = wn;
      hit = RaycastHit();
      hit.triangleIndex = h.triangle;
      // The weights of the triangle's vertices 0, 1 and 2, which add up to 1: u = 0.25 and v =
      // 0.25 leave 0.5 for vertex 0.
      hit.barycentricCoordinate = Vector3(1.0f - h.u - h.v, h.u, h.v);
      auto* mc = dynamic_cast<const MeshCollider*>(&collider);
      if (Mesh* mesh = mc ? mc->sharedMesh() : nullptr) {
        const Vector3& w = hit.barycentricCoordinate;
        int i0 = s.tree->vertexIndex(h.triangle, 0), i1 = s.tree->vertexIndex(h.triangle, 1),
            i2 = s.tree->vertexIndex(h.triangle, 2);
        auto interpolate = [&](const std::vector<Vector2>& uv) {
          int n = static_cast<int>(uv.size());
          // A mesh may have no coordinates in a channel, or fewer than vertices. The result is
          // then zero instead of a read past the end.
          if (i0 >= n || i1 >= n || i2 >= n) return Vector2::zero();
          return uv[i0] * w.x + uv[i1] * w.y + uv[i2] * w.z;
        };
        hit.textureCoord = interpolate(mesh->uv());
        hit.textureCoord2 = interpolate(mesh->uv2());
      }
      hit.point = ray.GetPoint(t);
      hit.normal = normal;
      hit.distance = t;
      // The hit hands out a mutable collider although the query takes it as const; the query
      // itself does not change it.
      hit.SetCollider(const_cast<Collider*>(&collider));
      return true;
    }
  }
  // Starts from a fresh hit, so no triangle or texture data of an earlier mesh hit is left in it.
  hit = RaycastHit();
  hit.point = ray.GetPoint(t);
  hit.normal = normal;
  hit.distance = t;
  hit.SetCollider(const_cast<Collider*>(&collider));
  return true;
}

Vector3 ClosestPointOnShape(const Shape& s, Vector3 p) {
  switch (s.kind) {
    case Shape::Kind::None: return p;
    case Shape::Kind::Capsule: return ClosestPointOnCapsule(p, s.capsule);
    case Shape::Kind::Box: return ClosestPointOnBox(p, s.box);
    case Shape::Kind::Mesh: {
      // Only a convex mesh has an inside here. For any other mesh a point within it is moved to
      // the nearest surface point.
      if (s.convex && InsideConvexMesh(s, p)) return p;
      // The nearest point of the surface (every triangle: this is not a per-frame query).
      float best = Mathf::Infinity;
      Vector3 out = p;
      for (int i = 0; i < s.tree->triangleCount(); ++i) {
        Triangle t = s.tree->triangle(i);
        // The corners are mapped to world space before measuring, because under uneven scale the
        // nearest point in mesh space need not be the nearest in the world.
        Triangle w{s.toWorld.MultiplyPoint3x4(t.a), s.toWorld.MultiplyPoint3x4(t.b), s.toWorld.MultiplyPoint3x4(t.c)};
        Vector3 q = ClosestPointOnTriangle(p, w);
        float d = (q - p).sqrMagnitude();
        if (d < best) best = d, out = q;
      }
      return out;
    }
  }
  return p;
}

// Reading one row is enough, since IgnoreLayerCollision sets the bit in both. Numbers outside 0 to
// 31 are never ignored.
bool LayersIgnoreEachOther(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return ((S().layerIgnores[static_cast<size_t>(a)] >> b) & 1u) != 0;
}

// The pair matches in either order. This is a linear search, and the contact pass reaches it only
// for pairs whose bounds already intersect.
bool PairIgnored(const Collider* a, const Collider* b) {
  for (auto& [x, y] : S().ignoredPairs)
    if ((x.get() == a && y.get() == b) || (x.get() == b && y.get() == a)) return true;
  return false;
}

}  // namespace physics_detail

// --- LayerMask -------------------------------------------------------------------------------------

int LayerMask::GetMask(std::initializer_list<std::string> layerNames) {
  return GetMask(std::vector<std::string>(layerNames));
}

// Names that no layer has are skipped: {"Water", "UI"} gives 16 + 32 = 48, and a list of unknown
// names gives 0, which matches no layer.
int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
  uint32_t mask = 0;
  for (const std::string& n : layerNames)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

int LayerMask::NameToLayer(const std::string& layerName) {
  // Unnamed layers are stored as empty strings, so without this check an empty name would find the
  // first of them. When two layers share a name, the lower number is returned.
  if (layerName.empty()) return -1;
  auto& names = S().layerNames;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == layerName) return static_cast<int>(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return "";
  return S().layerNames[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
  // Layer 3 passes because its built-in name is empty. A refused call logs an error and changes
  // nothing.
  if (layer < 0 || layer > 31 || IsBuiltinLayer(layer)) {
    Log::Error("Layer " + std::to_string(layer) + " cannot be named \"" + name +
               "\": only the project layers 3 and 6 to 31 can");
    return;
  }
  // An empty name makes the layer unnamed again.
  S().layerNames[static_cast<size_t>(layer)] = name;
}

// --- settings --------------------------------------------------------------------------------------

bool Physics::queriesHitTriggers() { return S().queriesHitTriggers; }
// Matters only to queries that pass UseGlobal; the contact pass does not look at it.
void Physics::SetQueriesHitTriggers(bool on) { S().queriesHitTriggers = on; }
bool Physics::queriesHitBackfaces() { return S().queriesHitBackfaces; }
void Physics::SetQueriesHitBackfaces(bool on) { S().queriesHitBackfaces = on; }
Vector3 Physics::gravity() { return S().gravity; }
bool Physics::autoSimulation() { return S().autoSimulation; }
// Simulate does not read this flag, so calling it directly runs a step either way.
void Physics::SetAutoSimulation(bool on) { S().autoSimulation = on; }

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b) return;
  auto& pairs = S().ignoredPairs;
  // Any entry for the pair is removed first, in either order, so a repeated call adds no duplicate
  // and ignore = false needs nothing more. Pairs with a destroyed collider go at the same time.
  // Ignoring two colliders that are touching makes the next step send Exit, if both are still in
  // the world; rays and overlap queries are unaffected.
  std::erase_if(pairs, [&](const auto& p) {
    return !p.first || !p.second || (p.first.get() == a && p.second.get() == b) ||
           (p.first.get() == b && p.second.get() == a);
  });
  if (ignore) pairs.emplace_back(Ref<Collider>(a), Ref<Collider>(b));
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b) { return physics_detail::PairIgnored(a, b); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    Log::Error("IgnoreLayerCollision: layer numbers must be between 0 and 31");
    return;
  }
  auto& m = S().layerIgnores;
  // Sets or clears bit j of row i. It runs for both orders to keep the table symmetric: for layers
  // 4 and 8, row 4 gets bit 8 and row 8 gets bit 4.
  auto set = [&](int i, int j) {
    if (ignore) m[static_cast<size_t>(i)] |= 1u << j;
    else m[static_cast<size_t>(i)] &= ~(1u << j);
  };
  set(layer1, layer2);
  set(layer2, layer1);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return physics_detail::LayersIgnoreEachOther(layer1, layer2);
}

// --- rays --------------------------------------------------------------------------------------------

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  CastRay(ray, maxDistance, layerMask, q, true, hits);
  if (hits.empty()) return false;
  // Reached only after a hit, so a miss leaves the caller's hitInfo untouched.
  hitInfo = hits[0];
  return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Raycast(Ray(origin, direction), maxDistance, layerMask, q);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  return Raycast(Ray(origin, direction), hitInfo, maxDistance, layerMask, q);
}

// Nearest first, with at most one hit per collider, even where the ray would pass through several
// faces of one mesh.
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  CastRay(ray, maxDistance, layerMask, q, false, hits);
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  return RaycastAll(Ray(origin, direction), maxDistance, layerMask, q);
}

// The size of results is the limit and is not changed. With 5 hits and room for 3, the nearest 3
// are stored and 3 is returned. Entries past the returned count keep their old content.
int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
  if (results.empty()) return 0;
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask, q);
  size_t n = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), n, results.begin());
  return static_cast<int>(n);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, q);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int layerMask, QueryTriggerInteraction q) {
  float length = Vector3::Distance(start, end);
  // Two equal points give no direction to cast along, so the answer is no hit.
  if (length <= 0.0f) return false;
  // The length caps the ray at the end point: from (0, 0, 0) to (3, 4, 0) it is 5, and a collider
  // 6 units along is not reported.
  return Raycast(Ray(start, end - start), hitInfo, length, layerMask, q);
}

// --- overlaps ------------------------------------------------------------------------------------

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction q) {
  return Overlap(physics_detail::MakeCapsule({position, position, std::abs(radius)}), layerMask, q, false);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction q) {
  return Overlap(BoxQuery(center, halfExtents, orientation), layerMask, q, false);
}

// The two points are the centres of the end spheres, not the tips: (0, 0, 0) and (0, 2, 0) with
// radius 0.5 cover y from -0.5 to 2.5. Equal points give a sphere, and the sign of the radius is
// dropped.
std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                               QueryTriggerInteraction q) {
  return Overlap(physics_detail::MakeCapsule({point0, point1, std::abs(radius)}), layerMask, q, false);
}

// Same test as OverlapSphere, but it stops at the first collider found; the box and capsule checks
// below do likewise.
bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction q) {
  return !Overlap(physics_detail::MakeCapsule({position, position, std::abs(radius)}), layerMask, q, true).empty();
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                       QueryTriggerInteraction q) {
  return !Overlap(BoxQuery(center, halfExtents, orientation), layerMask, q, true).empty();
}

bool Physics::CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask, QueryTriggerInteraction q) {
  return !Overlap(physics_detail::MakeCapsule({start, end, std::abs(radius)}), layerMask, q, true).empty();
}

}  // namespace engine
