// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "engine/Registration.h"

#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterPhysicsLibrary() {
  RegisterType<Collider, Behaviour>("Collider");
  RegisterType<BoxCollider, Collider>("BoxCollider");
  RegisterType<SphereCollider, Collider>("SphereCollider");
  RegisterType<CapsuleCollider, Collider>("CapsuleCollider");
  RegisterType<MeshCollider, Collider>("MeshCollider");
  RegisterType<Rigidbody, Component>("Rigidbody");
  physics_detail::RegisterPrimitiveColliders();
}

}  // namespace engine
