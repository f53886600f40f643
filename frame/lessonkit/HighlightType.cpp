#include "frame/lessonkit/HighlightType.h"

ENGINE_REGISTER_TYPE(globe::HighlightType, engine::MonoBehaviour, "HighlightType")

namespace globe {

void HighlightType::Reflect(engine::TypeBuilder<HighlightType>& t) { t.Field("typeId", &HighlightType::typeId); }

}  // namespace globe
