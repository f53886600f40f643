// RectTransform: the rectangle of a UI element, placed relative to its parent's rectangle.
//
// A rectangle is described as in the original engine:
//   anchorMin, anchorMax   corners of the anchor area, as fractions of the parent's rectangle
//   sizeDelta              the size minus the anchor area's size (the size itself when the two
//                          anchors coincide)
//   pivot                  the point, as fractions of the own rectangle, that sits at
//                          anchoredPosition and that rotation and scale turn around
//   anchoredPosition       the pivot's offset from the anchor reference point, which is the point
//                          of the anchor area at the pivot's fractions
// so that, with P the parent's rect (in the parent's local space; an empty rect at the origin when
// the parent has none):
//   size          = P.size * (anchorMax - anchorMin) + sizeDelta
//   rect          = (-pivot * size, size)              in the own local space
//   localPosition = P.min + P.size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition   (x, y)
// offsetMin and offsetMax are the lower-left and upper-right corners relative to the anchors.
//
// The stored values are the anchors, pivot, sizeDelta and anchoredPosition; the Transform's local
// x and y are derived from them and kept up to date when the parent's rectangle changes (a child
// of a stretched parent moves with it). Setting the local or world position through the Transform
// moves the anchoredPosition instead. Reparenting with worldPositionStays keeps the world position
// (the anchoredPosition changes); without it the anchoredPosition is kept and the element moves to
// its place in the new parent. Values written straight into the fields (scene loading) take
// effect at the next placement (any setter, the element or its canvas becoming active, or the UI
// pass of a frame in which its tree changed); the UI layer's own queries place the element first.
//
// When the rectangle's size or position in its local space changes, the object's UIBehaviours get
// OnRectTransformDimensionsChange at once. Every change marks its canvas tree for the UI pass
// (engine/ui/detail/UIPass.h), which places and lays out only trees that changed.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

class RectTransform : public Transform {
 public:
  ENGINE_TYPE_NAME("RectTransform")
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform();
  // The transform as a RectTransform, or null (no cast: RectTransforms are marked).
  static RectTransform* From(Transform* t);
  static const RectTransform* From(const Transform* t);

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v);
  // anchoredPosition with the local z.
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 v);
  Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2::one() - pivot_); }
  void SetOffsetMax(Vector2 v);

  // The rectangle in the own local space (relative to the pivot).
  Rect rect() const;
  // The rectangle's corners, bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // Makes the size along an axis `size`, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one edge of the parent, `inset` from it, `size` long along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Places this rectangle and everything below it now.
  void ForceUpdateRectTransforms();

  // --- engine ---
  // Places the ancestors from the top down, then this element (before a world-space query).
  void EnsurePlaced();
  static void Reflect(TypeBuilder<RectTransform>& t);

 protected:
  void OnTransformChanged() override;
  void OnBecameActive() override;
  void OnBecameInactive() override;
  void OnChildrenChanged() override;

 private:
  Rect ParentRect() const;
  Rect ComputeRect(const Rect& parentRect) const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  void Reconcile(const Rect& parentRect);
  void ReconcileSubtree(const Rect& parentRect);
  static void ReconcileBelow(Transform* t);
  void WriteLocal(Vector3 p);
  void NotifyDimensionsChanged();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 pivot_{0.5f, 0.5f};

  // What the last placement saw, to tell a changed field from a moved transform.
  Vector2 appliedAnchored_{0.0f, 0.0f};
  Vector2 writtenLocal_{0.0f, 0.0f};
  Ref<Transform> lastParent_;
  bool lastParentKnown_ = false;
  Rect lastRect_;
  bool lastRectKnown_ = false;
  bool writing_ = false;
};

}  // namespace engine
