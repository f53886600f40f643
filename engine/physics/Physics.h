// Physics: colliders, rays and overlap queries, layers, and trigger/collision/mouse messages.
//
//   auto* ball = GameObject::Create("Ball")->AddComponent<SphereCollider>();
//   RaycastHit hit;
//   if (Physics::Raycast(Camera::main()->ScreenPointToRay(tap), hit, Mathf::Infinity, -255))
//     Log::Info(hit.collider()->name());
//   go->SetLayer(LayerMask::NameToLayer("Earth"));
//
// What this is. The globe overlays pick items with rays and notice a detector touching regions;
// nothing here pushes bodies around. So this area is the query half of a physics engine (shapes,
// rays, overlaps, layer masks) plus contact messages for colliders that overlap, found once per
// FixedUpdate step. There is no solver: a Rigidbody is stored (mass, isKinematic, useGravity,
// velocity) but never moved, and bodies pass through each other.
//
// Shapes in world space, as the original sizes them from the transform:
//   BoxCollider      an oriented box: centre and size scaled by lossyScale, turned by rotation
//   SphereCollider   radius times the largest |lossyScale| axis
//   CapsuleCollider  height times |scale| along `direction` (0 x, 1 y, 2 z), radius times the larger
//                    |scale| of the other two axes; the height never goes below the diameter
//   MeshCollider     the mesh's triangles through localToWorldMatrix (any affine map, mirrors too),
//                    searched through a bounding-volume tree that is built once per mesh version
// Added at run time to an object with a mesh, a Box/Sphere/CapsuleCollider still at its default
// size fits itself to the mesh bounds when it wakes, and a MeshCollider without a mesh takes the
// MeshFilter's (as the original does when such a component is added). CreatePrimitive gives a
// cube a BoxCollider, a sphere a SphereCollider, a capsule and a cylinder a CapsuleCollider, a
// plane and a quad a MeshCollider.
//
// Rays. A ray reports hits at distances in (0, maxDistance]. A ray that starts inside (or on) a
// box, sphere or capsule does not hit it, as in the original. Mesh colliders are surfaces: only
// front faces are hit (the side their normals face, clockwise winding seen from the front) unless
// queriesHitBackfaces is set. A mesh hit also gives triangleIndex, barycentricCoordinate and the
// interpolated textureCoord (uv) and textureCoord2 (uv2). Disabled colliders and colliders of
// inactive objects are not in the world: no query finds them and their bounds are empty.
// RaycastAll returns its hits sorted by distance (the original leaves the order unspecified; the
// nearest first is what callers want). Equal distances keep the order colliders were enabled in.
//
// Layer masks are ints: bit n stands for layer n. -1 is every layer, -5 (== ~(1 << 2)) every layer
// but "Ignore Raycast", which is DefaultRaycastLayers; -255 keeps layers 0 and 8..31.
// QueryTriggerInteraction::UseGlobal means Physics::queriesHitTriggers (true by default).
//
// Contact messages. Each FixedUpdate step (FramePhase::Fixed, after the FixedUpdate hooks) the
// colliders that overlap are paired, with the original's rules: a pair needs at least one
// Rigidbody (on the collider's object or a parent); colliders of the same body never pair; a pair
// with a trigger sends OnTriggerEnter/Stay/Exit(other collider); a pair of solid colliders sends
// OnCollisionEnter/Stay/Exit(Collision*) only if one of them has a non-kinematic Rigidbody. Pairs
// whose layers ignore each other (IgnoreLayerCollision) or that were told to IgnoreCollision are
// skipped. Enter comes in the first step of an overlap, Stay in each later one, Exit in the first
// step after it; in one step all exits go first, then the enters, then the stays. A pair whose
// collider is disabled, deactivated or destroyed is forgotten without an Exit, as in the original.
// Overlap is exact for box, sphere and capsule pairs; a mesh against a primitive is tested
// triangle by triangle (a concave mesh is a surface: a ball wholly inside it touches nothing; a
// convex one also holds what is inside), two meshes by their bounds.
//
// Handlers. engine::Behaviour has no physics hooks; a behaviour receives these messages by also
// deriving from ITriggerHandler, ICollisionHandler or IMouseHandler below:
//   class Detector : public MonoBehaviour, public ITriggerHandler {
//     void OnTriggerEnter(Collider* other) override { ... }
//   };
// The Collider* and Collision* a handler receives are valid for the call only (keep a Ref to hold
// on to a collider). A trigger or collision message goes to every behaviour of the collider's
// object (disabled ones too, as in the original) that implements the interface, then to those of
// its Rigidbody's object when that is another object; a mouse message goes to the collider's
// object only. A throwing handler is logged and the others still run. Which of the two colliders'
// sides hears of a contact first is not specified.
//
// Mouse messages (IMouseHandler) follow the pointer each frame: the cameras are tried from the
// highest depth down, and the first collider hit under the pointer (inside a camera's viewport,
// within its clip range, on the layers it draws, never on "Ignore Raycast") is the one the mouse
// is over. Enter/Over/Exit follow it; button 0 gives Down on the collider under the pointer, Drag
// on it each later frame while held, Up on it at release, and UpAsButton as well when the release
// is over the same collider. The UI library drives this from engine/input every frame (see
// engine/ui/PhysicsRaycaster.h); SendMouseEvents is the entry point.
//
// Everything is reset by engine::ResetProcessState(): settings, user layer names, ignore lists,
// contact pairs, the mouse state and the mesh trees.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Collider;
class Rigidbody;
namespace physics_detail {
struct Shape;
class MeshTree;
}  // namespace physics_detail

