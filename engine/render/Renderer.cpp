/*
 * Supplies what drawing needs from a renderer: its materials, its bounds in world space and its
 * mesh, including one skinned on the CPU. The shared accessors hand out the assigned assets, while
 * material(), materials() and MeshFilter::mesh() first swap in a private copy unless the renderer
 * or filter already owns the asset. Enabled renderers sit in a common list that allRenderers
 * reads. For skinning, Skinnable guards PoseMatrices, whose matrices feed Skin; BakeMesh and
 * skinnedMesh both follow that path.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/scene/Codecs.h"
#include "engine/scene/EnabledList.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Transforms the centre and all eight corners and encloses them, so the result is axis-aligned and
// can be larger than the shape itself. Extents (1, 1, 0) turned 45 degrees about z become about
// (1.41, 1.41, 0).
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
  Vector3 c = local.center, e = local.extents;
  Bounds out(m.MultiplyPoint3x4(c), Vector3::zero());
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the sign on x, y and z: i = 5 gives +x, -y, +z.
    Vector3 corner(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z));
    out.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return out;
}

// --- Renderer -----------------------------------------------------------------------------------

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  t.Field("materials", &Renderer::materials_)
      .Field("shadowCastingMode", &Renderer::shadowCastingMode_)
      .Field("receiveShadows", &Renderer::receiveShadows_)
      .Field("sortingLayerName", &Renderer::sortingLayerName_)
      .Field("sortingOrder", &Renderer::sortingOrder_);
}

std::vector<Renderer*> Renderer::allRenderers() { return EnabledList<Renderer>::Instance().Live(); }

void Renderer::OnEnable() { EnabledList<Renderer>::Instance().Add(this); }

void Renderer::OnDisable() { EnabledList<Renderer>::Instance().Remove(this); }

bool Renderer::Owns(const Material* m) const {
  if (!m) return false;
  for (auto& r : owned_)
    if (r.anchor_id() == m->anchor().get()) return true;
  return false;
}

// Puts the copy in both the slot and owned_, so the next call finds it owned and returns it
// unchanged. Copies are made per slot: two slots sharing one material end up with two separate
// copies. The slot must be below materials_.size(); an empty slot gives null.
Material* Renderer::OwnCopy(size_t slot) {
  Material* shared = materials_[slot].get();
  if (!shared || Owns(shared)) return shared;
  Material* copy = Material::Create(*shared);
  copy->SetName(shared->name() + " (Instance)");
  materials_[slot] = Ref<Material>(copy);
  owned_.push_back(Ref<Material>(copy));
  return copy;
}

Material* Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }

void Renderer::SetSharedMaterial(Material* m) {
  // A renderer without slots gets one; otherwise only slot 0 changes and the others keep their
  // materials.
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = Ref<Material>(m);
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  out.reserve(materials_.size());
  for (auto& r : materials_) out.push_back(r.get());
  return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& ms) {
  materials_.assign(ms.begin(), ms.end());
}

Material* Renderer::material() { return materials_.empty() ? nullptr : OwnCopy(0); }

void Renderer::SetMaterial(Material* m) {
  SetSharedMaterial(m);
  // Counting m as owned makes material() return m itself instead of a copy, so edits made through
  // it reach every other user of m.
  if (m && !Owns(m)) owned_.push_back(Ref<Material>(m));
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials_.size(); ++i) out.push_back(OwnCopy(i));
  return out;
}

void Renderer::SetMaterials(const std::vector<Material*>& ms) {
  SetSharedMaterials(ms);
  for (Material* m : ms)
    if (m && !Owns(m)) owned_.push_back(Ref<Material>(m));
}

Bounds Renderer::bounds() const { return TransformBounds(localToWorldMatrix(), localBounds()); }

Matrix4x4 Renderer::localToWorldMatrix() const {
  Transform* t = transform();
  return t ? t->localToWorldMatrix() : Matrix4x4::identity();
}

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName_); }

// --- MeshFilter ------------------------------------------------------------------------------------

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh_); }

void MeshFilter::SetSharedMesh(Mesh* m) { mesh_ = Ref<Mesh>(m); }

Mesh* MeshFilter::mesh() {
  Mesh* shared = mesh_.get();
  // Equal refs mean the mesh is already this filter's own. After SetSharedMesh assigns a different
  // one they differ, and the next call copies again.
  if (!shared || owned_.get() == shared) return shared;
  Mesh* copy = Mesh::CreateCopy(*shared, shared->name() + " Instance");
  mesh_ = Ref<Mesh>(copy);
  owned_ = Ref<Mesh>(copy);
  return copy;
}

void MeshFilter::SetMesh(Mesh* m) {
  mesh_ = Ref<Mesh>(m);
  // Setting both refs makes mesh() return m itself, without a copy.
  owned_ = Ref<Mesh>(m);
}

// --- MeshRenderer --------------------------------------------------------------------------------------

Mesh* MeshRenderer::drawnMesh() const {
  MeshFilter* f = GetComponent<MeshFilter>();
  return f ? f->sharedMesh() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
  Mesh* m = drawnMesh();
  return m ? m->bounds() : Bounds();
}

// --- SkinnedMeshRenderer ---------------------------------------------------------------------------------

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Field("mesh", &SkinnedMeshRenderer::mesh_)
      .Field("bones", &SkinnedMeshRenderer::bones_)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone_)
      .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen_);
}

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
  std::vector<Transform*> out;
  for (auto& b : bones_) out.push_back(b.get());
  return out;
}

Bounds SkinnedMeshRenderer::localBounds() const {
  if (hasLocalBounds_) return localBounds_;
  Mesh* m = mesh_.get();
  return m ? m->bounds() : Bounds();
}

// Skin indexes the weights by vertex without a check, so there must be exactly one entry per
// vertex.
bool SkinnedMeshRenderer::Skinnable() const {
  Mesh* m = mesh_.get();
  return m && !bones_.empty() && m->boneWeights().size() == m->vertices().size() && !m->bindposes().empty();
}

// Call only when Skinnable() holds, as the mesh is used unchecked. On false, a bone is gone and
// out is only partly filled.
bool SkinnedMeshRenderer::PoseMatrices(std::vector<Matrix4x4>& out) const {
  Mesh* m = mesh_.get();
  const auto& bind = m->bindposes();
  Matrix4x4 toLocal = transform()->worldToLocalMatrix();
  out.resize(bones_.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    Transform* b = bones_[i].get();
    if (!b) return false;
    // Read from the right: the bind pose takes a vertex from mesh space to bone space, the bone
    // takes it to world space, and toLocal brings it back to this renderer's space. Bones beyond
    // the bind pose list use identity.
    out[i] = toLocal * b->localToWorldMatrix() * (i < bind.size() ? bind[i] : Matrix4x4::identity());
  }
  return true;
}

void SkinnedMeshRenderer::Skin(const Mesh& source, const std::vector<Matrix4x4>& pose, Mesh& out) {
  const auto& v = source.vertices();
  const auto& n = source.normals();
  const auto& w = source.boneWeights();
  std::vector<Vector3> pos(v.size()), nrm(n.size());
  const int count = static_cast<int>(pose.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const BoneWeight& bw = w[i];
    const int idx[4] = {bw.boneIndex0, bw.boneIndex1, bw.boneIndex2, bw.boneIndex3};
    const float wt[4] = {bw.weight0, bw.weight1, bw.weight2, bw.weight3};
    Vector3 p(0, 0, 0), q(0, 0, 0);
    float total = 0;
    for (int k = 0; k < 4; ++k) {
      // A skipped influence also stays out of total, so the remaining ones are scaled up to make
      // good its share.
      if (wt[k] <= 0 || idx[k] < 0 || idx[k] >= count) continue;
      const Matrix4x4& m = pose[static_cast<size_t>(idx[k])];
      p = p + m.MultiplyPoint3x4(v[i]) * wt[k];
      if (i < n.size()) q = q + m.MultiplyVector(n[i]) * wt[k];
      total += wt[k];
    }
    // Weights that do not add up to one are taken as shares.
    if (total > 0 && std::fabs(total - 1.0f) > 1e-4f) {
      // Weights 0.5 and 0.3 total 0.8, so the sums are multiplied by 1.25.
      p = p * (1.0f / total);
      q = q * (1.0f / total);
    }
    // Without a usable influence p is still zero; keeping the source position stops the vertex
    // from collapsing to the origin.
    pos[i] = total > 0 ? p : v[i];
    if (i < n.size()) nrm[i] = total > 0 ? q.normalized() : n[i];
  }
  out.SetVertices(std::move(pos));
  if (!nrm.empty()) out.SetNormals(std::move(nrm));
  out.RecalculateBounds();
}

void SkinnedMeshRenderer::BakeMesh(Mesh* out) const {
  Mesh* m = mesh_.get();
  if (!out || !m) return;
  out->Clear();
  out->SetVertices(m->vertices());
  out->SetNormals(m->normals());
  out->SetTangents(m->tangents());
  out->SetUV(m->uv());
  out->SetUV2(m->uv2());
  out->SetColors(m->colors());
  out->SetSubMeshCount(m->subMeshCount());
  for (int i = 0; i < m->subMeshCount(); ++i) out->SetIndices(m->GetIndices(i), m->GetTopology(i), i, false);
  std::vector<Matrix4x4> pose;
  // If the mesh cannot be skinned or a bone is gone, out keeps the unposed copy made above.
  if (Skinnable() && PoseMatrices(pose)) Skin(*m, pose, *out);
  out->RecalculateBounds();
}

// Caches the skinned copy along with the source version and pose it was built from. If both still
// match, it is returned as is; a new pose alone skins it again in place; a new source version
// rebuilds it. When skinning is impossible the result is the source mesh itself, not a copy.
Mesh* SkinnedMeshRenderer::skinnedMesh() {
  Mesh* m = mesh_.get();
  if (!m || !Skinnable()) return m;
  std::vector<Matrix4x4> pose;
  if (!PoseMatrices(pose)) return m;
  Mesh* own = skinned_.get();
  // Comparing the sizes first keeps the loop below within lastPose_.
  bool samePose = own && lastVersion_ == m->version() && pose.size() == lastPose_.size();
  for (size_t i = 0; samePose && i < pose.size(); ++i) samePose = pose[i] == lastPose_[i];
  if (samePose) return own;
  if (!own || lastVersion_ != m->version()) {
    if (own) Object::DestroyImmediate(own);
    own = Mesh::CreateCopy(*m, m->name() + " (Skinned)");
    skinned_ = Ref<Mesh>(own);
    lastVersion_ = m->version();
  }
  // Skins from the source m and not from the previous result, so deformation does not build up
  // from call to call.
  Skin(*m, pose, *own);
  lastPose_ = std::move(pose);
  return own;
}

void SkinnedMeshRenderer::OnObjectDestroyed() {
  // The skinned copy was created by this renderer, so it is destroyed along with it.
  if (Mesh* own = skinned_.get()) Object::DestroyImmediate(own);
  Renderer::OnObjectDestroyed();
}

}  // namespace engine

