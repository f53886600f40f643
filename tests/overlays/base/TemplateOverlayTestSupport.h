// The fixture of the template overlays' scene tests (overlays/base/TemplateOverlayCorvel.h): the
// overlay scene fixture with the member's controller and touch handler found once the scene has
// opened and the globe is in place, taps on markers below the globe and the detail stage.
//
//   class AerospaceOverlayTest : public overlaytest::TemplateOverlayTest<AerospaceCtrlCorvel, AerospaceTouchCorvel> {
//     void SetUp() override {
//       OverlaySceneTest::SetUp();
//       pack.Add(...);
//       Open("Aerospace", "aerospace/Aerospace.scene", "Tiangong");
//     }
//   };
#pragma once

#include <string>
#include <vector>

#include "tests/overlays/base/OverlaySceneTest.h"

namespace overlaytest {

template <typename Ctrl, typename Touch>
class TemplateOverlayTest : public OverlaySceneTest {
 protected:
  // Opens content/sceneFile as sceneName (onDevice as OpenScene has it) and waits for the globe
  // and the record of item.
  void Open(const std::string& sceneName, const std::string& sceneFile, const std::string& item,
            const std::vector<std::string>& onDevice = {}) {
    OpenScene(sceneName, GLOBE_SOURCE_DIR "/content/" + sceneFile, onDevice);
    ctrl = engine::FindObjectOfType<Ctrl>();
    handler = engine::FindObjectOfType<Touch>();
    ASSERT_TRUE(ctrl && handler);
    ASSERT_TRUE(StepUntil([&] { return ctrl->earth() && ctrl->FindItem(item); })) << LogText();
    StepSeconds(2);  // the globe slides into its place in front of the camera
  }
  // Taps the marker at path below the globe.
  void Tap(const std::string& path) { TapAt(ctrl->earth(), path); }
  engine::GameObject* DetailModel() const { return OverlaySceneTest::DetailModel(handler->tragetObject.get()); }
  int DetailModels() const { return handler->tragetObject->childCount(); }

  Ctrl* ctrl = nullptr;
  Touch* handler = nullptr;
};

}  // namespace overlaytest
