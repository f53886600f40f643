// GraphicRaycaster: hits the graphics of its canvas.
//
// Of the graphics that belong to its canvas (graphics under a nested canvas belong to that one,
// which needs a raycaster of its own), those with raycastTarget that are drawn, whose rectangle
// (with raycastPadding) holds the point and whose filters let it through (Graphic::Raycast) are
// hit, top-most (highest depth) first. ignoreReversedGraphics drops graphics turned away from the
// viewer. A point outside the screen (or the camera's viewport) hits nothing. Overlay canvases
// sort by their sortingOrder and drawing order; hits carry distance 0 there.
#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {
class Canvas;
}

namespace engine::ui {

class GraphicRaycaster : public BaseRaycaster {
 public:
  ENGINE_TYPE_NAME("GraphicRaycaster")
  enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

  bool ignoreReversedGraphics = true;
  // Stored for scene data; blocking by physics objects joins with the physics raycasters.
  BlockingObjects blockingObjects = BlockingObjects::None;
  int blockingMask = -1;

  void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
  Camera* eventCamera() const override;
  int sortOrderPriority() const override;
  int renderOrderPriority() const override;
  Canvas* canvas() const;

  static void Reflect(TypeBuilder<GraphicRaycaster>& t);
};

}  // namespace engine::ui
