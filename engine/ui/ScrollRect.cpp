/*
 * Scrolls a content rectangle inside a view by moving the content's anchoredPosition, driven by
 * dragging, the wheel, scrollbars and leftover velocity. UpdateBounds measures view and content in
 * the view's local space into two shared bounds, and CalculateOffset turns these into the
 * correction that closes a gap at an edge, so bounds must be fresh before it is called. Input
 * handlers move the content at once; LateUpdate then applies spring-back and inertia, measures
 * drag velocity, and reports changes against the snapshot from UpdatePrevData. Scrollbars are
 * linked both ways: LateUpdate writes their size and value, and their listeners set the normalized
 * position.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

// Turns an overshoot into the smaller distance the content may really travel past the edge,
// keeping its sign. The result approaches viewSize but doesn't exceed it, so pulling gets harder
// the further it goes. With an overshoot of 100 and a view of 200, 100 * 0.55 / 200 = 0.275, and
// (1 - 1 / 1.275) * 200 gives about 43.
float RubberDelta(float overStretching, float viewSize) {
  return (1.0f - (1.0f / ((Mathf::Abs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize * Mathf::Sign(overStretching);
}

// Makes content bounds at least as large as the view, growing away from the content's pivot.
void AdjustBounds(const Bounds& view, Vector2 contentPivot, Vector3& contentSize, Vector3& contentPos) {
  Vector3 excess = view.size() - contentSize;
  if (excess.x > 0) {
    // contentPos is the centre, so it has to shift for the pivot side to stay put. With a view 200
    // wide, content 100 wide and pivot.x 0, excess is 100 and the centre moves by +50: the left
    // edge stays and all the growth goes right.
    contentPos.x -= excess.x * (contentPivot.x - 0.5f);
    contentSize.x = view.size().x;
  }
  if (excess.y > 0) {
    contentPos.y -= excess.y * (contentPivot.y - 0.5f);
    contentSize.y = view.size().y;
  }
}

// The differing numbers keep the two listeners of one ScrollRect apart, so removing one leaves the
// other in place even if both slots hold the same scrollbar.
constexpr HandlerKey kHorizontalKey(const void* owner) { return HandlerKey{owner, 1}; }
constexpr HandlerKey kVerticalKey(const void* owner) { return HandlerKey{owner, 2}; }

}  // namespace

// The scrollbar entries point straight at the private fields, so a value loaded this way hooks no
// listener; OnEnable does that later. Velocity, drag state and the bounds are left out because
// they are runtime state.
void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar_)
      .Field("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility)
      .Field("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility)
      .Field("horizontalScrollbarSpacing", &ScrollRect::horizontalScrollbarSpacing)
      .Field("verticalScrollbarSpacing", &ScrollRect::verticalScrollbarSpacing)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Method("StopMovement", &ScrollRect::StopMovement);
}

// Falls back to the object's own rectangle when no viewport is set. The result is null if the own
// transform is a plain Transform, so callers must allow for that.
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

// Handlers that pass this check dereference content without testing it again.
bool ScrollRect::IsActive() const { return UIBehaviour::IsActive() && content; }

// --- bounds ------------------------------------------------------------------------------------

Bounds ScrollRect::GetBounds() const {
  RectTransform* c = content.get();
  RectTransform* view = viewRect();
  if (!c || !view) return Bounds();
  // Taking all four corners through world space covers content that is scaled or rotated against
  // the view: the result is the axis-aligned box around them in view space.
  auto corners = c->GetWorldCorners();
  // The view must be placed before its matrix is read, or the corners would be converted with an
  // outdated position.
  view->EnsurePlaced();
  Matrix4x4 toView = view->worldToLocalMatrix();
  float inf = std::numeric_limits<float>::max();
  // The extremes are swapped so that the first corner replaces both.
  Vector3 lo(inf, inf, inf), hi(-inf, -inf, -inf);
  for (auto& corner : corners) {
    Vector3 v = toView.MultiplyPoint3x4(corner);
    lo = Vector3::Min(v, lo);
    hi = Vector3::Max(v, hi);
  }
  Bounds b(lo, Vector3::zero());
  b.Encapsulate(hi);
  return b;
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  if (!view) return;
  Rect vr = view->rect();
  viewBounds_ = Bounds(Vector3(vr.center().x, vr.center().y, 0.0f), Vector3(vr.size().x, vr.size().y, 0.0f));
  contentBounds_ = GetBounds();
  RectTransform* c = content.get();
  if (!c) return;
  Vector3 size = contentBounds_.size();
  Vector3 pos = contentBounds_.center;
  Vector2 pivot = c->pivot();
  // From here on the content bounds are at least as large as the view on both axes. Content
  // smaller than the view therefore counts as filling it, and at most one of two opposite edges
  // can show a gap.
  AdjustBounds(viewBounds_, pivot, size, pos);
  contentBounds_.SetSize(size);
  contentBounds_.center = pos;
  if (movementType == MovementType::Clamped) {
    // Content that shrank must not leave the view: pull it back in.
    Vector2 delta = Vector2::zero();
    Vector3 vmin = viewBounds_.min(), vmax = viewBounds_.max();
    Vector3 cmin = contentBounds_.min(), cmax = contentBounds_.max();
    if (vmax.x > cmax.x) delta.x = Mathf::Min(vmin.x - cmin.x, vmax.x - cmax.x);
    else if (vmin.x < cmin.x) delta.x = Mathf::Max(vmin.x - cmin.x, vmax.x - cmax.x);
    if (vmin.y < cmin.y) delta.y = Mathf::Max(vmin.y - cmin.y, vmax.y - cmax.y);
    else if (vmax.y > cmax.y) delta.y = Mathf::Min(vmin.y - cmin.y, vmax.y - cmax.y);
    if (delta.sqrMagnitude() > std::numeric_limits<float>::epsilon()) {
      Vector2 ap = c->anchoredPosition();
      pos = Vector3(ap.x + delta.x, ap.y + delta.y, 0.0f);
      if (!horizontal) pos.x = ap.x;
      if (!vertical) pos.y = ap.y;
      AdjustBounds(viewBounds_, pivot, size, pos);
    }
  }
}

// Returns the move that would close the gap left if the content were shifted by delta, or zero on
// an axis that is covered or switched off. For a view from -100 to 100 and content from -80 to
// 320, minOffset is -20, which brings the left edge back to -100. The 0.001 margin keeps rounding
// noise from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset = Vector2::zero();
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 mn(contentBounds_.min().x, contentBounds_.min().y);
  Vector2 mx(contentBounds_.max().x, contentBounds_.max().y);
  if (horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    float maxOffset = viewBounds_.max().x - mx.x;
    float minOffset = viewBounds_.min().x - mn.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    float maxOffset = viewBounds_.max().y - mx.y;
    float minOffset = viewBounds_.min().y - mn.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

// The first layout after enabling settles the content without counting as a change.
void ScrollRect::EnsureLayoutHasRebuilt() {
  if (hasRebuiltLayout_) return;
  // Set before the work below, so that a scrollbar listener calling back into
  // SetNormalizedPositionOnAxis returns here at once instead of recursing.
  hasRebuiltLayout_ = true;
  Canvas::ForceUpdateCanvases();
  UpdateBounds();
  UpdateScrollbars(Vector2::zero());
  // Taking the snapshot last is what keeps the next LateUpdate from reporting the settled layout
  // as a change.
  UpdatePrevData();
}

// --- position --------------------------------------------------------------------------------------

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

// Gives 0 when the left edges of content and view meet and 1 when the right edges do;
// overstretched content can fall outside that range. With a view from -100 to 100 and content 500
// wide starting at -250, the result is 150 / 300 = 0.5. Content no larger than the view has no
// range to divide by, so it gets just 0 or 1.
float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
  return (viewBounds_.min().x - contentBounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
  return (viewBounds_.min().y - contentBounds_.min().y) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() {
  return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPositionOnAxis(v.x, 0);
  SetNormalizedPositionOnAxis(v.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }

// The inverse of the getters: it finds where the content's lower edge must lie and shifts
// anchoredPosition by the difference. With 300 hidden, a view minimum of -100 and value 0.5, that
// edge goes to -250. The value is not clamped, and the horizontal and vertical switches are not
// consulted.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  RectTransform* c = content.get();
  if (!c) return;
  float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  float contentBoundsMin = viewBounds_.min()[axis] - value * hidden;
  Vector2 ap = c->anchoredPosition();
  float target = ap[axis] + contentBoundsMin - contentBounds_.min()[axis];
  // A scrollbar echoing the position the content already has falls under this threshold, so it
  // doesn't cancel the velocity of a running glide.
  if (Mathf::Abs(ap[axis] - target) > 0.01f) {
    ap[axis] = target;
    c->SetAnchoredPosition(ap);
    velocity_[axis] = 0.0f;
    UpdateBounds();
  }
}

// --- scrollbars --------------------------------------------------------------------------------

void ScrollRect::HookScrollbars(bool on) {
  if (Scrollbar* h = horizontalScrollbar_.get()) {
    // Removing first makes repeated calls harmless: a listener is not added twice.
    h->onValueChanged.RemoveListener(kHorizontalKey(this));
    if (on) {
      // The listener holds a Ref and tests it on each call, rather than relying on a raw this.
      Ref<ScrollRect> self(this);
      h->onValueChanged.AddListener([self](float v) { if (self) self->SetHorizontalNormalizedPosition(v); },
                                    kHorizontalKey(this));
    }
  }
  if (Scrollbar* v = verticalScrollbar_.get()) {
    v->onValueChanged.RemoveListener(kVerticalKey(this));
    if (on) {
      Ref<ScrollRect> self(this);
      v->onValueChanged.AddListener([self](float x) { if (self) self->SetVerticalNormalizedPosition(x); },
                                    kVerticalKey(this));
    }
  }
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  // Must run before the field changes, while the old scrollbar can still be reached to drop its
  // listener. If the component is inactive, OnEnable hooks the new one.
  HookScrollbars(false);
  verticalScrollbar_ = s;
  if (isActiveAndEnabled()) HookScrollbars(true);
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* h = horizontalScrollbar_.get()) {
    float cs = contentBounds_.size().x;
    // The handle shows the visible share of the content and shrinks while it is overstretched: a
    // view of 200 on content of 500 gives 0.4, and an offset of 50 lowers that to 0.3.
    h->SetSize(cs > 0 ? Mathf::Clamp01((viewBounds_.size().x - Mathf::Abs(offset.x)) / cs) : 1.0f);
    h->SetValue(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = verticalScrollbar_.get()) {
    float cs = contentBounds_.size().y;
    v->SetSize(cs > 0 ? Mathf::Clamp01((viewBounds_.size().y - Mathf::Abs(offset.y)) / cs) : 1.0f);
    v->SetValue(verticalNormalizedPosition());
  }
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content ? content->anchoredPosition() : Vector2::zero();
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

// --- events -------------------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsActive()) return;
  UpdateBounds();
  pointerStartLocalCursor_ = Vector2::zero();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                           pointerStartLocalCursor_);
  // The starting cursor and content position stay fixed for the whole drag. OnDrag works from the
  // total movement, so errors don't add up from event to event. The cursor is taken in the view's
  // space because the content itself moves under it.
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !IsActive()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
    return;
  UpdateBounds();
  Vector2 pointerDelta = local - pointerStartLocalCursor_;
  Vector2 position = contentStartPosition_ + pointerDelta;
  // The bounds describe the content where it is now, so the correction is asked for the step from
  // there, not from the start of the drag.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // Adding offset put the content exactly on the edge; this gives back the damped part of the
    // overshoot. An overshoot of 100 in a view of 200 ends about 43 past the edge.
    if (offset.x != 0) position.x = position.x - RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y = position.y - RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!IsActive()) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  // The wheel's up is away from the user; content moves down to show what is above.
  delta.y *= -1;
  if (vertical && !horizontal) {
    // With a single scrolling axis the stronger wheel component drives it, so a sideways wheel
    // also scrolls a vertical list: (3, -1) becomes (0, 3).
    if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsScrolling()) scrolling_ = true;
  Vector2 position = content->anchoredPosition();
  position += delta * scrollSensitivity;
  // Only Clamped stops at the edge here; Elastic may pass it and is drawn back in LateUpdate.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

// --- frame ----------------------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  // Unscaled time keeps scrolling alive while game time is slowed or paused.
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        float smoothTime = elasticity;
        // Wheel input in this frame softens the spring, so it pulls less hard against the user's
        // scrolling.
        if (scrolling_) smoothTime *= 3.0f;
        position[axis] = Mathf::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis], speed,
                                           smoothTime, Mathf::Infinity, dt);
        if (Mathf::Abs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at a rate of 0.135, a
        // velocity of 1000 falls to 135 after one second, however many frames that takes. Speeds
        // below 1 are cut to 0, as the decay alone would not end the glide.
        velocity_[axis] *= Mathf::Pow(decelerationRate, dt);
        if (Mathf::Abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Inertia may have carried the content over the edge, so the correction is worked out again
      // for the new position.
      offset = CalculateOffset(position - c->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends towards the measured speed instead of adopting it, so one uneven frame doesn't decide
    // the glide after release: a dt of 0.02 takes 20% of the new value.
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
  }
  if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || c->anchoredPosition() != prevPosition_) {
    UpdateScrollbars(offset);
    onValueChanged.Invoke(normalizedPosition());
    // Runs after the listeners, so content they move is part of the snapshot and isn't reported
    // again next frame.
    UpdatePrevData();
  }
  scrolling_ = false;
}

void ScrollRect::OnEnable() {
  HookScrollbars(true);
  UpdateBounds();
  UpdatePrevData();
}

void ScrollRect::OnDisable() {
  HookScrollbars(false);
  dragging_ = false;
  scrolling_ = false;
  // Makes the next enabling settle the layout afresh, without a change event for it.
  hasRebuiltLayout_ = false;
  velocity_ = Vector2::zero();
}

}  // namespace engine::ui
