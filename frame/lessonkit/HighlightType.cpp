/*
 * Exposes the region id to scene data under the key typeId.
 */
#include "frame/lessonkit/HighlightType.h"

#include "engine/scene/Codecs.h"

namespace globe {

void HighlightType::Reflect(engine::TypeBuilder<HighlightType>& t) { t.Field("typeId", &HighlightType::typeId); }

}  // namespace globe
