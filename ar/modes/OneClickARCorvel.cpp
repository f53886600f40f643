/*
 * Links the button on the same object to the scene's tracking handler, which is looked up at each
 * click.
 */
#include "ar/modes/OneClickARCorvel.h"

#include "ar/shared/MaskSteps.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"

namespace globe {

void OneClickARCorvel::Start() {
  auto* button = GetComponent<engine::ui::Button>();
  if (!button) return;
  engine::Ref<OneClickARCorvel> self(this);
  // The Ref check makes a click after this component's destruction do nothing.
  button->onClick.AddListener([self] { if (self) self->OnClick(); });
}

void OneClickARCorvel::OnClick() {
  engine::Log::Info(ardetail::kPlainARClickLog);
  if (auto* hub = engine::FindObjectOfType<CorvelTrackableHandler>()) hub->SetToLostMode();
}

}  // namespace globe
