/*
 * Holds a number between two bounds and shows it through a fill rectangle, a handle or both. Set
 * clamps every new value, redraws and optionally notifies; SetNormalizedValue reaches it by way of
 * SetValue. A pointer position becomes a 0 to 1 fraction of the handle's or fill's parent, and
 * then a value. A press must come before a drag, because it sets the grip offset the drag
 * subtracts.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/Codecs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_)
      .Field("direction", &Slider::direction_)
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

float Slider::ClampValue(float v) const {
  float c = Mathf::Clamp(v, minValue_, maxValue_);
  if (wholeNumbers_) c = Mathf::Round(c);
  return c;
}

float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool sendCallback) {
  float nv = ClampValue(v);
  // Compared after clamping, so pushing further past a bound neither redraws nor notifies.
  if (value_ == nv) return;
  value_ = nv;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(nv);
}

float Slider::normalizedValue() const {
  // An empty range has no meaningful fraction and would divide by zero. Otherwise a value of 15
  // between 10 and 20 gives 0.5.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetMinValue(float v) {
  if (minValue_ == v) return;
  minValue_ = v;
  // Fits the value into the new range: with value 3, raising the minimum to 5 moves it to 5 and
  // raises the event.
  Set(value_, true);
  // Needed even when the value stays, since its fraction changes: 6 is 0.6 of 0 to 10, but 0.2 of
  // 5 to 10.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (maxValue_ == v) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  if (wholeNumbers_ == on) return;
  wholeNumbers_ = on;
  // Turning whole numbers on rounds the stored value, so 2.6 becomes 3 and listeners are told.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect_.get()) {
    Image* fillImage = fill->gameObject()->GetComponent<Image>();
    Vector2 anchorMin = Vector2::zero();
    Vector2 anchorMax = Vector2::one();
    if (fillImage && fillImage->type() == Image::Type::Filled) {
      // A Filled image shows the fraction itself, so its rectangle keeps the full anchors; other
      // fills are resized through one anchor.
      fillImage->SetFillAmount(n);
    } else if (reverseValue()) {
      anchorMin[a] = 1.0f - n;
    } else {
      anchorMax[a] = n;
    }
    fill->SetAnchorMin(anchorMin);
    fill->SetAnchorMax(anchorMax);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 anchorMin = Vector2::zero();
    Vector2 anchorMax = Vector2::one();
    // Both anchors meet at one point, so along this axis the handle keeps its own length and only
    // moves.
    anchorMin[a] = anchorMax[a] = reverseValue() ? 1.0f - n : n;
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
  }
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(PointerEventData& e, Camera* camera) {
  RectTransform* handle = handleRect_.get();
  RectTransform* fill = fillRect_.get();
  // The handle's parent is preferred; the fill's parent serves sliders without a handle.
  RectTransform* clickRect = handle ? dynamic_cast<RectTransform*>(handle->parent())
                                    : (fill ? dynamic_cast<RectTransform*>(fill->parent()) : nullptr);
  if (!clickRect) return;
  Rect r = clickRect->rect();
  int a = axis();
  if (r.size()[a] <= 0.0f) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, e.position, camera, local)) return;
  local -= r.position();
  // On a 200 wide rectangle, a point 50 from the left gives 0.25, which becomes 0.75 for a
  // reversed slider.
  float v = Mathf::Clamp01((local - offset_)[a] / r.size()[a]);
  SetNormalizedValue(reverseValue() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  offset_ = Vector2::zero();
  RectTransform* handle = handleRect_.get();
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.pointerPressRaycast.screenPosition,
                                                                   e.enterEventCamera())) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.pointerPressRaycast.screenPosition,
                                                                 e.pressEventCamera(), local))
      offset_ = local;
  } else {
    // Pressing beside the handle moves the value there at once, with a zero offset for the drag
    // that may follow.
    UpdateDrag(e, e.pressEventCamera());
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!MayDrag(e)) return;
  UpdateDrag(e, e.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a stored value into range without notifying listeners.
  Set(value_, false);
  UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() {
  if (IsActive()) UpdateVisuals();
}

}  // namespace engine::ui
