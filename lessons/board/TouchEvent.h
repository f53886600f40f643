// BoardTouchEvent: zoom with two fingers, pan with one, of a board lesson's board (the modules'
// "<Module>TouchEvent"). It drives its target's local scale and anchored position only; the
// board's content scales and moves with it.
//
// Every finger that goes down anywhere counts (fingerCount); the gesture library's per-frame
// event feeds the pinch and the drag, which set where the board is smoothed towards, and the
// late step moves it there with one critically damped step per frame:
//   two fingers   the scale, kept within [minScale, maxScale] (x and y; z as it is)
//   one finger    the anchored position, each axis within ±screen size × the row's boundsFactor,
//                 pixel deltas added as they come, whatever the zoom
//   none, three or more   the board rests where it is (velocity and targets follow it)
// One smoothing velocity serves zoom and pan. While the target's object is inactive (where the
// row checks it) gestures change nothing and the board does not move.
//
// A row that refreshes its layout (the Kunming front board) also finds, when created, the
// UIAlignUtil on its own object and the line renderers below its target, and after the late step
// of every frame with a finger down calls RealUpdate with the board's local x scale: the lines in
// the holes marked for refresh keep their width in proportion to the zoom. getPinchScale holds the
// last pinch handed on, 1 again in every frame the board rests.
//
// Registered as "BoardFrame.TouchEvent" (fields) and per module as "<Module>TouchEvent";
// callable by name: HandlePinch(float). Main loop only.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/gestures/Gestures.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "frame/lessonkit/UIAlignUtil.h"
#include "lessons/board/BoardFamily.h"

namespace globe::board {

class BoardTouchEvent : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("BoardFrame.TouchEvent")

  engine::Ref<engine::RectTransform> targetUI;
  float minScale = 1;
  float maxScale = 2;
  float smoothTime = 0.01f;
  engine::Vector3 targetScale{1, 1, 1};
  engine::Vector3 targetPos;
  engine::Vector3 velocity;
  engine::Vector2 minBounds;
  engine::Vector2 maxBounds;
  int fingerCount = 0;
  // Rows that refresh their layout:
  static float getPinchScale;
  std::vector<engine::Ref<engine::RectTransform>> noUIList;  // the lines' point rectangles ("P...")
  std::vector<engine::Ref<engine::LineRenderer>> lRList;     // the line renderers below targetUI
  engine::Ref<UIAlignUtil> uIAlignUtil;                      // on this handler's own object

  virtual const BoardRow& Row() const = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  void HandleGesture(const std::vector<engine::GestureFinger>& fingers);
  void HandlePinch(float pinchScale);
  void HandleDrag(float x, float y);

  static void Reflect(engine::TypeBuilder<BoardTouchEvent>& t);

 private:
  bool TargetActive() const;
};

template <const BoardRow& R>
class BoardTouchEventOf final : public BoardTouchEvent {
 public:
  const BoardRow& Row() const override { return R; }
};

}  // namespace globe::board
