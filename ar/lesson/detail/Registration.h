// Internal to ar/lesson: the wiring its registration call installs.
#pragma once

namespace globe::detail {

void RegisterAREventDelegationReset();
void RegisterLessonAREngineStart();

}  // namespace globe::detail
