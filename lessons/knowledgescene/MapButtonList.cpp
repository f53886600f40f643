/*
 * Runs the map lessons' button lists and registers their types once per row of kMapListRows. Start
 * collects the buttons, and each press goes to HandleKnowledgeClick, which reads the item's data
 * from the MapKnowledgeMeta on the button and branches on the row's kind. Railway presses keep no
 * state between them. Profile presses share preMeta_, initState_ and pending_, which decide
 * whether a press opens, closes or switches through the DelayPlay coroutine. The templates at the
 * end give each module its own types over the shared base classes.
 */
#include "lessons/knowledgescene/MapButtonList.h"

#include <string>
#include <utility>

#include "engine/scene/Codecs.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lessons/knowledgescene/LessonCameras.h"

namespace globe::knowledgepanel {

namespace {
// A null button or one without the named child is skipped, so lists whose buttons lack some marks
// still work.
void SetChildActive(engine::ui::Button* button, const char* child, bool on) {
  if (!button) return;
  if (engine::Transform* t = button->transform()->Find(child)) t->gameObject()->SetActive(on);
}

void PlayState(MapKnowledgeMeta* meta, const std::string& state) {
  if (meta && meta->animator) meta->animator->Play(state, -1, 0.0f);
}

// The canvas row of the map lessons: home under mainCanvas, no background fit.
constexpr KnowledgeModuleRow kMapCanvasRow =
    detail::Row("ZhongGuo", ListKind::Button, FirstSelection::None, false, HomeLookup::MainCanvas, BackgroundFit::None,
                0, 0, FoldOffset::None, false, false, false, {});
}  // namespace

void MapKnowledgePanel::Start() {
  // Each visit starts with nothing open.
  preMeta_.reset();
  initState_ = true;
  // Fills buttons_, which the next check reads, so it has to come first.
  RegisterEventListener();
  // The first railway item goes through the same handler as a press, so highlight, camera, layer
  // and mask all agree from the start.
  if (row_.kind == MapListKind::Railway && !buttons_.empty() && buttons_.front())
    HandleKnowledgeClick(buttons_.front().get());
}

void MapKnowledgePanel::RegisterEventListener() {
  buttons_.clear();
  for (engine::ui::Button* b : GetComponentsInChildren<engine::ui::Button>(false)) buttons_.emplace_back(b);
  engine::Ref<MapKnowledgePanel> self(this);
  for (const engine::Ref<engine::ui::Button>& button : buttons_) {
    if (!button) continue;
    // The listener may outlive the panel or the button, so it holds handles and checks both at
    // each press.
    button->onClick.AddListener([self, button] {
      if (self && button) self->HandleKnowledgeClick(button.get());
    });
  }
}

void MapKnowledgePanel::ResetCamera() {
  if (PanZoomCamera* camera = engine::FindObjectOfType<PanZoomCamera>()) camera->ResetPosition();
}

void MapKnowledgePanel::HandleKnowledgeClick(engine::ui::Button* button) {
  MapKnowledgeMeta* meta = button->GetComponent<MapKnowledgeMeta>();
  if (row_.kind == MapListKind::Railway) {
    for (const engine::Ref<engine::ui::Button>& b : buttons_) SetChildActive(b.get(), "Select_Image", false);
    SetChildActive(button, "Select_Image", true);
    ResetCamera();
    // A railway button without a KnowledgeMeta still takes the highlight and resets the camera,
    // but the layer and the mask stay as they were.
    if (!meta) return;
    PlayState(meta, meta->id);
    if (spriteMask) spriteMask->SetSprite(meta->mask.get());
    return;
  }

  ResetCamera();
  if (!meta) return;
  // A press settles the previous one: its pending open is cancelled, so one profile at most opens.
  if (pending_) {
    StopCoroutine(pending_);
    pending_ = {};
  }
  // Pressing A, A, B opens A, closes A, then opens B at once, since nothing is open by then.
  // Pressing A, B instead reaches the last branch, which closes A and opens B after the delay.
  if (initState_) {
    PlayState(meta, meta->open);
    initState_ = false;
    HandleButtonState(button, true);
  } else if (meta == preMeta_.get()) {
    PlayState(meta, meta->close);
    initState_ = true;
    HandleButtonState(button, false);
  } else {
    pending_ = StartCoroutine(DelayPlay(engine::Ref<MapKnowledgeMeta>(meta), preMeta_));
    HandleButtonState(button, true);
  }
  // Set last, because the branches above compare with the previous item and hand it to DelayPlay.
  preMeta_ = meta;
}

// Both handles are taken by value: the coroutine resumes after its caller has returned and
// preMeta_ has already moved on to the pressed item.
engine::Task MapKnowledgePanel::DelayPlay(engine::Ref<MapKnowledgeMeta> meta, engine::Ref<MapKnowledgeMeta> preMeta) {
  if (preMeta) {
    PlayState(preMeta.get(), preMeta->close);
    // Nothing counts as open during the wait, so a press that cancels this task opens its own
    // profile at once.
    initState_ = true;
  }
  co_await engine::WaitForSeconds(kProfileSwitchDelay);
  // The wait is over, so a later press has no pending open to stop.
  pending_ = {};
  if (meta) PlayState(meta.get(), meta->open);
  initState_ = false;
}

// Clears both marks on every button first, so only the pressed one ends up with a mark:
// "Open_Image" when it opens, "Close_Image" when it closes.
void MapKnowledgePanel::HandleButtonState(engine::ui::Button* button, bool open) {
  for (const engine::Ref<engine::ui::Button>& b : buttons_) {
    SetChildActive(b.get(), "Close_Image", false);
    SetChildActive(b.get(), "Open_Image", false);
  }
  SetChildActive(button, "Open_Image", open);
  SetChildActive(button, "Close_Image", !open);
}

MapCanvasControl::MapCanvasControl() : CanvasControl(kMapCanvasRow) {}

void MapCanvasControl::Reflect(engine::TypeBuilder<MapCanvasControl>& t) {
  // mainCanvas is inherited, so its member pointer has the base class's type and is cast to the
  // type being reflected.
  t.Field("mainCanvas", static_cast<engine::Ref<engine::CanvasGroup> MapCanvasControl::*>(&MapCanvasControl::mainCanvas));
}

// --- registration ------------------------------------------------------------------------------------------

namespace {
template <size_t I>
class ModuleMapMeta final : public MapKnowledgeMeta {
 public:
  static void Reflect(engine::TypeBuilder<ModuleMapMeta>& t) {
    using M = MapKnowledgeMeta;
    using S = std::string ModuleMapMeta::*;
    // The row's kind picks the fields at compile time: rows 0 and 1 publish id, animator and mask,
    // row 2 open, close and animator.
    if constexpr (kMapListRows[I].kind == MapListKind::Railway) {
      t.Field("id", static_cast<S>(&M::id))
          .Field("animator", static_cast<engine::Ref<engine::Animator> ModuleMapMeta::*>(&M::animator))
          .Field("mask", static_cast<engine::Ref<engine::Sprite> ModuleMapMeta::*>(&M::mask));
    } else {
      t.Field("open", static_cast<S>(&M::open))
          .Field("close", static_cast<S>(&M::close))
          .Field("animator", static_cast<engine::Ref<engine::Animator> ModuleMapMeta::*>(&M::animator));
    }
  }
};
template <size_t I>
class ModuleMapPanel final : public MapKnowledgePanel {
 public:
  // The panel keeps a reference to its row, which is valid because kMapListRows lives as long as
  // the program.
  ModuleMapPanel() : MapKnowledgePanel(kMapListRows[I]) {}
  static void Reflect(engine::TypeBuilder<ModuleMapPanel>& t) {
    if constexpr (kMapListRows[I].kind == MapListKind::Railway)
      t.Field("spriteMask", static_cast<engine::Ref<engine::SpriteMask> ModuleMapPanel::*>(&MapKnowledgePanel::spriteMask));
  }
};
template <size_t I>
class ModuleMapCanvas final : public MapCanvasControl {};

template <size_t I>
void RegisterRow() {
  const std::string m = kMapListRows[I].module;
  engine::RegisterType<ModuleMapMeta<I>, engine::MonoBehaviour>((m + ".KnowledgeMeta").c_str());
  engine::RegisterType<ModuleMapPanel<I>, engine::MonoBehaviour>((m + ".KnowledgePanel").c_str());
  engine::RegisterType<ModuleMapCanvas<I>, MapCanvasControl>((m + ".CanvasControl").c_str());
}
template <size_t... I>
void RegisterRows(std::index_sequence<I...>) {
  (RegisterRow<I>(), ...);
}
}  // namespace

void RegisterMapButtonLists() {
  // The per-module canvases name this type as their base, so it is registered ahead of them.
  engine::RegisterType<MapCanvasControl, engine::MonoBehaviour>("KnowledgeScene.MapCanvasControl");
  RegisterRows(std::make_index_sequence<kMapListRows.size()>{});
}

}  // namespace globe::knowledgepanel
