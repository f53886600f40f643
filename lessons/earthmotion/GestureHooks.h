// A camera or model of the earth-motion lessons follows the fingers through its own
// Gesture_OnFingerDown, Gesture_OnFingerUp and Gesture_OnGesture; these hook them to the gesture
// events for as long as the object wants them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gestures/Gestures.h"
#include "engine/scene/Subscribers.h"

namespace globe::earthmotion {

namespace gesture_keys {
constexpr uintptr_t kFingerDown = 1, kFingerUp = 2, kGesture = 3;
}

template <typename C>
void SubscribeGestures(C* self) {
  using Fingers = const std::vector<engine::GestureFinger>&;
  engine::Gestures::OnFingerDown() += engine::OwnedBy<const engine::GestureFinger&>(
      self, gesture_keys::kFingerDown, [self](const engine::GestureFinger& f) { self->Gesture_OnFingerDown(f); });
  engine::Gestures::OnFingerUp() += engine::OwnedBy<const engine::GestureFinger&>(
      self, gesture_keys::kFingerUp, [self](const engine::GestureFinger& f) { self->Gesture_OnFingerUp(f); });
  engine::Gestures::OnGesture() +=
      engine::OwnedBy<Fingers>(self, gesture_keys::kGesture, [self](Fingers f) { self->Gesture_OnGesture(f); });
}

inline void UnsubscribeGestures(const engine::Object* self) {
  engine::Gestures::OnFingerDown() -= engine::HandlerKey{self, gesture_keys::kFingerDown};
  engine::Gestures::OnFingerUp() -= engine::HandlerKey{self, gesture_keys::kFingerUp};
  engine::Gestures::OnGesture() -= engine::HandlerKey{self, gesture_keys::kGesture};
}

}  // namespace globe::earthmotion
