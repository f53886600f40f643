// SpriteMask: the sprite that marks which part of the sprites behind it a 2-D scene shows.
//
// Scenes place it and lesson code swaps its sprite. The renderer does not clip sprites by it yet:
// it keeps the sprite and the alpha cut-off a masking pass will need, and draws nothing itself.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class SpriteMask final : public Behaviour {
 public:
  ENGINE_TYPE_NAME("SpriteMask")
  static void Reflect(TypeBuilder<SpriteMask>& t);

  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Sprite* s) { sprite_ = Ref<Sprite>(s); }
  // Texels with alpha at or below this are outside the mask.
  float alphaCutoff() const { return alphaCutoff_; }
  void SetAlphaCutoff(float a) { alphaCutoff_ = a; }

 private:
  Ref<Sprite> sprite_;
  float alphaCutoff_ = 0.2f;
};

}  // namespace engine
