// BoundEvent<Args...>: an event whose calls can be set in scene data (a button's click, a
// slider's value change, an animation's end) as well as added by code.
//
//   // in a component:            BoundEvent<float> onValueChanged;
//   // in its Reflect function:   t.Field("onValueChanged", &Slider::onValueChanged);
//   // in a scene file:
//   "onValueChanged": [
//     {"target": {"ref": 31}, "method": "PlayClick"},                          no argument
//     {"target": {"ref": 32}, "method": "SetVolume", "argument": {"float": 0.5}},
//     {"target": {"ref": 4}, "component": "Fader", "method": "SetAlpha", "argument": "dynamic"}
//   ]
//   // in code:                   slider->onValueChanged.AddListener([](float v) { ... });
//
// A persistent call names a target (an object or component of the file; with "component", the
// target object's component of that registered type), a method registered on the target's type,
// and its argument: none, a fixed {"string": s} | {"int": n} | {"float": x} | {"bool": b} |
// {"object": <reference>} matching the method's parameter, or "dynamic" to pass the event's own
// argument (an event of one string, int, float, bool or object-pointer argument). Methods go
// through the type registry: only declared methods can be called, which is the allow-list for
// content-bound calls. A call that names an unregistered method, or whose argument does not fit,
// is reported once when it is read and then skipped; a call whose target has been destroyed is
// skipped silently, as the original platform does.
//
// Invoke runs the persistent calls first, in order, then the runtime listeners in the order they
// were added, over a snapshot (listeners added or removed during Invoke count from the next one).
// Exceptions propagate to the caller: the UI layer catches them at its boundary.
// RemoveAllListeners removes only runtime listeners; the scene's calls stay. Copies made by
// Instantiate carry the persistent calls (remapped like any reference) but no runtime listeners.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

// One call set in scene data.
struct PersistentCall {
  enum class Mode { Void, Static, Dynamic };
  Ref<Object> target;
  std::string method;
  Mode mode = Mode::Void;
  MethodArg argument;          // the fixed argument (Static); Object kind reads argumentObject
  Ref<Object> argumentObject;
  // Set once the target's type is known to declare the method with a fitting parameter.
  const MethodInfo* info = nullptr;
};

// The persistent half of a BoundEvent; not a template, so the event types stay small.
class PersistentCalls {
 public:
  // Replaces the calls with those of a scene-data list. dynamicKind is the kind of the event's
  // own argument (None when it has none or one that cannot be passed by name).
  void Read(const Json& j, SerialContext& ctx, MethodArg::Kind dynamicKind);
  Json Write(SerialContext& ctx) const;
  // Adds a call from code; an unregistered method or unfitting argument is logged and the call
  // kept but never made (as a call read from a file would be).
  void Add(Object* target, const std::string& method, PersistentCall::Mode mode, MethodArg argument,
           MethodArg::Kind dynamicKind);
  // Makes the calls; dynamicArg is the event's own argument (null if it has none).
  void Invoke(const MethodArg* dynamicArg) const;

  int Count() const { return static_cast<int>(calls_.size()); }
  const PersistentCall& At(int index) const;

 private:
  // Checks the method against the target's type; reports through report on failure.
  static void Validate(PersistentCall& call, MethodArg::Kind dynamicKind,
                       const std::function<void(const std::string&)>& report);
  std::vector<PersistentCall> calls_;
};

namespace detail {
template <typename... Args>
struct DynamicArgOf {
  static constexpr MethodArg::Kind kind = MethodArg::Kind::None;
};
template <typename A>
struct DynamicArgOf<A> {
  using D = std::decay_t<A>;
  static constexpr MethodArg::Kind kind =
      std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>
          ? MethodArg::Kind::Object
          : MethodArgOf<D>::kind;
};
template <typename A>
MethodArg ToMethodArg(const A& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, std::string>) return MethodArg::String(a);
  else if constexpr (std::is_same_v<D, int>) return MethodArg::Int(a);
  else if constexpr (std::is_same_v<D, float>) return MethodArg::Float(a);
  else if constexpr (std::is_same_v<D, bool>) return MethodArg::Bool(a);
  else return MethodArg::ObjectArg(const_cast<Object*>(static_cast<const Object*>(a)));
}
}  // namespace detail

template <typename... Args>
class BoundEvent {
 public:
  using Fn = std::function<void(Args...)>;
  // The kind of argument a "dynamic" persistent call receives (None: dynamic calls refused).
  static constexpr MethodArg::Kind kDynamicKind = detail::DynamicArgOf<Args...>::kind;

  // Adds a runtime listener after the others; give it a key to remove it later.
  void AddListener(Fn fn, HandlerKey key = {}) {
    if (fn) listeners_.push_back(std::make_shared<const Listener>(Listener{std::move(fn), key}));
  }
  // Removes every runtime listener added with this key (an empty key removes nothing).
  void RemoveListener(HandlerKey key) {
    if (!key) return;
    std::erase_if(listeners_, [&](const std::shared_ptr<const Listener>& l) { return l->key == key; });
  }
  // Removes every runtime listener; the persistent calls stay.
  void RemoveAllListeners() { listeners_.clear(); }

  // Persistent calls first, then runtime listeners. Exceptions propagate.
  void Invoke(Args... args) const {
    if constexpr (kDynamicKind != MethodArg::Kind::None) {
      MethodArg dyn = detail::ToMethodArg(args...);
      persistent_.Invoke(&dyn);
    } else {
      persistent_.Invoke(nullptr);
    }
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (auto& l : snapshot) l->fn(args...);
  }

  int GetPersistentEventCount() const { return persistent_.Count(); }
  // The method name of persistent call index; throws OutOfRangeError for a bad index.
  std::string GetPersistentMethodName(int index) const { return persistent_.At(index).method; }
  Object* GetPersistentTarget(int index) const { return persistent_.At(index).target.get(); }
  int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

  // Adds persistent calls from code (tools, tests): no argument, a fixed one, or the event's own.
  void AddPersistentListener(Object* target, const std::string& method) {
    persistent_.Add(target, method, PersistentCall::Mode::Void, {}, kDynamicKind);
  }
  void AddPersistentListener(Object* target, const std::string& method, MethodArg argument) {
    persistent_.Add(target, method, PersistentCall::Mode::Static, std::move(argument), kDynamicKind);
  }
  void AddDynamicPersistentListener(Object* target, const std::string& method) {
    persistent_.Add(target, method, PersistentCall::Mode::Dynamic, {}, kDynamicKind);
  }

  PersistentCalls& persistentCalls() { return persistent_; }
  const PersistentCalls& persistentCalls() const { return persistent_; }

 private:
  struct Listener {
    Fn fn;
    HandlerKey key;
  };
  PersistentCalls persistent_;
  std::vector<std::shared_ptr<const Listener>> listeners_;
};

// Write returns auto (Json): Json is complete only in the .cpp files that use the codec.
template <typename... Args>
struct FieldCodec<BoundEvent<Args...>> {
  static void Read(BoundEvent<Args...>& v, const Json& j, SerialContext& ctx) {
    v.persistentCalls().Read(j, ctx, BoundEvent<Args...>::kDynamicKind);
  }
  static auto Write(const BoundEvent<Args...>& v, SerialContext& ctx) { return v.persistentCalls().Write(ctx); }
};

}  // namespace engine
