#include "ar/lesson/StuARModeMaskCorvel.h"

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/detail/ARTwinShared.h"
#include "engine/ar/AR.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "frame/host/CommonSceneUtil.h"

ENGINE_REGISTER_TYPE(globe::StuARModeMaskCorvel, engine::MonoBehaviour, "StuARModeMaskCorvel")

namespace globe {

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
  engine::Ref<StuARModeMaskCorvel> self(this);
  if (auto* b = plainARBtn.get()) b->onClick.AddListener([self] { if (self) self->OnPlainAR(); });
  if (auto* b = scanARBtn.get()) b->onClick.AddListener([self] { if (self) self->OnScanAR(); });
  gameObject()->SetActive(CommonSceneUtil::Instance().enableVR);
}

void StuARModeMaskCorvel::Start() { StartCoroutine(SizeBarsAfterFirstFrame()); }

engine::Task StuARModeMaskCorvel::SizeBarsAfterFirstFrame() {
  co_await engine::WaitForEndOfFrame();
  ardetail::SizeSideBars(dynamic_cast<engine::RectTransform*>(transform()), left.get(), right.get());
}

void StuARModeMaskCorvel::OnPlainAR() {
  engine::Log::Info("------> 点击按钮了");
  if (engine::Transform* box = transform()->Find("MaskBox")) box->gameObject()->SetActive(false);
}

void StuARModeMaskCorvel::OnScanAR() {
  if (!engine::ar::AREngine::IsInitialized()) engine::ar::AREngine::Initialize();
  if (auto* cam = engine::ar::AREngine::cameraBehaviour()) cam->SetEnabled(true);
  if (auto* hub = engine::FindObjectOfType<LumavoModelTrackableHandler>()) hub->SetToScanMode();
  if (engine::Transform* box = transform()->Find("MaskBox")) box->gameObject()->SetActive(true);
  if (engine::Transform* ui = transform()->Find("MaskBox/UI")) ui->gameObject()->SetActive(true);
}

void StuARModeMaskCorvel::TimerInvokeAction() { ardetail::CountDownStep(time, timer.get()); }

}  // namespace globe
