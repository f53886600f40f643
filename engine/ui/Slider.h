// Slider: a value between minValue and maxValue, set by dragging along its rectangle.
//
// value is clamped to the range and, with wholeNumbers, rounded (halves to even, as the original's
// rounding). Each change raises onValueChanged(value); SetValueWithoutNotify changes it silently.
// The fill rectangle's anchors cover the range from the start to the value (a Filled image as the
// fill gets its fillAmount instead), the handle's anchors sit at the value, along the direction.
// A press on the slider outside the handle jumps the value to the pointer; dragging (with no drag
// threshold) follows the pointer, keeping the offset at which the handle was grabbed.
#pragma once

#include "engine/scene/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  ENGINE_TYPE_NAME("Slider")
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  using SliderEvent = BoundEvent<float>;

  SliderEvent onValueChanged;

  RectTransform* fillRect() const { return fillRect_.get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* r);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float value() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnRectTransformDimensionsChange() override;
  static void Reflect(TypeBuilder<Slider>& t);

 private:
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reverseValue() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  float ClampValue(float v) const;
  void Set(float v, bool sendCallback);
  void UpdateVisuals();
  void UpdateDrag(PointerEventData& eventData, Camera* camera);
  bool MayDrag(const PointerEventData& eventData) const;

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Vector2 offset_;
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Slider::Direction, {engine::ui::Slider::Direction::LeftToRight, "LeftToRight"},
                  {engine::ui::Slider::Direction::RightToLeft, "RightToLeft"},
                  {engine::ui::Slider::Direction::BottomToTop, "BottomToTop"},
                  {engine::ui::Slider::Direction::TopToBottom, "TopToBottom"})
