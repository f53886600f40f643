// Shared between the physics sources: the per-shape ray and closest-point answers, and the
// filter every world query applies.
#pragma once

#include <exception>
#include <string>

#include "engine/core/Boundary.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/scene/GameObject.h"

namespace engine::physics_detail {

// The ray against one collider's shape (no layer or trigger filter); fills hit on a hit.
bool RaycastShape(const Collider& collider, const Shape& shape, const Ray& ray, float maxDistance, RaycastHit& hit);
// The point of the shape nearest to p (p itself when inside a solid shape).
Vector3 ClosestPointOnShape(const Shape& shape, Vector3 p);
// Whether a query with this mask and trigger rule sees the collider.
bool QuerySees(const Collider& collider, int layerMask, QueryTriggerInteraction q);
// The contact pass's filters: the layer matrix and IgnoreCollision.
bool LayersIgnoreEachOther(int layer1, int layer2);
bool PairIgnored(const Collider* a, const Collider* b);
// Sends a message to every behaviour of an object that implements Handler (disabled ones too),
// each call guarded: a throw is logged with the hook's name and the others still run.
template <typename Handler, typename Fn>
void SendToObject(GameObject* go, const char* hook, Fn&& fn) {
  if (!go || !go->alive()) return;
  for (Behaviour* b : go->GetComponents<Behaviour>()) {  // a snapshot: handlers may add or remove
    if (!b->alive()) continue;
    auto* h = dynamic_cast<Handler*>(b);
    if (!h) continue;
    Guard([b, hook] { return b->TypeName() + "." + hook; }, [b] { return b->alive() ? b->name() : std::string(); },
          [&] { fn(*h); });
  }
}

// Installs CreatePrimitive's colliders (SetPrimitiveColliderHook).
void RegisterPrimitiveColliders();

}  // namespace engine::physics_detail
