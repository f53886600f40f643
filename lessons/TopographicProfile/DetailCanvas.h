// The topographic profile lesson (TopographicProfile): one explanation instead of a topic list.
// Its scene carries the knowledge-panel lesson canvas (home button under mainCanvas, see
// lessons/knowledge/CanvasControl.h) and the detail canvas told here.
//
// DetailCanvas narrates "1-8-18.ogg" of the group "<active scene>Audio/" as soon as it is created,
// without a click. The voice button clicks and, once the click has sounded, narrates again from the
// start. The fold button clicks and, once the click has sounded, flips the fold image
// ("ToggleImage", the fold button's child: its vertical scale's sign is the fold state, nothing
// else keeps it) and, a frame later, moves `panel` in 0.25 s to the rest position of the new state,
// snapping to whole units. The rest positions are where the scene put the panel (the state it
// opened in) and 140 × the fold image's scale magnitude away from it, so quick presses that start
// a move while the other still runs end at a rest position rather than somewhere in between.
// A click that the audio service cancels (all clips stopped, the click started again) folds nothing.
//
// Registered as "TopographicProfile.DetailCanvas" (panel, toggleBtn, voiceBtn) and, with the
// lesson's row of the knowledge-panel canvas, "TopographicProfile.CanvasControl" (mainCanvas).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "lessons/knowledge/CanvasControl.h"

namespace globe::topographicprofile {

class DetailCanvas : public engine::MonoBehaviour {
 public:
  static constexpr const char* kNarration = "1-8-18.ogg";
  static constexpr float kFoldDistance = 140;
  static constexpr float kFoldSeconds = 0.25f;

  engine::Ref<engine::GameObject> panel;      // the panel that moves; only its local Y changes
  engine::Ref<engine::ui::Button> toggleBtn;  // fold button with the child "ToggleImage"
  engine::Ref<engine::ui::Button> voiceBtn;   // replays the narration; optional

  void Awake() override;

  // The panel's local Y for a fold image's vertical scale (its rest position for that state).
  float RestY(float foldScaleY) const;

  void HandlePlayAudio();
  void HandleTogglePanel();

  static void Reflect(engine::TypeBuilder<DetailCanvas>& t);

 private:
  void PlayClickAudio(std::function<void()> callback);
  void TogglePanel();
  engine::Task CreateTweenSequence(float direction);
  engine::Transform* ToggleImage() const;

  float restY_ = 0;      // the panel's local Y as the scene placed it
  float restScale_ = 1;  // the fold image's vertical scale as the scene placed it
  bool clickWarned_ = false;
};

// The lesson's knowledge-panel canvas: home button under mainCanvas, no background fit.
class CanvasControl final : public knowledgepanel::CanvasControl {
 public:
  CanvasControl();
  static void Reflect(engine::TypeBuilder<CanvasControl>& t);
};

}  // namespace globe::topographicprofile
