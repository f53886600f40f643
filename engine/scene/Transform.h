// Transform: position, rotation and scale of a scene object, and its place in the hierarchy.
//
// Local values are stored; world values (matrix and its inverse, position, rotation) are derived
// through the parents on first use and kept until this transform or one of its ancestors changes
// (its pose, its parent or the order of its siblings), so world queries in deep hierarchies do not
// walk and multiply on every call. Children are
// ordered (sibling index). Euler angles follow the engine convention (Ry * Rx * Rz) and a
// transform remembers the local Euler angles last set on it, so setting and reading them back
// gives the same numbers (normalised to [0, 360)) rather than an equivalent decomposition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // --- local pose ---
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& e);

  // --- world pose ---
  Vector3 position() const { return (cached_ & kWorldPosition) ? worldPosition_ : DerivePosition(); }
  void SetPosition(const Vector3& p);
  Quaternion rotation() const { return (cached_ & kWorldRotation) ? worldRotation_ : DeriveRotation(); }
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& e);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  void SetForward(const Vector3& f);
  Vector3 up() const;
  void SetUp(const Vector3& u);
  Vector3 right() const;
  void SetRight(const Vector3& r);

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  // Matrix of this transform's local pose alone (parent space from local space).
  Matrix4x4 localMatrix() const;

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;

  // --- movement ---
  void Translate(const Vector3& t, Space relativeTo = Space::Self);
  void Translate(const Vector3& t, const Transform* relativeTo);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  // Turns about an axis through a world point: moves and turns the transform.
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

  // --- hierarchy ---
  Transform* parent() const { return parent_; }
  // Same as SetParent(p, true).
  void SetParentKeep(Transform* p) { SetParent(p, true); }
  // Reparents; with worldPositionStays the world pose is kept (local values change), else the
  // local values are kept. Null makes it a root of its scene. A cycle is refused (logged).
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at index; throws OutOfRangeError outside 0..childCount-1.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  // Finds a descendant by a slash path of names ("Panel/Close Button"), inactive ones included;
  // null if a segment is missing. An empty path finds nothing.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* parent) const;

  // Set whenever the pose changes; cleared by whoever watches it.
  bool hasChanged = true;

 protected:
  // Called after any change of this transform's local pose or parent (for subclasses that cache).
  virtual void OnTransformChanged() {}
  // Called after a child was taken away by its destruction (a layout's content changed).
  virtual void OnChildrenChanged() {}
  void CopyLocalFrom(const Transform& other);

 private:
  friend class GameObject;
  friend struct SceneInternals;
  void MarkChanged();
  // Forgets the cached world values of this transform and of everything below it.
  void InvalidateWorld();
  void InvalidateChildren();
  Vector3 DerivePosition() const;
  Quaternion DeriveRotation() const;

  // Cached world values; cached_ says which are current (bits below). A transform holds one only
  // while its parent holds one too, so an invalidation can stop at a transform that holds none.
  enum : uint8_t { kWorldMatrix = 1, kWorldInverse = 2, kWorldPosition = 4, kWorldRotation = 8 };
  mutable uint8_t cached_ = 0;
  mutable Matrix4x4 worldMatrix_;
  mutable Matrix4x4 worldInverse_;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;

  Vector3 localPosition_ = Vector3::zero();
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  Vector3 eulerHint_;
  bool eulerHintValid_ = false;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
