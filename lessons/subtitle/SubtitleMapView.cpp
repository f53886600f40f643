/*
 * Lets a lesson map be dragged with one finger and zoomed by pinch or mouse wheel. Dragging moves
 * the controller's own rect and zooming scales the child "Map"; neither calls the other. Each drag
 * step recomputes its limits from the rect's current scale, so a zoom changes the reach at the
 * next drag step. Scaling itself leaves the position as it is.
 */
#include "lessons/subtitle/SubtitleMapView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventData.h"

namespace globe::subtitle {

// Half of what the scaled map exceeds the screen by is the travel each way: width 1000 at scale 2
// on a 1080 screen gives a = 460, so x runs from -460 - leftMargin to 460.
MapBounds MapBounds::Of(const MapRow& row, engine::Vector2 size, engine::Vector2 scale, engine::Vector2 screen) {
  const float a = size.x * scale.x / 2 - screen.x / 2;
  const float b = size.y * scale.y / 2 - screen.y / 2;
  MapBounds m;
  // A map narrower than the screen makes a negative; min and max keep the limits in order.
  m.lowest.x = std::min(a, -a) - row.leftMargin;
  m.highest.x = std::max(a, -a);
  if (row.y == MapYBounds::BelowBy100) {
    m.lowest.y = -b - 100;
    m.highest.y = b;
  } else {
    m.lowest.y = std::min(-b - 80, b);
    m.highest.y = std::max(-b - 80, b);
  }
  return m;
}

engine::Vector2 MapBounds::Bound(engine::Vector2 wanted) const {
  auto bound = [](float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; };
  return {bound(wanted.x, lowest.x, highest.x), bound(wanted.y, lowest.y, highest.y)};
}

// With r = 1.5 the factor is 1.15, with 0.5 it is 0.95.
float PinchFactor(float r) { return r > 1 ? 1 + 0.1f * r : 1 - 0.1f * r; }

float BoundScale(float s) { return s < 1.8f ? 1.8f : s > 5.0f ? 5.0f : s; }

void MapDragController::Start() { rectTransform = dynamic_cast<engine::RectTransform*>(transform()); }

void MapDragController::OnBeginDrag(engine::ui::PointerEventData& e) {
  initialPointerPosition = e.position;
  if (rectTransform) initialLocalPosition = rectTransform->anchoredPosition();
}

void MapDragController::OnDrag(engine::ui::PointerEventData& e) {
  if (!rectTransform || engine::Input::touchCount() != 1) return;
  // Measured from the drag's start, so movement past a limit never accumulates.
  const engine::Vector2 wanted = initialLocalPosition + (e.position - initialPointerPosition);
  const engine::Rect r = rectTransform->rect();
  const engine::Vector3 s = rectTransform->localScale();
  const MapBounds bounds = MapBounds::Of(Row(), {r.width, r.height}, {s.x, s.y},
                                         {static_cast<float>(engine::Screen::width()),
                                          static_cast<float>(engine::Screen::height())});
  rectTransform->SetAnchoredPosition(bounds.Bound(wanted));
}

void MapScaleControl::Start() {
  if (engine::Transform* map = transform()->Find("Map")) rectTransform = dynamic_cast<engine::RectTransform*>(map);
}

void MapScaleControl::Scale(float f) {
  if (!rectTransform) return;
  const engine::Vector3 s = rectTransform->localScale();
  rectTransform->SetLocalScale({BoundScale(s.x * f), BoundScale(s.y * f), s.z});
}

void MapScaleControl::Update() {
  if (engine::Input::touchCount() == 2) {
    const engine::Touch t1 = engine::Input::GetTouch(0);
    const engine::Touch t2 = engine::Input::GetTouch(1);
    if (t1.phase == engine::TouchPhase::Began || t2.phase == engine::TouchPhase::Began) {
      touchStartPos1 = t1.position;
      touchStartPos2 = t2.position;
      startDistance = engine::Vector2::Distance(t1.position, t2.position);
    } else if ((t1.phase == engine::TouchPhase::Moved || t2.phase == engine::TouchPhase::Moved) && startDistance > 0) {
      // The ratio is to the pinch's start but multiplies the current scale, so the zoom compounds
      // with each frame of movement.
      Scale(PinchFactor(engine::Vector2::Distance(t1.position, t2.position) / startDistance));
    }
  }
  const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
  if (wheel != 0) Scale(wheel > 0 ? 1.2f : 0.8f);
}

}  // namespace globe::subtitle
