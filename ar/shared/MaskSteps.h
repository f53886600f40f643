// The steps of the two AR/3-D mode masks: the overlays' ARModeMaskCorvel (ar/modes) and the
// lessons' StuARModeMaskCorvel (ar/lesson). Both are a full-screen canvas with a plain-AR button,
// a scan button, two side bars, a count-down text and the child "MaskBox" with its scanning panel
// "MaskBox/UI"; they differ in what their buttons ask of the hub and in their first frame.
//
//   void Awake() override {
//     ardetail::SetUpModeMask(this, plainARBtn.get(), [this] { OnPlainAR(); }, scanARBtn.get(), [this] { OnScanAR(); });
//   }
//
// Main loop only.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class RectTransform;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace globe::ardetail {

// The log line of a click that asks for 3-D mode (the masks' plain-AR button, the one-click button).
inline constexpr const char* kPlainARClickLog = "------> 点击按钮了";

// Adds the two click handlers to the buttons (a missing button is skipped; a handler does nothing
// once the mask is gone), then keeps the mask's object active only while CommonSceneUtil's
// enableVR allows it: the host may turn VR off, and the scene then stays in 3-D mode.
void SetUpModeMask(engine::Component* mask, engine::ui::Button* plainAR, std::function<void()> onPlainAR,
                   engine::ui::Button* scanAR, std::function<void()> onScanAR);
// Each side bar becomes ((width of the mask's rectangle - 2048) / 2, 1536): half as wide as the
// mask exceeds 2048 units. Nothing without the mask's rectangle; a missing bar is skipped.
void SizeSideBars(engine::RectTransform* mask, engine::RectTransform* left, engine::RectTransform* right);
// The scan click's own part: "MaskBox" and "MaskBox/UI" below the mask are shown.
void ShowScanningPanel(engine::Transform* mask);
// The plain-AR click's own part: "MaskBox" below the mask is hidden.
void HideMaskBox(engine::Transform* mask);
// One count-down step: nothing below 0; else time goes down by one and the text shows it; at 0
// the entry dialog "Prefabs/ARModeEntry" is placed at the scene root at scale one and the text is
// hidden. Returns the dialog when this step opened it.
engine::GameObject* CountDownStep(int& time, engine::ui::Text* timer);

}  // namespace globe::ardetail
