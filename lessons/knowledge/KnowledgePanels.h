// The panels of the knowledge-mask lessons whose choice opens a panel at once (KnowledgeRow's
// IntroductionPanel and TwoLevelPanels modes): the sliding introduction panel, the second-level
// panel and the button group, with the one fold helper both panels move by.
//
//   IntroducePanel        every choice (a listed item or none) stops all clips, narrates the item,
//                         shows its Introduce, sets the arrow upright and slides the pane to y 0;
//                         the fold button clicks and flips the arrow, and one frame later the pane
//                         moves to y 0 (arrow upright) or to y·h + 80 (y the arrow's new vertical
//                         scale, h the pane's height); the voice button narrates again once the
//                         click has sounded
//   SecondIntroducePanel  hangs from its parent's bottom centre; every choice narrates, shows
//                         Title and Introduce, loads the DetailImage and TuLiImage pictures and
//                         closes the pane (y -h); the open button raises it to y -80 and reloads
//                         the legend, the close button drops it to -h (both one frame later)
//   ButtonGroup           its own button folds and unfolds its members (300 x 80, or 300 x 0)
//
// The arrow is the child "ToggleImage" of the fold button; its sign records whether the pane is
// unfolded (positive) and its magnitude scales the fold. Picture addresses from the list must be
// content keys (KnowledgeLesson.h); panes move in 0.25 s, snapping to whole units, with the tween
// library's default easing. Registered per module as "<Module>.IntroducePanel",
// "<Module>.SecondIntroducePanel" and "<Module>.ButtonGroup" (Registration.cpp). Main loop only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/knowledge/KnowledgeLesson.h"

namespace engine {
class GameObject;
}

namespace globe::knowledge {

// The fold move: waits one frame, logs "----------- 创建动画", tweens pane's anchored y to end()
// (taken then) and logs the start and end of the move and "----------- 等待完成。".
engine::Task FoldPane(engine::Ref<engine::RectTransform> pane, std::function<float()> end);

// The folded or unfolded y of the introduction pane for the arrow's new vertical scale.
float IntroduceFoldY(float direction, float height);

class IntroducePanel : public engine::MonoBehaviour {
 public:
  virtual const KnowledgeRow& KRow() const = 0;

  engine::Ref<engine::RectTransform> introducePanel;
  engine::Ref<engine::ui::Button> toggleBtn;
  engine::Ref<engine::ui::Button> voiceBtn;
  engine::Ref<engine::ui::Text> textMesh;
  std::optional<Knowledge> knowledge;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void HandleOpenDetail(const std::optional<Knowledge>& item);
  void HandlePlayAudio();
  void HandleShowPanel();
  void HandleTogglePanel();
  // The arrow ("ToggleImage" under the fold button), or null.
  engine::Transform* Arrow() const;

  static void Reflect(engine::TypeBuilder<IntroducePanel>& t);

 private:
  void Bind();
};

class SecondIntroducePanel : public engine::MonoBehaviour {
 public:
  virtual const KnowledgeRow& KRow() const = 0;

  engine::Ref<engine::RectTransform> introducePanel;
  engine::Ref<engine::ui::Button> openBtn;
  engine::Ref<engine::ui::Button> closeBtn;
  engine::Ref<engine::ui::Button> voiceBtn;
  engine::Ref<engine::ui::Text> titleMesh;
  engine::Ref<engine::ui::Text> textMesh;
  engine::Ref<engine::ui::Image> tuLiImage;
  engine::Ref<engine::ui::Image> detailImage;
  std::optional<Knowledge> knowledge;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void HandleOpenDetail(const std::optional<Knowledge>& item);
  void HandlePlayAudio();
  void HandleShowPanel();
  void HandleChangeTuLi();
  void HandleTogglePanel(bool close);
  // The pane's height taken on the first frame.
  float height() const { return h_; }

  static void Reflect(engine::TypeBuilder<SecondIntroducePanel>& t);

 private:
  void ShowTexts();
  float h_ = 0;
};

class ButtonGroup : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> buttons;
  bool active = false;

  void Start() override;
  void ActiveButtons(bool on);

  static void Reflect(engine::TypeBuilder<ButtonGroup>& t);
};

template <const KnowledgeRow& K>
class IntroducePanelOf : public IntroducePanel {
 public:
  const KnowledgeRow& KRow() const override { return K; }
};
template <const KnowledgeRow& K>
class SecondIntroducePanelOf : public SecondIntroducePanel {
 public:
  const KnowledgeRow& KRow() const override { return K; }
};
template <const KnowledgeRow& K>
class ButtonGroupOf : public ButtonGroup {};

}  // namespace globe::knowledge
