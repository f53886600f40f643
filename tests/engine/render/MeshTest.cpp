// Mesh data rules, the primitives' sizes and faces, and the mesh renderer's world bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestUtil.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

using namespace engine;
using rendertest::Near;

namespace {

// Checks mesh data by two routes: the built-in primitives from CreatePrimitive and
// GetPrimitiveMesh, and small meshes from Mesh::Create that the tests fill by hand. The hand-made
// cases set vertices first, because normals, uv and triangle indices are judged against the vertex
// count at the moment they are set. The log is state shared within a test, since two of the
// refusals are confirmed by searching it. Primitive meshes are shared between objects, so the case
// that changes one works on the copy from MeshFilter::mesh().
class MeshTest : public rendertest::RenderTest {};

TEST_F(MeshTest, PrimitivesHaveTheOriginalsSizes) {
  struct Case {
    PrimitiveType type;
    const char* name;
    Vector3 size;
    int vertices;  // -1: not pinned
  } cases[] = {
      {PrimitiveType::Plane, "Plane", {10, 0, 10}, 121},
      {PrimitiveType::Quad, "Quad", {1, 1, 0}, 4},
      {PrimitiveType::Cube, "Cube", {1, 1, 1}, 24},
      {PrimitiveType::Sphere, "Sphere", {1, 1, 1}, -1},
      {PrimitiveType::Capsule, "Capsule", {1, 2, 1}, -1},
      {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}, -1},
  };
  for (const Case& c : cases) {
    GameObject* go = CreatePrimitive(c.type);
    EXPECT_EQ(go->name(), c.name);
    Mesh* m = go->GetComponent<MeshFilter>()->sharedMesh();
    // Stops the test on null, because the lines below dereference the mesh.
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m, GetPrimitiveMesh(c.type)) << "shared by every primitive of a kind";
    EXPECT_TRUE(Near(m->bounds().size(), c.size, 2e-3f)) << c.name;
    EXPECT_TRUE(Near(m->bounds().center, Vector3::zero(), 1e-4f)) << c.name;
    // The cube's 24 is four corners for each of six faces: a corner is not shared between faces,
    // so that each face can have its own flat normal.
    if (c.vertices >= 0) {
      EXPECT_EQ(m->vertexCount(), c.vertices) << c.name;
    }
    EXPECT_EQ(m->normals().size(), m->vertices().size());
    EXPECT_EQ(m->uv().size(), m->vertices().size());
    Material* mat = go->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->name(), "Default-Material");
    EXPECT_EQ(mat->shader()->name(), "Standard");
  }
}

// Each face winds clockwise seen from the side its normals face, and closed shapes face outwards.
TEST_F(MeshTest, PrimitiveFacesPointOutwards) {
  for (PrimitiveType t : {PrimitiveType::Plane, PrimitiveType::Quad, PrimitiveType::Cube, PrimitiveType::Sphere,
                          PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
    Mesh* m = GetPrimitiveMesh(t);
    const auto& v = m->vertices();
    const auto& n = m->normals();
    std::vector<int> tris = m->triangles();
    ASSERT_FALSE(tris.empty());
    ASSERT_EQ(tris.size() % 3, 0u);
    int inward = 0, againstNormals = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
      int a = tris[i], b = tris[i + 1], c = tris[i + 2];
      // The engine's cross product turns clockwise winding into a normal towards the viewer. For
      // (0,0,0), (0,1,0), (1,1,0) the edges are (0,1,0) and (1,1,0), and their product is
      // (0,0,-1), which is back.
      Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
      // Just the sign matters, so neither vector is normalized. A degenerate triangle has a zero
      // cross product and is counted as well.
      if (Vector3::Dot(face, n[a] + n[b] + n[c]) <= 0) ++againstNormals;
      // Plane and quad are flat sheets through the origin: their triangle centres lie in the
      // sheet, the dot product below would be 0, and every face would count as inward.
      bool closed = t != PrimitiveType::Plane && t != PrimitiveType::Quad;
      // The triangle's centre serves as the outward direction, which holds because the closed
      // shapes are convex and centred on the origin.
      if (closed && Vector3::Dot(face, (v[a] + v[b] + v[c]) / 3.0f) <= 0) ++inward;
    }
    EXPECT_EQ(againstNormals, 0) << static_cast<int>(t);
    EXPECT_EQ(inward, 0) << static_cast<int>(t);
  }
  EXPECT_TRUE(Near(GetPrimitiveMesh(PrimitiveType::Quad)->normals()[0], Vector3::back()));
  EXPECT_TRUE(Near(GetPrimitiveMesh(PrimitiveType::Plane)->normals()[0], Vector3::up()));
  for (const Vector3& p : GetPrimitiveMesh(PrimitiveType::Sphere)->vertices()) EXPECT_NEAR(p.magnitude(), 0.5f, 1e-5f);
}

