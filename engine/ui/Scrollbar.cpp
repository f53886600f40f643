/*
 * Keeps a scroll position and draws it by moving the handle's anchors inside the handle's parent
 * rectangle. Value changes go through Set, which compares the value as read before and after, then
 * redraws and optionally notifies. Pointer input arrives two ways: a press starts ClickStep, which
 * Update repeats once per later frame, while a drag ends that stepping and maps the pointer
 * through UpdateDrag. Both need the press to have passed MayDrag and use positions recorded at the
 * press.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
  t.Field("handleRect", &Scrollbar::handleRect_)
      .Field("direction", &Scrollbar::direction_)
      .Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size_)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps_)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
}

// Null without a handle, or when its parent is not a RectTransform; dragging then does nothing.
RectTransform* Scrollbar::containerRect() const {
  return handleRect_ ? dynamic_cast<RectTransform*>(handleRect_->parent()) : nullptr;
}

float Scrollbar::value() const {
  float v = value_;
  // With 5 steps, 0.3 reads as Round(1.2) / 4 = 0.25. One step or fewer means no snapping, which
  // also keeps the divisor above zero.
  if (numberOfSteps_ > 1) v = Mathf::Round(v * (numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
  return v;
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

// The value is not clamped here: a scroll view's elastic overshoot passes through it.
void Scrollbar::Set(float v, bool sendCallback) {
  float before = value();
  // The raw value is stored even when the snapped one stays the same, so small moves below a step
  // are kept but neither redraw nor notify.
  value_ = v;
  if (before == value()) return;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float s) {
  float c = Mathf::Clamp01(s);
  if (size_ == c) return;
  size_ = c;
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
  if (numberOfSteps_ == n) return;
  numberOfSteps_ = n;
  Set(value_, true);
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect_.get();
  if (!handle) return;
  Vector2 anchorMin = Vector2::zero();
  Vector2 anchorMax = Vector2::one();
  // Clamping here keeps the handle inside its track while the value overshoots. Value 0.5 with
  // size 0.2 gives movement 0.4, so anchors 0.4 to 0.6; at value 0.25 a reversed bar gets 0.6 to
  // 0.8.
  float movement = Mathf::Clamp01(value()) * (1.0f - size_);
  int a = axis();
  if (reverseValue()) {
    anchorMin[a] = 1.0f - movement - size_;
    anchorMax[a] = 1.0f - movement;
  } else {
    anchorMin[a] = movement;
    anchorMax[a] = movement + size_;
  }
  handle->SetAnchorMin(anchorMin);
  handle->SetAnchorMax(anchorMax);
}

bool Scrollbar::MayDrag(const PointerEventData& e) const {
  return IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  // Cleared before the checks, so a drag stops the track stepping even when it may not move the
  // handle.
  pointerDownAndNotDragging_ = false;
  if (!MayDrag(e) || !containerRect()) return;
  offset_ = Vector2::zero();
  RectTransform* handle = handleRect_.get();
  if (RectTransformUtility::RectangleContainsScreenPoint(handle, e.pointerPressRaycast.screenPosition, e.enterEventCamera())) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.pointerPressRaycast.screenPosition,
                                                                 e.pressEventCamera(), local))
      offset_ = local - handle->rect().center();
  }
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!MayDrag(e)) return;
  if (containerRect()) UpdateDrag(e);
}

void Scrollbar::UpdateDrag(PointerEventData& e) {
  RectTransform* container = containerRect();
  RectTransform* handle = handleRect_.get();
  if (!container || !handle) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, e.position, e.pressEventCamera(), local)) return;
  Rect cr = container->rect();
  Vector2 handleCenterRelativeToCorner = local - offset_ - cr.position();
  // Goes from the handle's centre to its lower corner by half its anchored size, leaving sizeDelta
  // out. On a 200 wide track with size 0.2 and zero sizeDelta, a centre at 60 gives corner 40; the
  // free length is 160, so the value is 0.25, or 0.75 reversed.
  Vector2 handleCorner = handleCenterRelativeToCorner - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
  float parentSize = axis() == 0 ? cr.width : cr.height;
  float remaining = parentSize * (1.0f - size_);
  // A handle as long as the track has nowhere to go, and the divisions below would be by zero.
  if (remaining <= 0.0f) return;
  switch (direction_) {
    case Direction::LeftToRight: SetValue(Mathf::Clamp01(handleCorner.x / remaining)); break;
    case Direction::RightToLeft: SetValue(Mathf::Clamp01(1.0f - handleCorner.x / remaining)); break;
    case Direction::BottomToTop: SetValue(Mathf::Clamp01(handleCorner.y / remaining)); break;
    case Direction::TopToBottom: SetValue(Mathf::Clamp01(1.0f - handleCorner.y / remaining)); break;
  }
}

void Scrollbar::ClickStep() {
  RectTransform* handle = handleRect_.get();
  if (!handle) return;
  // Recorded before the early returns, so Update does not step again in the frame of the press.
  lastStepFrame_ = Time::frameCount();
  // Stepping ends by itself once the handle has reached the pressed point.
  if (RectTransformUtility::RectangleContainsScreenPoint(handle, pressPosition_, pressCamera_.get())) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, pressPosition_, pressCamera_.get(), local)) return;
  float coordinate = axis() == 0 ? local.x : local.y;
  // The sign tells which side of the handle's pivot was pressed. From 0.5 with size 0.2, a press
  // on the left gives 0.3 for LeftToRight and 0.7 for RightToLeft.
  float change = coordinate < 0 ? size_ : -size_;
  float v = value() + (reverseValue() ? change : -change);
  v = Mathf::Clamp01(v);
  // Rounds to four decimals so repeated steps do not gather float error.
  SetValue(Mathf::Round(v * 10000.0f) / 10000.0f);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  pointerDownAndNotDragging_ = true;
  pressPosition_ = e.pointerPressRaycast.screenPosition;
  pressCamera_ = e.enterEventCamera();
  ClickStep();
}

// Not gated by MayDrag, so stepping also ends if the control was disabled during the press.
void Scrollbar::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  pointerDownAndNotDragging_ = false;
}

void Scrollbar::Update() {
  if (pointerDownAndNotDragging_ && Time::frameCount() > lastStepFrame_) ClickStep();
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  // Enabling does not raise onValueChanged; the handle is just placed from the stored value.
  Set(value_, false);
  UpdateVisuals();
}

void Scrollbar::OnRectTransformDimensionsChange() {
  if (IsActive()) UpdateVisuals();
}

}  // namespace engine::ui
