/*
 * Stores mesh data on the CPU and keeps its parallel arrays consistent. Setters validate their
 * input against the current vertex list, so vertices must be set before attributes and indices,
 * and a submesh must exist before its indices are assigned. A refused call logs an error and
 * leaves the old data in place. The Recalculate methods derive bounds, normals and tangents from
 * what is stored, with tangents depending on normals and uv. Accepted changes go through Touch,
 * which raises the version number that tells the backend to upload again.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SubAssets.h"
#include "engine/scene/Codecs.h"

namespace engine {

Mesh* Mesh::Create(const std::string& name) {
  auto m = std::make_unique<Mesh>();
  m->SetName(name);
  return ObjectRegistry::Adopt(std::move(m));
}

// Copies the data but not version_ or gpu_: the new mesh starts with its own empty backend slot,
// so destroying one of the two meshes does not release the other's handles.
Mesh* Mesh::CreateCopy(const Mesh& s, const std::string& name) {
  Mesh* m = Create(name);
  m->vertices_ = s.vertices_;
  m->normals_ = s.normals_;
  m->tangents_ = s.tangents_;
  m->uv_ = s.uv_;
  m->uv2_ = s.uv2_;
  m->colors_ = s.colors_;
  m->boneWeights_ = s.boneWeights_;
  m->bindposes_ = s.bindposes_;
  m->subMeshes_ = s.subMeshes_;
  m->bounds_ = s.bounds_;
  m->dynamic_ = s.dynamic_;
  return m;
}

template <typename T>
bool Mesh::CheckAttribute(const std::vector<T>& a, const char* what) const {
  // An empty array always passes, which is how a caller removes an attribute.
  if (a.empty() || a.size() == vertices_.size()) return true;
  Log::Error(std::string("Mesh.") + what +
                 " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
             name());
  return false;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  size_t n = v.size();
  vertices_ = std::move(v);
  // Empty attributes stay empty, because an absent attribute must not turn into an array of zeros.
  auto fit = [n](auto& a) {
    if (!a.empty() && a.size() != n) a.resize(n);
  };
  fit(normals_);
  fit(tangents_);
  fit(uv_);
  fit(uv2_);
  fit(colors_);
  fit(boneWeights_);
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  if (!CheckAttribute(n, "normals")) return;
  normals_ = std::move(n);
  Touch();
}

void Mesh::SetTangents(std::vector<Vector4> t) {
  if (!CheckAttribute(t, "tangents")) return;
  tangents_ = std::move(t);
  Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
  if (!CheckAttribute(uv, "uv")) return;
  uv_ = std::move(uv);
  Touch();
}

void Mesh::SetUV2(std::vector<Vector2> uv) {
  if (!CheckAttribute(uv, "uv2")) return;
  uv2_ = std::move(uv);
  Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
  if (!CheckAttribute(c, "colors")) return;
  colors_ = std::move(c);
  Touch();
}

std::vector<Color32> Mesh::colors32() const {
  std::vector<Color32> out;
  out.reserve(colors_.size());
  for (const Color& c : colors_) out.push_back(Color32(c));
  return out;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> w) {
  if (!CheckAttribute(w, "boneWeights")) return;
  boneWeights_ = std::move(w);
  Touch();
}

bool Mesh::CheckIndices(const std::vector<int>& indices, MeshTopology topology, const char* what) const {
  // Line strips and points fall to 1, so any index count is accepted for them. Seven indices are
  // refused for Triangles, since 7 % 3 is 1.
  size_t per = topology == MeshTopology::Triangles ? 3 : topology == MeshTopology::Quads ? 4
             : topology == MeshTopology::Lines     ? 2 : 1;
  if (indices.size() % per != 0) {
    Log::Error(std::string("Failed setting ") + what + ". The number of supplied indices must be a multiple of " +
                   std::to_string(per) + ".",
               name());
    return false;
  }
  for (int i : indices) {
    if (i < 0 || i >= vertexCount()) {
      Log::Error(std::string("Failed setting ") + what +
                     ". Some indices are referencing out of bounds vertices. IndexCount: " +
                     std::to_string(indices.size()) + ", VertexCount: " + std::to_string(vertexCount()),
                 name());
      return false;
    }
  }
  return true;
}

std::vector<int> Mesh::triangles() const {
  std::vector<int> out;
  // Submeshes of other topologies are skipped, so the result can be shorter than the sum of all
  // index lists.
  for (const SubMesh& s : subMeshes_)
    if (s.topology == MeshTopology::Triangles) out.insert(out.end(), s.indices.begin(), s.indices.end());
  return out;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  if (!CheckIndices(triangles, MeshTopology::Triangles, "triangles")) return;
  // assign drops every former submesh along with its topology. The check ran first, so a refused
  // list leaves them untouched.
  subMeshes_.assign(1, SubMesh{std::move(triangles), MeshTopology::Triangles});
  RecalculateBounds();
  Touch();
}

bool Mesh::SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds) {
  return SetIndices(std::move(triangles), MeshTopology::Triangles, submesh, calculateBounds);
}

std::vector<int> Mesh::GetTriangles(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount()) {
    Log::Error("Failed getting triangles. Submesh index is out of bounds.", name());
    return {};
  }
  const SubMesh& s = subMeshes_[static_cast<size_t>(submesh)];
  return s.topology == MeshTopology::Triangles ? s.indices : std::vector<int>{};
}

bool Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int submesh, bool calculateBounds) {
  if (submesh < 0 || submesh >= subMeshCount()) {
    Log::Error("Failed setting triangles. Submesh index is out of bounds.", name());
    return false;
  }
  // The message says "triangles" for any topology, because SetTriangles shares this path.
  if (!CheckIndices(indices, topology, "triangles")) return false;
  subMeshes_[static_cast<size_t>(submesh)] = SubMesh{std::move(indices), topology};
  if (calculateBounds) RecalculateBounds();
  Touch();
  return true;
}

const std::vector<int>& Mesh::GetIndices(int submesh) const {
  // The static empty list gives an out-of-range submesh something to refer to, as the method
  // returns a reference.
  static const std::vector<int> none;
  if (submesh < 0 || submesh >= subMeshCount()) return none;
  return subMeshes_[static_cast<size_t>(submesh)].indices;
}

MeshTopology Mesh::GetTopology(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount()) return MeshTopology::Triangles;
  return subMeshes_[static_cast<size_t>(submesh)].topology;
}

void Mesh::SetSubMeshCount(int count) {
  // A negative count is taken as 0, which leaves no submesh to assign to until the count is raised
  // again.
  subMeshes_.resize(static_cast<size_t>(std::max(0, count)));
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
  } else {
    // Starting from the first vertex rather than from zero keeps the origin out of the box when
    // the mesh lies away from it.
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) {
      lo = Vector3::Min(lo, v);
      hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
  }
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3::zero());
  for (const SubMesh& s : subMeshes_) {
    if (s.topology != MeshTopology::Triangles) continue;
    // The bound i + 2 stops before an incomplete last triple.
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
      int a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
      // Unnormalised: the cross product's length weights the face by its area.
      Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      n[a] += f;
      n[b] += f;
      n[c] += f;
    }
  }
  // Normalising comes after all faces are summed; doing it per face would lose the area weighting.
  for (Vector3& v : n) v = v.normalized();
  normals_ = std::move(n);
  Touch();
}

void Mesh::RecalculateTangents() {
  if (normals_.size() != vertices_.size() || uv_.size() != vertices_.size()) {
    Log::Error("Mesh.RecalculateTangents needs normals and uv", name());
    return;
  }
  size_t n = vertices_.size();
  std::vector<Vector3> tan(n, Vector3::zero()), bit(n, Vector3::zero());
  for (const SubMesh& s : subMeshes_) {
    if (s.topology != MeshTopology::Triangles) continue;
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
      int a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
      Vector3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
      Vector2 d1 = uv_[b] - uv_[a], d2 = uv_[c] - uv_[a];
      // Solves for the directions in which u and v grow across the triangle. With d1 = (1, 0) and
      // d2 = (0, 1), det is 1, so t is e1 and bt is e2.
      float det = d1.x * d2.y - d2.x * d1.y;
      // A triangle whose uv corners coincide or lie on a line has no such directions, and dividing
      // by its det would spread infinities to the shared vertices.
      if (std::abs(det) < 1e-12f) continue;
      float r = 1.0f / det;
      Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
      Vector3 bt = (e2 * d1.x - e1 * d2.x) * r;
      for (int k : {a, b, c}) {
        tan[k] += t;
        bit[k] += bt;
      }
    }
  }
  std::vector<Vector4> out(n);
  for (size_t i = 0; i < n; ++i) {
    Vector3 nn = normals_[i];
    // Removes the part of the summed tangent that runs along the normal, so the two are
    // perpendicular before normalising.
    Vector3 t = (tan[i] - nn * Vector3::Dot(nn, tan[i])).normalized();
    // The sign records whether Cross(normal, tangent) points along the summed bitangent or against
    // it, as it does where the uv layout is mirrored.
    float w = Vector3::Dot(Vector3::Cross(nn, t), bit[i]) < 0 ? -1.0f : 1.0f;
    out[i] = Vector4(t.x, t.y, t.z, w);
  }
  tangents_ = std::move(out);
  Touch();
}

// The argument is ignored. Bind poses and the dynamic flag survive a clear.
void Mesh::Clear(bool) {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  uv_.clear();
  uv2_.clear();
  colors_.clear();
  boneWeights_.clear();
  subMeshes_.assign(1, SubMesh{});
  bounds_ = Bounds();
  Touch();
}

void Mesh::OnObjectDestroyed() {
  // The mesh can be destroyed when no backend is current, in which case there is nothing to
  // release through.
  if (RenderBackend* b = RenderBackend::current()) b->ReleaseMesh(gpu_);
}

void FieldCodec<Ref<Mesh>>::Read(Ref<Mesh>& v, const Json& j, SerialContext& ctx) {
  detail::SubAssetRefCodec<Mesh>::Read(v, j, ctx);
}

Json FieldCodec<Ref<Mesh>>::Write(const Ref<Mesh>& v, SerialContext& ctx) {
  return detail::SubAssetRefCodec<Mesh>::Write(v, ctx);
}

}  // namespace engine

