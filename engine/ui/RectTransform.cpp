/*
 * Keeps a UI element's anchored layout fields and its ordinary local position in step. Rectangles
 * are computed on demand up the parent chain, while Reconcile settles which side changed and
 * updates the other. Setters that affect the rectangle go through ReconcileSubtree, which also
 * notifies behaviours and places descendants; pure moves need only Reconcile. Changes made to the
 * transform from outside arrive through OnTransformChanged, and the writing_ flag keeps the
 * class's own writes from coming back that way.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/scene/Codecs.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/detail/UIPass.h"

namespace engine {
namespace {

// Compares exactly, without tolerance, so even a tiny change counts as one.
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// From relies on this bit to make its static_cast valid without a dynamic type check.
RectTransform::RectTransform() { engineRoles_ |= ui::detail::kRectTransformRole; }

RectTransform* RectTransform::From(Transform* t) {
  return t && (t->engineRoles() & ui::detail::kRectTransformRole) ? static_cast<RectTransform*>(t) : nullptr;
}

const RectTransform* RectTransform::From(const Transform* t) {
  return t && (t->engineRoles() & ui::detail::kRectTransformRole) ? static_cast<const RectTransform*>(t) : nullptr;
}

void RectTransform::OnBecameActive() { ui::detail::MarkLayoutDirty(this); }

// A child leaving its group changes the group's layout. A destroyed object is detached from its
// parent before it is told, so the tree it was laid out in is marked as well.
void RectTransform::OnBecameInactive() {
  ui::detail::MarkLayoutDirty(this);
  if (lastParent_ && lastParent_.get() != parent()) ui::detail::MarkLayoutDirty(lastParent_.get());
}
// The group is told directly as well: an object made inside its parent (a scene file's, a
// template's) may never have recorded that parent.
void RectTransform::OnChildrenChanged() { ui::detail::MarkLayoutDirty(this); }

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("pivot", &RectTransform::pivot_);
}

// --- geometry ----------------------------------------------------------------------------------

Rect RectTransform::ParentRect() const {
  // The parent's rect() asks its own parent in turn, so the cost grows with depth. A plain
  // Transform as parent ends the chain with a default Rect.
  if (const RectTransform* p = From(parent())) return p->rect();
  return Rect();
}

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
  Vector2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(Vector2(-pivot_.x * size.x, -pivot_.y * size.y), size);
}

// The point in the parent's space from which anchoredPosition is measured. For a parent spanning
// -100 to 100 and anchors 0.25 and 0.75, the anchors lie at -50 and 50, and pivot 0.25 gives -25.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  Vector2 lo = parentRect.min() + parentRect.size() * anchorMin_;
  Vector2 hi = parentRect.min() + parentRect.size() * anchorMax_;
  return Vector2(Mathf::LerpUnclamped(lo.x, hi.x, pivot_.x), Mathf::LerpUnclamped(lo.y, hi.y, pivot_.y));
}

Rect RectTransform::rect() const { return ComputeRect(ParentRect()); }

// The order is bottom left, top left, top right, bottom right.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // Placement may write the local position, so it has to come before the matrix is read.
  const_cast<RectTransform*>(this)->EnsurePlaced();
  auto corners = GetLocalCorners();
  Matrix4x4 m = localToWorldMatrix();
  for (auto& c : corners) c = m.MultiplyPoint3x4(c);
  return corners;
}

// --- placement ---------------------------------------------------------------------------------

void RectTransform::WriteLocal(Vector3 p) {
  // SetLocalPosition can report back to OnTransformChanged, which would reconcile again halfway
  // through this write.
  writing_ = true;
  SetLocalPosition(p);
  writing_ = false;
}

// Compares both sides with what the last call left behind. If only the local position moved, the
// anchored position follows: reference 10 and local x 35 give 25. Otherwise the fields win, also
// when both changed or when just the parent's rectangle did. Local z is kept.
void RectTransform::Reconcile(const Rect& parentRect) {
  Vector2 ref = AnchorReference(parentRect);
  Vector3 local = localPosition();
  bool fieldsChanged = !Same(anchoredPosition_, appliedAnchored_);
  bool localChanged = !Same(Vector2(local.x, local.y), writtenLocal_);
  if (localChanged && !fieldsChanged) {
    // Someone moved the transform itself: the anchored position follows.
    anchoredPosition_ = Vector2(local.x - ref.x, local.y - ref.y);
  } else {
    Vector2 want = ref + anchoredPosition_;
    if (want.x != local.x || want.y != local.y) WriteLocal(Vector3(want.x, want.y, local.z));
  }
  appliedAnchored_ = anchoredPosition_;
  // Read back from the transform, so the next comparison starts from the value it really holds.
  writtenLocal_ = Vector2(localPosition().x, localPosition().y);
}

void RectTransform::NotifyDimensionsChanged() {
  GameObject* go = gameObject();
  if (!go) return;
  for (Component* c : go->components()) {
    ui::UIBehaviour* b = ui::UIBehaviour::From(c);
    // An earlier handler in this loop may have destroyed or disabled a later behaviour.
    if (b && b->alive() && b->isActiveAndEnabled()) b->OnRectTransformDimensionsChange();
  }
}

void RectTransform::ReconcileBelow(Transform* t) {
  // By index: a notification may add or remove children meanwhile.
  for (size_t i = 0; i < t->children().size(); ++i) {
    Transform* c = t->children()[i];
    if (!c->alive()) continue;
    // Plain Transforms have no rectangle, but elements deeper down still need placing, so the walk
    // passes through them.
    if (RectTransform* rc = From(c)) rc->ReconcileSubtree(rc->ParentRect());
    else ReconcileBelow(c);
  }
}

void RectTransform::ReconcileSubtree(const Rect& parentRect) {
  ui::detail::MarkLayoutDirty(this);
  Reconcile(parentRect);
  Rect r = ComputeRect(parentRect);
  if (!lastRectKnown_ || r != lastRect_) {
    // Stored before notifying, so a handler that comes back here with the same rectangle does not
    // set off another round. The first call always notifies.
    lastRect_ = r;
    lastRectKnown_ = true;
    NotifyDimensionsChanged();
  }
  // Children read this rectangle afresh: a notification above may have changed it again.
  ReconcileBelow(this);
}

void RectTransform::EnsurePlaced() {
  // From the top down: each element is placed in its parent's rectangle as placed.
  if (RectTransform* p = From(parent())) p->EnsurePlaced();
  else if (Transform* t = parent()) {
    // Under a plain Transform the nearest RectTransform further up is placed, and its own call
    // takes care of everything above it.
    for (Transform* up = t->parent(); up; up = up->parent())
      if (RectTransform* rp = From(up)) {
        rp->EnsurePlaced();
        break;
      }
  }
  // Only this element is placed: no notification, no layout mark, and children are left alone.
  Reconcile(ParentRect());
}

void RectTransform::ForceUpdateRectTransforms() {
  EnsurePlaced();
  ReconcileSubtree(ParentRect());
}

void RectTransform::OnTransformChanged() {
  if (writing_) return;
  ui::detail::MarkLayoutDirty(this);
  // The first call counts as a parent change, since no parent has been recorded yet.
  bool parentChanged = !lastParentKnown_ || lastParent_.get() != parent();
  // The tree it left changes too.
  if (parentChanged && lastParent_) ui::detail::MarkLayoutDirty(lastParent_.get());
  if (!parentChanged) {
    // Children are positioned relative to this transform, so a move alone does not require
    // visiting them.
    Reconcile(ParentRect());
    return;
  }
  // Recorded before any handler runs, so a nested change sees the new parent as known and is
  // treated as a plain move.
  lastParent_ = parent();
  lastParentKnown_ = true;
  ReconcileSubtree(ParentRect());
  if (GameObject* go = gameObject()) {
    for (Component* c : go->components())
      if (ui::UIBehaviour* b = ui::UIBehaviour::From(c); b && b->alive() && b->isActiveAndEnabled()) b->OnTransformParentChanged();
  }
}

// --- setters -----------------------------------------------------------------------------------

void RectTransform::SetAnchorMin(Vector2 v) {
  if (Same(v, anchorMin_)) return;
  anchorMin_ = v;
  ReconcileSubtree(ParentRect());
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (Same(v, anchorMax_)) return;
  anchorMax_ = v;
  ReconcileSubtree(ParentRect());
}

// anchoredPosition is kept, so the rectangle shifts around the pivot: with point anchors and width
// 100, going from pivot 0.5 to 0 turns -50..50 into 0..100.
void RectTransform::SetPivot(Vector2 v) {
  if (Same(v, pivot_)) return;
  pivot_ = v;
  ReconcileSubtree(ParentRect());
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (Same(v, sizeDelta_)) return;
  sizeDelta_ = v;
  ReconcileSubtree(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  ui::detail::MarkLayoutDirty(this);
  anchoredPosition_ = v;
  Reconcile(ParentRect());
}

Vector3 RectTransform::anchoredPosition3D() const {
  return Vector3(anchoredPosition_.x, anchoredPosition_.y, localPosition().z);
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  ui::detail::MarkLayoutDirty(this);
  anchoredPosition_ = Vector2(v.x, v.y);
  Reconcile(ParentRect());
  Vector3 local = localPosition();
  // Reconcile preserves the old z, so the new one is written separately.
  if (local.z != v.z) WriteLocal(Vector3(local.x, local.y, v.z));
}

// Moves the lower left corner and keeps the upper right one. At pivot 0.5, an offset of 10 takes
// 10 off the size and moves the pivot by 5, so the far edge stays put.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  if (Same(offset, Vector2::zero())) return;
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (Vector2::one() - pivot_);
  ReconcileSubtree(ParentRect());
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  if (Same(offset, Vector2::zero())) return;
  sizeDelta_ += offset;
  // The mirror case: the share of the growth on the pivot's lower side is added to the position,
  // which holds the lower left corner still.
  anchoredPosition_ += offset * pivot_;
  ReconcileSubtree(ParentRect());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 sd = sizeDelta_;
  // Solves ComputeRect for sizeDelta: size 150 in a parent of 200 with anchors 0 and 1 gives -50.
  // The other axis keeps its value.
  sd[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

// Pins both anchors of one axis to the chosen edge and leaves the other axis alone. The fields are
// written directly, so the subtree is reconciled once with all of them in place.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchorValue = end ? 1.0f : 0.0f;
  anchorMin_[axis] = anchorValue;
  anchorMax_[axis] = anchorValue;
  sizeDelta_[axis] = size;
  // Positions refer to the pivot, not the edge. For inset 10, size 100 and pivot 0.5, Left gives
  // 60 and Right gives -60.
  anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  ReconcileSubtree(ParentRect());
}

}  // namespace engine
