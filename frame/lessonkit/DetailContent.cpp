/*
 * Ties the members of the record to the keys under which scene data stores them.
 */
#include "frame/lessonkit/DetailContent.h"

#include "engine/scene/Codecs.h"

namespace globe {

void DetailContent::Reflect(engine::StructBuilder<DetailContent>& s) {
  // Content is matched by these strings, so changing one cuts it off from data already authored.
  s.Field("audioClip", &DetailContent::audioClip)
      .Field("text", &DetailContent::text)
      .Field("title", &DetailContent::title)
      .Field("sprite", &DetailContent::sprite)
      .Field("cameraPoint", &DetailContent::cameraPoint)
      .Field("showObj", &DetailContent::showObj)
      .Field("btn", &DetailContent::btn);
}

}  // namespace globe
