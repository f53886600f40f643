// engine::Ref<T>: a weak handle to an engine object.
//
// Reads as empty (== nullptr, false) once the object is destroyed. Dereferencing an empty Ref
// raises NullReferenceError, which the engine catches and logs at its boundary, as the original
// platform does for a missing reference. Refs are cheap to copy and safe to keep across frames,
// in callbacks and in statics.
//
// Refs, like the objects they reach, belong to the main thread (engine/core/MainThread.h):
// objects are created, registered, read and destroyed there only, and work on another thread
// hands its result to the main-loop queue rather than touching an object. Builds without NDEBUG
// stop when an object is made or registered off the main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Error.h"
#include "engine/scene/Object.h"

namespace engine {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: empty
  Ref(T* obj) { if (obj) anchor_ = static_cast<const Object*>(obj)->anchor(); }  // NOLINT
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : anchor_(o.anchor_) {}  // NOLINT: upcast

  // The object, or null once it is destroyed.
  T* get() const {
    if (!anchor_ || !anchor_->object) return nullptr;
    return static_cast<T*>(anchor_->object);
  }
  T* operator->() const {
    T* p = get();
    if (!p) throw NullReferenceError(anchor_ ? "The object of type '" + TypeNameOf() + "' has been destroyed but you are still trying to access it."
                                             : "Object reference not set to an instance of an object");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  // True if this Ref was ever set to an object (even one destroyed since).
  bool everSet() const { return static_cast<bool>(anchor_); }
  void reset() { anchor_.reset(); }

  template <typename U>
  bool operator==(const Ref<U>& o) const { return get_obj() == o.get_obj(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  // Downcast: empty when the object is not a U.
  template <typename U>
  Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get_obj())); }

  Object* get_obj() const { return anchor_ ? anchor_->object : nullptr; }
  // Identity that survives the object's death (for hashing).
  const void* anchor_id() const { return anchor_.get(); }

 private:
  template <typename U>
  friend class Ref;
  static std::string TypeNameOf() {
    if constexpr (requires { T::StaticTypeName(); }) return T::StaticTypeName();
    else return "Object";
  }
  std::shared_ptr<detail::Anchor> anchor_;
};

// Hash support so Refs can key maps (by anchor identity).
struct RefHash {
  template <typename T>
  size_t operator()(const Ref<T>& r) const { return std::hash<const void*>()(r.anchor_id()); }
};

}  // namespace engine
