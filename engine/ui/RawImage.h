// RawImage: a texture drawn in a rectangle, showing the uvRect part of it (0..1 of the texture).
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  ENGINE_TYPE_NAME("RawImage")

  Texture* texture() const { return texture_.get(); }
  void SetTexture(Texture* t);
  Rect uvRect() const { return uvRect_; }
  // Anchors the rectangle at anchorMin and sizes it to the texture's pixels times the uv size.
  void SetNativeSize() override;

  static void Reflect(TypeBuilder<RawImage>& t);

 private:
  Ref<Texture> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
