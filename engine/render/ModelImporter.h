// ModelImporter: glTF 2.0 models (".gltf" with external or embedded buffers, ".glb") as templates.
//
//   Model* globe = Resources::Load<Model>("Models/Globe");   // or Load<Prefab>: a Model is one
//   GameObject* g = Instantiate(globe);                        // "Globe(Clone)"
//   auto* surface = g->transform()->Find("Earth002/polySurface4")->GetComponent<MeshRenderer>();
//
// What an import makes:
//   - a template (Prefab) whose root is named after the model and holds the scene's root nodes
//     as children, each node an object with its glTF name (unnamed: "node<i>") and its local
//     pose; a node with a mesh gets a MeshFilter and a MeshRenderer (a skinned one a
//     SkinnedMeshRenderer with its joints as bones);
//   - one Mesh per glTF mesh, its primitives as submeshes in order (primitives with the same
//     vertex attributes share one vertex list, others are appended); the renderer's materials
//     follow the primitives, so material i draws primitive i;
//   - one Material per glTF material, named as there: Standard with _Color = baseColorFactor
//     (turned from linear to gamma), _MainTex = baseColorTexture (with KHR_texture_transform as
//     the texture's scale and offset), _Metallic, _Glossiness = 1 - roughness, _EmissionColor,
//     _BumpMap; alphaMode MASK and BLEND as the Standard shader's Cutout and Fade modes;
//     doubleSided as _Cull 0; KHR_materials_unlit as Unlit/Texture or Unlit/Color. A primitive
//     without a material gets the model's "Default-Material";
//   - one Texture2D per glTF texture, from a data URI, a buffer view or a file beside the model
//     (PNG or JPEG), with its sampler's wrap and filter modes.
// Meshes, materials and textures are free-standing assets, registered as sub-assets of the model
// (engine/render/SubAssets.h), so the template and every copy of it refer to the same ones.
//
// Handedness: glTF is right-handed (+y up, +z the model's front, +x its left); the engine is
// left-handed (+y up, +z forward, +x right). Import mirrors x: positions and normals (-x, y, z),
// tangents (-x, y, z, -w), rotations (x, -y, -z, w), translations (-x, y, z), scales unchanged,
// and every triangle's winding is reversed so front faces stay front faces (clockwise, as the
// engine draws them). So a model's front (+z in the file) is the object's forward (+z) and its
// right side stays on its right. Texture v is flipped (glTF's origin is the image's top-left,
// the engine's the bottom-left). A skin's inverseBindMatrices become the mesh's bind poses.
//
// Animations: each glTF animation becomes an AnimationClip (named as there, else "animation<i>",
// wrap mode Loop, a sub-asset "#animations/<i>") with curves on the nodes' localPosition,
// localRotation and localScale, by path below the root object ("Body/Arm"); LINEAR, STEP and
// CUBICSPLINE samplers keep their shape, mirrored like the poses. The root object then carries an
// Animation component with every clip, the first as its default clip, playing automatically.
// Skinned meshes follow their joints (SkinnedMeshRenderer skins them). Cameras, lights, morph
// targets and their weights' animations are not imported.
//
// Bad input (broken JSON, out-of-range accessors, missing buffers) fails the import with a
// reason; a missing or undecodable image only loses that texture (logged).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Result.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Prefab.h"

namespace engine {

// A model's template and the assets it refers to.
class Model final : public Prefab {
 public:
  ENGINE_TYPE_NAME("Model")
  using Prefab::Prefab;

  const std::vector<Ref<Mesh>>& meshes() const { return meshes_; }
  const std::vector<Ref<Material>>& materials() const { return materials_; }
  const std::vector<Ref<Texture2D>>& textures() const { return textures_; }
  // The model's animations as clips (the root object's Animation component plays them).
  const std::vector<Ref<AnimationClip>>& animations() const { return animations_; }
  void SetAnimations(std::vector<Ref<AnimationClip>> clips) { animations_ = std::move(clips); }
  // The importer hands over what it made.
  void SetAssets(std::vector<Ref<Mesh>> meshes, std::vector<Ref<Material>> materials, std::vector<Ref<Texture2D>> textures) {
    meshes_ = std::move(meshes);
    materials_ = std::move(materials);
    textures_ = std::move(textures);
  }

 private:
  std::vector<Ref<Mesh>> meshes_;
  std::vector<Ref<Material>> materials_;
  std::vector<Ref<Texture2D>> textures_;
  std::vector<Ref<AnimationClip>> animations_;
};

struct ModelImportOptions {
  // The sub-asset source: the built-in resource path or content address the model loads by;
  // empty: "memory:<n>", unique per import.
  std::string source;
  // Resource path of the template for references ({"asset": path}); usually the same as source.
  std::string path;
  // File name for messages.
  std::string file;
  // The bytes of a file the model names by a relative URI (external buffers, images); nullopt if missing.
  std::function<std::optional<std::string>(const std::string& uri)> readUri;
};

class ModelImporter {
 public:
  // Imports glTF JSON or GLB bytes (found by content) as a template named name. A failure says
  // why; nothing is left behind then.
  static Result<std::unique_ptr<Model>> Import(const std::string& bytes, const std::string& name,
                                               const ModelImportOptions& options);
  // Options for a model file: relative URIs read beside it (never above its folder), messages
  // naming it, and the given sub-asset source (the file path when empty).
  static ModelImportOptions OptionsForFile(const std::string& path, const std::string& source = {});
  // Imports a file; relative URIs are read beside it. The template is named after the file.
  static Result<std::unique_ptr<Model>> ImportFile(const std::string& path);
  // The same, owned by the engine (null and a logged error on failure).
  static Model* Load(const std::string& path);
};

}  // namespace engine
