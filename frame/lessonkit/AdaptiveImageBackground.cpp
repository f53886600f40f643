/*
 * Sizes a background to cover its parent without distortion. The first instance able to measure
 * stores the result in a static that later instances reuse without looking at their own parent.
 */
#include "frame/lessonkit/AdaptiveImageBackground.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/RectTransform.h"

namespace globe {

engine::Vector2 AdaptiveImageBackground::_SizeDelta;

void AdaptiveImageBackground::Reflect(engine::TypeBuilder<AdaptiveImageBackground>&) {}

void AdaptiveImageBackground::Start() {
  // The initialiser of a local static runs once, so the reset is registered once however many
  // instances start.
  static const bool resetRegistered = [] {
    engine::RegisterProcessReset([] { _SizeDelta = engine::Vector2(); });
    return true;
  }();
  (void)resetRegistered;
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  if (!own) return;
  // A zero vector means not measured yet.
  if (_SizeDelta == engine::Vector2()) {
    // Only the first instance measures; a background without a parent rectangle has nothing to cover.
    auto* parent = dynamic_cast<engine::RectTransform*>(own->parent());
    if (!parent) return;
    const engine::Rect pr = parent->rect();
    const engine::Rect r = own->rect();
    const float a = r.width / r.height;
    // For a 1920 by 1080 parent, a square image (a = 1) becomes 1920 by 1920, and one with a = 2
    // becomes 2160 by 1080; the overflow falls on one axis.
    if (a < pr.width / pr.height) _SizeDelta = engine::Vector2(pr.width, pr.width / a);
    else _SizeDelta = engine::Vector2(pr.height * a, pr.height);
  }
  // The runtime prints a 2-vector with two decimals.
  engine::Log::Info(engine::Format("------------------ AdaptiveImageBackground: ({0:F2}, {1:F2})", _SizeDelta.x,
                                   _SizeDelta.y));
  own->SetSizeDelta(_SizeDelta);
}

}  // namespace globe
