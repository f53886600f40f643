// CanvasControl: the knowledge-panel lesson's canvas: its home button and its background fit.
//
// When it is created, a module with a background fit fits the background (cover: one frame later,
// the background scaled by s = max(content height / background height, content width /
// background width) so it covers the content area and keeps its aspect; width: at once, a
// background narrower than the main canvas scaled up to its width, c = W / w, and moved to
// (0, h·(1 − c)) so its top edge stays), then "TopBg/BtnHome" (under its own object, or under
// mainCanvas's in the modules with that field) is registered with the canvas's button registry,
// press effect on; once the press has played the lesson switches to the lesson catalogue
// "StudentDownloadManager" (all clips stop, the fade covers the screen).
//
// Registered per module as "<Module>.CanvasControl" for the modules with a lesson canvas.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "lessons/knowledge/KnowledgeModules.h"

namespace globe::knowledgepanel {

class CanvasControl : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::CanvasGroup> mainCanvas;
  engine::Ref<engine::RectTransform> contentRectTransform;
  engine::Ref<engine::RectTransform> bgRectTransform;

  // The cover fit's scale for a content area and a background of these sizes.
  static float CoverScale(engine::Vector2 content, engine::Vector2 background);
  struct WidthFit {
    float scale;
    engine::Vector2 anchoredPosition;
  };
  // The width fit for a canvas width and a background of these sizes; none when it is wide enough.
  static std::optional<WidthFit> FitToWidth(float canvasWidth, engine::Vector2 background);

  const KnowledgeModuleRow& row() const { return row_; }

  void Awake() override;

 protected:
  explicit CanvasControl(const KnowledgeModuleRow& row) : row_(row) {}

 private:
  engine::Task AdjustAspectRatio();
  void AdjustToWidth();
  void RegisterEventListener();
  void MainCanvasRegisterListener(ButtonControllerCorvel* btnControl);

  const KnowledgeModuleRow& row_;
};

template <KnowledgeModule M>
class ModuleCanvasControl final : public CanvasControl {
 public:
  ModuleCanvasControl() : CanvasControl(RowOf(M)) {}
  static void Reflect(engine::TypeBuilder<ModuleCanvasControl>& t);
};

}  // namespace globe::knowledgepanel
