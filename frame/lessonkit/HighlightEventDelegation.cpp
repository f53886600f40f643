/*
 * Holds the single static event of the relay and supplies the hook that empties it on a process
 * reset.
 */
#include "frame/lessonkit/HighlightEventDelegation.h"

#include "engine/core/ProcessState.h"
#include "frame/lessonkit/detail/Registration.h"

namespace globe {

engine::Event<std::string> HighlightEventDelegation::emit;

// Listeners outlive scenes, not test cases.
void detail::RegisterHighlightEventDelegationReset() {
  // Takes effect only once RegisterFrameLessonkitLibrary has called this function.
  engine::RegisterProcessReset([] { HighlightEventDelegation::emit.Clear(); });
}

void HighlightEventDelegation::HandleEmit(const std::string& typeId) {
  if (emit) emit(typeId);
}

}  // namespace globe
