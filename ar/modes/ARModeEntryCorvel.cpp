/*
 * Wires the dialog's two buttons on its first frame and turns a press into closing the dialog,
 * with OK also switching the scene's handler to its lost mode.
 */
#include "ar/modes/ARModeEntryCorvel.h"

#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "frame/common/ButtonControllerCorvel.h"

namespace globe {

void ARModeEntryCorvel::Reflect(engine::TypeBuilder<ARModeEntryCorvel>& t) {
  t.Field("Ok", &ARModeEntryCorvel::Ok)
      .Field("cancel", &ARModeEntryCorvel::cancel)
      .Method("OnOkClick", &ARModeEntryCorvel::OnOkClick)
      .Method("OnCancelClick", &ARModeEntryCorvel::OnCancelClick)
      .Method("ClosePanel", &ARModeEntryCorvel::ClosePanel);
}

void ARModeEntryCorvel::Start() { RegisterEvents(); }

void ARModeEntryCorvel::RegisterEvents() {
  auto* buttons = GetComponent<ButtonControllerCorvel>();
  if (!buttons) return;
  engine::Ref<ARModeEntryCorvel> self(this);
  // The Ref is tested at each press, so a press delivered after ClosePanel has destroyed the
  // dialog does nothing.
  buttons->RegisterListenEvent(Ok, [self](engine::GameObject*) { if (self) self->OnOkClick(); });
  buttons->RegisterListenEvent(cancel, [self](engine::GameObject*) { if (self) self->OnCancelClick(); });
}

void ARModeEntryCorvel::OnOkClick() {
  // After this call the method touches no member of the dialog, only the scene lookup.
  ClosePanel();
  if (auto* hub = engine::FindObjectOfType<CorvelTrackableHandler>()) hub->SetToLostMode();
}

void ARModeEntryCorvel::OnCancelClick() { ClosePanel(); }

void ARModeEntryCorvel::ClosePanel() { engine::Object::Destroy(gameObject()); }

}  // namespace globe
