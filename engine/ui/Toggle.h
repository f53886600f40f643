// Toggle and ToggleGroup: an on/off switch, and a set of switches of which at most one is on.
//
// A click flips isOn (while active and interactable) and raises onValueChanged(isOn);
// SetIsOnWithoutNotify changes it silently. The `graphic` (the check mark) shows while on: its
// alpha fades to 1 or 0 (over 0.1 s with toggleTransition Fade, at once with None).
//
// In a group, switching one on switches the others off (each raising its own onValueChanged).
// Without allowSwitchOff the last one cannot be switched off: clicking the toggle that is on keeps
// it on (and still raises onValueChanged(true), as the original does), and when the group starts
// or is enabled with none on, its first toggle is switched on; with more than one on, all but the
// first are switched off. Toggles join their group while active and enabled.
#pragma once

#include <vector>

#include "engine/scene/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  ENGINE_TYPE_NAME("Toggle")
  enum class ToggleTransition { None = 0, Fade = 1 };
  using ToggleEvent = BoundEvent<bool>;

  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Ref<Graphic> graphic;
  ToggleEvent onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  static void Reflect(TypeBuilder<Toggle>& t);

 private:
  void Set(bool value, bool sendCallback);
  void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
  void PlayEffect(bool instant);
  void InternalToggle();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public UIBehaviour {
 public:
  ENGINE_TYPE_NAME("ToggleGroup")

  bool allowSwitchOff = false;

  // Switches every other toggle of the group off (ArgumentError for a toggle not in the group).
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // The rules of the top of this file: one on unless allowSwitchOff, never more than one.
  void EnsureValidState();

  void Start() override;
  void OnEnable() override;
  static void Reflect(TypeBuilder<ToggleGroup>& t);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Toggle::ToggleTransition, {engine::ui::Toggle::ToggleTransition::None, "None"},
                  {engine::ui::Toggle::ToggleTransition::Fade, "Fade"})
