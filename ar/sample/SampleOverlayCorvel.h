// SampleOverlayCorvel: the sample overlay scene's stand-in for an overlay controller.
//
// Test content: until the overlay controllers exist it does what their base does first, so the
// sample scene opens like an overlay. On start it loads the globe model from its content address,
// hands it to the scene's CorvelTrackableHandler (surface "Earth002/polySurface4", then the
// content) and enters 3-D mode; it loads the mode mask template and names the instance
// "ARModeMask". A failed load is logged and the scene stays empty.
//
// SampleARLessonCorvel does the same for the sample AR lesson: the lesson hub takes the globe, the
// lessons' mask "StuARModeMask.prefab" is loaded, and its plain-AR button is bound to the hub's
// 3-D mode, as a lesson binds it to its own plain-AR event.
//
// Registered as "SampleOverlayCorvel" and "SampleARLessonCorvel"; scene fields: modelGroup,
// modelName, maskGroup, maskName.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Prefab;
}

namespace globe {

class SampleOverlayCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SampleOverlayCorvel")
  static void Reflect(engine::TypeBuilder<SampleOverlayCorvel>& t);

  std::string modelGroup = "AerospaceModels/TargetModels/";
  std::string modelName = "Earth.prefab";
  std::string maskGroup = "CorvelCommonPrefabs/";
  std::string maskName = "ARModeMask.prefab";

  void Start() override;

 protected:
  // Hands the placed globe (and its surface, null when missing) to the scene's hub.
  virtual void HandOver(engine::GameObject* earth, engine::MeshRenderer* surface);
  // Called with the placed mask, named "ARModeMask".
  virtual void MaskPlaced(engine::GameObject*) {}

 private:
  void PlaceGlobe(engine::Prefab* prefab);
  void PlaceMask(engine::Prefab* prefab);
};

class SampleARLessonCorvel : public SampleOverlayCorvel {
 public:
  ENGINE_TYPE_NAME("SampleARLessonCorvel")
  static void Reflect(engine::TypeBuilder<SampleARLessonCorvel>& t);

  SampleARLessonCorvel() { maskName = "StuARModeMask.prefab"; }

 protected:
  void HandOver(engine::GameObject* earth, engine::MeshRenderer* surface) override;
  void MaskPlaced(engine::GameObject* mask) override;
};

}  // namespace globe
