/*
 * Connects the AR lessons' shared parts: the globe loader, the button mask and the canvas groups,
 * each steered by the table row its component returns from Row(). They meet in one event per row:
 * the mask's button or a finished model load fires it, and an enabled CanvasControl answers by
 * showing the row's groups and putting the tracking handler into lost mode. The handler on
 * "ObjectTarget" is looked up by name when needed, so its absence has to be handled at each use.
 */
#include "lessons/arframe/ArFrame.h"

#include <map>

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/StuARModeMaskCorvel.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Subscribers.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/TransformExtensionsFunctionCorvel.h"
#include "frame/common/UtilitiesCorvel.h"
#include "frame/lessonkit/StudentConstants.h"

namespace globe::arframe {

namespace {
// The two tags keep one component's subscriptions apart; OnEnable and OnDisable must use the same
// tag for the same event.
constexpr uintptr_t kPlainARTag = 1;
constexpr uintptr_t kFoundTag = 2;
constexpr const char* kMaskGroup = "CorvelCommonPrefabs/";
constexpr const char* kMaskName = "StuARModeMask.prefab";

// Keyed by the row's address, not its contents: a copied row would have a separate event that the
// others do not hear. The map is a function-local static, so it is built on first use.
std::map<const ArFrameRow*, engine::Event<>>& PlainAREvents() {
  static std::map<const ArFrameRow*, engine::Event<>> events;
  return events;
}
}  // namespace

// --- EventDelegation --------------------------------------------------------------------------

engine::Event<>& EventDelegation::plainAR(const ArFrameRow& row) { return PlainAREvents()[&row]; }

void EventDelegation::HandlePlainAR(const ArFrameRow& row) {
  engine::Event<>& e = plainAR(row);
  if (!e.Empty()) e();
}

// Drops the handlers of every row at once, not only those of one lesson.
void EventDelegation::Reset() { PlainAREvents().clear(); }

LumavoModelTrackableHandler* SceneHub() {
  engine::GameObject* target = engine::GameObject::Find("ObjectTarget");
  return target ? target->GetComponent<LumavoModelTrackableHandler>() : nullptr;
}

// --- ARControl --------------------------------------------------------------------------------

void ARControl::Awake() {
  if (Row().raycaster) {
    if (engine::GameObject* camera = engine::GameObject::Find("ARCamera"))
      if (!camera->GetComponent<engine::ui::PhysicsRaycaster>()) camera->AddComponent<engine::ui::PhysicsRaycaster>();
  }
  if (Row().loadsWhenCreated) StartCoroutine(LoadModel());
}

// Not a coroutine itself: it hands back the loader's task, which the caller has to start, as Awake
// does. The callback checks self because the component may be gone when the prefab arrives.
engine::Task ARControl::LoadModel() {
  engine::Ref<ARControl> self(this);
  return UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      std::string(Row().modelGroup), std::string(Row().modelName), [self](engine::Prefab* prefab) {
        if (self && prefab) self->HandOver(prefab);
      });
}

void ARControl::HandOver(engine::Prefab* prefab) {
  engine::GameObject* earth = engine::Instantiate(prefab);
  earth->SetName("Earth");
  TransformExtensionsFunctionCorvel::LocalReset(earth->transform());
  if (engine::GameObject* camera = engine::GameObject::Find("ARCamera")) earth->transform()->SetParent(camera->transform(), true);
  LumavoModelTrackableHandler* hub = SceneHub();
  // Without the handler the globe remains in the scene, but the plain AR event below is not fired.
  if (!hub) {
    engine::Log::Warning("The lesson has no LumavoModelTrackableHandler on \"ObjectTarget\"; the globe stays where it is",
                         name());
    return;
  }
  engine::Transform* surface = earth->transform()->Find(std::string(Row().meshPath));
  // The surface is handed over before SetModelContent, so the handler already has it when it
  // receives the globe. A meshPath that matches nothing leaves it null.
  hub->polySurface = surface ? surface->GetComponent<engine::MeshRenderer>() : nullptr;
  hub->SetModelContent(earth);
  // Fired last, because listeners such as ShowEventBtnCanvas act on the handler, which must hold
  // the model by then. Only subscribers of this same row hear it.
  if (Row().loadsWhenCreated) EventDelegation::HandlePlainAR(Row());
}

// --- BtnCanvas --------------------------------------------------------------------------------

void BtnCanvas::Awake() { LoadARMaskCanvas(); }

void BtnCanvas::LoadARMaskCanvas() {
  engine::Ref<BtnCanvas> self(this);
  StartCoroutine(UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::Prefab>(
      kMaskGroup, kMaskName, [self](engine::Prefab* prefab) {
        if (!self || !prefab) return;
        engine::GameObject* mask = engine::Instantiate(prefab);
        mask->SetName("ARModeMask");
        auto* stu = mask->GetComponent<StuARModeMaskCorvel>();
        // A mask prefab without this component stays in the scene with no button bound, and
        // OnMaskLoaded is not called.
        if (!stu) return;
        // The click handler captures the row and not self, so it works without this component; the
        // row must outlive the mask.
        const ArFrameRow* row = &self->Row();
        BindClickListener(stu->plainARBtn.get(), [row] { EventDelegation::HandlePlainAR(*row); });
        self->OnMaskLoaded(stu);
      }));
}

