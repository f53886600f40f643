// ScrollRect: a scroll view. The content rectangle moves inside the viewport when dragged,
// scrolled with the wheel, or set through the normalized positions.
//
// Bounds are taken in the viewport's local space; content smaller than the viewport is treated as
// the viewport's size, grown away from the content's pivot, so it never scrolls. Movement types:
//   Unrestricted  the content goes anywhere
//   Elastic       dragging past an edge gives way less and less (rubber band, 0.55 of the
//                 overshoot per viewport size); released, it springs back in about `elasticity`
//                 seconds (critically damped)
//   Clamped       the content stops at the edges
// With inertia the content keeps the velocity it had when released and slows down by
// decelerationRate per second (velocities below 1 unit/s stop). All of this runs in LateUpdate on
// unscaled time, as the original does. normalizedPosition is (0, 0) at the bottom-left end and
// (1, 1) at the top-right: verticalNormalizedPosition 1 shows the top of the content. Every
// change of position or bounds raises onValueChanged(normalizedPosition) from LateUpdate and moves
// the scrollbars, whose drags move the content in turn. Scrollbar visibility is Permanent
// (the viewport is not resized around auto-hiding scrollbars).
#pragma once

#include "engine/scene/BoundEvent.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler {
 public:
  ENGINE_TYPE_NAME("ScrollRect")
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
  using ScrollRectEvent = BoundEvent<Vector2>;

  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  Ref<RectTransform> viewport;
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  float horizontalScrollbarSpacing = 0.0f;
  float verticalScrollbarSpacing = 0.0f;
  ScrollRectEvent onValueChanged;

  Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
  Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
  void SetVerticalScrollbar(Scrollbar* s);

  // The viewport, or the scroll view's own rectangle without one.
  RectTransform* viewRect() const;
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v);
  // Stops the movement (velocity to zero).
  void StopMovement() { velocity_ = Vector2::zero(); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  bool IsActive() const override;
  static void Reflect(TypeBuilder<ScrollRect>& t);

 protected:
  virtual void SetContentAnchoredPosition(Vector2 position);

 private:
  void EnsureLayoutHasRebuilt();
  void UpdateBounds();
  Bounds GetBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetNormalizedPositionOnAxis(float value, int axis);
  void UpdateScrollbars(Vector2 offset);
  void UpdatePrevData();
  void HookScrollbars(bool on);

  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Bounds viewBounds_;
  Bounds contentBounds_;
  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 prevPosition_;
  Bounds prevContentBounds_;
  Bounds prevViewBounds_;
  bool hasRebuiltLayout_ = false;
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::ScrollRect::MovementType,
                  {engine::ui::ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                  {engine::ui::ScrollRect::MovementType::Elastic, "Elastic"},
                  {engine::ui::ScrollRect::MovementType::Clamped, "Clamped"})
