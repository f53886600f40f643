/*
 * Passes a button click on a list row to whoever filled the row in, handing over the row's shared
 * item. The owner sets data and OnClick after creating the row.
 */
#include "overlays/VR360/VR360ListItemCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace globe {

void VR360ListItemCorvel::Reflect(engine::TypeBuilder<VR360ListItemCorvel>& t) {
  t.Field("selectedBG", &VR360ListItemCorvel::selectedBG)
      .Field("nameText", &VR360ListItemCorvel::nameText)
      .Method("OnItemClick", &VR360ListItemCorvel::OnItemClick);
}

void VR360ListItemCorvel::Start() {
  engine::Ref<VR360ListItemCorvel> self(this);
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([self] {
    if (self) self->OnItemClick();
  });
}

void VR360ListItemCorvel::OnItemClick() {
  // Calling an empty std::function throws, so a row without a handler ignores the click.
  if (OnClick) OnClick(data);
}

void VR360ListItemCorvel::SetName(const std::string& name) {
  if (nameText) nameText->SetText(name);
}

void VR360ListItemCorvel::SetSelected(bool selected) {
  if (selectedBG) selectedBG->SetActive(selected);
}

}  // namespace globe
