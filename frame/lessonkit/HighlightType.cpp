#include "frame/lessonkit/HighlightType.h"

namespace globe {

void HighlightType::Reflect(engine::TypeBuilder<HighlightType>& t) { t.Field("typeId", &HighlightType::typeId); }

}  // namespace globe