// --- query results -----------------------------------------------------------------------------

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// One hit of a ray. The collider is held weakly: a kept hit reads null once it is destroyed.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  // Mesh hits: which triangle (index into Mesh::triangles() / 3) and where in it, and the uv there.
  int triangleIndex = -1;
  Vector3 barycentricCoordinate;
  Vector2 textureCoord;
  Vector2 textureCoord2;

  // The collider hit, or null.
  Collider* collider() const { return collider_.get(); }
  // The hit collider's transform, or null.
  Transform* transform() const;
  // The hit collider's Rigidbody, or null.
  Rigidbody* rigidbody() const;
  // Sets the collider hit (the query does this).
  void SetCollider(Collider* c) { collider_ = Ref<Collider>(c); }

 private:
  Ref<Collider> collider_;
};

// One point of a contact between two colliders (approximate: this engine has no solver).
struct ContactPoint {
  Vector3 point;       // on the other collider's surface
  Vector3 normal;      // pointing from the other collider towards this one
  float separation = 0.0f;  // negative while the shapes overlap
  Collider* thisCollider() const { return this_.get(); }
  Collider* otherCollider() const { return other_.get(); }
  Ref<Collider> this_;
  Ref<Collider> other_;
};

// What OnCollisionEnter/Stay/Exit receive: the other party of the contact.
class Collision {
 public:
  // The other collider.
  Collider* collider() const { return collider_.get(); }
  // The other collider's Rigidbody, or null.
  Rigidbody* rigidbody() const;
  // The other body's object (its Rigidbody's object if it has one, else its collider's).
  GameObject* gameObject() const;
  // That object's transform.
  Transform* transform() const;
  // Relative velocity of the two bodies (always zero: bodies are not simulated).
  Vector3 relativeVelocity() const { return Vector3::zero(); }
  // Total impulse of the contact (always zero).
  Vector3 impulse() const { return Vector3::zero(); }
  // Number of contact points (one for a touching pair, none in Exit).
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  // Contact point i (OutOfRangeError outside 0..contactCount-1).
  ContactPoint GetContact(int index) const;
  // All contact points.
  const std::vector<ContactPoint>& contacts() const { return contacts_; }

  // Built by the contact pass.
  Collision(Collider* other, std::vector<ContactPoint> contacts);

 private:
  Ref<Collider> collider_;
  std::vector<ContactPoint> contacts_;
};

// --- handler interfaces (derive a behaviour from them beside MonoBehaviour) ---------------------

class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  // A collider started to overlap one of this object's colliders, one of them being a trigger.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  // The overlap goes on (each FixedUpdate step after the first).
  virtual void OnTriggerStay(Collider* /*other*/) {}
  // The overlap ended.
  virtual void OnTriggerExit(Collider* /*other*/) {}
};

