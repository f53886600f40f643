// SpriteRenderer: a sprite as a quad in the 3-D world.
//
// The quad lies in the transform's xy plane, facing -z (towards a camera looking down +z), its
// size the sprite's rect over pixelsPerUnit, placed so that the sprite's pivot sits at the
// transform's origin. flipX/flipY mirror it about the pivot; color tints it (vertex colour).
// drawMode Sliced and Tiled stretch the quad to `size` (the nine-slice and tiling layouts are
// stored, not built). New sprite renderers share the "Sprites-Default" material. Order among
// sprites: sorting layer, then sortingOrder, then distance (the backend's transparent pass).
#pragma once

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// The original's numbers.
enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer final : public Renderer {
 public:
  ENGINE_TYPE_NAME("SpriteRenderer")
  static void Reflect(TypeBuilder<SpriteRenderer>& t);
  // The shared material new sprite renderers draw with (Sprites/Default).
  static Material* DefaultSpriteMaterial();

  SpriteRenderer();

  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Sprite* s) { sprite_ = Ref<Sprite>(s); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  SpriteDrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
  // The quad's size in world units for Sliced and Tiled (Simple: the sprite's own size).
  Vector2 size() const;
  void SetSize(Vector2 s) { size_ = s; }

  Bounds localBounds() const override;
  // The quad in world space (empty without a sprite).
  void BuildGeometry(DynamicGeometry& out) const;

 private:
  // The quad's corners in local space: min and max.
  bool LocalQuad(Vector2& lo, Vector2& hi) const;
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_ = Vector2(1, 1);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SpriteDrawMode, {engine::SpriteDrawMode::Simple, "Simple"},
                  {engine::SpriteDrawMode::Sliced, "Sliced"}, {engine::SpriteDrawMode::Tiled, "Tiled"})
