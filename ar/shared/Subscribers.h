// Subscribers that end with the component that added them.
//
// Process-wide events (the AR engine's initialised and started) and the hubs' callbacks outlive
// the viewers, loaders and scenes that listen to them. A subscriber made here carries a key
// {owner, tag}, so the owner can take it off again (`event -= HandlerKey{owner, tag}`), and it is
// skipped once the owner is destroyed, so nothing ever calls into a component that is gone.
//
//   AREngine::started += ardetail::OwnedBy<>(this, kStarted, [this] { OnArEngineInitialized(); });
//   hub->OnLost += ardetail::OwnedBy<std::string>(this, kLost, [this](std::string) { ... });
//
// Main loop only.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace globe::ardetail {

template <typename... A>
typename engine::Event<A...>::Subscriber OwnedBy(const engine::Object* owner, uintptr_t tag,
                                                 std::type_identity_t<std::function<void(A...)>> fn) {
  auto anchor = owner->anchor();
  return {std::move(fn), engine::HandlerKey{owner, tag}, [anchor] { return anchor->object != nullptr; }};
}

}  // namespace globe::ardetail
