// Re-centring a loaded model on its parent, so the orbit camera that looks at the parent looks at
// the model's middle.
//
// The model is measured in a neutral pose (world origin, no rotation, unit local scale): its own
// box collider when it has one (centre and half size in its own space), otherwise the box around
// the world bounds of the renderers on its active part. Then its rotation R and scale S come back
// and its local position becomes -(R * (C * S.x)): the centre is scaled by the x scale only, as
// the overlays' fits expect of uniformly scaled models. An object with neither (or inactive) has
// nothing to measure: it is left exactly where it was and an empty box is returned.
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"

namespace globe {

engine::Bounds TransformExtensionsFunctionCorvel::AdjustToParentCenter(engine::Transform* t) {
  using engine::Vector3;
  const engine::Quaternion rotation = t->localRotation();
  const Vector3 scale = t->localScale();
  const Vector3 position = t->localPosition();

  t->SetPosition(Vector3::zero());
  t->SetRotation(engine::Quaternion::identity());
  t->SetLocalScale(Vector3::one());

  engine::Bounds box;
  bool measured = false;
  if (auto* collider = t->gameObject()->GetComponent<engine::BoxCollider>()) {
    box = engine::Bounds(collider->center(), collider->size());
    measured = true;
  } else {
    std::vector<engine::Renderer*> renderers = t->gameObject()->GetComponentsInChildren<engine::Renderer>();
    if (!renderers.empty()) {
      Vector3 sum = Vector3::zero();
      for (engine::Renderer* r : renderers) sum = sum + r->bounds().center;
      box = engine::Bounds(sum / static_cast<float>(renderers.size()), Vector3::zero());
      for (engine::Renderer* r : renderers) box.Encapsulate(r->bounds());
      measured = true;
    }
  }

  t->SetLocalRotation(rotation);
  t->SetLocalScale(scale);
  if (!measured) {
    t->SetLocalPosition(position);
    return engine::Bounds();
  }
  t->SetLocalPosition(-(rotation * (box.center * scale.x)));
  return box;
}

}  // namespace globe
