// Collider, the four shapes and Rigidbody: fields, world shapes and the per-collider queries.
#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/MeshTree.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace engine {

using physics_detail::Shape;

namespace {

// Weak refs to the enabled colliders, in the order they were enabled. The vector is created on
// first use and never deleted, so no static destructor can run before a late OnDisable. The
// process reset only empties it, which keeps references to it valid.
std::vector<Ref<Collider>>& Registry() {
  static auto* r = [] {
    RegisterProcessReset([] { Registry().clear(); });
    return new std::vector<Ref<Collider>>();
  }();
  return *r;
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Anything but 0 or 2 gives the up axis, so callers check the range themselves where it matters.
Vector3 Axis(int i) { return i == 0 ? Vector3::right() : (i == 2 ? Vector3::forward() : Vector3::up()); }

}  // namespace

// CreatePrimitive's colliders, as the original gives them.
void physics_detail::RegisterPrimitiveColliders() {
  // Box, sphere and mesh colliders are added without sizes and rely on their Awake to take them
  // from the object's mesh.
  SetPrimitiveColliderHook([](GameObject* go, PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Cube: go->AddComponent<BoxCollider>(); break;
      case PrimitiveType::Sphere: go->AddComponent<SphereCollider>(); break;
      case PrimitiveType::Capsule:
      case PrimitiveType::Cylinder: {
        auto* c = go->AddComponent<CapsuleCollider>();
        // These calls replace whatever Awake may have fitted, so both kinds end as an upright
        // capsule (direction 1 is y), 2 high with radius 0.5.
        c->SetCenter(Vector3::zero());
        c->SetRadius(0.5f);
        c->SetHeight(2.0f);
        c->SetDirection(1);
        break;
      }
      case PrimitiveType::Plane:
      case PrimitiveType::Quad: go->AddComponent<MeshCollider>(); break;
    }
  });
}

// --- hits and collisions ------------------------------------------------------------------------

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider();
  return c ? c->attachedRigidbody() : nullptr;
}

// The original answers the body's transform when the collider belongs to one.
Transform* RaycastHit::transform() const {
  if (Rigidbody* rb = rigidbody()) return rb->transform();
  Collider* c = collider();
  return c ? c->transform() : nullptr;
}

Collision::Collision(Collider* other, std::vector<ContactPoint> contacts)
    : collider_(other), contacts_(std::move(contacts)) {}

Rigidbody* Collision::rigidbody() const {
  Collider* c = collider();
  return c ? c->attachedRigidbody() : nullptr;
}

GameObject* Collision::gameObject() const {
  // A collider below a body reports the body's object, so a handler sees one object for all the
  // parts of a compound body. transform() follows the same choice.
  if (Rigidbody* rb = rigidbody()) return rb->gameObject();
  Collider* c = collider();
  return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  GameObject* go = gameObject();
  return go ? go->transform() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
  // Exit messages are built without contacts, so even index 0 throws there.
  if (index < 0 || index >= contactCount())
    throw OutOfRangeError("Index " + std::to_string(index) + " is out of bounds (" + std::to_string(contactCount()) +
                          " contacts)");
  return contacts_[static_cast<size_t>(index)];
}

// --- Collider ------------------------------------------------------------------------------------

void Collider::Reflect(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger_); }

// Returns a copy in enabling order, so a caller's loop is not disturbed when colliders are enabled
// or disabled meanwhile. The raw pointers do not keep their colliders alive. Ray queries and the
// contact pass take their order from this list.
std::vector<Collider*> Collider::allColliders() {
  std::vector<Collider*> out;
  auto& r = Registry();
  out.reserve(r.size());
  for (auto& ref : r)
    if (Collider* c = ref.get(); c && c->inWorld()) out.push_back(c);
  return out;
}

// Fits the shape to the mesh only while the fields still hold their defaults. A box of size (1, 1,
// 1) at the origin is fitted, one of size (2, 1, 1) is kept. Without a filter or mesh the defaults
// stay.
void Collider::Awake() {
  if (!HasDefaultShape()) return;
  auto* filter = GetComponent<MeshFilter>();
  if (Mesh* m = filter ? filter->sharedMesh() : nullptr) FitTo(m->bounds());
}

void Collider::OnEnable() {
  auto& r = Registry();
  // Removing this collider first keeps it in the list once at most. Enabling again therefore moves
  // it to the end, which can change which of two equally distant colliders a ray reports. Refs to
  // destroyed colliders are swept out on the way.
  std::erase_if(r, [&](const Ref<Collider>& x) { return !x || x.get() == this; });
  r.push_back(this);
}

void Collider::OnDisable() {
  std::erase_if(Registry(), [&](const Ref<Collider>& x) { return !x || x.get() == this; });
}

// The nearest body wins, starting with the collider's own object and going up through the parents.
// Nothing is cached, so a new parent or an added body counts from the next call.
Rigidbody* Collider::attachedRigidbody() const {
  GameObject* go = gameObject();
  if (!go) return nullptr;
  for (Transform* t = go->transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

// Outside the world this is a default Bounds; in the world but without a shape, such as a mesh
// collider with no mesh, it is a zero-size box at the transform.
Bounds Collider::bounds() const {
  if (!inWorld()) return Bounds();
  Shape s;
  GetShape(s);
  return s.kind == Shape::Kind::None ? Bounds(transform()->position(), Vector3::zero()) : s.aabb;
}

// Without a shape the position comes back unchanged.
Vector3 Collider::ClosestPoint(Vector3 position) const {
  Shape s;
  GetShape(s);
  return physics_detail::ClosestPointOnShape(s, position);
}

Vector3 Collider::ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }

// Tests this collider alone: layers, the trigger flag and the trigger settings play no part here.
// A miss leaves hitInfo as it was.
bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
  if (!inWorld()) return false;
  Shape s;
  GetShape(s);
  return physics_detail::RaycastShape(*this, s, ray, maxDistance, hitInfo);
}

