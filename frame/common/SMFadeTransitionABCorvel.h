// SMFadeTransitionABCorvel: the content fade, the transition of the built-in resource
// "Transitions/SMFadeTransitionAB". It covers and uncovers exactly as SMFadeTransitionCorvel
// does, but loads the scene from the engine's content store: `screenId` is the scene's content
// address, loaded in single mode, activated when loaded, at priority 100. `assetBundleName` holds
// the content label the switch named; it is kept for the record and not used to load.
//
// A scene that the content store cannot load is logged as an error ("Scene Load Error: " and the
// failure's text) and is not reported as loaded; the screen is then uncovered over the old scene.
#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "frame/common/SMTransitionCorvel.h"

namespace globe {

class SMFadeTransitionABCorvel : public SMTransitionCorvel {
 public:
  ENGINE_TYPE_NAME("SMFadeTransitionABCorvel")

  // Seconds of each fade (editor-set).
  float duration = 1.0f;
  // The full-screen cover.
  engine::Ref<engine::ui::Image> load;
  // The image shown on the cover.
  engine::Ref<engine::ui::Image> fish;
  // The content label of the target scene.
  std::string assetBundleName;

  float coverProgress() const { return progress; }

  void Awake() override;
  engine::Task DoLoadLevel() override;
  void Prepare() override;
  bool Process(float elapsed) override;

  static void Reflect(engine::TypeBuilder<SMFadeTransitionABCorvel>& t);

 private:
  float progress = 0;
};

}  // namespace globe