TEST_F(MeshTest, RendererBoundsAreInWorldSpace) {
  GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
  cube->transform()->SetPosition(Vector3(1, 2, 3));
  cube->transform()->SetLocalScale(Vector3(2, 1, 1));
  cube->transform()->SetEulerAngles(Vector3(0, 90, 0));
  // Scale applies before rotation: the unit cube becomes 2 by 1 by 1, and the quarter turn about y
  // swaps x and z.
  Bounds b = cube->GetComponent<MeshRenderer>()->bounds();
  EXPECT_TRUE(Near(b.center, Vector3(1, 2, 3)));
  EXPECT_TRUE(Near(b.size(), Vector3(1, 1, 2)));  // the long x side now runs along z
}

TEST_F(MeshTest, ColliderHookRunsForEveryPrimitive) {
  std::vector<PrimitiveType> seen;
  SetPrimitiveColliderHook([&](GameObject* go, PrimitiveType t) {
    EXPECT_NE(go->GetComponent<MeshRenderer>(), nullptr);  // after the renderer exists
    seen.push_back(t);
  });
  CreatePrimitive(PrimitiveType::Sphere);
  CreatePrimitive(PrimitiveType::Cube);
  // The hook outlives the test unless it is removed, and the lambda refers to the local vector.
  // The quad made next shows that null really switches it off.
  SetPrimitiveColliderHook(nullptr);
  CreatePrimitive(PrimitiveType::Quad);
  EXPECT_EQ(seen, (std::vector<PrimitiveType>{PrimitiveType::Sphere, PrimitiveType::Cube}));
}

TEST_F(MeshTest, AttributesMustMatchTheVertexCount) {
  Mesh* m = Mesh::Create("m");
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m->SetNormals({Vector3::back()});  // too short: refused
  // A refused array is dropped whole, not padded or cut to fit.
  EXPECT_TRUE(m->normals().empty());
  EXPECT_TRUE(LogContains("Mesh.normals is out of bounds"));
  m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});  // fewer vertices: the uv follow
  EXPECT_EQ(m->uv().size(), 3u);

  // Clears the earlier normals message, so that the next search can match just what SetTriangles
  // logs.
  ClearLog();
  m->SetTriangles({0, 1, 5});  // index past the vertices: refused
  EXPECT_TRUE(m->triangles().empty());
  EXPECT_TRUE(LogContains("out of bounds vertices"));
  m->SetTriangles({0, 1});  // not whole triangles
  EXPECT_TRUE(m->triangles().empty());
  m->SetTriangles({0, 1, 2});
  EXPECT_EQ(m->triangles().size(), 3u);
  EXPECT_TRUE(Near(m->bounds().size(), Vector3(1, 1, 0)));  // bounds follow the triangles
}

TEST_F(MeshTest, SubmeshesKeepTheirOwnTriangles) {
  Mesh* m = Mesh::Create("globe");
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(m->subMeshCount(), 1);
  // The count has to be raised before submesh 1 can be filled; valid indices are then 0 and 1.
  m->SetSubMeshCount(2);
  EXPECT_TRUE(m->SetTriangles({0, 1, 2}, 0));
  EXPECT_TRUE(m->SetTriangles({0, 2, 3, 3, 2, 4}, 1));
  EXPECT_FALSE(m->SetTriangles({0, 1, 2}, 2));  // no such submesh
  EXPECT_EQ(m->GetTriangles(0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(m->GetTriangles(1).size(), 6u);
  // triangles() joins the submeshes: 3 indices from the first and 6 from the second.
  EXPECT_EQ(m->triangles().size(), 9u);
  // Lowering the count discards the triangles of the submesh that goes, so 9 indices become 3.
  m->SetSubMeshCount(1);
  EXPECT_EQ(m->triangles().size(), 3u);
  m->Clear();
  EXPECT_EQ(m->vertexCount(), 0);
  EXPECT_EQ(m->subMeshCount(), 1);
}

TEST_F(MeshTest, RecalculateNormalsFollowsTheWinding) {
  Mesh* m = Mesh::Create("quad");
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});  // clockwise seen from -z
  m->RecalculateNormals();
  for (const Vector3& n : m->normals()) EXPECT_TRUE(Near(n, Vector3::back()));
  // The same two triangles with their last two indices swapped: the edges (1,1,0) and (0,1,0) now
  // give (0,0,1). The second call must replace the old normals, not blend with them.
  m->SetTriangles({0, 2, 1, 0, 3, 2});
  m->RecalculateNormals();
  for (const Vector3& n : m->normals()) EXPECT_TRUE(Near(n, Vector3::forward()));
}

TEST_F(MeshTest, MeshFilterMeshIsAnOwnCopy) {
  GameObject* go = CreatePrimitive(PrimitiveType::Cube);
  auto* mf = go->GetComponent<MeshFilter>();
  Mesh* shared = mf->sharedMesh();
  Mesh* own = mf->mesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), "Cube Instance");
  // The copy is made on the first call, and later calls return that same one.
  EXPECT_EQ(mf->mesh(), own);
  EXPECT_EQ(own->vertexCount(), shared->vertexCount());
  // Emptying the copy must leave the shared mesh at 24 vertices, since other cubes draw with it.
  own->SetVertices({});
  EXPECT_EQ(shared->vertexCount(), 24);
}

}  // namespace
