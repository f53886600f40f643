// Renderer and the mesh renderers: what makes a scene object visible.
//
//   auto* mf = go->AddComponent<MeshFilter>();  mf->SetSharedMesh(mesh);
//   auto* mr = go->AddComponent<MeshRenderer>(); mr->SetSharedMaterials({north, south});
//   mr->material()->SetColor(Color::red());      // this renderer's own copy of material 0
//
// Shared versus own materials, as in the original: sharedMaterial(s) are the assets themselves
// (changing one changes every renderer that uses it). Reading material() or materials() gives
// this renderer its own copy of each shared material the first time ("<name> (Instance)") and
// puts the copies in its slots; later reads return the same copies. A material given through
// SetMaterial/SetMaterials counts as the renderer's own (it is not copied again). Copies are
// not destroyed with the renderer (the original leaves that to the caller as well).
//
// A mesh's submesh i is drawn with material i; extra materials draw the last submesh again, and
// submeshes without a material are not drawn. Renderer is a Behaviour: disabling it hides it.
// The backend draws Renderer::allRenderers() whose layer the camera's cullingMask includes;
// isVisible is what it last reported.
//
// MeshFilter.mesh() likewise gives the filter its own copy of a shared mesh ("<name> Instance").
// SkinnedMeshRenderer draws its mesh in the pose of its bones, skinned on the CPU: each vertex is
// the blend, by its bone weights, of bone.localToWorld × bindpose × vertex, taken back into the
// renderer's own space. A mesh without bone weights or bind poses draws as it is. The skinned
// copy is the renderer's own and is remade only when a bone or the renderer moved.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Transform;

// The original's numbers.
enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Behaviour {
 public:
  ENGINE_TYPE_NAME("Renderer")
  static void Reflect(TypeBuilder<Renderer>& t);

  // Enabled renderers of active objects, in the order they were enabled.
  static std::vector<Renderer*> allRenderers();

  // --- materials ---
  Material* sharedMaterial() const;
  // Sets slot 0 (making one slot if there is none).
  void SetSharedMaterial(Material* m);
  std::vector<Material*> sharedMaterials() const;
  void SetSharedMaterials(const std::vector<Material*>& ms);
  // This renderer's own material 0 (copied from the shared one on first read); null if none.
  Material* material();
  void SetMaterial(Material* m);
  // This renderer's own materials (each copied on first read).
  std::vector<Material*> materials();
  void SetMaterials(const std::vector<Material*>& ms);
  int materialCount() const { return static_cast<int>(materials_.size()); }

  // --- where and how ---
  // Bounds in world space (the local bounds through the transform).
  Bounds bounds() const;
  // Bounds in the object's own space.
  virtual Bounds localBounds() const = 0;
  Matrix4x4 localToWorldMatrix() const;
  bool isVisible() const { return isVisible_; }
  // For the backend: whether any camera drew it this frame.
  void SetIsVisible(bool v) { isVisible_ = v; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(const std::string& n) { sortingLayerName_ = n; }
  // The layer's drawing position (engine/render/SortingLayer.h).
  int sortingLayerValue() const;
  ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
  void SetShadowCastingMode(ShadowCastingMode m) { shadowCastingMode_ = m; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool on) { receiveShadows_ = on; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool Owns(const Material* m) const;
  Material* OwnCopy(size_t slot);

  std::vector<Ref<Material>> materials_;
  std::vector<Ref<Material>> owned_;  // the materials this renderer made or was given as its own
  bool isVisible_ = false;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
};

class MeshFilter final : public Component {
 public:
  ENGINE_TYPE_NAME("MeshFilter")
  static void Reflect(TypeBuilder<MeshFilter>& t);

  Mesh* sharedMesh() const { return mesh_.get(); }
  void SetSharedMesh(Mesh* m);
  // The filter's own copy of the mesh (made on first read); null if none.
  Mesh* mesh();
  // Gives the filter this mesh as its own.
  void SetMesh(Mesh* m);

 private:
  Ref<Mesh> mesh_;
  Ref<Mesh> owned_;
};

class MeshRenderer final : public Renderer {
 public:
  ENGINE_TYPE_NAME("MeshRenderer")
  static void Reflect(TypeBuilder<MeshRenderer>&) {}

  // The mesh drawn: the sibling MeshFilter's shared mesh, or null.
  Mesh* drawnMesh() const;
  Bounds localBounds() const override;
};

class SkinnedMeshRenderer final : public Renderer {
 public:
  ENGINE_TYPE_NAME("SkinnedMeshRenderer")
  static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

  Mesh* sharedMesh() const { return mesh_.get(); }
  void SetSharedMesh(Mesh* m) { mesh_ = Ref<Mesh>(m); }
  std::vector<Transform*> bones() const;
  Transform* rootBone() const { return rootBone_.get(); }
  void SetRootBone(Transform* t) { rootBone_ = Ref<Transform>(t); }
  bool updateWhenOffscreen() const { return updateWhenOffscreen_; }
  void SetUpdateWhenOffscreen(bool on) { updateWhenOffscreen_ = on; }
  // The mesh's bounds unless set.
  Bounds localBounds() const override;
  void SetLocalBounds(const Bounds& b) {
    localBounds_ = b;
    hasLocalBounds_ = true;
  }
  // Writes the mesh in the current pose of the bones (renderer space) into mesh.
  void BakeMesh(Mesh* mesh) const;
  // The mesh as drawn now: the skinned copy, or the shared mesh when it has nothing to skin.
  Mesh* skinnedMesh();

 protected:
  void OnObjectDestroyed() override;

 private:
  bool Skinnable() const;
  // The pose's matrices (renderer space from mesh space, one per bone); false if a bone is gone.
  bool PoseMatrices(std::vector<Matrix4x4>& out) const;
  static void Skin(const Mesh& source, const std::vector<Matrix4x4>& pose, Mesh& out);
  Ref<Mesh> mesh_;
  Ref<Mesh> skinned_;
  std::vector<Matrix4x4> lastPose_;
  uint64_t lastVersion_ = 0;
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> rootBone_;
  bool updateWhenOffscreen_ = false;
  Bounds localBounds_;
  bool hasLocalBounds_ = false;
};

// The box around the eight corners of local through m.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShadowCastingMode, {engine::ShadowCastingMode::Off, "Off"},
                  {engine::ShadowCastingMode::On, "On"}, {engine::ShadowCastingMode::TwoSided, "TwoSided"},
                  {engine::ShadowCastingMode::ShadowsOnly, "ShadowsOnly"})
