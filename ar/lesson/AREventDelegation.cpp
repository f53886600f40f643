/*
 * Holds three static events and forwards each Handle call to its own event, passing the name on
 * unchanged. They share no other state.
 */
#include "ar/lesson/AREventDelegation.h"

#include "ar/lesson/detail/Registration.h"
#include "engine/core/ProcessState.h"

namespace globe {

engine::Event<> AREventDelegation::plainAR;
engine::Event<std::string> AREventDelegation::found;
engine::Event<std::string> AREventDelegation::lost;

// Listeners outlive scenes, not test cases.
void detail::RegisterAREventDelegationReset() {
  // Registering clears nothing yet; the listeners are dropped when the reset runs.
  engine::RegisterProcessReset([] {
    AREventDelegation::plainAR.Clear();
    AREventDelegation::found.Clear();
    AREventDelegation::lost.Clear();
  });
}

void AREventDelegation::HandlePlainAR() { plainAR(); }

void AREventDelegation::HandleFound(const std::string& name) { found(name); }

void AREventDelegation::HandleLost(const std::string& name) { lost(name); }

}  // namespace globe
