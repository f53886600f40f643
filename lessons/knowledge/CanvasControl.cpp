/*
 * Fits a lesson's background to its canvas and wires the home button, both as the module's row
 * directs. Awake picks the fit and then registers the button. The width fit is finished by then,
 * while the cover fit runs on as a coroutine. CoverScale and FitToWidth only compute; the two
 * Adjust methods check the rectangles first and write the result to bgRectTransform.
 */
#include "lessons/knowledge/CanvasControl.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/lessonkit/StudentConstants.h"

namespace globe::knowledgepanel {

namespace {
constexpr const char* kHomeButton = "TopBg/BtnHome";
}

// The larger ratio wins, so one axis fits exactly and the other overhangs. Content 1920x1080 over
// a 1600x1000 background gives max(1.08, 1.2) = 1.2, hence 1920x1200. Both background sides must
// be non-zero.
float CanvasControl::CoverScale(engine::Vector2 content, engine::Vector2 background) {
  return std::max(content.y / background.y, content.x / background.x);
}

// An offset comes back only with a scale above 1, so its y is negative for a background with
// height: canvas 1920 and background 1600x900 give c = 1.2 and y = 900·(1 − 1.2) = −180, the
// height gained.
std::optional<CanvasControl::WidthFit> CanvasControl::FitToWidth(float canvasWidth, engine::Vector2 background) {
  if (background.x >= canvasWidth) return std::nullopt;
  const float c = canvasWidth / background.x;
  return WidthFit{c, engine::Vector2(0, background.y * (1 - c))};
}

void CanvasControl::Awake() {
  if (row_.fit == BackgroundFit::Cover) StartCoroutine(AdjustAspectRatio());
  else if (row_.fit == BackgroundFit::Width) AdjustToWidth();
  RegisterEventListener();
}

engine::Task CanvasControl::AdjustAspectRatio() {
  // The rectangles have their laid-out sizes one frame after the scene is built.
  co_await engine::NextFrame();
  // Tested after the wait, so the check holds for the frame in which the rectangles are used.
  if (!contentRectTransform || !bgRectTransform) co_return;
  const engine::Rect content = contentRectTransform->rect(), bg = bgRectTransform->rect();
  if (bg.width <= 0 || bg.height <= 0) co_return;
  const float s = CoverScale({content.width, content.height}, {bg.width, bg.height});
  bgRectTransform->SetLocalScale(engine::Vector3(s, s, 1));
}

void CanvasControl::AdjustToWidth() {
  if (!mainCanvas || !bgRectTransform) return;
  auto* canvasRect = dynamic_cast<engine::RectTransform*>(mainCanvas->transform());
  if (!canvasRect) return;
  const engine::Rect bg = bgRectTransform->rect();
  // Only the width is a divisor here; an empty result below leaves scale and position as they
  // were.
  if (bg.width <= 0) return;
  if (auto fit = FitToWidth(canvasRect->rect().width, {bg.width, bg.height})) {
    bgRectTransform->SetLocalScale(engine::Vector3(fit->scale, fit->scale, 1));
    bgRectTransform->SetAnchoredPosition(fit->anchoredPosition);
  }
}

void CanvasControl::RegisterEventListener() { MainCanvasRegisterListener(GetComponent<ButtonControllerCorvel>()); }

void CanvasControl::MainCanvasRegisterListener(ButtonControllerCorvel* btnControl) {
  engine::Transform* under = transform();
  // A missing mainCanvas becomes a null here and ends in the warning below; the lesson then runs
  // without a home button.
  if (row_.home == HomeLookup::MainCanvas) under = mainCanvas ? mainCanvas->transform() : nullptr;
  engine::Transform* home = under ? under->Find(kHomeButton) : nullptr;
  if (!btnControl || !home) {
    engine::Log::Warning(engine::Format("{0}: no button registry or no '{1}' for the home button", gameObject()->name(),
                                        kHomeButton));
    return;
  }
  btnControl->RegisterListenEvent(engine::Ref<engine::GameObject>(home->gameObject()),
                                  [](engine::GameObject*) { SceneListManagerCorvel::SceneTo(StudentConstants::STUDENT_DOWNLOAD_MANAGER); },
                                  false);
}

namespace {
template <class T, class M, class B>
void F(engine::TypeBuilder<T>& t, const char* name, M B::*member) {
  t.Field(name, static_cast<M T::*>(member));
}
}  // namespace

template <KnowledgeModule Mod>
void ModuleCanvasControl<Mod>::Reflect(engine::TypeBuilder<ModuleCanvasControl>& t) {
  constexpr const KnowledgeModuleRow& row = RowOf(Mod);
  // Rows with the width fit depend on this field too, since AdjustToWidth reads the canvas width
  // from it.
  if (row.home == HomeLookup::MainCanvas) F(t, "mainCanvas", &CanvasControl::mainCanvas);
  if (row.fit != BackgroundFit::None) {
    F(t, "contentRectTransform", &CanvasControl::contentRectTransform);
    F(t, "bgRectTransform", &CanvasControl::bgRectTransform);
  }
}

}  // namespace globe::knowledgepanel

#include "lessons/knowledge/ModuleInstances.h"
GLOBE_KNOWLEDGE_INSTANTIATE(ModuleCanvasControl)