void BtnCanvas::BindClickListener(engine::ui::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

// --- CanvasControl ----------------------------------------------------------------------------

void CanvasControl::Reflect(engine::TypeBuilder<CanvasControl>& t) {
  t.Field("mainCanvas", &CanvasControl::mainCanvas)
      .Field("legendCanvas", &CanvasControl::legendCanvas)
      .Field("btnCanvas", &CanvasControl::btnCanvas)
      .Field("detailCanvas", &CanvasControl::detailCanvas)
      .Field("arBtnCanvas", &CanvasControl::arBtnCanvas)
      .Field("eventBtnCanvas", &CanvasControl::eventBtnCanvas)
      .Field("LeftBottom", &CanvasControl::LeftBottom)
      .Field("btnRightTop", &CanvasControl::btnRightTop)
      .Field("btnCenterBottom", &CanvasControl::btnCenterBottom)
      .Method("ShowEventBtnCanvas", &CanvasControl::ShowEventBtnCanvas)
      .Method("InitCanvasGroup", &CanvasControl::InitCanvasGroup)
      .Method("ClosePanel", &CanvasControl::ClosePanel);
}

void CanvasControl::ClosePanel() {
  if (engine::Transform* panel = transform()->Find("Panel")) panel->gameObject()->SetActive(false);
}

engine::CanvasGroup* CanvasControl::GroupOf(Group group) const {
  switch (group) {
    case Group::mainCanvas: return mainCanvas.get();
    case Group::legendCanvas: return legendCanvas.get();
    case Group::btnCanvas: return btnCanvas.get();
    case Group::detailCanvas: return detailCanvas.get();
    case Group::arBtnCanvas: return arBtnCanvas.get();
    case Group::eventBtnCanvas: return eventBtnCanvas.get();
    case Group::LeftBottom: return LeftBottom.get();
    case Group::btnRightTop: return btnRightTop.get();
    case Group::btnCenterBottom: return btnCenterBottom.get();
  }
  // Reached only for a value outside the enumeration. A null result, from here or from an unset
  // field, is ignored by SetAlpha.
  return nullptr;
}

void CanvasControl::SetAlpha(engine::CanvasGroup* group, float alpha) {
  if (!group) return;
  group->SetAlpha(alpha);
  // Any alpha above 0 makes the group clickable: 0.5 is half transparent but takes input, while 0
  // neither reacts nor blocks what lies behind it.
  group->SetInteractable(alpha > 0);
  group->SetBlocksRaycasts(alpha > 0);
}

void CanvasControl::Awake() {
  const ArFrameRow& row = Row();
  if (!row.judgesMasks) InitCanvasGroup();
  // The row's start entries come after InitCanvasGroup and in order, so they can override the main
  // canvas, and the later of two entries for one group wins.
  for (size_t i = 0; i < row.startCount; ++i) SetAlpha(GroupOf(row.start[i].group), row.start[i].alpha);
  RegisterEventListener();
}

void CanvasControl::InitCanvasGroup() { SetAlpha(mainCanvas.get(), 1); }

void CanvasControl::RegisterEventListener() {
  auto* registry = GetComponent<ButtonControllerCorvel>();
  // The home button is bound only if the registry sits on this same object and "TopBg/BtnHome"
  // exists under the main canvas.
  if (!registry || !mainCanvas) return;
  engine::Transform* home = mainCanvas->transform()->Find("TopBg/BtnHome");
  if (!home) return;
  engine::Ref<CanvasControl> self(this);
  registry->RegisterListenEvent(engine::Ref<engine::GameObject>(home->gameObject()), [self](engine::GameObject*) {
    if (self) self->GoHome();
  });
}

void CanvasControl::GoHome() {
  // The groups are hidden first, which also stops further clicks on them while the scene changes.
  for (Group g : Row().home) SetAlpha(GroupOf(g), 0);
  SceneListManagerCorvel::SceneTo(StudentConstants::STUDENT_DOWNLOAD_MANAGER);
}

void CanvasControl::OnEnable() {
  // The handler is stored under the pair of this and the tag, which lets OnDisable remove exactly
  // this one even though a lambda cannot be compared.
  EventDelegation::plainAR(Row()) += engine::OwnedBy<>(this, kPlainARTag, [this] { ShowEventBtnCanvas(); });
  if (!Row().subscribesFound) return;
  if (LumavoModelTrackableHandler* hub = SceneHub()) {
    hub->OnFound += engine::OwnedBy<std::string>(this, kFoundTag, [this](std::string name) { HandleFound(name); });
    // The subscribed handler is remembered so that OnDisable unsubscribes from that very one, not
    // from whatever a new lookup by name would find.
    foundHub_ = hub;
  }
}

void CanvasControl::OnDisable() {
  EventDelegation::plainAR(Row()) -= engine::HandlerKey{this, kPlainARTag};
  if (foundHub_) foundHub_->OnFound -= engine::HandlerKey{this, kFoundTag};
  // Cleared so that a later disable without a new subscription has nothing to remove.
  foundHub_ = nullptr;
}

void CanvasControl::ShowEventBtnCanvas() {
  LumavoModelTrackableHandler* hub = SceneHub();
  // A row with plainARNeedsHandler shows its groups only when the handler exists; other rows show
  // them regardless. Lost mode is set whenever there is a handler.
  if (!Row().plainARNeedsHandler || hub)
    for (Group g : Row().plainAR) SetAlpha(GroupOf(g), 1);
  if (hub) hub->SetToLostMode();
}

// The found target's name is ignored: any target shows the same groups of the row.
void CanvasControl::HandleFound(const std::string&) {
  for (Group g : Row().found) SetAlpha(GroupOf(g), 1);
}

}  // namespace globe::arframe
