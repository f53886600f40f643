/*
 * Turns touches and mouse state into pointer events on UI objects. Each frame's Process first
 * updates the selected object, then handles touches, and turns to the mouse only when there are
 * none. Both paths fill a PointerEventData kept per pointer id, raycast it through the
 * EventSystem, and run it through the shared press, release, move and drag steps. That data lives
 * across frames, because clicks, drags and hover are judged against what earlier frames stored in
 * it.
 */
#include "engine/ui/InputModule.h"

#include <algorithm>
#include <set>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Codecs.h"

namespace engine::ui {

// --- BaseInputModule ------------------------------------------------------------------------------

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
  // Takes the first candidate whose object is set, so the list must already be sorted front to
  // back. With no such candidate the result is empty.
  for (const RaycastResult& r : candidates)
    if (r.gameObject) return r;
  return RaycastResult{};
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  // Finds the nearest shared ancestor, and an object counts as its own: for a parent and its child
  // the result is the parent. Objects in separate trees give null.
  for (Transform* ta = a->transform(); ta; ta = ta->parent())
    for (Transform* tb = b->transform(); tb; tb = tb->parent())
      if (ta == tb) return ta->gameObject();
  return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
  Ref<GameObject> target = newEnterTarget;
  // Nothing to enter, or nothing entered before: everything hovered is left.
  if (!target || !data.pointerEnter) {
    // Loops over a copy, because an exit handler may lead to changes in the hovered list.
    auto hovered = data.hovered;
    for (auto& h : hovered)
      if (h) ExecuteEvents::Execute(h.get(), data, ExecuteEvents::pointerExitHandler);
    data.hovered.clear();
    if (!target) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter && data.pointerEnter.get() == target.get()) return;

  // Objects above both the old and the new target stay hovered and get no event. Moving from
  // List/RowA/Label to List/RowB sends exit to Label and RowA, then enter to RowB, and nothing to
  // List.
  Ref<GameObject> commonRoot = FindCommonRoot(data.pointerEnter.get(), target.get());
  if (GameObject* old = data.pointerEnter.get()) {
    // The path is gathered before any handler runs, so a handler that moves objects in the tree
    // cannot change who is told. Entries are tested again in the loop, since one may be gone by
    // then.
    std::vector<Ref<GameObject>> path;
    for (Transform* t = old->transform(); t; t = t->parent()) {
      if (commonRoot && commonRoot->transform() == t) break;
      path.emplace_back(t->gameObject());
    }
    for (auto& go : path) {
      if (!go) continue;
      ExecuteEvents::Execute(go.get(), data, ExecuteEvents::pointerExitHandler);
      std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return h.get() == go.get(); });
    }
  }
  // Stored before the enter handlers run, so they already see the new target.
  data.pointerEnter = target;
  if (target) {
    std::vector<Ref<GameObject>> path;
    for (Transform* t = target->transform(); t; t = t->parent()) {
      if (commonRoot && t->gameObject() == commonRoot.get()) break;
      path.emplace_back(t->gameObject());
    }
    for (auto& go : path) {
      if (!go) continue;
      ExecuteEvents::Execute(go.get(), data, ExecuteEvents::pointerEnterHandler);
      data.hovered.push_back(go);
    }
  }
}

BaseEventData& BaseInputModule::GetBaseEventData() {
  // One event object is reused for every call, so a caller must not hold on to it past its own
  // dispatch.
  if (!baseEventData_) baseEventData_ = std::make_unique<BaseEventData>(eventSystem());
  baseEventData_->Reset();
  return *baseEventData_;
}

// --- PointerInputModule ---------------------------------------------------------------------------

PointerEventData* PointerInputModule::GetPointerData(int id, bool create, bool& created) {
  // The map owns the data through a unique_ptr, so the returned pointer stays valid while other
  // ids are added, until this id is removed.
  created = false;
  auto it = pointerData_.find(id);
  if (it != pointerData_.end()) return it->second.get();
  if (!create) return nullptr;
  auto data = std::make_unique<PointerEventData>(eventSystem());
  data->pointerId = id;
  created = true;
  PointerEventData* raw = data.get();
  pointerData_[id] = std::move(data);
  return raw;
}

