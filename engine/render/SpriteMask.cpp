/*
 * Registers the mask's sprite and alpha cut-off under the field names given.
 */
#include "engine/render/SpriteMask.h"

#include "engine/scene/Codecs.h"

namespace engine {

void SpriteMask::Reflect(TypeBuilder<SpriteMask>& t) {
  t.Field("sprite", &SpriteMask::sprite_).Field("alphaCutoff", &SpriteMask::alphaCutoff_);
}

}  // namespace engine
