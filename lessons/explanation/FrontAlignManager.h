// The front lessons' align managers (ColdFront's CFUIAlignManager, WarmFront's WFUIAlignManager):
// the screen-aligned UI base with its holes laid out once, when the component is created, before
// the first frame. They add nothing else.
//
// Registered as "ColdFront.CFUIAlignManager" and "WarmFront.WFUIAlignManager". Main loop only.
#pragma once

#include "frame/lessonkit/UIAlignUtil.h"
#include "lessons/explanation/ExplanationFamily.h"

namespace globe::explanation {

template <const PlainPanelRow& R>
class FrontAlignManager final : public UIAlignUtil {
 public:
  void Awake() override { AdaptiveUI(); }
};

}  // namespace globe::explanation
