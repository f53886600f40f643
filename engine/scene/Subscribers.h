// Subscribers that end with the object that added them.
//
// Process-wide events (the log's messages, the AR engine's initialised and started, scene loads)
// outlive the components that listen to them. A subscriber made here carries a key {owner, tag},
// so the owner can take it off again (`event -= HandlerKey{owner, tag}`), and it is skipped once
// the owner is destroyed and dropped by the event's next raise, so nothing ever calls into an
// object that is gone and the event does not grow with every listener that ever came and went.
//
//   AREngine::started += engine::OwnedBy<>(this, kStarted, [this] { OnStarted(); });
//   hub->OnLost += engine::OwnedBy<std::string>(this, kLost, [this](std::string) { ... });
//
// Main loop only.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace engine {

template <typename... A>
typename Event<A...>::Subscriber OwnedBy(const Object* owner, uintptr_t tag,
                                         std::type_identity_t<std::function<void(A...)>> fn) {
  auto anchor = owner->anchor();
  return {std::move(fn), HandlerKey{owner, tag}, [anchor] { return anchor->object != nullptr; }};
}

}  // namespace engine
