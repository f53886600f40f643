// CanvasRenderer: the per-element drawing state of a UI graphic that the renderer reads.
//
// Graphics draw through it: a tint colour (the selectable's colour tint and cross-fades go here,
// not into Graphic::color), its alpha (what tweening libraries fade), culling by a RectMask2D and
// the clip rectangle. The renderer multiplies the graphic's colour, this tint and the inherited
// alpha of the canvas groups above (GetInheritedAlpha).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

class CanvasRenderer : public Component {
 public:
  ENGINE_TYPE_NAME("CanvasRenderer")

  float GetAlpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Own alpha times the alpha of the enabled canvas groups above (see CanvasGroup).
  float GetInheritedAlpha() const;

  // Set when a RectMask2D above hides the element entirely.
  bool cull = false;
  bool cullTransparentMesh = false;
  bool hasRectClipping() const { return hasRectClipping_; }
  const Rect& clipRect() const { return clipRect_; }
  void EnableRectClipping(Rect r) { clipRect_ = r; hasRectClipping_ = true; }
  void DisableRectClipping() { hasRectClipping_ = false; }

  static void Reflect(TypeBuilder<CanvasRenderer>& t);

 private:
  Color color_ = Color::white();
  Rect clipRect_;
  bool hasRectClipping_ = false;
};

}  // namespace engine
