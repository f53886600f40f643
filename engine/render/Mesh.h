// Mesh: vertex data and index lists (submeshes), kept on the CPU for the GPU backend to upload.
//
//   Mesh* m = Mesh::Create("Quad");
//   m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
//   m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
//   m->SetTriangles({0, 1, 2, 0, 2, 3}, 0);     // clockwise seen from the front, as the original
//   m->RecalculateNormals();
//
// Vertex attributes are parallel arrays; each one is either empty or as long as the vertex list.
// Setting an attribute of another length is refused with a logged error, as the original does;
// setting the vertex list to another length resizes the other attributes (new entries zero).
// Index lists are checked against the vertex count (an out-of-range index refuses the list).
// Assigning triangles recalculates the bounds. Every change bumps version(), which the backend
// compares with what it uploaded.
//
// Front faces run clockwise when seen from the front; a face normal is Cross(b - a, c - a)
// normalised. RecalculateNormals averages the area-weighted normals of the faces that use each
// vertex (vertices are not merged by position, so split vertices keep a seam, as in the original).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

enum class MeshTopology { Triangles = 0, Quads = 2, Lines = 3, LineStrip = 4, Points = 5 };

// Four bone influences of a vertex (skinned meshes; stored for the backend).
struct BoneWeight {
  int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
};

class Mesh final : public Object {
 public:
  ENGINE_TYPE_NAME("Mesh")

  // A new empty mesh owned by the engine.
  static Mesh* Create(const std::string& name = {});
  // A copy of another mesh's data, owned by the engine.
  static Mesh* CreateCopy(const Mesh& source, const std::string& name);
  Mesh() = default;

  // --- vertices ---
  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> v);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> n);
  const std::vector<Vector4>& tangents() const { return tangents_; }
  void SetTangents(std::vector<Vector4> t);
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUV(std::vector<Vector2> uv);
  const std::vector<Vector2>& uv2() const { return uv2_; }
  void SetUV2(std::vector<Vector2> uv);
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> c);
  std::vector<Color32> colors32() const;
  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  void SetBoneWeights(std::vector<BoneWeight> w);
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
  void SetBindposes(std::vector<Matrix4x4> b) { bindposes_ = std::move(b); Touch(); }

  // --- indices ---
  // Every triangle of every submesh, in submesh order.
  std::vector<int> triangles() const;
  // Replaces everything by one triangle submesh; recalculates the bounds.
  void SetTriangles(std::vector<int> triangles);
  // Replaces one submesh's triangles (submesh < subMeshCount); false and a logged error if refused.
  bool SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds = true);
  std::vector<int> GetTriangles(int submesh) const;
  bool SetIndices(std::vector<int> indices, MeshTopology topology, int submesh, bool calculateBounds = true);
  const std::vector<int>& GetIndices(int submesh) const;
  MeshTopology GetTopology(int submesh) const;
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Adds empty submeshes or drops the last ones.
  void SetSubMeshCount(int count);

  // --- bounds and normals ---
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; Touch(); }
  void RecalculateBounds();
  void RecalculateNormals();
  // Tangents from the uv layout (needs normals and uv); w is the bitangent sign.
  void RecalculateTangents();

  // Removes all vertex data and indices, leaving one empty submesh (as a new mesh has).
  void Clear(bool keepVertexLayout = true);
  // Marks the mesh as often changed (a hint for the backend).
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  bool isReadable() const { return true; }

  // Bumped by every change.
  uint64_t version() const { return version_; }
  // The backend's handles for this mesh.
  GpuSlot& gpu() const { return gpu_; }

 protected:
  void OnObjectDestroyed() override;

 private:
  struct SubMesh {
    std::vector<int> indices;
    MeshTopology topology = MeshTopology::Triangles;
  };
  template <typename T>
  bool CheckAttribute(const std::vector<T>& a, const char* what) const;
  bool CheckIndices(const std::vector<int>& indices, MeshTopology topology, const char* what) const;
  void Touch() { ++version_; }

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Color> colors_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  std::vector<SubMesh> subMeshes_ = std::vector<SubMesh>(1);
  Bounds bounds_;
  bool dynamic_ = false;
  uint64_t version_ = 1;
  mutable GpuSlot gpu_;
};

// Scene files refer to meshes made by a model import through their sub-asset key (see
// engine/render/SubAssets.h); other meshes go by the ordinary reference forms.
template <>
struct FieldCodec<Ref<Mesh>> {
  static void Read(Ref<Mesh>& v, const Json& j, SerialContext& ctx);
  static Json Write(const Ref<Mesh>& v, SerialContext& ctx);
};

}  // namespace engine
