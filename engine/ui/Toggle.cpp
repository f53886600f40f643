/*
 * Flips a switch, fades its check mark and keeps a group's toggles exclusive. Clicks, submits and
 * calls from code meet in Toggle::Set(), which stores the state, lets the group react, plays the
 * fade and then raises the event. The group switches the other toggles off through the same Set(),
 * so these calls nest and the others' events come before the event of the toggle that was switched
 * on. Toggles register with their group when enabled and leave it when disabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/Codecs.h"

namespace engine::ui {

// --- Toggle ----------------------------------------------------------------------------------

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  t.Field("toggleTransition", &Toggle::toggleTransition)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group_)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Field("isOn", &Toggle::isOn_)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool value, bool sendCallback) {
  if (isOn_ == value) return;
  // Stored before the group is consulted: toggles switched off in turn must find this one on, or
  // the last of them would turn itself back on. AnyTogglesOn() must also see this toggle's own
  // change, so switching off the only one that is on finds none and restores it.
  isOn_ = value;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  PlayEffect(toggleTransition == ToggleTransition::None);
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
  SetToggleGroup(g, true);
  PlayEffect(true);
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  if (setMemberValue) group_ = newGroup;
  // Registration has to come first, as NotifyToggleOn() throws for a toggle that is not a member.
  // One that joins while on switches the others off, so the last to join wins.
  if (newGroup && IsActive()) newGroup->RegisterToggle(this);
  if (newGroup && isOn_ && IsActive()) newGroup->NotifyToggleOn(this);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetToggleGroup(group_.get(), false);
  PlayEffect(true);
}

void Toggle::OnDisable() {
  // Leaves the group's list but keeps group_, from which OnEnable() joins again.
  SetToggleGroup(nullptr, false);
  Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

// --- ToggleGroup -------------------------------------------------------------------------------

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) {
  t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff).Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  bool member = std::any_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.get() == toggle; });
  if (!toggle || !member)
    throw ArgumentError("Toggle " + (toggle ? toggle->ToString() : std::string("null")) + " is not part of ToggleGroup " +
                        ToString());
  // Walks a copy, because listeners called from here may register or unregister toggles and so
  // change toggles_.
  for (auto& t : std::vector<Ref<Toggle>>(toggles_)) {
    if (!t || t.get() == toggle) continue;
    if (sendCallback) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.get() == toggle; }))
    toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Without this, Set() would turn the last toggle in an active group straight back on.
  allowSwitchOff = true;
  for (auto& t : std::vector<Ref<Toggle>>(toggles_)) {
    if (!t) continue;
    if (sendCallback) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
    toggles_.front()->SetIsOn(true);
    NotifyToggleOn(toggles_.front().get());
  }
  // Applies even with allowSwitchOff. The earliest registered toggle wins: with A off and B and C
  // on, C goes off.
  auto on = ActiveToggles();
  if (on.size() > 1) {
    Toggle* first = GetFirstActiveToggle();
    for (Toggle* t : on)
      if (t != first) t->SetIsOn(false);
  }
}

void ToggleGroup::Start() { EnsureValidState(); }
void ToggleGroup::OnEnable() { EnsureValidState(); }

}  // namespace engine::ui
