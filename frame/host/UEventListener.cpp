/*
 * Gives callbacks a comparable identity and runs the list built from them. The constructors record
 * kind, type and raw pointer bytes beside the callable, because std::function cannot be compared
 * with another; Remove depends on that record, and Excute on the callable.
 */
#include "frame/host/UEventListener.h"

namespace globe {

UEventListener::EventListenerDelegate::EventListenerDelegate(void (*fn)(UEvent&)) {
  if (!fn) return;
  kind_ = Kind::Function;
  type_ = typeid(fn);
  static_assert(sizeof(fn) <= sizeof(Bits));
  // Bytes beyond the pointer's size stay zero from the member initialiser, so comparing the whole
  // array is sound.
  std::memcpy(bits_.data(), &fn, sizeof(fn));
  fn_ = fn;
}

UEventListener::EventListenerDelegate::EventListenerDelegate(engine::HandlerKey key, Fn fn) {
  if (!fn) return;
  kind_ = Kind::Keyed;
  key_ = key;
  fn_ = std::move(fn);
}

bool UEventListener::EventListenerDelegate::operator==(const EventListenerDelegate& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case Kind::None: return true;
    case Kind::Function: return type_ == other.type_ && bits_ == other.bits_;
    case Kind::Method: return owner_ == other.owner_ && type_ == other.type_ && bits_ == other.bits_;
    case Kind::Keyed: return key_ == other.key_;
  }
  return false;
}

void UEventListener::Add(EventListenerDelegate callback) {
  if (!callback) return;
  OnEvent.push_back(std::make_shared<const EventListenerDelegate>(std::move(callback)));
}

bool UEventListener::Remove(const EventListenerDelegate& callback) {
  // Searching from the back takes the newest duplicate: removing A from A, B, A leaves A, B.
  for (size_t i = OnEvent.size(); i-- > 0;) {
    if (*OnEvent[i] == callback) {
      OnEvent.erase(OnEvent.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

void UEventListener::Excute(UEvent& evt) const {
  if (OnEvent.empty()) return;
  // Callbacks may add and remove listeners, and dispatch again, while this runs.
  const auto snapshot = OnEvent;
  for (const auto& callback : snapshot) {
    // Asked just before each call, because an earlier callback of this snapshot may have destroyed
    // this one's object.
    if (!callback->alive()) continue;
    (*callback)(evt);
  }
}

}  // namespace globe
