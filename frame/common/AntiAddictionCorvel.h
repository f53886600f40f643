// AntiAddictionCorvel: the rest screen of the play-time limit (scene "AntiAddiction").
//
// When it starts it takes the countdown length from the start-up object, notes the real time,
// shows the countdown at once and then once a second ("ShowTime"), hides the continue button and
// registers that button with the ButtonControllerCorvel on its own object (press animation), so
// that a press runs Exit. The display is mm:ss of what is left, counted in whole seconds of real
// time: 04 59 right after opening, 00 00 in the last second. Once more than fixedTime seconds have
// passed while the start-up object says the rest screen is open, the display stops and the
// continue button shows. Exit disarms the limit for the rest of the run and removes the object
// "CountDownCanvas"; the scene itself stays loaded.
//
// Registered as "AntiAddictionCorvel" with the fields mins, seconds, continueButton, fixedTime,
// nowTime and the methods ShowTime and Exit. Main thread only.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace globe {

class AntiAddictionCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("AntiAddictionCorvel")

  engine::Ref<engine::ui::Text> mins;               // minutes half of the display
  engine::Ref<engine::ui::Text> seconds;            // seconds half of the display
  engine::Ref<engine::GameObject> continueButton;
  int64_t fixedTime = 0;                        // countdown length in whole seconds
  float nowTime = 0;                            // real time since start when the screen started

  // Shows what is left of the countdown.
  void ShowTime();
  // The continue step: disarms the limit and removes "CountDownCanvas".
  void Exit();

  static void Reflect(engine::TypeBuilder<AntiAddictionCorvel>& t);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace globe
