// OneClickARCorvel: a button that returns an overlay to 3-D mode with one click.
//
// On its first frame it adds a click handler to the Button on its own object; a click logs
// "------> 点击按钮了" and puts the scene's CorvelTrackableHandler into 3-D mode, if there is one.
//
// Registered as "OneClickARCorvel" (no fields). Main loop only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class OneClickARCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("OneClickARCorvel")

  void Start() override;

 private:
  void OnClick();
};

}  // namespace globe
