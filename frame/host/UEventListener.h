// UEventListener: the ordered callbacks of one event type, and the callback type itself.
//
// A callback (EventListenerDelegate) has an identity, so that the one who added it can remove it
// again, as with a bound method in the original code:
//   - a free or static function: the function;
//   - a method of an object, EventListenerDelegate(this, &Card::OnFocus): the object and the
//     method. For an engine object the delegate holds a weak reference: once the object is
//     destroyed the callback is skipped, never called, and it stays in the list until removed;
//   - any callable under a HandlerKey the caller chooses (for lambdas).
// Two delegates are equal when their identities are; the callable itself is not compared.
//
// Excute runs the callbacks of a snapshot taken when it starts, in the order they were added: a
// callback removed while the dispatch runs is still called in it if it had not been reached, and
// one added while it runs is called from the next dispatch on. A callback that throws ends the
// dispatch; the exception reaches the caller.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "frame/host/UEvent.h"

namespace globe {

class UEventListener {
 public:
  class EventListenerDelegate {
   public:
    using Fn = std::function<void(UEvent&)>;

    // An empty delegate: adding it adds nothing.
    EventListenerDelegate() = default;
    // A free or static function.
    EventListenerDelegate(void (*fn)(UEvent&));  // NOLINT: converts like a method group
    // A method of an object.
    template <typename T>
    EventListenerDelegate(T* self, void (T::*method)(UEvent&)) {
      BindMethod(self, method);
    }
    template <typename T>
    EventListenerDelegate(T* self, void (T::*method)(UEvent&) const) {
      BindMethod(self, method);
    }
    // Any callable, known by the key.
    EventListenerDelegate(engine::HandlerKey key, Fn fn);

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const EventListenerDelegate& other) const;
    // False once the engine object of a method delegate has been destroyed.
    bool alive() const { return !alive_ || alive_(); }
    void operator()(UEvent& evt) const { fn_(evt); }

   private:
    enum class Kind { None, Function, Method, Keyed };
    using Bits = std::array<unsigned char, 2 * sizeof(void*)>;

    template <typename T, typename M>
    void BindMethod(T* self, M method) {
      static_assert(sizeof(M) <= sizeof(Bits), "unexpected size of a method pointer");
      if (!self || !method) return;
      kind_ = Kind::Method;
      type_ = typeid(M);
      std::memcpy(bits_.data(), &method, sizeof(M));
      if constexpr (std::is_base_of_v<engine::Object, T>) {
        // Weak: a listener that went away without removing itself is skipped, not called.
        engine::Ref<T> ref(self);
        owner_ = ref.anchor_id();
        fn_ = [ref, method](UEvent& evt) {
          if (T* live = ref.get()) (live->*method)(evt);
        };
        alive_ = [ref] { return static_cast<bool>(ref); };
      } else {
        owner_ = self;
        fn_ = [self, method](UEvent& evt) { (self->*method)(evt); };
      }
    }

    Fn fn_;
    std::function<bool()> alive_;
    Kind kind_ = Kind::None;
    const void* owner_ = nullptr;
    std::type_index type_ = typeid(void);
    Bits bits_{};
    engine::HandlerKey key_;
  };

  // Appends a callback (an empty one is ignored). The same callback added twice runs twice.
  void Add(EventListenerDelegate callback);
  // Removes the last registration of the callback; false if it has none.
  bool Remove(const EventListenerDelegate& callback);
  // Calls the callbacks in order, if there are any.
  void Excute(UEvent& evt) const;
  // Registrations, those of destroyed objects included.
  size_t Count() const { return OnEvent.size(); }

 private:
  // Shared, so that a dispatch's snapshot is a cheap copy.
  std::vector<std::shared_ptr<const EventListenerDelegate>> OnEvent;
};

}  // namespace globe
