/*
 * Keeps the list of enabled event systems, drives the input modules of the current one, merges
 * raycaster hits into one order and moves the selection. ProcessCurrent runs only the first active
 * system in the list; its Process picks a module, switches over if the choice changed, updates the
 * modules and lets the chosen one handle input. Event data objects refer back to their system and
 * forward module and selection queries to it, answering null without one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

// Allocated once and never freed, so the list stays usable during static destruction. A process
// reset empties it in place, which keeps returned references valid.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>>* s = [] {
    RegisterProcessReset([] { Systems().clear(); });
    return new std::vector<Ref<EventSystem>>();
  }();
  return *s;
}

// The original's order of merged hits (see BaseRaycaster.h); true when a comes first.
bool RaycastBefore(const RaycastResult& a, const RaycastResult& b) {
  BaseRaycaster* ma = a.module.get();
  BaseRaycaster* mb = b.module.get();
  // These keys apply only between two different raycasters that both still exist. Camera depth
  // counts only when both have a live camera, so an overlay hit against a camera hit is decided
  // from the priorities onwards.
  if (ma != mb && ma && mb) {
    Camera* ca = ma->eventCamera();
    Camera* cb = mb->eventCamera();
    if (ca && cb && ca->alive() && cb->alive() && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
    if (ma->sortOrderPriority() != mb->sortOrderPriority()) return ma->sortOrderPriority() > mb->sortOrderPriority();
    if (ma->renderOrderPriority() != mb->renderOrderPriority())
      return ma->renderOrderPriority() > mb->renderOrderPriority();
  }
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  // Depths are comparable only under the same root raycaster. If layer and order tie, depth 9 at
  // distance 2 under one root comes after depth 3 at distance 1 under another, because distance
  // decides there.
  if (a.depth != b.depth && ma && mb && ma->rootRaycaster() == mb->rootRaycaster()) return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.index < b.index;
}

}  // namespace

// --- event data -------------------------------------------------------------------------------

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

EventSystem* BaseEventData::eventSystem() const { return eventSystem_.get(); }

BaseInputModule* EventSystem::currentInputModule() const { return module_.get(); }

BaseInputModule* BaseEventData::currentInputModule() const {
  return eventSystem_ ? eventSystem_->currentInputModule() : nullptr;
}

GameObject* BaseEventData::selectedObject() const {
  return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* go) {
  if (eventSystem_) eventSystem_->SetSelectedGameObject(go, this);
}

void PointerEventData::SetPointerPress(GameObject* go) {
  // Setting the same object again must not copy it into lastPress_. Setting A and then null leaves
  // lastPress at A, and setting A once more replaces that with null, so lastPress has to be read
  // before a new press is stored.
  if (pointerPress_.get() == go) return;
  lastPress_ = pointerPress_;
  pointerPress_ = go;
}

Camera* PointerEventData::enterEventCamera() const {
  return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
  return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

// --- event system -----------------------------------------------------------------------------

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
  t.Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
      .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
      .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::current() {
  for (auto& s : Systems())
    if (s && s->isActiveAndEnabled()) return s.get();
  return nullptr;
}

void EventSystem::SetCurrent(EventSystem* es) {
  auto& v = Systems();
  // Removing the old entry first keeps each system in the list once, and drops dead references on
  // the way. OnEnable appends at the back, so a system put in front before it is enabled loses
  // that place when it is; a null argument only prunes.
  std::erase_if(v, [&](const Ref<EventSystem>& s) { return !s || s.get() == es; });
  if (es) v.insert(v.begin(), es);
}

void EventSystem::OnEnable() {
  auto& v = Systems();
  std::erase_if(v, [&](const Ref<EventSystem>& s) { return !s || s.get() == this; });
  v.push_back(this);
}

void EventSystem::OnDisable() {
  if (module_) {
    module_->DeactivateModule();
    // Forgetting the module makes Process see a change after the system is enabled again, so
    // ActivateModule runs anew.
    module_.reset();
  }
  std::erase_if(Systems(), [&](const Ref<EventSystem>& s) { return !s || s.get() == this; });
}

void EventSystem::Start() {
  if (firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.get());
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData* pointer) {
  // Select and deselect handlers run inside this call, and one that selects again is refused here.
  // The test precedes the equality check, so even reselecting the same object from a handler logs
  // the error.
  if (selecting_) {
    Log::Error("Attempting to select " + (go ? go->name() : std::string("null")) + " while already selecting an object.",
               name());
    return;
  }
  selecting_ = true;
  if (go == currentSelected_.get()) {
    selecting_ = false;
    return;
  }
  BaseEventData fallback(this);
  BaseEventData& data = pointer ? *pointer : fallback;
  // Sent before currentSelected_ changes, so a deselect handler still reads the old object as
  // selected, while a select handler reads the new one.
  ExecuteEvents::Execute(currentSelected_.get(), data, ExecuteEvents::deselectHandler);
  currentSelected_ = go;
  ExecuteEvents::Execute(currentSelected_.get(), data, ExecuteEvents::selectHandler);
  selecting_ = false;
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  for (BaseRaycaster* r : BaseRaycaster::All()) {
    if (!r->alive() || !r->isActiveAndEnabled()) continue;
    Guard([r] { return r->TypeName() + ".Raycast"; }, [r] { return r->alive() ? r->name() : std::string(); },
          [&] { r->Raycast(eventData, results); });
  }
  // Stable, so hits that tie on every key keep the order in which the raycasters added them.
  std::stable_sort(results.begin(), results.end(), RaycastBefore);
}

bool EventSystem::IsPointerOverGameObject() { return IsPointerOverGameObject(PointerInputModule::kMouseLeftId); }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  return module_ ? module_->IsPointerOverGameObject(pointerId) : false;
}

void EventSystem::Process() {
  std::vector<BaseInputModule*> modules = GetComponents<BaseInputModule>();
  if (modules.empty()) {
    gameObject()->AddComponent<StandaloneInputModule>();
    // The list is a snapshot and has to be fetched again to contain the added module.
    modules = GetComponents<BaseInputModule>();
  }
  BaseInputModule* chosen = nullptr;
  // Component order is the priority: the first supported module that wants to be active wins. If
  // none does, chosen stays null, the previous module is deactivated and no module processes input
  // this time.
  for (BaseInputModule* m : modules) {
    if (m->IsModuleSupported() && m->ShouldActivateModule()) {
      chosen = m;
      break;
    }
  }
  if (chosen != module_.get()) {
    if (module_) module_->DeactivateModule();
    module_ = chosen;
    if (chosen) chosen->ActivateModule();
  }
  // Modules that were not chosen are updated as well. Liveness is tested at each step because an
  // earlier module's callback may have destroyed a later one; module_ is tested again below for
  // the same reason.
  for (BaseInputModule* m : modules)
    if (m->alive()) m->UpdateModule();
  if (module_) module_->Process();
}

void EventSystem::ProcessCurrent() {
  if (EventSystem* es = current()) es->Process();
}

}  // namespace engine::ui
