/*
 * Turns the line from the AR camera to a target into a region id. Start looks up the camera,
 * Update runs CheckTarget, and the result leaves only as an event.
 */
#include "frame/lessonkit/HighLightControl.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "frame/lessonkit/HighlightEventDelegation.h"
#include "frame/lessonkit/HighlightType.h"

namespace globe {

void HighLightControl::Reflect(engine::TypeBuilder<HighLightControl>& t) {
  t.Field("mRaycastCamera", &HighLightControl::mRaycastCamera)
      .Field("target", &HighLightControl::target)
      .Method("CheckTarget", &HighLightControl::CheckTarget);
}

void HighLightControl::Start() {
  engine::GameObject* ar = engine::GameObject::Find("ARCamera");
  // Looked up once, so an ARCamera that appears after Start is not picked up.
  mRaycastCamera = ar ? ar->GetComponent<engine::Camera>() : nullptr;
}

void HighLightControl::Update() { CheckTarget(); }

void HighLightControl::CheckTarget() {
  engine::Camera* cam = mRaycastCamera.get();
  engine::Transform* t = target.get();
  if (!cam || !t) return;
  const engine::Vector3 c = cam->transform()->position();
  const engine::Vector3 p = t->position();
  const engine::Vector3 direction = (p - c).normalized();
  // Used as the ray's length: with the target 5 units away, a collider at 7 is not reached.
  const float distance = engine::Vector3::Distance(p, c);
  // A zero direction is a zero-length ray: nothing to hit.
  if (direction == engine::Vector3::zero()) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(c, direction, hit, distance, engine::Physics::DefaultRaycastLayers)) return;
  engine::Collider* collider = hit.collider();
  if (!collider) return;
  // Only the hit collider counts, so an unmarked one in front hides a marked region behind it.
  if (auto* region = collider->GetComponentInParent<HighlightType>()) HighlightEventDelegation::HandleEmit(region->typeId);
}

}  // namespace globe
