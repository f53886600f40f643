// ARShowAnimationCorvel: the pop-up of a part of the lesson content when the globe is found.
//
// Show() collapses the part to nothing and grows it to endValue on every axis over 0.282 s,
// starting after a random delay of 0 to 0.5 s, so the parts pop up one after another. The
// image-target handler runs it on every active part of its content halfway through the scan
// effect. Registered as "ARShowAnimationCorvel"; scene data may set endValue and call Show.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class ARShowAnimationCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ARShowAnimationCorvel")
  static void Reflect(engine::TypeBuilder<ARShowAnimationCorvel>& t);

  static constexpr float kDuration = 0.282f;
  static constexpr float kMaxDelay = 0.5f;

  float endValue = 0.012f;  // the uniform scale the part grows to

  void Show();
};

}  // namespace globe
