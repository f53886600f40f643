/*
 * Registers the effect's colour, offset and alpha switch by name for reflection; nothing is drawn
 * here.
 */
#include "engine/ui/Shadow.h"

#include "engine/scene/Codecs.h"

namespace engine::ui {

void Shadow::Reflect(TypeBuilder<Shadow>& t) {
  t.Field("effectColor", &Shadow::effectColor)
      .Field("effectDistance", &Shadow::effectDistance)
      .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

}  // namespace engine::ui
