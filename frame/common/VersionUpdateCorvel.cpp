/*
 * Registers the panel's members by name and shows the panel with one of its two images.
 */
#include "frame/common/VersionUpdateCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace globe {

void VersionUpdateCorvel::Reflect(engine::TypeBuilder<VersionUpdateCorvel>& t) {
  t.Field("btn_ok", &VersionUpdateCorvel::btn_ok)
      .Field("last_image", &VersionUpdateCorvel::last_image)
      .Field("error_image", &VersionUpdateCorvel::error_image)
      .Method("ShowUI", &VersionUpdateCorvel::ShowUI);
}

void VersionUpdateCorvel::ShowUI(bool islastversion) {
  gameObject()->SetActive(true);
  // The images get opposite states, so a repeated call also hides the one shown before; unset
  // references are skipped.
  if (last_image) last_image->gameObject()->SetActive(islastversion);
  if (error_image) error_image->gameObject()->SetActive(!islastversion);
  if (btn_ok) {
    // One OK handler however often the panel is shown.
    btn_ok->onClick.RemoveAllListeners();
    // The handler holds a Ref instead of a bare this, so a click after the panel is destroyed does
    // nothing.
    engine::Ref<VersionUpdateCorvel> self(this);
    btn_ok->onClick.AddListener([self] {
      if (self) self->gameObject()->SetActive(false);
    });
  }
}

}  // namespace globe