void PointerInputModule::RemovePointerData(int id) { pointerData_.erase(id); }

PointerEventData* PointerInputModule::GetLastPointerEventData(int pointerId) {
  bool created = false;
  // Passes create as false, so asking about an unknown pointer returns null and does not make one.
  return GetPointerData(pointerId, false, created);
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) {
  PointerEventData* d = GetLastPointerEventData(pointerId);
  return d && d->pointerCurrentRaycast.gameObject;
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  EventSystem* es = eventSystem();
  float threshold = es ? static_cast<float>(es->pixelDragThreshold) : 10.0f;
  if (!data.dragging) {
    // Compares squares to avoid a root. With a threshold of 10, a pointer that moved (6, 8) since
    // the press gives 36 + 64 = 100, which just starts the drag.
    bool start = !data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
    if (start) {
      ExecuteEvents::Execute(data.pointerDrag.get(), data, ExecuteEvents::beginDragHandler);
      data.dragging = true;
    }
  }
  if (data.dragging) {
    // Dragging something other than what was pressed: the press ends here, without a click.
    if (data.pointerPress() != data.pointerDrag.get()) {
      ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerUpHandler);
      data.eligibleForClick = false;
      data.SetPointerPress(nullptr);
      data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute(data.pointerDrag.get(), data, ExecuteEvents::dragHandler);
  }
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
  EventSystem* es = eventSystem();
  if (!es) return;
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
  // This only clears the selection; selecting the new object is left to its handlers. A press
  // inside the object already selected keeps it.
  if (selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &data);
}

void PointerInputModule::Press(PointerEventData& data, GameObject* currentOverGo, bool isTouch) {
  Ref<GameObject> over = currentOverGo;
  data.eligibleForClick = true;
  data.delta = Vector2::zero();
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  // Must come before the pointer-down handlers, or a selection they make would be compared with
  // the old press target's state and could be cleared again.
  DeselectIfSelectionChanged(over.get(), data);
  // A finger does not hover before it lands, so its enter events are sent here. For the mouse they
  // come from ProcessMove.
  if (isTouch && data.pointerEnter.get() != over.get()) {
    HandlePointerExitAndEnter(data, over.get());
    data.pointerEnter = over;
  }
  GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(over.get(), data, ExecuteEvents::pointerDownHandler);
  GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
  // When nothing takes the pointer-down, the click handler stands in as the pressed object, so
  // repeated clicks on it are still counted and it gets the pointer-up.
  if (!newPressed) newPressed = newClick;
  float time = Time::unscaledTime();
  if (newPressed == data.lastPress()) {
    // Measured from press to press in unscaled time. Presses on one object at 0.0, 0.2 and 0.4
    // seconds count 1, 2 and 3, because clickTime moves on with each; one at 0.8 starts again at
    // 1.
    data.clickCount = time - data.clickTime < 0.3f ? data.clickCount + 1 : 1;
  } else {
    data.clickCount = 1;
  }
  data.SetPointerPress(newPressed);
  data.rawPointerPress = over;
  data.pointerClick = newClick;
  data.clickTime = time;
  // The drag target is fixed at the press. Without one, ProcessDrag does nothing for the whole
  // gesture.
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.get());
  if (data.pointerDrag) ExecuteEvents::Execute(data.pointerDrag.get(), data, ExecuteEvents::initializePotentialDrag);
}

