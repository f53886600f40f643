// HighlightEventDelegation: the process-wide relay of the highlight sight line.
//
// HighLightControl raises emit with the id of the region in the camera's line of sight, once per
// frame for as long as a region lies on it. emit outlives scenes: a lesson subscribes when it is
// enabled and unsubscribes (with the key it subscribed under) when it is disabled. A process reset
// drops every subscriber.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace globe {

class HighlightEventDelegation {
 public:
  HighlightEventDelegation() = delete;

  static engine::Event<std::string> emit;

  // Raises emit with typeId when anybody listens; otherwise nothing.
  static void HandleEmit(const std::string& typeId);
};

}  // namespace globe
