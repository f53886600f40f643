/*
 * Registers the four insets by name, so that reflection can reach them as fields.
 */
#include "engine/ui/RectOffset.h"

#include "engine/scene/Codecs.h"

namespace engine {

void RectOffset::Reflect(StructBuilder<RectOffset>& s) {
  s.Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

}  // namespace engine
