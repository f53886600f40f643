// The altitude lesson: an animated scene whose clips lock the lesson's toggles while they play
// (their events call OnAnimationStart and OnAnimationComplete of HaiBaAn) and a blinker that
// makes a set of objects flash. The clips, their events, the toggles, the blink objects and what
// starts the blink are scene data; the way back to the catalogue is the scene's home button.
//
//   HaiBaAn  every toggle on or below `toggles` in an active object is made not interactable when
//            an animation starts and interactable again when one completes (the first completion
//            unlocks them, even while another animation still runs)
//   HaiBai   StartBlinking flips every object of objectsToBlink blinkCount times, blinkInterval
//            seconds apart, then puts each back as it was; a new start, or disabling the
//            component, stops a running blink and leaves every object active. Missing objects are
//            skipped (and count as inactive).
//
// Registered as "HaiBaAn" (toggles; OnAnimationStart, OnAnimationComplete) and "HaiBai"
// (objectsToBlink, blinkInterval, blinkCount; StartBlinking). Main loop only.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"

namespace globe {

class HaiBaAn : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> toggles;

  void OnAnimationStart();
  void OnAnimationComplete();

  static void Reflect(engine::TypeBuilder<HaiBaAn>& t);

 private:
  void SetTogglesInteractable(bool on);
};

class HaiBai : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> objectsToBlink;
  float blinkInterval = 0.2f;
  int blinkCount = 5;

  void StartBlinking();
  void OnDisable() override;
  bool blinking() const { return static_cast<bool>(blinkTask_); }

  static void Reflect(engine::TypeBuilder<HaiBai>& t);

 private:
  engine::Task Blink();
  // Stops a running blink and activates every object.
  void StopBlink();
  engine::TaskHandle blinkTask_;
};

}  // namespace globe
