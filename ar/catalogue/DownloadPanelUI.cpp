/*
 * Writes an item's data into the panel's widgets and routes the two buttons to whatever actions
 * the slots hold at the time of the press. Each widget is optional, and an unset one is skipped.
 */
#include "ar/catalogue/DownloadPanelUI.h"

#include "engine/core/Format.h"
#include "engine/scene/Codecs.h"
#include "frame/common/ButtonControllerCorvel.h"

namespace globe {

void DownloadPanelUI::Reflect(engine::TypeBuilder<DownloadPanelUI>& t) {
  t.Field("module", &DownloadPanelUI::module)
      .Field("moduleText", &DownloadPanelUI::moduleText)
      .Field("sizeText", &DownloadPanelUI::sizeText)
      .Field("downloadButton", &DownloadPanelUI::downloadButton)
      .Field("closeButton", &DownloadPanelUI::closeButton)
      .Field("progressImg", &DownloadPanelUI::progressImg)
      .Field("progressText", &DownloadPanelUI::progressText)
      .Method("OnDownloadBtnClick", &DownloadPanelUI::OnDownloadBtnClick)
      .Method("OnClose", &DownloadPanelUI::OnClose);
}

void DownloadPanelUI::Start() {
  // This reset needs both widgets; when just one is set, it keeps its scene content until
  // ShowProgress is called.
  if (progressImg && progressText) ShowProgress(0);
  auto* buttons = GetComponentInParent<ButtonControllerCorvel>();
  if (!buttons) return;
  // The handlers hold a Ref and test it at each press, so a press that arrives after the panel is
  // gone does nothing.
  engine::Ref<DownloadPanelUI> self(this);
  buttons->RegisterListenEvent(downloadButton, [self](engine::GameObject* pressed) {
    if (self) self->OnDownloadBtnClick(pressed);
  });
  buttons->RegisterListenEvent(closeButton, [self](engine::GameObject* pressed) {
    if (self) self->OnClose(pressed);
  });
}

void DownloadPanelUI::Config(engine::Sprite* icon, const std::string& text, float size) {
  if (module) module->SetOverrideSprite(icon);
  if (moduleText) moduleText->SetText(text);
  if (sizeText) sizeText->SetText(engine::Format("{0:f1}MB", size));
}

void DownloadPanelUI::ShowProgress(float p) {
  if (progressImg) progressImg->SetFillAmount(p);
  if (progressText) progressText->SetText(engine::Format("{0:f0}%", p * 100));
}

void DownloadPanelUI::OnDownloadBtnClick(engine::GameObject*) {
  if (std::function<void()> action = onDowloadClick) action();
}

void DownloadPanelUI::OnClose(engine::GameObject*) {
  // Hiding comes first, so an action that shows the panel again has the last word.
  gameObject()->SetActive(false);
  if (std::function<void()> action = onStopPreload) action();
}

}  // namespace globe
