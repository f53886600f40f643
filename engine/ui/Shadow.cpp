#include "engine/ui/Shadow.h"

ENGINE_REGISTER_TYPE(engine::ui::Shadow, engine::ui::UIBehaviour, "Shadow")
ENGINE_REGISTER_TYPE(engine::ui::Outline, engine::ui::Shadow, "Outline")

namespace engine::ui {

void Shadow::Reflect(TypeBuilder<Shadow>& t) {
  t.Field("effectColor", &Shadow::effectColor)
      .Field("effectDistance", &Shadow::effectDistance)
      .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

}  // namespace engine::ui
