// The caption lessons' 2-D map view: MapDragController pans the map ("Map") with one finger and
// MapScaleControl (on the map's parent) zooms it with two fingers or the mouse wheel. The four
// map lessons share both; they differ only in the pan bounds (MapRow).
//
// Pan: the map's anchored position is its position when the drag began plus the pointer's pixel
// movement since then, only while exactly one touch is down, bounded on every drag event from the
// map's size W x H, its scale sx, sy and the screen SW x SH: with a = W sx / 2 - SW / 2 and
// b = H sy / 2 - SH / 2, x in [min(a, -a) - margin, max(a, -a)], and y in [-b - 100, b] (or, in
// the symmetric form, between -b - 80 and b whichever is lower). A coordinate below its lowest
// becomes the lowest, else above its highest the highest: for a map shorter than the screen the
// first y form's bounds are inverted, so any y not below the lowest becomes the highest. That is
// how these lessons have always bounded such a map, and their content is laid out for it.
//
// Zoom: each frame with exactly two touches, a touch that begins stores the pair's start; a frame
// in which one of them moved multiplies the x and y scale by f = 1 + 0.1 r for r > 1, else
// 1 - 0.1 r, where r is the pair's distance over the start distance. f applies to the current
// scale, so it compounds over the frames of one pinch (a spread grows the map by at least 10 % a
// frame); the content is tuned to this feel. Then a wheel turn multiplies by 1.2 or 0.8. The scale
// stays within [1.8, 5]; z is kept. A start distance of 0 never scales.
//
// Registered per module as "<Module>.MapDragController" and "<Module>.MapScaleControl". Main loop
// only.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"

namespace globe::subtitle {

enum class MapYBounds {
  BelowBy100,  // [-b - 100, b]
  Symmetric80,  // [min(-b - 80, b), max(-b - 80, b)]
};

struct MapRow {
  std::string_view module;
  float leftMargin;
  MapYBounds y;
};

namespace rows {
inline constexpr MapRow kNeiWaiHeMap{.module = "NeiWaiHe", .leftMargin = 250, .y = MapYBounds::BelowBy100};
inline constexpr MapRow kFengmianyudaiTuiyiMap{.module = "FengmianyudaiTuiyi", .leftMargin = 200,
                                               .y = MapYBounds::BelowBy100};
inline constexpr MapRow kChineseMainRiversMap{.module = "ChineseMainRivers", .leftMargin = 0,
                                              .y = MapYBounds::BelowBy100};
inline constexpr MapRow kPollutantsSpreadMap{.module = "PollutantsSpreadEffectByOceanCurrent", .leftMargin = 0,
                                             .y = MapYBounds::Symmetric80};
}  // namespace rows

// The lowest and highest anchored position of a map of size (w, h) at scale (sx, sy) on a screen
// of (sw, sh) pixels, and the bounding of a wanted position by them.
struct MapBounds {
  engine::Vector2 lowest, highest;
  static MapBounds Of(const MapRow& row, engine::Vector2 size, engine::Vector2 scale, engine::Vector2 screen);
  engine::Vector2 Bound(engine::Vector2 wanted) const;
};

// The zoom factor of a pinch frame for the ratio r of the current to the start distance.
float PinchFactor(float r);
// A scale brought into [1.8, 5].
float BoundScale(float s);

class MapDragController : public engine::MonoBehaviour,
                          public engine::ui::IBeginDragHandler,
                          public engine::ui::IDragHandler,
                          public engine::ui::IEndDragHandler {
 public:
  virtual const MapRow& Row() const = 0;

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Vector2 initialPointerPosition;
  engine::Vector2 initialLocalPosition;

  void Start() override;
  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData&) override {}
};

class MapScaleControl : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RectTransform> rectTransform;
  float minScale = 1.8f;
  float maxScale = 5.0f;
  engine::Vector2 touchStartPos1, touchStartPos2;
  float startDistance = 0;

  void Start() override;
  void Update() override;

 private:
  void Scale(float f);
};

template <const MapRow& R>
class MapDragControllerOf : public MapDragController {
 public:
  const MapRow& Row() const override { return R; }
};
template <const MapRow& R>
class MapScaleControlOf : public MapScaleControl {};

}  // namespace globe::subtitle