class ICollisionHandler {
 public:
  virtual ~ICollisionHandler() = default;
  // Two solid colliders started to touch.
  virtual void OnCollisionEnter(Collision* /*collision*/) {}
  // They still touch (each FixedUpdate step after the first).
  virtual void OnCollisionStay(Collision* /*collision*/) {}
  // They stopped touching.
  virtual void OnCollisionExit(Collision* /*collision*/) {}
};

class IMouseHandler {
 public:
  virtual ~IMouseHandler() = default;
  // The pointer moved onto this object's collider.
  virtual void OnMouseEnter() {}
  // The pointer is over it (every frame, including the first).
  virtual void OnMouseOver() {}
  // The pointer left it.
  virtual void OnMouseExit() {}
  // Button 0 went down over it.
  virtual void OnMouseDown() {}
  // Button 0 is held after going down over it (every later frame, wherever the pointer is).
  virtual void OnMouseDrag() {}
  // Button 0 was released after going down over it (wherever the pointer is).
  virtual void OnMouseUp() {}
  // Button 0 was released over the collider it went down on.
  virtual void OnMouseUpAsButton() {}
};

// --- layers ------------------------------------------------------------------------------------

// Layer names and masks. Built-in layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"; the others are the project's (SetLayerName).
struct LayerMask {
  int value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}  // NOLINT: a mask reads as its int
  constexpr operator int() const { return value; }  // NOLINT

  // The mask of the named layers (unknown names are left out).
  static int GetMask(std::initializer_list<std::string> layerNames);
  static int GetMask(const std::vector<std::string>& layerNames);
  // The layer of a name, or -1.
  static int NameToLayer(const std::string& layerName);
  // The name of a layer, or "" (also outside 0..31).
  static std::string LayerToName(int layer);
  // Names a project layer (3, 6..31); the built-in ones cannot be renamed (logged error).
  static void SetLayerName(int layer, const std::string& name);
};

// --- colliders ---------------------------------------------------------------------------------

// The base of the shapes. A Behaviour here (the original's Collider is a component with an
// enabled switch): disabling it takes it out of the world.
class Collider : public Behaviour {
 public:
  ENGINE_TYPE_NAME("Collider")
  static void Reflect(TypeBuilder<Collider>& t);

  // Whether it is a trigger (reports overlaps, never collisions).
  bool isTrigger() const { return isTrigger_; }
  // Makes it a trigger or a solid collider.
  void SetIsTrigger(bool on) { isTrigger_ = on; }
  // The Rigidbody on its object or the nearest parent, or null.
  Rigidbody* attachedRigidbody() const;
  // Its box in world space; empty (zero) while disabled or inactive.
  Bounds bounds() const;
  // The point of the collider nearest to position (position itself when inside).
  Vector3 ClosestPoint(Vector3 position) const;
  // The point of bounds() nearest to position.
  Vector3 ClosestPointOnBounds(Vector3 position) const;
  // Casts a ray against this collider alone (whatever its layer or trigger flag); false while
  // disabled or inactive.
  bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

  // Enabled and on an active object: part of the world.
  bool inWorld() const { return isActiveAndEnabled(); }
  // The colliders in the world, in the order they were enabled.
  static std::vector<Collider*> allColliders();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The shape in world space, for the queries.
  virtual void GetShape(physics_detail::Shape& out) const = 0;

 protected:
  // Fits the shape to a mesh's local bounds (when added at run time; see the top of the file).
  virtual void FitTo(const Bounds& /*meshBounds*/) {}
  // Whether the shape still has its default size.
  virtual bool HasDefaultShape() const { return false; }

  bool isTrigger_ = false;
};

class BoxCollider final : public Collider {
 public:
  ENGINE_TYPE_NAME("BoxCollider")
  static void Reflect(TypeBuilder<BoxCollider>& t);

  const Vector3& center() const { return center_; }
  void SetCenter(Vector3 c) { center_ = c; }
  const Vector3& size() const { return size_; }
  void SetSize(Vector3 s) { size_ = s; }

  void GetShape(physics_detail::Shape& out) const override;

 protected:
  void FitTo(const Bounds& b) override;
  bool HasDefaultShape() const override;

 private:
  Vector3 center_ = Vector3::zero();
  Vector3 size_ = Vector3::one();
};

class SphereCollider final : public Collider {
 public:
  ENGINE_TYPE_NAME("SphereCollider")
  static void Reflect(TypeBuilder<SphereCollider>& t);

