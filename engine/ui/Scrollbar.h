// Scrollbar: a handle of relative length `size` (0..1) at position `value` (0..1) along its
// rectangle; scroll views drive it and follow it.
//
// With numberOfSteps above 1 the value reads as snapped to that many evenly spaced steps. Each
// change of the (snapped) value raises onValueChanged(value). The handle's anchors cover
// [value * (1 - size), value * (1 - size) + size] along the direction. Dragging the handle moves
// the value with the pointer; pressing the track beside the handle steps the value by `size`
// towards the pointer, once at the press and once per frame while held.
#pragma once

#include "engine/scene/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  ENGINE_TYPE_NAME("Scrollbar")
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  using ScrollEvent = BoundEvent<float>;

  ScrollEvent onValueChanged;

  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* r);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float value() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float size() const { return size_; }
  void SetSize(float s);
  int numberOfSteps() const { return numberOfSteps_; }
  void SetNumberOfSteps(int n);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;
  void Update() override;
  void OnRectTransformDimensionsChange() override;
  static void Reflect(TypeBuilder<Scrollbar>& t);

 private:
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reverseValue() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  RectTransform* containerRect() const;
  void Set(float v, bool sendCallback);
  void UpdateVisuals();
  void UpdateDrag(PointerEventData& eventData);
  bool MayDrag(const PointerEventData& eventData) const;
  void ClickStep();

  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0.0f;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
  Vector2 offset_;
  bool pointerDownAndNotDragging_ = false;
  Vector2 pressPosition_;
  Ref<Camera> pressCamera_;
  int64_t lastStepFrame_ = -1;
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Scrollbar::Direction, {engine::ui::Scrollbar::Direction::LeftToRight, "LeftToRight"},
                  {engine::ui::Scrollbar::Direction::RightToLeft, "RightToLeft"},
                  {engine::ui::Scrollbar::Direction::BottomToTop, "BottomToTop"},
                  {engine::ui::Scrollbar::Direction::TopToBottom, "TopToBottom"})
