#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(engine::ui::UIBehaviour, engine::Behaviour, "UIBehaviour")

namespace engine::ui {

RectTransform* UIBehaviour::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

}  // namespace engine::ui
