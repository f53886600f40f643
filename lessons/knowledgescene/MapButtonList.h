// The map lessons' button lists: a row of buttons that reveal map layers through animator states.
//
// Railway maps (ZhongGuoTieLuGanXianFenBu, ZhongGuoTieLu): a press highlights its button (its child
// "Select_Image" on, the others' off), resets the scene's pan-and-zoom camera, plays the state named
// by the button's KnowledgeMeta `id` on its animator and puts its `mask` into the scene's sprite mask.
// The first button is pressed when the list starts. No click sounds: a press acts at once.
//
// Terrain profiles (ZhongGuoDiXingPouMian): each button opens and closes its own profile (the states
// `open` and `close`); one profile is open at a time. A press on the open one closes it; a press on
// another closes the open one at once and opens the pressed one 0.35 s later; its marks
// ("Open_Image" on the pressed button, "Close_Image" off) show at once. Every press resets the camera.
//
// Where the profile list differs from the lesson it was written for, it does so on purpose:
//   - Its state (the open item, whether one is open) belongs to the visit: it is reset when the list
//     starts, so coming back to the lesson never acts on a profile of the previous visit.
//   - A press cancels the open still pending from the previous press, so two profiles are never
//     open together.
//   - The open item is held by a weak handle: one destroyed meanwhile is simply no longer closed.
//
// The lessons' canvas (MapCanvasControl) looks its home button "TopBg/BtnHome" up under
// `mainCanvas` when it starts. Registered per module as "<Module>.KnowledgePanel",
// "<Module>.KnowledgeMeta" and "<Module>.CanvasControl".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "lessons/knowledge/CanvasControl.h"

namespace globe::knowledgepanel {

enum class MapListKind : uint8_t { Railway, Profiles };

struct MapListRow {
  const char* module;
  MapListKind kind;
};

inline constexpr std::array kMapListRows = {
    MapListRow{"ZhongGuoTieLuGanXianFenBu", MapListKind::Railway},
    MapListRow{"ZhongGuoTieLu", MapListKind::Railway},
    MapListRow{"ZhongGuoDiXingPouMian", MapListKind::Profiles},
};

// Seconds between closing the open profile and opening the pressed one.
inline constexpr float kProfileSwitchDelay = 0.35f;

class MapKnowledgeMeta : public engine::MonoBehaviour {
 public:
  std::string id;     // railway maps: the state that shows the item's layer
  std::string open;   // terrain profiles: the states that open and close the item's profile
  std::string close;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Sprite> mask;
};

class MapKnowledgePanel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::SpriteMask> spriteMask;

  void Start() override;

  // The buttons bound when the list started, in hierarchy order.
  const std::vector<engine::Ref<engine::ui::Button>>& buttons() const { return buttons_; }
  // Terrain profiles: the item pressed last, and whether nothing is open.
  MapKnowledgeMeta* preMeta() const { return preMeta_.get(); }
  bool initState() const { return initState_; }

  const MapListRow& row() const { return row_; }

 protected:
  explicit MapKnowledgePanel(const MapListRow& row) : row_(row) {}

 private:
  void RegisterEventListener();
  void HandleKnowledgeClick(engine::ui::Button* button);
  void HandleButtonState(engine::ui::Button* button, bool open);
  engine::Task DelayPlay(engine::Ref<MapKnowledgeMeta> meta, engine::Ref<MapKnowledgeMeta> preMeta);
  void ResetCamera();

  const MapListRow& row_;
  std::vector<engine::Ref<engine::ui::Button>> buttons_;
  engine::Ref<MapKnowledgeMeta> preMeta_;
  bool initState_ = true;
  engine::TaskHandle pending_;
};

// The map lessons' canvas: the home button under mainCanvas, registered when the canvas starts.
class MapCanvasControl : public CanvasControl {
 public:
  MapCanvasControl();
  void Awake() override {}
  void Start() override { CanvasControl::Awake(); }

  static void Reflect(engine::TypeBuilder<MapCanvasControl>& t);
};

void RegisterMapButtonLists();

}  // namespace globe::knowledgepanel
