// RepeatInvokerCorvel: calls a method of another behaviour by name, again and again, while its
// own object is shown.
//
// Some assets drive a component step by step without any code of the system calling it: the
// mode masks' count-down calls their TimerInvokeAction once a second while the scanning panel is
// shown. Put into such an asset:
//
//   { "type": "RepeatInvokerCorvel",
//     "fields": { "target": {"ref": 14}, "methodName": "TimerInvokeAction", "delay": 1, "repeatRate": 1 } }
//
// Each time the invoker is enabled on an active object it waits `delay` seconds of scaled time,
// calls the method, then calls it every `repeatRate` seconds; switching its object off (or
// disabling it) stops the rhythm, and the next enable starts it again from `delay`. Only methods
// without a parameter that the target's type declares can be named: an unknown one is logged
// once and nothing is called. A missing target, or one destroyed since, ends the rhythm.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class RepeatInvokerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("RepeatInvokerCorvel")

  engine::Ref<engine::Behaviour> target;
  std::string methodName;
  float delay = 1;        // seconds before the first call
  float repeatRate = 1;   // seconds between calls

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(engine::TypeBuilder<RepeatInvokerCorvel>& t);

 private:
  engine::Task Repeat();
  engine::TaskHandle rhythm_;
};

}  // namespace globe
