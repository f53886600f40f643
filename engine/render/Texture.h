// Texture: the size of an image the GPU samples, as the UI and scene data refer to it.
//
// This is the small data class the UI layer needs (RawImage.texture, Sprite.texture, native sizes);
// the renderer extends it with pixels, formats, filtering and the GPU upload (Texture2D,
// RenderTexture derive from it there). Textures are assets: created through ObjectRegistry (see
// Create) and held by Ref<Texture>.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Object.h"

namespace engine {

class Texture : public Object {
 public:
  Texture() = default;
  Texture(int width, int height) : width_(width), height_(height) {}

  // Size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

  std::string TypeName() const override { return "Texture"; }

  // The texture whose pixels are drawn for this one: itself, or the current frame of a texture
  // that changes over time (WebCamTexture).
  virtual Texture* drawnTexture() { return this; }

  // A free-standing texture of the given size owned by the engine (tests, placeholders).
  static Texture* Create(int width, int height, const std::string& name = {}) {
    auto t = std::make_unique<Texture>(width, height);
    t->SetName(name);
    return ObjectRegistry::Adopt(std::move(t));
  }

 protected:
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
