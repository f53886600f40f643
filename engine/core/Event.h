// engine::Event<Args...>: the multicast callback every engine and system event uses.
//
//   Event<int> changed;
//   changed += [](int v) { ... };                  // add beside the others
//   changed = handler;                              // replace every earlier subscriber
//   changed -= token;                               // remove the last subscriber added under token
//   changed(42);                                    // raise: subscribers in add order
//
// Main thread only (engine/core/MainThread.h): a raise off it stops a build without NDEBUG.
//
// Rules the system relies on: subscribers run in the order they were added, over a snapshot taken
// when the event is raised (adding or removing inside a handler affects the next raise); raising
// with no subscribers does nothing; a subscriber bound to an object that has since been destroyed
// is skipped, never called, and a raise drops it from the list, so long-lived events do not grow
// with every listener that ever came and went (engine::OwnedBy in engine/scene/Subscribers.h makes
// such a subscriber). Removal needs an identity, so a subscriber may carry a key: a plain
// std::function cannot be compared. Lambdas added without a key can only be dropped by `=` or
// Clear().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MainThread.h"

namespace engine {

// Identity of a subscriber for removal: typically the owner's address plus a member tag.
struct HandlerKey {
  const void* owner = nullptr;
  uintptr_t tag = 0;
  bool operator==(const HandlerKey&) const = default;
  explicit operator bool() const { return owner != nullptr || tag != 0; }
};

template <typename... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  struct Subscriber {
    Fn fn;
    HandlerKey key;
    // When set, the subscriber is skipped once alive() answers false (its object was destroyed).
    std::function<bool()> alive;
  };

  Event() = default;
  Event(Fn fn) { if (fn) subs_.push_back(Make({std::move(fn), {}, {}})); }  // NOLINT: assignable from a handler

  // Adds a subscriber after the existing ones.
  Event& operator+=(Fn fn) { if (fn) subs_.push_back(Make({std::move(fn), {}, {}})); return *this; }
  Event& operator+=(Subscriber s) { if (s.fn) subs_.push_back(Make(std::move(s))); return *this; }
  // Replaces every subscriber with this one (an empty handler leaves none).
  Event& operator=(Fn fn) { subs_.clear(); if (fn) subs_.push_back(Make({std::move(fn), {}, {}})); return *this; }
  Event& operator=(Subscriber s) { subs_.clear(); if (s.fn) subs_.push_back(Make(std::move(s))); return *this; }
  // Removes the last subscriber added with this key; nothing if none matches.
  Event& operator-=(HandlerKey key) {
    for (size_t i = subs_.size(); i-- > 0;) {
      if (subs_[i]->key == key) { subs_.erase(subs_.begin() + static_cast<std::ptrdiff_t>(i)); break; }
    }
    return *this;
  }
  // Removes every subscriber.
  void Clear() { subs_.clear(); }
  // Number of subscribers (dead-object subscribers included until the next raise prunes them).
  size_t Count() const { return subs_.size(); }
  bool Empty() const { return subs_.empty(); }
  explicit operator bool() const { return !subs_.empty(); }

  // Raises the event: each subscriber of the snapshot, in add order. Exceptions propagate to the
  // caller (the engine boundary that called into the system catches and logs them).
  void operator()(Args... args) const { Invoke(args...); }
  void Invoke(Args... args) const {
    ENGINE_ASSERT_MAIN_THREAD("an event raise");
    if (subs_.empty()) return;
    // Pruned before any handler runs: afterwards a handler may have destroyed this event's owner.
    std::erase_if(subs_, [](const auto& s) { return s->alive && !s->alive(); });
    auto snapshot = subs_;
    for (auto& s : snapshot) {
      if (s->alive && !s->alive()) continue;
      s->fn(args...);
    }
  }

 private:
  static std::shared_ptr<const Subscriber> Make(Subscriber s) {
    return std::make_shared<const Subscriber>(std::move(s));
  }
  // Mutable: a raise (const, like calling a function) prunes dead subscribers.
  mutable std::vector<std::shared_ptr<const Subscriber>> subs_;
};

// A keyed subscriber, for later removal with -=.
template <typename... Args>
typename Event<Args...>::Subscriber Keyed(HandlerKey key, std::function<void(Args...)> fn) {
  return {std::move(fn), key, {}};
}

}  // namespace engine
