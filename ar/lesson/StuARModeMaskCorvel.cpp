/*
 * Wires up the lesson's mode mask, leaving most steps to the shared ardetail helpers. Awake joins
 * the click handlers and Start queues the sizing of the side bars. A scan click readies the AR
 * engine, then the camera, the hub and the panel, in that order.
 */
#include "ar/lesson/StuARModeMaskCorvel.h"

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/shared/HubSteps.h"
#include "ar/shared/MaskSteps.h"
#include "engine/ar/AR.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"

namespace globe {

// TimerInvokeAction must stay listed, since RepeatInvokerCorvel finds it by this string.
void StuARModeMaskCorvel::Reflect(engine::TypeBuilder<StuARModeMaskCorvel>& t) {
  t.Field("left", &StuARModeMaskCorvel::left)
      .Field("right", &StuARModeMaskCorvel::right)
      .Field("scanARBtn", &StuARModeMaskCorvel::scanARBtn)
      .Field("plainARBtn", &StuARModeMaskCorvel::plainARBtn)
      .Field("timer", &StuARModeMaskCorvel::timer)
      .Field("time", &StuARModeMaskCorvel::time)
      .Method("TimerInvokeAction", &StuARModeMaskCorvel::TimerInvokeAction);
}

void StuARModeMaskCorvel::Awake() {
  ardetail::SetUpModeMask(this, plainARBtn.get(), [this] { OnPlainAR(); }, scanARBtn.get(), [this] { OnScanAR(); });
}

void StuARModeMaskCorvel::Start() { StartCoroutine(SizeBarsAfterFirstFrame()); }

engine::Task StuARModeMaskCorvel::SizeBarsAfterFirstFrame() {
  co_await engine::WaitForEndOfFrame();
  // If the transform is not a RectTransform the cast gives null, and SizeSideBars then does
  // nothing.
  ardetail::SizeSideBars(dynamic_cast<engine::RectTransform*>(transform()), left.get(), right.get());
}

void StuARModeMaskCorvel::OnPlainAR() {
  engine::Log::Info(ardetail::kPlainARClickLog);
  ardetail::HideMaskBox(transform());
}

void StuARModeMaskCorvel::OnScanAR() {
  if (!engine::ar::AREngine::IsInitialized()) engine::ar::AREngine::Initialize();
  // SetToScanMode switches the camera as well; this call covers a scene where no hub is found.
  ardetail::SwitchARCamera(true);
  if (auto* hub = engine::FindObjectOfType<LumavoModelTrackableHandler>()) hub->SetToScanMode();
  ardetail::ShowScanningPanel(transform());
}

void StuARModeMaskCorvel::TimerInvokeAction() { ardetail::CountDownStep(time, timer.get()); }

}  // namespace globe
