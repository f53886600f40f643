/*
 * Turns presses on the two buttons of the mobile-data warning into the actions stored in its
 * slots. Start binds the buttons, and each click handler hides the panel before it runs its
 * action, so an action that shows this panel again is not undone.
 */
#include "ar/catalogue/NetworkPanelUI.h"

#include "engine/scene/Codecs.h"
#include "frame/common/ButtonControllerCorvel.h"

namespace globe {

void NetworkPanelUI::Reflect(engine::TypeBuilder<NetworkPanelUI>& t) {
  t.Field("downloadButton", &NetworkPanelUI::downloadButton)
      .Field("cancelButton", &NetworkPanelUI::cancelButton)
      .Method("DownloadClick", &NetworkPanelUI::DownloadClick)
      .Method("CancelClick", &NetworkPanelUI::CancelClick);
}

void NetworkPanelUI::Start() {
  auto* buttons = GetComponentInParent<ButtonControllerCorvel>();
  // Without a controller among its ancestors the panel binds neither button.
  if (!buttons) return;
  engine::Ref<NetworkPanelUI> self(this);
  buttons->RegisterListenEvent(downloadButton, [self](engine::GameObject* pressed) {
    if (self) self->DownloadClick(pressed);
  });
  buttons->RegisterListenEvent(cancelButton, [self](engine::GameObject* pressed) {
    if (self) self->CancelClick(pressed);
  });
}

void NetworkPanelUI::DownloadClick(engine::GameObject*) {
  gameObject()->SetActive(false);
  if (std::function<void()> action = onDownloadClick) action();
}

void NetworkPanelUI::CancelClick(engine::GameObject*) {
  gameObject()->SetActive(false);
  if (std::function<void()> action = onCancelClick) action();
}

}  // namespace globe
