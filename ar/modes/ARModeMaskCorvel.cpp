/*
 * Connects the mask's two buttons to the scene's tracking handler and fits its canvas to the
 * current scene. Awake hands both click actions to the shared set-up, and Start then sizes the
 * bars and applies the scene exceptions. A click looks the handler up afresh, changes its mode
 * first and the mask's own children second.
 */
#include "ar/modes/ARModeMaskCorvel.h"

#include "ar/shared/MaskSteps.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/ui/Canvas.h"
#include "frame/common/SceneListManagerCorvel.h"

namespace globe {

void ARModeMaskCorvel::Reflect(engine::TypeBuilder<ARModeMaskCorvel>& t) {
  t.Field("left", &ARModeMaskCorvel::left)
      .Field("right", &ARModeMaskCorvel::right)
      .Field("scanARBtn", &ARModeMaskCorvel::scanARBtn)
      .Field("plainARBtn", &ARModeMaskCorvel::plainARBtn)
      .Field("timer", &ARModeMaskCorvel::timer)
      .Field("time", &ARModeMaskCorvel::time)
      .Method("TimerInvokeAction", &ARModeMaskCorvel::TimerInvokeAction);
}

void ARModeMaskCorvel::Awake() {
  ardetail::SetUpModeMask(this, plainARBtn.get(), [this] { OnPlainAR(); }, scanARBtn.get(), [this] { OnScanAR(); });
}

void ARModeMaskCorvel::Start() {
  ardetail::SizeSideBars(dynamic_cast<engine::RectTransform*>(transform()), left.get(), right.get());
  const std::string scene = SceneListManagerCorvel::GetCurrentSeceneName();
  if (scene == "Weather") {
    auto* canvas = GetComponent<engine::Canvas>();
    engine::GameObject* follower = engine::GameObject::Find("FollowerCamera");
    engine::Camera* cam = follower ? follower->GetComponent<engine::Camera>() : nullptr;
    if (canvas) {
      canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
      // With no follower camera the canvas still gets its render mode and plane distance; just the
      // camera is left as it was.
      if (cam) canvas->SetWorldCamera(cam);
      canvas->SetPlaneDistance(100);
    }
  }
  // Hides the text's object alone, so this component stays active and TimerInvokeAction can still
  // be called.
  if (scene == "SunMoonSystem")
    if (auto* text = timer.get()) text->gameObject()->SetActive(false);
}

void ARModeMaskCorvel::OnPlainAR() {
  engine::Log::Info(ardetail::kPlainARClickLog);
  if (auto* hub = engine::FindObjectOfType<CorvelTrackableHandler>()) hub->SetToLostMode();
  ardetail::HideMaskBox(transform());
}

void ARModeMaskCorvel::OnScanAR() {
  if (auto* hub = engine::FindObjectOfType<CorvelTrackableHandler>()) hub->SetToScanMode();
  ardetail::ShowScanningPanel(transform());
}

// The count is kept in this component's time field, which the shared step works on.
void ARModeMaskCorvel::TimerInvokeAction() { ardetail::CountDownStep(time, timer.get()); }

}  // namespace globe
