// Small behaviours that travel inside overlay model content (no code of the system calls them):
//   ParticleScalerCorvel   scales the widths of the trails on its object and below it
//   AnimationFX            the eclipse model: slow-motion sun and moon states with a blink
//   LookSun                turns its object to face away from the sun object every frame
//   rot                    spins its object about its own up axis, speed degrees per second
#pragma once

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"

namespace globe {

class ParticleScalerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ParticleScalerCorvel")
  static void Reflect(engine::TypeBuilder<ParticleScalerCorvel>& t);

  float particleScale = 1.0f;

  // Multiplies the start and end widths of every trail renderer on active objects here and below.
  void ScaleTrailRenderers(float factor);
  // Particle systems keep their size: these have no effect.
  void ScaleShurikenSystems(float) {}
  void ScaleLegacySystems(float) {}
};

class AnimationFX : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("AnimationFX")
  static void Reflect(engine::TypeBuilder<AnimationFX>& t);

  engine::Ref<engine::Animation> anm;
  engine::Ref<engine::GameObject> sunObj, sunObjOut, moonObj, moonObjOut;
  float normalSpeed = 0.5f;

  void Start() override;
  void ShowSun();
  void HideSun();
  void ShowMoon();
  void HideMoon();

 private:
  void SetStateSpeed(const char* state, float speed);
  engine::Task Blink(engine::Ref<engine::GameObject> a, engine::Ref<engine::GameObject> b);
};

class LookSun : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("LookSun")
  static void Reflect(engine::TypeBuilder<LookSun>& t);

  engine::Ref<engine::GameObject> sunObj;

  void Update() override;
};

class rot : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("rot")
  static void Reflect(engine::TypeBuilder<rot>& t);

  float speed = 50.0f;

  void Update() override;
};

// Registers the four with the type registry (the library's registration calls it).
void RegisterModelBehaviours();

}  // namespace globe
