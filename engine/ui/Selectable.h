// Selectable: the base of the controls (Button, Toggle, Slider, Scrollbar): interactable,
// selection state and its visual transition.
//
// A control is interactable when its own switch is on and every enabled canvas group above it
// allows interaction (up to the first that ignores its parents). Its state is Disabled when not
// interactable, else Pressed (a pointer went down on it and has not come up), Selected (it is the
// event system's selected object), Highlighted (a pointer is over it) or Normal. Each change of
// state moves the target graphic's tint to the state's colour (ColorTint: the colour times
// colorMultiplier, over fadeDuration seconds of unscaled time) or swaps its sprite (SpriteSwap).
// A press selects the control unless its navigation mode is None; keyboard navigation between
// controls is not provided (the phone has none).
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image;

struct ColorBlock {
  Color normalColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
  Color highlightedColor = Color(245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f);
  Color pressedColor = Color(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f);
  Color selectedColor = Color(245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f);
  Color disabledColor = Color(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f);
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
  static void Reflect(StructBuilder<ColorBlock>& s);
};

struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;
  static void Reflect(StructBuilder<SpriteState>& s);
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";
  static void Reflect(StructBuilder<AnimationTriggers>& s);
};

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  static void Reflect(StructBuilder<Navigation>& s);
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  ENGINE_TYPE_NAME("Selectable")
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own switch and the canvas groups above.
  virtual bool IsInteractable() const;
  Transition transition() const { return transition_; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& s) { spriteState_ = s; }
  AnimationTriggers animationTriggers;
  Navigation navigation;
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  // The target graphic as an Image, or null.
  Image* image() const;
  SelectionState currentSelectionState() const;
  // Selects this control in the current event system.
  virtual void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCanvasGroupChanged() override;
  static void Reflect(TypeBuilder<Selectable>& t);

 protected:
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransitionToSelectionState();
  void InstantClearState();
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;

 private:
  bool interactable_ = true;
  bool lastGroupsAllow_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  Ref<Graphic> targetGraphic_;
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Selectable::Transition, {engine::ui::Selectable::Transition::None, "None"},
                  {engine::ui::Selectable::Transition::ColorTint, "ColorTint"},
                  {engine::ui::Selectable::Transition::SpriteSwap, "SpriteSwap"},
                  {engine::ui::Selectable::Transition::Animation, "Animation"})
ENGINE_ENUM_NAMES(engine::ui::Navigation::Mode, {engine::ui::Navigation::Mode::None, "None"},
                  {engine::ui::Navigation::Mode::Horizontal, "Horizontal"},
                  {engine::ui::Navigation::Mode::Vertical, "Vertical"},
                  {engine::ui::Navigation::Mode::Automatic, "Automatic"},
                  {engine::ui::Navigation::Mode::Explicit, "Explicit"})
