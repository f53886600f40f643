/*
 * Keeps each transform's local pose and hierarchy links, and derives world values from them
 * through the parents when asked. World setters convert their argument into the parent's space and
 * store a local value, so they end in the same local fields as the local setters. Changes to pose,
 * parent or sibling order finish in MarkChanged, which drops cached world values down the subtree
 * and then calls the subclass hook. Reparenting also moves the object between root and child
 * lists, carries the scene handle through the subtree and runs activation hooks last.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/detail/SceneInternals.h"

namespace engine {

namespace {

// Repeat wraps each angle into [0, 360): 370 becomes 10 and -90 becomes 270.
Vector3 NormalizeEuler(const Vector3& e) {
  return {Mathf::Repeat(e.x, 360.0f), Mathf::Repeat(e.y, 360.0f), Mathf::Repeat(e.z, 360.0f)};
}

void SetSceneHandleRecursive(Transform* t, int handle);

}  // namespace

Transform::~Transform() = default;

// The caches are dropped before the hook, so an override that reads world values gets fresh ones.
// Descendants lose their caches too, but their hasChanged flag and hook are left alone.
void Transform::MarkChanged() {
  hasChanged = true;
  InvalidateWorld();
  OnTransformChanged();
}

void Transform::InvalidateWorld() {
  if (!cached_) return;  // nothing below holds a cached value either
  cached_ = 0;
  InvalidateChildren();
}

void Transform::InvalidateChildren() {
  for (Transform* c : children_) c->InvalidateWorld();
}

// Copies the pose without setting hasChanged or calling OnTransformChanged; only the cached world
// values are dropped.
void Transform::CopyLocalFrom(const Transform& o) {
  localPosition_ = o.localPosition_;
  localRotation_ = o.localRotation_;
  localScale_ = o.localScale_;
  eulerHint_ = o.eulerHint_;
  eulerHintValid_ = o.eulerHintValid_;
  InvalidateWorld();
}

void Transform::SetLocalPosition(const Vector3& p) { localPosition_ = p; MarkChanged(); }

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  // The remembered angles no longer describe this rotation, so the next read decomposes the
  // quaternion.
  eulerHintValid_ = false;
  MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) { localScale_ = s; MarkChanged(); }

Vector3 Transform::localEulerAngles() const {
  return eulerHintValid_ ? eulerHint_ : localRotation_.eulerAngles();
}

void Transform::SetLocalEulerAngles(const Vector3& e) {
  localRotation_ = Quaternion::Euler(e);
  eulerHint_ = NormalizeEuler(e);
  eulerHintValid_ = true;
  MarkChanged();
}

// Cached on roots too: an invalidation stops at a transform that holds nothing.
Vector3 Transform::DerivePosition() const {
  // A transform's own rotation and scale do not move its origin, so the parent's matrix is enough.
  // Asking for it also leaves a cached value on the parent, which the early exit in
  // InvalidateWorld relies on.
  worldPosition_ = parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
  cached_ |= kWorldPosition;
  return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}

Quaternion Transform::DeriveRotation() const {
  worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
  cached_ |= kWorldRotation;
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // Solves parent * local = world for local, hence the inverse on the left.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  eulerHintValid_ = false;
  MarkChanged();
}

Vector3 Transform::eulerAngles() const {
  // Only for a root are local and world angles the same, so only there can the remembered angles
  // answer.
  if (!parent_ && eulerHintValid_) return eulerHint_;
  return rotation().eulerAngles();
}

void Transform::SetEulerAngles(const Vector3& e) {
  if (!parent_) {
    SetLocalEulerAngles(e);
    return;
  }
  SetRotation(Quaternion::Euler(e));
}

// Multiplies scales per axis up to the root on each call; the result is not cached.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
void Transform::SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }
// The turn starts from the world up axis, not from the current rotation, so any earlier heading is
// replaced.
void Transform::SetUp(const Vector3& u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
void Transform::SetRight(const Vector3& r) { SetRotation(Quaternion::FromToRotation(Vector3::right(), r)); }

Matrix4x4 Transform::localMatrix() const { return Matrix4x4::TRS(localPosition_, localRotation_, localScale_); }

Matrix4x4 Transform::localToWorldMatrix() const {
  if (!(cached_ & kWorldMatrix)) {
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
    cached_ |= kWorldMatrix;
  }
  return worldMatrix_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  if (!(cached_ & kWorldInverse)) {
    worldInverse_ = localToWorldMatrix().inverse();
    cached_ |= kWorldInverse;
  }
  return worldInverse_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
// Directions use rotation alone: unlike points, they ignore position and scale and keep their
// length.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

void Transform::Translate(const Vector3& t, Space relativeTo) {
  if (relativeTo == Space::World) SetPosition(position() + t);
  else SetPosition(position() + TransformDirection(t));
}

void Transform::Translate(const Vector3& t, const Transform* relativeTo) {
  if (relativeTo) SetPosition(position() + relativeTo->TransformDirection(t));
  else SetPosition(position() + t);
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  else SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // The offset is taken before the position changes. With the point at (1,0,0), a position of
  // (3,0,0) and 180 degrees about y, offset (2,0,0) becomes (-2,0,0) and the transform lands at
  // (-1,0,0).
  Vector3 offset = q * (position() - point);
  SetPosition(point + offset);
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 dir = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

// --- hierarchy -------------------------------------------------------------------------------------

namespace {
void SetSceneHandleRecursive(Transform* t, int handle) {
  SceneInternals::SetSceneHandle(t->gameObject(), handle);
  for (Transform* c : t->children()) SetSceneHandleRecursive(c, handle);
}
}  // namespace

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  if (p && (p == this || p->IsChildOf(this))) {
    Log::Error("Cannot make a transform a child of itself or of its own descendant", name());
    return;
  }
  GameObject* go = gameObject();
  bool wasActive = go->activeInHierarchy();
  // World values and the active state must be read while the old parent is still linked;
  // afterwards they would be derived through the new one.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else {
    SceneInternals::RemoveRoot(go);
  }
  parent_ = p;
  if (p) {
    p->children_.push_back(this);
    // Each object holds its own scene handle, so the whole subtree has to be updated.
    SetSceneHandleRecursive(this, p->gameObject()->scene().handle());
  } else {
    // A new root stays in the scene it was in as a child; if that handle finds no scene, the
    // creation target takes it.
    SceneData* s = SceneInternals::Get(go->scene().handle());
    SceneInternals::AddRoot(go, s ? *s : SceneInternals::CreationTarget());
  }
  if (worldPositionStays) {
    bool hint = eulerHintValid_ && !p;
    Vector3 keepHint = eulerHint_;
    SetPosition(wp);
    SetRotation(wr);
    if (p) {
      Vector3 ps = p->lossyScale();
      // A world scale of 6 under a parent scale of 2 gives 3 locally; a zero parent axis gives 0
      // instead of dividing by zero.
      auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
      localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    } else {
      localScale_ = ws;
    }
    if (hint) { eulerHint_ = keepHint; eulerHintValid_ = true; }
  }
  // Needed even after SetPosition and SetRotation, because the scale was written directly and
  // values may have been cached since.
  MarkChanged();
  bool nowActive = go->activeInHierarchy();
  // Hooks run only if the new ancestors changed the effective active state, and after the links
  // and pose are final.
  if (wasActive != nowActive && SceneInternals::HooksAllowed(go)) {
    if (nowActive) SceneInternals::ActivateTree(go);
    else SceneInternals::DeactivateTree(go);
  }
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw OutOfRangeError("Transform child out of bounds");
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
  }
  return SceneInternals::RootIndex(gameObject());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions with this transform already removed: moving A to 1 in A, B, C
    // gives B, A, C, and 5 is clamped to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
  } else {
    SceneInternals::SetRootIndex(gameObject(), index);
  }
  MarkChanged();
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Relies on the clamp in SetSiblingIndex to bring the huge index down to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

namespace {
// Depth-first with backtracking: if two children share a name and the first lacks the rest of the
// path, the second is tried. Destroyed children are skipped.
Transform* FindPath(const Transform* t, const std::vector<std::string>& segs, size_t i) {
  if (i == segs.size()) return const_cast<Transform*>(t);
  for (Transform* c : t->children()) {
    if (!c->alive()) continue;
    if (c->gameObject()->name() == segs[i])
      if (Transform* hit = FindPath(c, segs, i + 1)) return hit;
  }
  return nullptr;
}
}  // namespace

Transform* Transform::Find(const std::string& path) const {
  if (path.empty()) return nullptr;
  std::vector<std::string> segs;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty segments are dropped, so "/A//B/" searches like "A/B".
    if (!seg.empty()) segs.push_back(seg);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // A path of slashes alone would otherwise match this transform itself.
  if (segs.empty()) return nullptr;
  return FindPath(this, segs, 0);
}

// Counts a transform as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* p) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == p) return true;
  return false;
}

}  // namespace engine
