#include "frame/lessonkit/HighlightEventDelegation.h"

#include "engine/core/ProcessState.h"

namespace globe {

engine::Event<std::string> HighlightEventDelegation::emit;

namespace {
// Listeners outlive scenes, not test cases.
const bool kResetRegistered = [] {
  engine::RegisterProcessReset([] { HighlightEventDelegation::emit.Clear(); });
  return true;
}();
}  // namespace

void HighlightEventDelegation::HandleEmit(const std::string& typeId) {
  if (emit) emit(typeId);
}

}  // namespace globe