  const Vector3& center() const { return center_; }
  void SetCenter(Vector3 c) { center_ = c; }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }

  void GetShape(physics_detail::Shape& out) const override;

 protected:
  void FitTo(const Bounds& b) override;
  bool HasDefaultShape() const override;

 private:
  Vector3 center_ = Vector3::zero();
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  ENGINE_TYPE_NAME("CapsuleCollider")
  static void Reflect(TypeBuilder<CapsuleCollider>& t);

  const Vector3& center() const { return center_; }
  void SetCenter(Vector3 c) { center_ = c; }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  // Full height, caps included.
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h; }
  // The long axis: 0 x, 1 y, 2 z (of the object's own space).
  int direction() const { return direction_; }
  void SetDirection(int d) { direction_ = d; }

  void GetShape(physics_detail::Shape& out) const override;

 protected:
  void FitTo(const Bounds& b) override;
  bool HasDefaultShape() const override;

 private:
  Vector3 center_ = Vector3::zero();
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

class MeshCollider final : public Collider {
 public:
  ENGINE_TYPE_NAME("MeshCollider")
  static void Reflect(TypeBuilder<MeshCollider>& t);

  Mesh* sharedMesh() const { return mesh_.get(); }
  void SetSharedMesh(Mesh* m) { mesh_ = Ref<Mesh>(m); }
  // Stored; a convex mesh also holds the points inside it for overlaps (rays still meet its faces).
  bool convex() const { return convex_; }
  void SetConvex(bool on) { convex_ = on; }

  void Awake() override;
  void GetShape(physics_detail::Shape& out) const override;

 private:
  std::shared_ptr<const physics_detail::MeshTree> Tree() const;

  Ref<Mesh> mesh_;
  bool convex_ = false;
  mutable std::shared_ptr<const physics_detail::MeshTree> tree_;
};

// A body, stored for scene data and for the contact rules above; nothing moves it.
class Rigidbody final : public Component {
 public:
  ENGINE_TYPE_NAME("Rigidbody")
  static void Reflect(TypeBuilder<Rigidbody>& t);

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  // False: its colliders take part in no contact.
  bool detectCollisions = true;
  Vector3 velocity;
  Vector3 angularVelocity;
  int constraints = 0;

  // The object's world position.
  Vector3 position() const;
  // The object's world rotation.
  Quaternion rotation() const;
};

// --- queries -----------------------------------------------------------------------------------

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = -1;

  // Whether queries with UseGlobal see triggers (true by default).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  // Whether rays hit the back faces of mesh colliders (false by default).
  static bool queriesHitBackfaces();
  static void SetQueriesHitBackfaces(bool on);
  // Stored for scene data (nothing falls).
  static Vector3 gravity();
  // Whether the FixedUpdate steps run the contact pass (true by default; else call Simulate).
  static bool autoSimulation();
  static void SetAutoSimulation(bool on);

  // Whether the ray hits a collider within maxDistance.
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // The nearest hit of the ray within maxDistance, in hitInfo.
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // The same from an origin along a direction (normalised here).
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray hits (one hit each), nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // The nearest results.size() hits into results (nearest first); returns how many were written.
  static int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = Mathf::Infinity,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Whether a collider lies on the segment from start to end.
  static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // The first hit on the segment from start to end.
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // The colliders that touch or lie inside a sphere, a box or a capsule (in enabling order).
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity(), int layerMask = AllLayers,
                                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask = AllLayers,
                                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Whether any collider touches the sphere, box or capsule.
  static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
                       int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Keeps two colliders from pairing in the contact pass (or lets them again).
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(Collider* a, Collider* b);
  // Keeps the colliders of two layers from pairing (or lets them again).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Runs one contact pass and sends the trigger and collision messages (the FixedUpdate steps do
  // this when autoSimulation is on). No body moves.
  static void Simulate(float step);
  // Runs one frame of the mouse messages for a pointer at position (pixels) with button 0's state.
  static void SendMouseEvents(Vector2 position, bool buttonDown, bool buttonHeld, bool buttonUp);
  // The collider the mouse is over after the last SendMouseEvents, or null.
  static Collider* mouseOverCollider();
};

}  // namespace engine
