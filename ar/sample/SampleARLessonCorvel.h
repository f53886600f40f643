// SampleARLessonCorvel: the sample AR lesson scene's stand-in for a lesson's AR control.
//
// Test content: on start it loads the globe model from its content address, hands it to the
// scene's LumavoModelTrackableHandler (surface "Earth002/polySurface4", then the content) and
// enters 3-D mode; it loads the lessons' mode mask "StuARModeMask.prefab", names the instance
// "ARModeMask" and binds its plain-AR button to the hub's 3-D mode, as a lesson binds it to its
// own plain-AR event. A failed load is logged and the scene stays empty.
//
// Registered as "SampleARLessonCorvel"; scene fields: modelGroup, modelName, maskGroup, maskName.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
class Prefab;
}

namespace globe {

class SampleARLessonCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SampleARLessonCorvel")
  static void Reflect(engine::TypeBuilder<SampleARLessonCorvel>& t);

  std::string modelGroup = "AerospaceModels/TargetModels/";
  std::string modelName = "Globe.glb";
  std::string maskGroup = "CorvelCommonPrefabs/";
  std::string maskName = "StuARModeMask.prefab";

  void Start() override;

 private:
  void PlaceGlobe(engine::Prefab* prefab);
  void PlaceMask(engine::Prefab* prefab);
};

}  // namespace globe
