/*
 * Drives a parameterless method of another behaviour on a timer, finding it by name in the type
 * registry. Enabling starts the Repeat task, which looks the method up once and then alternates
 * call and wait; disabling stops it through rhythm_.
 */
#include "ar/lesson/RepeatInvokerCorvel.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"

namespace globe {

void RepeatInvokerCorvel::Reflect(engine::TypeBuilder<RepeatInvokerCorvel>& t) {
  t.Field("target", &RepeatInvokerCorvel::target)
      .Field("methodName", &RepeatInvokerCorvel::methodName)
      .Field("delay", &RepeatInvokerCorvel::delay)
      .Field("repeatRate", &RepeatInvokerCorvel::repeatRate);
}

void RepeatInvokerCorvel::OnEnable() {
  // Stopping first keeps a single rhythm if OnEnable runs again; two would double the calls.
  StopCoroutine(rhythm_);
  rhythm_ = StartCoroutine(Repeat());
}

// Disabling the component alone does not stop its tasks, so the rhythm is stopped here.
void RepeatInvokerCorvel::OnDisable() { StopCoroutine(rhythm_); }

engine::Task RepeatInvokerCorvel::Repeat() {
  engine::Behaviour* first = target.get();
  if (!first) co_return;
  const engine::TypeInfo* type = engine::TypeRegistry::Of(*first);
  const engine::MethodInfo* method = type ? type->FindMethod(methodName) : nullptr;
  if (!method || method->arg != engine::MethodArg::Kind::None) {
    engine::Log::Error("RepeatInvokerCorvel: " + (type ? type->name : std::string("?")) + " has no method \"" +
                           methodName + "\" without a parameter",
                       name());
    co_return;
  }
  co_await engine::WaitForSeconds(delay);
  while (true) {
    // The target is fetched anew for each call, since it may be destroyed during a wait.
    engine::Behaviour* b = target.get();
    if (!b) co_return;
    method->call(*b, engine::MethodArg::None());
    co_await engine::WaitForSeconds(repeatRate);
  }
}

}  // namespace globe
