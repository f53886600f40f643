/*
 * Builds six simple meshes in code and wraps them into ready-made scene objects. Each shape
 * function fills a local Builder with vertices and triangles, then turns it into a Mesh.
 * GetPrimitiveMesh runs the matching function when its cache slot is empty and hands out the same
 * mesh afterwards, so changing a returned mesh changes every object that uses it. CreatePrimitive
 * combines that mesh with the shared default material and finally calls the collider hook, if one
 * is set.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Vertex lists with triangles wound clockwise seen from outside, whatever order they are given
// in: each triangle is turned to face the way its vertex normals point.
struct Builder {
  // Parallel arrays: entry i of v, n and uv describes one vertex, and tris holds such indices in
  // threes. Add keeps them the same length.
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> tris;

  int Add(Vector3 p, Vector3 normal, Vector2 t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<int>(v.size()) - 1;
  }
  void Tri(int a, int b, int c) {
    Vector3 f = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    // The bound is above zero because sin(kPi) in float is tiny but not 0, so the bottom pole's
    // vertices differ slightly. A zero-area triangle also has no direction to test below.
    if (f.sqrMagnitude() < 1e-12f) return;  // the pole ends of a ring
    // Summing the three normals gives the outward side even where they differ, as on a sphere.
    // Swapping two corners reverses the winding.
    if (Vector3::Dot(f, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
  void Quad(int bl, int tl, int tr, int br) {
    Tri(bl, tl, tr);
    Tri(bl, tr, br);
  }
  // Moves the arrays out, so a Builder makes one mesh. Tangents come last, once positions,
  // normals, uv and triangles are all set.
  Mesh* Make(const char* name) {
    Mesh* m = Mesh::Create(name);
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(tris));
    m->RecalculateTangents();
    return m;
  }
};

// A face of size 1 x 1 around centre, facing normal; up is the face's v direction.
void Face(Builder& b, Vector3 centre, Vector3 normal, Vector3 up, float size = 1.0f) {
  // For normal (0,0,-1) and up (0,1,0) this gives (1,0,0). The two must be perpendicular unit
  // vectors, or the face is skewed or collapses.
  Vector3 right = Vector3::Cross(normal, up);  // with Cross(up, right) == normal: clockwise from outside
  float h = size * 0.5f;
  int bl = b.Add(centre - right * h - up * h, normal, {0, 0});
  int tl = b.Add(centre - right * h + up * h, normal, {0, 1});
  int tr = b.Add(centre + right * h + up * h, normal, {1, 1});
  int br = b.Add(centre + right * h - up * h, normal, {1, 0});
  b.Quad(bl, tl, tr, br);
}

Mesh* MakeQuad() {
  Builder b;
  Face(b, Vector3::zero(), Vector3::back(), Vector3::up());
  return b.Make("Quad");
}

Mesh* MakeCube() {
  Builder b;
  Face(b, {0, 0, -0.5f}, Vector3::back(), Vector3::up());
  Face(b, {0, 0, 0.5f}, Vector3::forward(), Vector3::up());
  Face(b, {-0.5f, 0, 0}, Vector3::left(), Vector3::up());
  Face(b, {0.5f, 0, 0}, Vector3::right(), Vector3::up());
  // World up is parallel to this normal and would make the cross product zero, hence a horizontal
  // up direction here and for the bottom face.
  Face(b, {0, 0.5f, 0}, Vector3::up(), Vector3::forward());
  Face(b, {0, -0.5f, 0}, Vector3::down(), Vector3::back());
  return b.Make("Cube");
}

Mesh* MakePlane() {
  Builder b;
  constexpr int kCells = 10;
  for (int iz = 0; iz <= kCells; ++iz)
    for (int ix = 0; ix <= kCells; ++ix)
      b.Add({ix - 5.0f, 0, iz - 5.0f}, Vector3::up(), {ix / float(kCells), iz / float(kCells)});
  // Vertices were added row by row along x, 11 to a row: at(2, 1) is 13, the vertex at (-3, 0,
  // -4).
  auto at = [](int ix, int iz) { return iz * (kCells + 1) + ix; };
  for (int iz = 0; iz < kCells; ++iz)
    for (int ix = 0; ix < kCells; ++ix) b.Quad(at(ix, iz), at(ix, iz + 1), at(ix + 1, iz + 1), at(ix + 1, iz));
  return b.Make("Plane");
}

// Rows of rings from the top down; each row is (y offset, polar angle). Ring vertices run once
// around (the seam vertex repeated for the uv).
Mesh* MakeRings(const char* name, const std::vector<std::pair<float, float>>& rows, float radius, int sides,
                float height) {
  Builder b;
  int first = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    auto [yOff, theta] = rows[r];
    for (int j = 0; j <= sides; ++j) {
      float phi = 2.0f * kPi * j / sides;
      // The unit direction serves as both the normal and, scaled by radius, the position. Rows
      // with the same angle but different yOff therefore join into a straight tube.
      Vector3 dir(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      Vector3 p = dir * radius + Vector3(0, yOff, 0);
      // With a height, v follows y: on the capsule (height 2) the tube's top edge at y = 0.5 gets
      // 0.75. With height 0, v follows the polar angle, 0.5 at the equator.
      b.Add(p, dir, {j / float(sides), height > 0 ? (p.y + height * 0.5f) / height : 1.0f - theta / kPi});
    }
  }
  // Written as r + 1 < size because size() - 1 would wrap around for an empty list.
  for (size_t r = 0; r + 1 < rows.size(); ++r)
    for (int j = 0; j < sides; ++j) {
      // Each row holds sides + 1 vertices. With 24 sides, r = 1 and j = 2 give tl = 27 and bl =
      // 52.
      int tl = first + static_cast<int>(r) * (sides + 1) + j;
      int bl = tl + sides + 1;
      b.Quad(bl, tl, tl + 1, bl + 1);
    }
  return b.Make(name);
}

Mesh* MakeSphere() {
  constexpr int kRings = 16;
  std::vector<std::pair<float, float>> rows;
  for (int i = 0; i <= kRings; ++i) rows.emplace_back(0.0f, kPi * i / kRings);
  return MakeRings("Sphere", rows, 0.5f, 24, 0);
}

Mesh* MakeCapsule() {
  constexpr int kHalf = 8;
  std::vector<std::pair<float, float>> rows;
  for (int i = 0; i <= kHalf; ++i) rows.emplace_back(0.5f, 0.5f * kPi * i / kHalf);
  // Repeats the equator angle at the lower offset; the quads between the two equator rows form the
  // tube, from y = 0.5 to -0.5.
  for (int i = 0; i <= kHalf; ++i) rows.emplace_back(-0.5f, 0.5f * kPi + 0.5f * kPi * i / kHalf);
  return MakeRings("Capsule", rows, 0.5f, 24, 2.0f);
}

Mesh* MakeCylinder() {
  constexpr int kSides = 24;
  Builder b;
  for (float y : {1.0f, -1.0f})
    for (int j = 0; j <= kSides; ++j) {
      float phi = 2.0f * kPi * j / kSides;
      Vector3 dir(std::cos(phi), 0, std::sin(phi));
      b.Add(dir * 0.5f + Vector3(0, y, 0), dir, {j / float(kSides), y > 0 ? 1.0f : 0.0f});
    }
  // The top ring is 0 to 24 and the bottom ring 25 to 49, so j = 0 joins 25, 0, 1 and 26.
  for (int j = 0; j < kSides; ++j) b.Quad(kSides + 1 + j, j, j + 1, kSides + 2 + j);
  for (float y : {1.0f, -1.0f}) {
    Vector3 n(0, y, 0);
    // Caps get their own vertices because their normals point along y, while the side's point
    // outwards.
    int c = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    int ring = static_cast<int>(b.v.size());
    for (int j = 0; j < kSides; ++j) {
      float phi = 2.0f * kPi * j / kSides;
      b.Add({0.5f * std::cos(phi), y, 0.5f * std::sin(phi)}, n, {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    // No seam vertex here, so the modulo closes the fan: j = 23 links back to ring + 0. Both caps
    // use the same order, and Tri flips the top one.
    for (int j = 0; j < kSides; ++j) b.Tri(c, ring + j, ring + (j + 1) % kSides);
  }
  return b.Make("Cylinder");
}

// A function-local static is constructed on first call, so the hook can be set even during another
// file's static initialisation.
std::function<void(GameObject*, PrimitiveType)>& ColliderHook() {
  static std::function<void(GameObject*, PrimitiveType)> hook;
  return hook;
}

const char* NameOf(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
  }
  return "Primitive";
}

}  // namespace

Mesh* GetPrimitiveMesh(PrimitiveType type) {
  static std::array<Ref<Mesh>, 6> cache;
  // The enum value is the index, so the enumerators must stay within 0 to 5 and the array must
  // grow with them.
  Ref<Mesh>& slot = cache[static_cast<size_t>(type)];
  if (Mesh* m = slot.get()) return m;
  Mesh* m = nullptr;
  switch (type) {
    case PrimitiveType::Sphere: m = MakeSphere(); break;
    case PrimitiveType::Capsule: m = MakeCapsule(); break;
    case PrimitiveType::Cylinder: m = MakeCylinder(); break;
    case PrimitiveType::Cube: m = MakeCube(); break;
    case PrimitiveType::Plane: m = MakePlane(); break;
    case PrimitiveType::Quad: m = MakeQuad(); break;
  }
  slot = Ref<Mesh>(m);
  return m;
}

Material* DefaultMaterial() {
  static Ref<Material> cache;
  if (Material* m = cache.get()) return m;
  Material* m = Material::Create(Shader::Find("Standard"), "Default-Material");
  cache = Ref<Material>(m);
  return m;
}

GameObject* CreatePrimitive(PrimitiveType type) {
  GameObject* go = GameObject::Create(NameOf(type));
  go->AddComponent<MeshFilter>()->SetSharedMesh(GetPrimitiveMesh(type));
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(DefaultMaterial());
  // An empty std::function tests false; calling it would throw.
  if (auto& hook = ColliderHook()) hook(go, type);
  return go;
}

// Replaces any earlier hook, and an empty function removes it. Objects already created are not
// revisited.
void SetPrimitiveColliderHook(std::function<void(GameObject*, PrimitiveType)> hook) { ColliderHook() = std::move(hook); }

}  // namespace engine
