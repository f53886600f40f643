// The earth-size lesson's summary panel and globe spin (DiQiuDaXiao).
//
// SummaryPanel shows the chosen topic's Introduce and narrates it ("<ID>.ogg" of the group
// "<active scene>Audio/", every clip stopped first): the knowledge list hands it the record of an
// item without an introduction panel of its own, and closes it before an item's own panel speaks.
// Showing fades the panel's canvas group to alpha 1 in 0.25 s, closing stops every clip and fades
// it to 0; fades are never cancelled, so a close followed at once by a new choice fades back in from
// wherever the fade-out has reached. The record is kept after a close: the voice button replays the
// last topic. The close button clicks and then closes; the voice button clicks and, once the click
// has sounded, narrates again (through the lesson's click, lessons/knowledge/KnowledgeClick.h).
//
// RotateAnimation turns its object about `axis` (its own space) by rotationSpeed degrees a second
// until Pause; Run resumes from wherever the object stands then.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "lessons/knowledge/Knowledge.h"

namespace globe::knowledgepanel {

class SummaryPanel : public engine::MonoBehaviour, public KnowledgeView {
 public:
  engine::Ref<engine::CanvasGroup> introducePanel;
  engine::Ref<engine::ui::Button> toggleBtn;
  engine::Ref<engine::ui::Button> voiceBtn;
  engine::Ref<engine::ui::Text> textMesh;

  void Awake() override;

  // The record shown last (none before the first).
  const Knowledge* knowledge() const { return _knowledge ? &*_knowledge : nullptr; }
  // Stores the record, narrates it and shows the panel.
  void SetKnowledge(const Knowledge* record) override;
  void HideForItemPanel() override { HandleClosePanel(); }

  void HandleChangeKnowledge();
  void HandleClosePanel();
  void HandleHidePanel() { HandleClosePanel(); }
  void HandlePlayAudio();
  void HandleShowPanel();

  static constexpr float kFadeSeconds = 0.25f;
  static void Reflect(engine::TypeBuilder<SummaryPanel>& t);

 private:
  void Fade(float alpha);
  void PlayClickAudio(std::function<void()> callback);
  void BindClickListener(engine::ui::Button* button, std::function<void()> action);

  std::optional<Knowledge> _knowledge;
  bool clickWarned_ = false;
};

class RotateAnimation : public engine::MonoBehaviour {
 public:
  float rotationSpeed = -100;
  engine::Vector3 axis{0, 1, 0};

  void Update() override;
  void Run() { paused_ = false; }
  void Pause() { paused_ = true; }
  bool paused() const { return paused_; }

  static void Reflect(engine::TypeBuilder<RotateAnimation>& t);

 private:
  bool paused_ = false;
};

void RegisterEarthSizePanel();

}  // namespace globe::knowledgepanel
