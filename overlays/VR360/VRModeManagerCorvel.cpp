/*
 * Switches four scene objects between the normal view and VR mode and keeps inVRMode in step.
 * RegisterEvents wires the handlers to the button controller and has to be called after the
 * references are set, since an empty one is skipped. A tap on the click layer starts the closing
 * timer held in closing_.
 */
#include "overlays/VR360/VRModeManagerCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "frame/common/ButtonControllerCorvel.h"

namespace globe {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void VRModeManagerCorvel::Reflect(engine::TypeBuilder<VRModeManagerCorvel>& t) {
  t.Field("clickLayer", &VRModeManagerCorvel::clickLayer)
      .Field("overlay", &VRModeManagerCorvel::overlay)
      .Field("exitVR", &VRModeManagerCorvel::exitVR)
      .Field("enterVR", &VRModeManagerCorvel::enterVR);
}

void VRModeManagerCorvel::RegisterEvents(ButtonControllerCorvel* buttonController) {
  if (!buttonController) return;
  engine::Ref<VRModeManagerCorvel> self(this);
  auto bind = [self](void (VRModeManagerCorvel::*handler)(engine::GameObject*)) {
    return [self, handler](engine::GameObject* go) {
      if (self) (self.get()->*handler)(go);
    };
  };
  if (clickLayer) buttonController->RegisterListenEvent(clickLayer, bind(&VRModeManagerCorvel::OnClicklayerClick), true);
  if (overlay) buttonController->RegisterListenEvent(overlay, bind(&VRModeManagerCorvel::OnOverlayClick), true);
  if (exitVR) buttonController->RegisterListenEvent(exitVR, bind(&VRModeManagerCorvel::OnExitVRClick), false);
  if (enterVR) buttonController->RegisterListenEvent(enterVR, bind(&VRModeManagerCorvel::OnEnterVRClick), false);
}

void VRModeManagerCorvel::OnEnterVRClick(engine::GameObject*) {
  Show(enterVR, false);
  Show(overlay, false);
  Show(clickLayer, true);
  inVRMode = true;
  // Called last, so the callback finds inVRMode and the objects already switched.
  if (OnEnterMode) OnEnterMode();
}

void VRModeManagerCorvel::OnExitVRClick(engine::GameObject*) {
  if (closing_) StopCoroutine(closing_);
  Show(overlay, false);
  Show(clickLayer, false);
  Show(enterVR, true);
  inVRMode = false;
  if (OnExitMode) OnExitMode();
}

void VRModeManagerCorvel::OnClicklayerClick(engine::GameObject*) {
  Show(overlay, true);
  // A new tap restarts the countdown: with taps at 0 s and 2 s the overlay closes at 4.82 s, where
  // the first timer left running would close it at 2.82 s.
  if (closing_) StopCoroutine(closing_);
  closing_ = StartCoroutine(DelayCloseOverlay(kOverlaySeconds));
}

// The timer keeps running; hiding a hidden overlay changes nothing, and a new tap on the click
// layer replaces the timer.
void VRModeManagerCorvel::OnOverlayClick(engine::GameObject*) { Show(overlay, false); }

engine::Task VRModeManagerCorvel::DelayCloseOverlay(float delay) {
  co_await engine::WaitForSeconds(delay);
  Show(overlay, false);
}

}  // namespace globe