void PointerInputModule::Release(PointerEventData& data, GameObject* currentOverGo) {
  Ref<GameObject> over = currentOverGo;
  ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerUpHandler);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
  // A click needs the same handler under the pointer at press and release, and no drag that ended
  // the press in between.
  if (clickHandler && data.pointerClick.get() == clickHandler && data.eligibleForClick)
    ExecuteEvents::Execute(clickHandler, data, ExecuteEvents::pointerClickHandler);
  // Remembered before the drop handlers run. Drop comes before end-drag, so the receiving object
  // acts while the drag is still marked as running.
  bool wasDragging = data.pointerDrag && data.dragging;
  if (wasDragging) ExecuteEvents::ExecuteHierarchy(over.get(), data, ExecuteEvents::dropHandler);
  data.eligibleForClick = false;
  data.SetPointerPress(nullptr);
  data.rawPointerPress = nullptr;
  data.pointerClick = nullptr;
  // The target is tested again because a drop handler may have destroyed it. The press fields are
  // already cleared when this handler runs.
  if (wasDragging && data.pointerDrag) ExecuteEvents::Execute(data.pointerDrag.get(), data, ExecuteEvents::endDragHandler);
  data.dragging = false;
  data.pointerDrag = nullptr;
}

// --- StandaloneInputModule ------------------------------------------------------------------------

void StandaloneInputModule::Reflect(TypeBuilder<StandaloneInputModule>& t) {
  t.Field("horizontalAxis", &StandaloneInputModule::horizontalAxis)
      .Field("verticalAxis", &StandaloneInputModule::verticalAxis)
      .Field("submitButton", &StandaloneInputModule::submitButton)
      .Field("cancelButton", &StandaloneInputModule::cancelButton)
      .Field("inputActionsPerSecond", &StandaloneInputModule::inputActionsPerSecond)
      .Field("repeatDelay", &StandaloneInputModule::repeatDelay)
      .Field("forceModuleActive", &StandaloneInputModule::forceModuleActive);
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
  EventSystem* es = eventSystem();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  BaseEventData& data = GetBaseEventData();
  ExecuteEvents::Execute(selected, data, ExecuteEvents::updateSelectedHandler);
  return data.used();
}

bool StandaloneInputModule::ProcessTouchEvents() {
  // Data of fingers lifted in the previous pass is removed only now, so IsPointerOverGameObject
  // can still answer for them in the meantime. Doing it before reading the touches gives a reused
  // finger id fresh data.
  for (int id : releasedTouches_) RemovePointerData(id);
  releasedTouches_.clear();

  const std::vector<Touch> touches = Input::touches();
  std::set<int> seen;
  EventSystem* es = eventSystem();
  for (const Touch& t : touches) {
    if (t.type == TouchType::Indirect) continue;
    seen.insert(t.fingerId);
    bool created = false;
    PointerEventData* p = GetPointerData(t.fingerId, true, created);
    p->Reset();
    // A finger first seen in a later phase also counts as pressed, so a missed Began does not lose
    // the press.
    bool pressed = created || t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (created) p->position = t.position;
    // Worked out before the position is overwritten: from (100, 50) to (104, 50) gives (4, 0). A
    // new press starts at zero, so there is no jump from the finger's last place.
    p->delta = pressed ? Vector2::zero() : t.position - p->position;
    p->position = t.position;
    p->button = PointerEventData::InputButton::Left;
    if (t.phase == TouchPhase::Canceled) {
      // With no object under it, a cancelled touch still gets its pointer-up in Release but no
      // click.
      p->pointerCurrentRaycast.Clear();
    } else if (es) {
      es->RaycastAll(*p, raycastCache_);
      p->pointerCurrentRaycast = FindFirstRaycast(raycastCache_);
      raycastCache_.clear();
    }
    GameObject* over = p->pointerCurrentRaycast.gameObject.get();
    if (pressed) Press(*p, over, true);
    if (released) {
      // The object is read again instead of using over, since a touch that began and ended within
      // one frame has just run Press, whose handlers may have destroyed it.
      Release(*p, p->pointerCurrentRaycast.gameObject.get());
      // A lifted finger leaves whatever it was over.
      ExecuteEvents::ExecuteHierarchy(p->pointerEnter.get(), *p, ExecuteEvents::pointerExitHandler);
      p->pointerEnter = nullptr;
      releasedTouches_.push_back(t.fingerId);
    } else {
      ProcessMove(*p);
      ProcessDrag(*p);
    }
  }
  // Fingers that vanished without ending (input reset) leave too.
  for (auto it = pointerData_.begin(); it != pointerData_.end();) {
    bool lifted = std::find(releasedTouches_.begin(), releasedTouches_.end(), it->first) != releasedTouches_.end();
    // Ids below 0 are left alone here. Fingers lifted in this pass are spared as well, as they
    // wait for the next one.
    if (it->first >= 0 && !seen.count(it->first) && !lifted) {
      HandlePointerExitAndEnter(*it->second, nullptr);
      it = pointerData_.erase(it);
    } else {
      ++it;
    }
  }
  lastFrameFromTouches_ = !touches.empty();
  // Lets IsPointerOverGameObject answer for this finger when asked about the left mouse button.
  firstTouchId_ = touches.empty() ? -1 : touches.front().fingerId;
  return !touches.empty();
}

