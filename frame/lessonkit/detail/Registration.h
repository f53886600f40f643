// Internal to frame/lessonkit: the wiring its registration call installs.
#pragma once

namespace globe::detail {

void RegisterHighlightEventDelegationReset();

}  // namespace globe::detail
