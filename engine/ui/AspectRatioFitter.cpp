/*
 * Resizes the component's rectangle to a set width-to-height ratio, taking the missing side from
 * the other side or from the parent's size. Both layout passes of the class call Fit, which reads
 * the current rectangles afresh.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/scene/Codecs.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void AspectRatioFitter::Reflect(TypeBuilder<AspectRatioFitter>& t) {
  t.Field("aspectMode", &AspectRatioFitter::aspectMode).Field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

void AspectRatioFitter::Fit() {
  RectTransform* rt = rectTransform();
  if (!rt || aspectRatio <= 0) return;
  using Axis = RectTransform::Axis;
  switch (aspectMode) {
    case AspectMode::None:
      return;
    case AspectMode::WidthControlsHeight:
      rt->SetSizeWithCurrentAnchors(Axis::Vertical, rt->rect().width / aspectRatio);
      return;
    case AspectMode::HeightControlsWidth:
      rt->SetSizeWithCurrentAnchors(Axis::Horizontal, rt->rect().height * aspectRatio);
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      auto* parent = RectTransform::From(rt->parent());
      if (!parent) return;
      const Vector2 room(parent->rect().width, parent->rect().height);
      // The height the ratio gives at the parent's width, against the parent's height.
      const bool widthBound = room.x / aspectRatio <= room.y;
      // In a 200 by 100 parent with ratio 1, full width needs height 200, more than 100: fitting
      // gives 100 by 100, enveloping 200 by 200.
      const bool useWidth = aspectMode == AspectMode::FitInParent ? widthBound : !widthBound;
      const Vector2 size = useWidth ? Vector2(room.x, room.x / aspectRatio) : Vector2(room.y * aspectRatio, room.y);
      rt->SetAnchorMin(Vector2::zero());
      rt->SetAnchorMax(Vector2::one());
      rt->SetAnchoredPosition(Vector2::zero());
      // The anchors already span the parent, so sizeDelta holds only the difference: 100 by 100
      // there is (-100, 0).
      rt->SetSizeDelta(size - room);
      return;
    }
  }
}

}  // namespace engine::ui
