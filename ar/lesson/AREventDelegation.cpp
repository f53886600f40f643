#include "ar/lesson/AREventDelegation.h"

#include "engine/core/ProcessState.h"

namespace globe {

engine::Event<> AREventDelegation::plainAR;
engine::Event<std::string> AREventDelegation::found;
engine::Event<std::string> AREventDelegation::lost;

namespace {
// Listeners outlive scenes, not test cases.
const bool kResetRegistered = [] {
  engine::RegisterProcessReset([] {
    AREventDelegation::plainAR.Clear();
    AREventDelegation::found.Clear();
    AREventDelegation::lost.Clear();
  });
  return true;
}();
}  // namespace

void AREventDelegation::HandlePlainAR() {
  if (plainAR) plainAR();
}

void AREventDelegation::HandleFound(const std::string& name) {
  if (found) found(name);
}

void AREventDelegation::HandleLost(const std::string& name) {
  if (lost) lost(name);
}

}  // namespace globe
