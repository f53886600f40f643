/*
 * Wires up and drives a mode mask through free functions that keep no state of their own.
 * SetUpModeMask connects the buttons once; the click handlers it installs can then use the panel
 * functions, which look children up by path and skip those that are not there. The count-down
 * lives in the caller's time variable, which CountDownStep changes through its reference.
 */
#include "ar/shared/MaskSteps.h"

#include "engine/content/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/host/CommonSceneUtil.h"

namespace globe::ardetail {

using engine::GameObject;

void SetUpModeMask(engine::Component* mask, engine::ui::Button* plainAR, std::function<void()> onPlainAR,
                   engine::ui::Button* scanAR, std::function<void()> onScanAR) {
  const engine::Ref<engine::Component> keep(mask);
  auto add = [&keep](engine::ui::Button* button, std::function<void()> fn) {
    if (!button || !fn) return;
    // The listener holds its own copy of keep, because the button can outlive both this call and
    // the mask; the test therefore runs at click time.
    button->onClick.AddListener([keep, fn = std::move(fn)] {
      if (keep) fn();
    });
  };
  add(plainAR, std::move(onPlainAR));
  add(scanAR, std::move(onScanAR));
  mask->gameObject()->SetActive(CommonSceneUtil::Instance().enableVR);
}

void SizeSideBars(engine::RectTransform* mask, engine::RectTransform* left, engine::RectTransform* right) {
  if (!mask) return;
  // A mask 2732 units wide gives (2732 - 2048) * 0.5 = 342 for each bar.
  const engine::Vector2 size((mask->rect().width - 2048.0f) * 0.5f, 1536.0f);
  if (left) left->SetSizeDelta(size);
  if (right) right->SetSizeDelta(size);
}

void ShowScanningPanel(engine::Transform* mask) {
  if (engine::Transform* box = mask->Find("MaskBox")) box->gameObject()->SetActive(true);
  if (engine::Transform* ui = mask->Find("MaskBox/UI")) ui->gameObject()->SetActive(true);
}

void HideMaskBox(engine::Transform* mask) {
  if (engine::Transform* box = mask->Find("MaskBox")) box->gameObject()->SetActive(false);
}

GameObject* CountDownStep(int& time, engine::ui::Text* timer) {
  // From 3, successive calls leave 2, 1 and 0, and the third opens the dialog. One more call takes
  // time to -1, and from then on this test ends the step, so the dialog opens once per count-down.
  if (time < 0) return nullptr;
  --time;
  if (timer) timer->SetText(engine::Format("{0}", time));
  if (time != 0) return nullptr;
  GameObject* dialog = nullptr;
  if (auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/ARModeEntry")) {
    dialog = engine::Instantiate(prefab);
    if (dialog) dialog->transform()->SetLocalScale(engine::Vector3::one());
  } else {
    engine::Log::Error("Prefabs/ARModeEntry is missing from the built-in resources");
  }
  if (timer) timer->gameObject()->SetActive(false);
  return dialog;
}

}  // namespace globe::ardetail
