// The globe graticule lesson's own classes: four state behaviours of the effects animator and the
// meridians' colour change an animation event calls. The lesson itself is the caption frame's row
// "CognizeTellurion" on the AR frame (lessons/subtitle/SubtitleRow.h).
//
// The behaviours are attached to states of the globe's "Earth_effects" animator in its controller
// file; the engine creates them per animator and calls them when the state is entered, on every
// step while it runs and when it is left. They look the scene's objects up by name when entered
// (the label groups must then be active):
//   NorthAndSouthAlphaBehaviour  fades the northern and southern hemispheres' shading in by the
//                                state's progress t (the normalized time's fraction, 1 once a round is
//                                over) on the material of the
//                                animator's child "NorthAndSouth": "_BottomColor" alpha min(t, 0.5),
//                                "_TopColor" alpha t - 0.5 past the middle; once the top reaches
//                                0.49 it stops (a looping state keeps the last alphas). Its labels
//                                "NorthAndSouthLabel" show on entry, turn with "ARCamera" and hide,
//                                with both alphas back at 0, when the state is left
//   EastAndWestAlphaBehaviour    the same for "EastAndWest": "_WestColor" 2 (t - 0.5) in the third
//                                quarter, "_EastColor" 2 (t - 0.75) in the last, stopping at 0.49
//   Latitude/LongitudeLabelBehaviour  the children of "LatitudeLabel" / "LongitudeLabel" take the
//                                camera's world rotation on every step, in AR and in 3-D mode
//   AnimationColor               ChangeLongitudeColor: the renderers of the children of its
//                                object's child "DQY_JingXian" (the meridians) turn cyan
// A missing object or renderer leaves its step without effect. Main loop only.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe::graticule {

// The alphas of the shading at a state's progress t (0..1); `unchanged` marks a west alpha that
// keeps its last value.
struct NorthSouthAlpha {
  float bottom, top;
};
NorthSouthAlpha NorthSouthAt(float t);
struct EastWestAlpha {
  float west;
  bool westUnchanged;
  float east;
};
EastWestAlpha EastWestAt(float t);

class NorthAndSouthAlphaBehaviour : public engine::StateMachineBehaviour {
 public:
  bool isUpdating = false;
  engine::Ref<engine::GameObject> NorthAndSouthLabel;
  engine::Ref<engine::GameObject> camera;

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
  void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
  void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
  static void Reflect(engine::TypeBuilder<NorthAndSouthAlphaBehaviour>& t);
};

class EastAndWestAlphaBehaviour : public engine::StateMachineBehaviour {
 public:
  bool isUpdating = false;

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
  void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
  void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
  static void Reflect(engine::TypeBuilder<EastAndWestAlphaBehaviour>& t);
};

class LatitudeLabelBehaviour : public engine::StateMachineBehaviour {
 public:
  engine::Ref<engine::GameObject> LatitudeLabel;
  engine::Ref<engine::GameObject> camera;

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
  void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
  static void Reflect(engine::TypeBuilder<LatitudeLabelBehaviour>& t);
};

class LongitudeLabelBehaviour : public engine::StateMachineBehaviour {
 public:
  engine::Ref<engine::GameObject> LongitudeLabel;
  engine::Ref<engine::GameObject> camera;

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
  void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
  static void Reflect(engine::TypeBuilder<LongitudeLabelBehaviour>& t);
};

class AnimationColor : public engine::MonoBehaviour {
 public:
  void ChangeLongitudeColor();
  static void Reflect(engine::TypeBuilder<AnimationColor>& t);
};

}  // namespace globe::graticule
