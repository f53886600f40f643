// ContinentsControllerCorvel: the continents overlay's detector, on the scene object "Capsule"
// (a capsule collider, a trigger with a kinematic body, so the contact pass reports it).
//
// The controller hangs the detector under "ARCamera" with its long axis along the camera's
// forward axis (ContinentUIControlScriptCorvel::UpdateDectector); from then on it moves with the
// camera, and every frame its length follows the distance to the globe, so it reaches from the
// camera to the globe's centre and crosses the surface where the camera looks. The region it
// touches last is highlighted: entering a region collider (a trigger enter, or a collision enter
// by the other collider of its first contact point) swaps the two textures of the globe's
// highlight layer "Earth002/polySurface5" for that region's (HighlightTexturesOf), loaded from
// modelname + "/LoadModels/DaZhou/". The highlight stays until the next contact.
//
// The two textures of a swap load independently; a texture that arrives after a newer swap has
// started for its material is dropped, so a late texture of a region passed earlier never covers
// the region touched last. A texture that does not arrive leaves its material as it was.
//
// Registered as "ContinentsControllerCorvel" with the scene field objects.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "overlays/ContinentsSystem/ContinentsObjectsTypeCorvel.h"

namespace globe {

class ContinentsControllerCorvel : public engine::MonoBehaviour,
                                   public engine::ITriggerHandler,
                                   public engine::ICollisionHandler {
 public:
  ENGINE_TYPE_NAME("ContinentsControllerCorvel")
  static void Reflect(engine::TypeBuilder<ContinentsControllerCorvel>& t);

  // --- fields (declaration order) ---
  engine::Ref<engine::MeshRenderer> highlightMesh;      // "Earth002/polySurface5" of the globe
  std::vector<engine::Ref<engine::Material>> material;  // its materials: 0 north, 1 south
  EnumOceanTypeCorvel currenttype = EnumOceanTypeCorvel::defaultvalue;
  std::vector<engine::Ref<ContinentsObjectsTypeCorvel>> objects;  // scene data, not read
  engine::Ref<engine::GameObject> EarthObject;
  std::string modelname = "ContinentsSystemModels";

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(engine::Collision* collision) override;

  // Loads nname into material 0 and sname into material 1 (".png" of the highlight group).
  void SetTexture(const std::string& sname, const std::string& nname);

 private:
  void OnLoadCompleted();
  void Touch(engine::Collider* other);
  void LoadInto(size_t index, const std::string& textureName);

  std::vector<int> swaps_;  // per material: the number of the latest swap started for it
};

}  // namespace globe
