// Sprite: a rectangle of a texture with a pivot and a pixel density, as UI images and sprite
// renderers show it.
//
// The data the UI layer needs (Image.sprite, native sizes, aspect ratios, slicing borders); the
// renderer adds meshes and packing. Values follow the original engine: rect and border in texture
// pixels, pivot in pixels from the rect's bottom-left corner (Create takes it normalised, 0..1),
// pixelsPerUnit the texture pixels per world unit (100 by default).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"

namespace engine {

class Sprite : public Object {
 public:
  Sprite() = default;

  // A sprite of texture's rect; pivot normalised within the rect; border (left, bottom, right,
  // top) in pixels.
  static Sprite* Create(Texture* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                        Vector4 border = Vector4(0, 0, 0, 0), const std::string& name = {}) {
    auto s = std::make_unique<Sprite>();
    s->texture_ = texture;
    s->rect_ = rect;
    s->pivot_ = Vector2(pivot.x * rect.width, pivot.y * rect.height);
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    s->SetName(name);
    return ObjectRegistry::Adopt(std::move(s));
  }

  Texture* texture() const { return texture_.get(); }
  // The sprite's area of the texture, in pixels.
  const Rect& rect() const { return rect_; }
  const Rect& textureRect() const { return rect_; }
  // The pivot in pixels from the rect's bottom-left corner.
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Slicing borders in pixels: left, bottom, right, top.
  const Vector4& border() const { return border_; }
  // The sprite's box in world units around its pivot (z extent 0).
  Bounds bounds() const {
    Vector2 size = rect_.size() / pixelsPerUnit_;
    Vector2 center = (rect_.size() * 0.5f - pivot_) / pixelsPerUnit_;
    return Bounds(Vector3(center.x, center.y, 0.0f), Vector3(size.x, size.y, 0.0f));
  }

  std::string TypeName() const override { return "Sprite"; }

 protected:
  Ref<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100.0f;
  Vector4 border_ = Vector4(0, 0, 0, 0);
};

}  // namespace engine
