// The earth plate lesson's arrow behaviours: ArrowColor colours an arrow group once,
// ArrowColorAlphaController halves or restores its alpha when the scene calls it, and
// AlphaBehaviour, attached to animator states, pulses the alpha of every arrow below the animator
// with each loop of the state (0 to 1 over the first half, back to 0 over the second).
//
// Each changes the renderers on active objects at or below its object (a deactivated arrow keeps
// its colour), each through the renderer's own material, so one group never recolours another
// through a shared material. Registered as "EarthPlate.ArrowColor" (color, duration),
// "EarthPlate.ArrowColorAlphaController" (methods ReduceAlpha, IncreseAlpha) and
// "EarthPlate.AlphaBehaviour" (a state behaviour of animator controllers). Main loop only.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
}

namespace globe::earthplate {

// The pulse's alpha at a state's normalised time: the fraction t of the current loop gives 2t up
// to one half and 2 - 2t above it.
float PulseAlpha(float normalizedTime);

// Sets the alpha of every renderer's own material at or below root on active objects.
void SetArrowAlpha(engine::GameObject* root, float alpha);

class ArrowColor : public engine::MonoBehaviour {
 public:
  engine::Color color{1, 1, 1, 1};
  float duration = 1.5f;  // kept for the scene data; no behaviour reads it

  void Start() override;

  static void Reflect(engine::TypeBuilder<ArrowColor>& t);
};

class ArrowColorAlphaController : public engine::MonoBehaviour {
 public:
  void ReduceAlpha();
  void IncreseAlpha();

  static void Reflect(engine::TypeBuilder<ArrowColorAlphaController>& t);
};

class AlphaBehaviour : public engine::StateMachineBehaviour {
 public:
  void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& info, int layer) override;
};

}  // namespace globe::earthplate
