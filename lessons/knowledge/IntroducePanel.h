// IntroducePanel: the text pane of the knowledge-panel lessons.
//
//   panel->SetKnowledge(&record);   // stops every clip, narrates "<ID>.ogg", shows Introduce, slides in
//
// Setting a record stops all sound, plays the record's narration ("<ID>.ogg" of the group
// "<active scene>Audio/"), shows its Introduce and slides the pane (`introducePanel`, hanging from
// the bottom edge) to anchored Y 0 in 0.25 s. The fold button clicks and folds the pane down
// (one frame later, by y·h plus the module's offset: none, 80 or `fixHight`, with y the fold
// image's new vertical scale and h the pane's height) or back to 0; the voice button clicks and,
// once the click has sounded, narrates again from the start. Slides are never cancelled: with
// equal durations the last one started decides where the pane rests.
//
// The fold state is only the sign of the vertical scale of the fold image, the fold button's
// child "ToggleImage" (positive: shown, negative: folded); its magnitude scales the fold distance
// and is kept through every flip. Every write of that scale sets x to 1 and z to 0.
//
// The record is copied in: the panel never refers into the list's table.
//
// Module differences (KnowledgeModules.h): the fold offset, the further fields (`image`,
// `animationImage` and its frame cycle, `fixHight`), HandleHidePanel (callable by scene controls
// in DiQiuDaXiao and DiQiaoYunDong), the empty selection hiding the pane (ShuiXunHuan), and
// binding the buttons when the panel starts instead of when it is created (DiQiaoWuZhi).
// Registered per module as "<Module>.IntroducePanel" (ModuleIntroducePanel below).
//
// The click of both buttons plays through the lesson's click (KnowledgeClick.h): a lesson
// without "click.mp3" replays the narration at once instead of never.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/knowledge/Knowledge.h"
#include "lessons/knowledge/KnowledgeModules.h"

namespace globe::knowledgepanel {

class IntroducePanel : public engine::MonoBehaviour, public KnowledgeView {
 public:
  // --- scene fields (declaration order; the module's row says which are declared) ---
  engine::Ref<engine::RectTransform> introducePanel;  // the pane that slides
  engine::Ref<engine::ui::Button> toggleBtn;          // fold button, with the child "ToggleImage"
  engine::Ref<engine::ui::Button> voiceBtn;           // replays the narration; optional
  engine::Ref<engine::ui::Text> textMesh;             // shows the record's Introduce
  engine::Ref<engine::ui::Image> image;               // the selected item's picture (list-written)
  float fixHight = 0;                                 // fold offset of the fixHight modules
  engine::Ref<engine::ui::Image> animationImage;      // shows the frame cycle (DiQiaoWuZhi)

  // The record shown (none: no record).
  const Knowledge* knowledge() const { return _knowledge ? &*_knowledge : nullptr; }
  // Stores the record and narrates, shows and slides it in.
  void SetKnowledge(const Knowledge* record) override;
  void HideForItemPanel() override { HandleHidePanel(); }
  // Sets image's sprite.
  void SetSprite(engine::Sprite* sprite);
  // Replaces the frame cycle of animationImage (0.15 s a frame, from the first; empty: none).
  void SetAnimationFrames(std::vector<engine::Ref<engine::Sprite>> frames);
  const std::vector<engine::Ref<engine::Sprite>>& animationFrames() const { return _animationFrames; }
  // Hides the pane: below its bottom edge (-h). ShuiXunHuan: with an empty text, fold image
  // unchanged; the others: the record's text again, fold image mirrored.
  void HandleHidePanel();

  // The fold end value of this module's panel for a fold image's vertical scale direction and a
  // pane height h: direction·h plus the offset when folding (direction < 0), else 0.
  float FoldedY(float direction, float h) const;

  const KnowledgeModuleRow& row() const { return row_; }

  void Awake() override;
  void Start() override;

 protected:
  explicit IntroducePanel(const KnowledgeModuleRow& row) : row_(row) {}

 private:
  void BindButtons();
  void HandleChangeKnowledge();
  void HandleShowPanel();
  void HandlePlayAudio();
  void HandleTogglePanel();
  engine::Task CreateTweenSequence(float direction);
  void PlayAudio(const std::string& moduleCategory, const std::string& clipName);
  void PlayClickAudio(std::function<void()> callback);
  void BindClickListener(engine::ui::Button* button, std::function<void()> action);
  engine::Task FrameCycle();
  // The fold image; null when the fold button or its child is missing.
  engine::Transform* ToggleImage() const;
  void SetFoldImageY(float y);
  void ShowText();

  const KnowledgeModuleRow& row_;
  std::optional<Knowledge> _knowledge;
  std::vector<engine::Ref<engine::Sprite>> _animationFrames;
  engine::TaskHandle frameCycle_;
  bool clickWarned_ = false;
};

// The panel of one module.
template <KnowledgeModule M>
class ModuleIntroducePanel final : public IntroducePanel {
 public:
  ModuleIntroducePanel() : IntroducePanel(RowOf(M)) {}
  static void Reflect(engine::TypeBuilder<ModuleIntroducePanel>& t);
};

}  // namespace globe::knowledgepanel
