// SMFadeTransitionCorvel: the plain fade, the transition of the built-in resource
// "Transitions/SMFadeTransition". It fades a full-screen cover image (`load`) and an image shown
// on it (`fish`) in along the smoothstep over `duration` seconds, loads the built-in scene
// `screenId` (see SMTransitionCorvel), and fades them out again over the new scene.
//
// Put a copy of the template into the scene without a scene name and set AfterIn to cover the
// screen, run an action under the cover and uncover it, loading nothing.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "frame/common/SMTransitionCorvel.h"

namespace globe {

class SMFadeTransitionCorvel : public SMTransitionCorvel {
 public:
  ENGINE_TYPE_NAME("SMFadeTransitionCorvel")

  // Seconds of each fade (editor-set).
  float duration = 1.0f;
  // The full-screen cover.
  engine::Ref<engine::ui::Image> load;
  // The image shown on the cover.
  engine::Ref<engine::ui::Image> fish;

  // The current opacity of the cover, 0..1.
  float coverProgress() const { return progress; }

  void Awake() override;
  void Prepare() override;
  // Cover opacity = SmoothProgress over `duration` (run backwards while uncovering); false once
  // `elapsed` has reached `duration`.
  bool Process(float elapsed) override;

  static void Reflect(engine::TypeBuilder<SMFadeTransitionCorvel>& t);

 private:
  float progress = 0;
};

namespace detail {
// The fade both transitions draw: the opacity for `elapsed` seconds into the phase (counted
// backwards while uncovering), set as the alpha of both images (colour kept; a missing image is
// skipped). Stores the opacity in `progress`; answers whether the phase goes on.
bool ProcessFade(SMTransitionStateCorvel state, float duration, float elapsed, engine::ui::Image* load,
                 engine::ui::Image* fish, float& progress);
}  // namespace detail

}  // namespace globe
