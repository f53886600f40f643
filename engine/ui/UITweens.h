// Tween shortcuts for the UI, as the tweening library's UI module offers them: anchored
// positions and sizes of rectangles, colours and alphas of graphics and canvas groups, fill
// amounts, slider values and scroll positions.
//
// They follow the Transform shortcuts of engine/tween/Shortcuts.h: the start value is read when
// the tween starts, the object is the tween's target (DOKill finds it; the tween dies with it),
// and a null or destroyed object gives an empty handle and a warning. DOFade and DOColor change a
// graphic's own colour (Graphic::color), not the renderer's tint that cross-fades use.
#pragma once

#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

// --- rectangles ---
Tweener DOAnchorPos(RectTransform* t, Vector2 endValue, float duration, bool snapping = false);
Tweener DOAnchorPosX(RectTransform* t, float endValue, float duration, bool snapping = false);
Tweener DOAnchorPosY(RectTransform* t, float endValue, float duration, bool snapping = false);
Tweener DOAnchorPos3D(RectTransform* t, Vector3 endValue, float duration, bool snapping = false);
Tweener DOSizeDelta(RectTransform* t, Vector2 endValue, float duration, bool snapping = false);
Tweener DOPivot(RectTransform* t, Vector2 endValue, float duration);

// --- colours and alphas ---
Tweener DOColor(ui::Graphic* g, Color endValue, float duration);
Tweener DOFade(ui::Graphic* g, float endValue, float duration);
Tweener DOFade(CanvasGroup* g, float endValue, float duration);

// --- values ---
Tweener DOFillAmount(ui::Image* image, float endValue, float duration);
Tweener DOValue(ui::Slider* slider, float endValue, float duration, bool snapping = false);
Tweener DONormalizedPos(ui::ScrollRect* scroll, Vector2 endValue, float duration, bool snapping = false);
Tweener DOHorizontalNormalizedPos(ui::ScrollRect* scroll, float endValue, float duration, bool snapping = false);
Tweener DOVerticalNormalizedPos(ui::ScrollRect* scroll, float endValue, float duration, bool snapping = false);

}  // namespace engine