void StandaloneInputModule::ProcessMouseEvent() {
  EventSystem* es = eventSystem();
  const MouseDevice& mouse = Input::device();
  bool created = false;
  PointerEventData* left = GetPointerData(kMouseLeftId, true, created);
  left->Reset();
  if (created) left->position = mouse.position;
  left->delta = mouse.position - left->position;
  left->position = mouse.position;
  left->scrollDelta = mouse.scrollDelta;
  left->button = PointerEventData::InputButton::Left;
  if (es) {
    // One raycast serves all three buttons; the right and middle ones copy its result below.
    es->RaycastAll(*left, raycastCache_);
    left->pointerCurrentRaycast = FindFirstRaycast(raycastCache_);
    raycastCache_.clear();
  }
  PointerEventData* buttons[3] = {left, nullptr, nullptr};
  for (int b = 1; b < 3; ++b) {
    PointerEventData* d = GetPointerData(b == 1 ? kMouseRightId : kMouseMiddleId, true, created);
    d->Reset();
    d->position = left->position;
    d->delta = left->delta;
    d->scrollDelta = left->scrollDelta;
    d->pointerCurrentRaycast = left->pointerCurrentRaycast;
    // Hover is tracked by the left pointer alone, so the other two take its target every frame to
    // compare against in the release step.
    d->pointerEnter = left->pointerEnter;
    d->button = static_cast<PointerEventData::InputButton>(b);
    buttons[b] = d;
  }
  for (int b = 0; b < 3; ++b) {
    PointerEventData& d = *buttons[b];
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();
    // Down and up are tested separately, so a button pressed and released within one frame still
    // gives a full click.
    if (mouse.down[b]) Press(d, over, false);
    if (mouse.up[b]) {
      Release(d, over);
      // Refresh hover: something passed over while pressed may now take it.
      if (over != d.pointerEnter.get()) {
        // Leaving everything first makes the second call send enter to the whole path again,
        // including parents that were already hovered.
        HandlePointerExitAndEnter(d, nullptr);
        HandlePointerExitAndEnter(d, over);
      }
    }
    // Only the left pointer sends enter and exit here; otherwise each move would be reported three
    // times.
    if (b == 0) ProcessMove(d);
    ProcessDrag(d);
  }
  if (left->scrollDelta.sqrMagnitude() > 0.0f) {
    // Scrolling goes to the nearest object at or above the pointer that handles it, so a list
    // scrolls while the pointer is over one of its rows.
    GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(left->pointerCurrentRaycast.gameObject.get());
    ExecuteEvents::ExecuteHierarchy(handler, *left, ExecuteEvents::scrollHandler);
  }
  lastFrameFromTouches_ = false;
}

void StandaloneInputModule::Process() {
  SendUpdateEventToSelectedObject();
  // ProcessTouchEvents must run even without touches, as it also clears lifted and vanished
  // fingers. Any touch in the frame keeps the mouse from being processed.
  if (!ProcessTouchEvents() && Input::mousePresent() && Input::device().active) ProcessMouseEvent();
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) {
  // Code that asks about the left mouse button gets the first finger's answer after a touch frame,
  // so the same query works for both kinds of input.
  if (pointerId == kMouseLeftId && lastFrameFromTouches_) pointerId = firstTouchId_;
  return PointerInputModule::IsPointerOverGameObject(pointerId);
}

}  // namespace engine::ui
