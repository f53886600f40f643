#include "ar/shared/ViewerSteps.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/EventSystem.h"

namespace globe::ardetail {

using engine::TouchPhase;
using engine::Vector2;

bool FirstTouchOverUI() {
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  if (!es || engine::Input::touchCount() == 0) return false;
  return es->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

PinchStep StepPinch(const engine::Touch& first, const engine::Touch& second, float rate, float lenMin, float lenMax,
                    float& lastTouchDistance, float& followLength) {
  const float d = Vector2::Distance(first.position, second.position);
  if (second.phase == TouchPhase::Began) {
    lastTouchDistance = d;
    return PinchStep::Started;
  }
  if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved) return PinchStep::None;
  // Fingers that do not move against each other are no pinch (a finger at rest has no direction).
  if (Vector2::Dot(first.deltaPosition.normalized(), second.deltaPosition.normalized()) >= 0)
    return PinchStep::None;
  if (!(lastTouchDistance > 0) || !std::isfinite(lastTouchDistance)) {
    // Nothing to compare with (the fingers went down on one spot, or while touches were ignored).
    lastTouchDistance = d;
    return PinchStep::Started;
  }
  const float step = d / lastTouchDistance * rate;
  const float next = d > lastTouchDistance ? followLength - step : followLength + step;
  lastTouchDistance = d;
  // Mathf::Clamp stays defined for limits that scene data set the wrong way round.
  if (std::isfinite(next)) followLength = engine::Mathf::Clamp(next, lenMin, lenMax);
  return PinchStep::Zoomed;
}

}  // namespace globe::ardetail
