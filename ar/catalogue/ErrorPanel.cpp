/*
 * Connects the close button to OnClose through the button registry above the panel; without a
 * registry, Start registers nothing.
 */
#include "ar/catalogue/ErrorPanel.h"

#include "engine/scene/Codecs.h"
#include "frame/common/ButtonControllerCorvel.h"

namespace globe {

void ErrorPanel::Reflect(engine::TypeBuilder<ErrorPanel>& t) {
  t.Field("closeButton", &ErrorPanel::closeButton).Method("OnClose", &ErrorPanel::OnClose);
}

void ErrorPanel::Start() {
  auto* buttons = GetComponentInParent<ButtonControllerCorvel>();
  if (!buttons) return;
  // Testing this Ref turns a press after the panel is gone into a no-op.
  engine::Ref<ErrorPanel> self(this);
  buttons->RegisterListenEvent(closeButton, [self](engine::GameObject* pressed) {
    if (self) self->OnClose(pressed);
  });
}

void ErrorPanel::OnClose(engine::GameObject*) { gameObject()->SetActive(false); }

}  // namespace globe
