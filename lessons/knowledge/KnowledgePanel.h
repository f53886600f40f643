// KnowledgePanel and KnowledgeMeta: the knowledge-panel lessons' topic list and its items.
//
// The list loads its module's knowledge file ("data.xml" of "<Module>Config/") when it starts
// (when it is created in GlacialErosion and GeologyAndConstruction), then wires every toggle (or
// button) active under its object at that moment, its own object included, depth first, and makes
// its module's first selection. Until then the items switch but show nothing; a file that is
// missing or does not parse leaves the list unwired for the visit (the loader logs why).
//
// Toggle lists, "on" (ToggleOn): a toggle turning on plays the scene's click; once it has sounded
// the toggle's topic shows. "Every change" (ToggleEveryChange): every change clicks, and when the
// click has sounded a toggle that was turned on shows its topic. Switching toggles in a group
// fires the old one's change and the new one's in the same frame; the second click replaces the
// first's pending follow-up, so one topic shows, one click length later. Button lists: a press
// clicks, and then the child "Select_Image" of every button goes off but the pressed one's, and its
// topic shows; the first button shows at once, without a click.
//
// Showing a topic looks the item's `id` up and runs the module's effect steps in order
// (KnowledgeModules.h), each either always or only when the id was found.
//
// The click goes through KnowledgeClick.h: without a click clip in the content the follow-up runs
// at once rather than never.
//
// Registered per module as "<Module>.KnowledgePanel" and "<Module>.KnowledgeMeta"; a module's
// KnowledgeMeta declares only the item fields its row names.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "lessons/base/KnowledgeList.h"
#include "lessons/knowledge/IntroducePanel.h"
#include "lessons/knowledge/Knowledge.h"
#include "lessons/knowledge/KnowledgeModules.h"

namespace globe::knowledgepanel {

// The data of one list item; no behaviour.
class KnowledgeMeta : public engine::MonoBehaviour {
 public:
  std::string id;  // the ID of the topic the item shows
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Animator> animator;
  std::vector<engine::Ref<engine::Sprite>> sprites;
  engine::Ref<IntroducePanel> introducePanel;  // the item's own panel
  engine::Ref<engine::ui::Image> sun;
  bool showSun = true;
  engine::Vector3 cameraRotation;
  bool globeRotateFlag = true;
  engine::Ref<engine::Behaviour> globeObj;  // the globe's spin (Run, Pause)
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  engine::Ref<engine::Material> material;
  std::vector<engine::Ref<engine::GameObject>> objs;
  engine::Ref<engine::GameObject> activeObj;
};

template <KnowledgeModule M>
class ModuleKnowledgeMeta final : public KnowledgeMeta {
 public:
  static void Reflect(engine::TypeBuilder<ModuleKnowledgeMeta>& t);
};

class KnowledgePanel : public engine::MonoBehaviour {
 public:
  // The panel the list shows its topics on (an IntroducePanel; DiQiuDaXiao: its summary panel).
  engine::Ref<engine::MonoBehaviour> introducePanel;

  // The topics, by ID, filled once from the file.
  const std::unordered_map<std::string, Knowledge>& pointItemDict() const { return list_.pointItemDict; }
  // Whether the file has arrived and the items react.
  bool wired() const { return wired_; }
  // What choosing item does once its click has sounded (for a button list: after the highlight).
  void ApplySelection(KnowledgeMeta& item);

  const KnowledgeModuleRow& row() const { return row_; }

  void Awake() override;
  void Start() override;

 protected:
  explicit KnowledgePanel(const KnowledgeModuleRow& row) : row_(row), list_(&Knowledge::ID) {}

 private:
  void LoadData(std::function<void()> action);
  void RegisterEventListener();
  void OnToggleChanged(engine::ui::Toggle* changedToggle, bool isOn);
  void ShowToggleTopic(engine::ui::Toggle* toggle);
  void PlayClickAudio(std::function<void()> callback);
  void HandleKnowledgeClick(engine::ui::Button* button);
  void BindClickListener(engine::ui::Button* button, std::function<void()> handler);
  void RunStep(const Effect& effect, KnowledgeMeta& item, const Knowledge* record);
  KnowledgeView* ListView() const;
  IntroducePanel* ListPanel() const;

  const KnowledgeModuleRow& row_;
  KnowledgeList<Knowledge> list_;
  std::vector<engine::Ref<engine::ui::Button>> buttons_;
  bool wired_ = false;
  bool clickWarned_ = false;
};

template <KnowledgeModule M>
class ModuleKnowledgePanel final : public KnowledgePanel {
 public:
  ModuleKnowledgePanel() : KnowledgePanel(RowOf(M)) {}
  static void Reflect(engine::TypeBuilder<ModuleKnowledgePanel>& t);
};

}  // namespace globe::knowledgepanel
