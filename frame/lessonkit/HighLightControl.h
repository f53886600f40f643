// HighLightControl: finds, every frame, which marked region of a model lies on the line of sight
// from the AR camera to a target point, and announces its id through HighlightEventDelegation.
//
// The owner adds it and sets target before its first frame (the continents-and-oceans lesson sets
// the globe's highlight mesh). At start it takes the camera of the scene object "ARCamera"; without
// one it does nothing. Each frame (CheckTarget) it casts one ray from the camera's position towards
// target's position, no longer than their distance, against the default raycast layers; when the
// first collider hit, or one of its parents, carries a HighlightType, that typeId is raised. The
// same id is raised again every frame while it stays in sight; a miss raises nothing, and nothing
// is remembered between frames. A target at the camera's position raises nothing.
//
// Registered as "HighLightControl"; callable by name: CheckTarget.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace globe {

class HighLightControl : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("HighLightControl")

  engine::Ref<engine::Camera> mRaycastCamera;  // the camera of "ARCamera", found at start
  engine::Ref<engine::Transform> target;       // whose position is looked at

  // One sight-line test.
  void CheckTarget();

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<HighLightControl>& t);
};

}  // namespace globe
