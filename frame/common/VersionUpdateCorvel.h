// VersionUpdateCorvel: a simple version panel: a latest-version image or an error image, and an
// OK button that hides the panel. ShowUI has no caller in the code; scene data may bind it.
//
// Registered as "VersionUpdateCorvel" with the fields btn_ok, last_image, error_image and the
// method ShowUI(bool). Main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace globe {

class VersionUpdateCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("VersionUpdateCorvel")

  engine::Ref<engine::ui::Button> btn_ok;
  engine::Ref<engine::ui::Image> last_image;   // shown when the installed version is the latest
  engine::Ref<engine::ui::Image> error_image;  // shown otherwise

  // Shows the panel with last_image (islastversion) or error_image; OK then hides the panel.
  void ShowUI(bool islastversion);

  static void Reflect(engine::TypeBuilder<VersionUpdateCorvel>& t);
};

}  // namespace globe