// --- BoxCollider -----------------------------------------------------------------------------------

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

bool BoxCollider::HasDefaultShape() const { return center_ == Vector3::zero() && size_ == Vector3::one(); }

void BoxCollider::FitTo(const Bounds& b) {
  center_ = b.center;
  size_ = b.size();
}

void BoxCollider::GetShape(Shape& out) const {
  Transform* t = transform();
  Quaternion q = t->rotation();
  Vector3 s = t->lossyScale();
  physics_detail::BoxShape box;
  // The centre goes through the full transform, while the axes take only the rotation and the
  // scale goes into the half sizes. The absolute value keeps these positive under mirroring: size
  // 2 with scale -3 gives 3.
  box.c = t->TransformPoint(center_);
  for (int i = 0; i < 3; ++i) {
    box.u[i] = q * Axis(i);
    box.e[i] = std::abs(size_[i] * s[i]) * 0.5f;
  }
  out = physics_detail::MakeBox(box);
}

// --- SphereCollider --------------------------------------------------------------------------------

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
}

bool SphereCollider::HasDefaultShape() const { return center_ == Vector3::zero() && radius_ == 0.5f; }

void SphereCollider::FitTo(const Bounds& b) {
  center_ = b.center;
  // The radius is the largest half size, so the sphere spans the longest side but the corners of
  // the box may stick out.
  radius_ = std::max({b.extents.x, b.extents.y, b.extents.z});
}

void SphereCollider::GetShape(Shape& out) const {
  Transform* t = transform();
  Vector3 s = t->lossyScale();
  Vector3 c = t->TransformPoint(center_);
  // A sphere is a capsule with both ends at one point, and RaycastShape recognises it by that
  // equality. It stays round under uneven scale by taking the largest factor: radius 0.5 with
  // scale (1, -3, 2) gives 1.5.
  out = physics_detail::MakeCapsule({c, c, std::max(0.0f, radius_) * std::max(MaxAbs(s.x, s.y), std::abs(s.z))});
}

// --- CapsuleCollider -------------------------------------------------------------------------------

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

bool CapsuleCollider::HasDefaultShape() const {
  return center_ == Vector3::zero() && radius_ == 0.5f && height_ == 2.0f && direction_ == 1;
}

void CapsuleCollider::FitTo(const Bounds& b) {
  Vector3 e = b.extents;
  // Picks the longest axis; y wins a tie with x or z, and x wins one with z. Extents (0.5, 1, 0.3)
  // give direction 1, height 2 and radius 0.5.
  int d = e.x > e.y && e.x >= e.z ? 0 : (e.z > e.y && e.z > e.x ? 2 : 1);
  center_ = b.center;
  direction_ = d;
  height_ = e[d] * 2.0f;
  radius_ = std::max(e[(d + 1) % 3], e[(d + 2) % 3]);
}

void CapsuleCollider::GetShape(Shape& out) const {
  Transform* t = transform();
  Vector3 s = t->lossyScale();
  // An unknown direction counts as y, which also keeps the indexing of s below in range.
  int d = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
  float radial = MaxAbs(s[(d + 1) % 3], s[(d + 2) % 3]);
  float r = std::max(0.0f, radius_) * radial;
  // Half the distance between the centres of the end spheres. Height 2, radius 0.5 and scale (1,
  // 3, 1) give 3 - 0.5 = 2.5. With scale (4, 1, 1) the radius grows to 2 and 1 - 2 is cut to 0,
  // leaving a sphere.
  float half = std::max(0.0f, height_ * std::abs(s[d]) * 0.5f - r);
  Vector3 c = t->TransformPoint(center_);
  Vector3 axis = t->rotation() * Axis(d);
  out = physics_detail::MakeCapsule({c - axis * half, c + axis * half, r});
}

// --- MeshCollider ----------------------------------------------------------------------------------

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
  t.Field("sharedMesh", &MeshCollider::mesh_).Field("convex", &MeshCollider::convex_);
}

// A mesh that is already assigned is kept; otherwise the one the object's filter shows is used.
void MeshCollider::Awake() {
  if (mesh_) return;
  if (auto* filter = GetComponent<MeshFilter>()) SetSharedMesh(filter->sharedMesh());
}

// Asks for the tree on each call, so a changed mesh is followed, and holds a share of it in tree_.
// When the mesh is gone that share is dropped too.
std::shared_ptr<const physics_detail::MeshTree> MeshCollider::Tree() const {
  Mesh* m = mesh_.get();
  if (!m) {
    tree_.reset();
    return nullptr;
  }
  tree_ = physics_detail::TreeFor(*m);
  return tree_;
}

void MeshCollider::GetShape(Shape& out) const {
  // Cleared first, so the early return leaves no data from an earlier use of out.
  out = Shape();
  auto tree = Tree();
  if (!tree || tree->empty()) return;
  Transform* t = transform();
  out.kind = Shape::Kind::Mesh;
  out.tree = tree;
  // The triangles stay in mesh space. Both matrices travel with the shape so that queries can map
  // rays in and points out; only the bounds are in world space.
  out.toWorld = t->localToWorldMatrix();
  out.toLocal = out.toWorld.inverse();
  out.convex = convex_;
  out.aabb = physics_detail::TransformBoundsOf(out.toWorld, tree->bounds());
}

// --- Rigidbody -------------------------------------------------------------------------------------

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("detectCollisions", &Rigidbody::detectCollisions)
      .Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity)
      .Field("constraints", &Rigidbody::constraints);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

}  // namespace engine
