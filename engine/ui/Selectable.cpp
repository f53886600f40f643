/*
 * Turns pointer, selection and interactability events into one visual state. The handlers set
 * three flags (inside, down, selected), currentSelectionState ranks them, and DoStateTransition
 * shows the result as a tint or a sprite. Pointer and selection events go through
 * EvaluateAndTransitionToSelectionState, which ignores controls that are not interactable. Code
 * that must be able to show Disabled calls DoStateTransition directly. Disabling the component
 * clears the flags, and enabling it reads the selection back from the event system.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Codecs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void ColorBlock::Reflect(StructBuilder<ColorBlock>& s) {
  s.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void SpriteState::Reflect(StructBuilder<SpriteState>& s) {
  s.Field("highlightedSprite", &SpriteState::highlightedSprite)
      .Field("pressedSprite", &SpriteState::pressedSprite)
      .Field("selectedSprite", &SpriteState::selectedSprite)
      .Field("disabledSprite", &SpriteState::disabledSprite);
}

void AnimationTriggers::Reflect(StructBuilder<AnimationTriggers>& s) {
  s.Field("normalTrigger", &AnimationTriggers::normalTrigger)
      .Field("highlightedTrigger", &AnimationTriggers::highlightedTrigger)
      .Field("pressedTrigger", &AnimationTriggers::pressedTrigger)
      .Field("selectedTrigger", &AnimationTriggers::selectedTrigger)
      .Field("disabledTrigger", &AnimationTriggers::disabledTrigger);
}

void Navigation::Reflect(StructBuilder<Navigation>& s) { s.Field("mode", &Navigation::mode); }

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("navigation", &Selectable::navigation)
      .Field("transition", &Selectable::transition_)
      .Field("colors", &Selectable::colors_)
      .Field("spriteState", &Selectable::spriteState_)
      .Field("animationTriggers", &Selectable::animationTriggers)
      .Field("interactable", &Selectable::interactable_)
      .Field("targetGraphic", &Selectable::targetGraphic_)
      .Method("Select", &Selectable::Select);
}

// Null when there is no target graphic or it is another kind of Graphic; a sprite swap then has no
// effect.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(transform()); }

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  // Written before the selection is dropped, so anything that call triggers already sees the
  // control as not interactable.
  interactable_ = on;
  EventSystem* es = EventSystem::current();
  if (!on && es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
  // EvaluateAndTransitionToSelectionState would return early for a control just switched off, and
  // the disabled look would never appear.
  if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), false);
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), false);
}

// The order of the tests is the priority. After a click that selected the control, the state is
// Selected and not Highlighted, even with the pointer still over it.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  Color tint = colors_.normalColor;
  // Stays null for Normal, which removes the override and brings the image's own sprite back.
  Sprite* sprite = nullptr;
  switch (state) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      sprite = spriteState_.highlightedSprite.get();
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      sprite = spriteState_.pressedSprite.get();
      break;
    case SelectionState::Selected:
      tint = colors_.selectedColor;
      sprite = spriteState_.selectedSprite.get();
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      sprite = spriteState_.disabledSprite.get();
      break;
  }
  switch (transition_) {
    case Transition::ColorTint:
      // An instant change uses a fade of zero seconds. The multiplier scales the whole tint, so a
      // pressed grey of 200/255 with multiplier 1 stays about 0.78.
      if (Graphic* g = targetGraphic_.get())
        g->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
      break;
    case Transition::SpriteSwap:
      if (Image* img = image()) img->SetOverrideSprite(sprite);
      break;
    case Transition::None:
    case Transition::Animation:
      break;
  }
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  if (!IsActive() || !IsInteractable()) return;
  DoStateTransition(currentSelectionState(), false);
}

// Resets the look without DoStateTransition, which refuses to act once the object is inactive in
// the hierarchy. The tint goes to plain white, not normalColor, and without a fade.
void Selectable::InstantClearState() {
  isPointerInside_ = isPointerDown_ = hasSelection_ = false;
  switch (transition_) {
    case Transition::ColorTint:
      if (Graphic* g = targetGraphic_.get()) g->CrossFadeColor(Color::white(), 0.0f, true, true);
      break;
    case Transition::SpriteSwap:
      if (Image* img = image()) img->SetOverrideSprite(nullptr);
      break;
    default:
      break;
  }
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // Does nothing while the event system is in the middle of a selection change, so a handler of
  // that change cannot start another one.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Navigation mode None skips only the selection; the control still shows Pressed.
  if (IsInteractable() && navigation.mode != Navigation::Mode::None)
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), &eventData);
  isPointerDown_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // The flag is cleared even when the control is not interactable, so it does not come back as
  // Pressed when it is enabled again.
  isPointerDown_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // The pointer flags are kept up to date whether or not a transition follows, so a later state
  // change starts from the real pointer position.
  isPointerInside_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
  // Falls back to a Graphic on the same object; a target that is already set is kept.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  EventSystem* es = EventSystem::current();
  // InstantClearState dropped this flag on disable, while the event system may still hold this
  // object as selected.
  if (es && es->currentSelectedGameObject() == gameObject()) hasSelection_ = true;
  isPointerDown_ = false;
  // The starting point that OnCanvasGroupChanged compares with.
  lastGroupsAllow_ = CanvasGroup::InteractableAt(transform());
  // Instant, so a control that appears does not fade in from an earlier tint.
  DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() { InstantClearState(); }

void Selectable::OnCanvasGroupChanged() {
  bool allow = CanvasGroup::InteractableAt(transform());
  // A group change that leaves the combined answer the same must not restart the fade. With the
  // control's own switch off, the state is Disabled whichever way the groups change.
  if (allow == lastGroupsAllow_) return;
  lastGroupsAllow_ = allow;
  DoStateTransition(currentSelectionState(), false);
}

}  // namespace engine::ui
