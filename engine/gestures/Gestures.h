// Gestures: the touch-gesture library. Fingers that live from touch-down to lift-off, with events
// for their start, their end and every frame in between.
//
//   Gestures::OnGesture() += OwnedBy<const std::vector<GestureFinger>&>(this, kGesture,
//       [this](const std::vector<GestureFinger>& fingers) {
//         const float ratio = Gestures::GetPinchRatio(fingers);   // > 1 while the fingers close
//         const Vector2 move = Gestures::GetScreenDelta(fingers); // pixels this frame
//       });
//
// Once per frame, right after Input has sampled the touches (FramePhase::Input), Update turns the
// frame's touches into fingers and raises, in this order: OnFingerDown for each finger that went
// down this frame, OnGesture once with every finger still on the screen (when there is any), and
// OnFingerUp for each finger that lifted. A finger keeps its previous frame's position, so a
// gesture reads this frame's movement and spread change from its fingers alone. With the mouse
// acting as touch (engine/input/Input.h) the left button makes a finger as well.
//
// Everything here is reset by engine::ResetProcessState(). Main thread only.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

struct GestureFinger {
  int index = 0;                   // the touch's finger id
  Vector2 screenPosition;          // pixels from the bottom-left corner, this frame
  Vector2 lastScreenPosition;      // the position of the previous frame (the same on its first)
  Vector2 startScreenPosition;     // where it went down
  bool down = false;               // went down this frame
  bool up = false;                 // lifted this frame
  Vector2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
};

class Gestures {
 public:
  static Event<const GestureFinger&>& OnFingerDown();
  static Event<const GestureFinger&>& OnFingerUp();
  static Event<const std::vector<GestureFinger>&>& OnGesture();

  // The fingers on the screen this frame, in the order they went down.
  static const std::vector<GestureFinger>& Fingers();
  // The previous spread of the fingers divided by the current one, each as the mean distance from
  // their centre: above 1 while they close, below 1 while they spread, exactly 1 with fewer than
  // two fingers or no spread.
  static float GetPinchRatio(const std::vector<GestureFinger>& fingers);
  // The mean movement of the fingers this frame, in pixels (zero without fingers).
  static Vector2 GetScreenDelta(const std::vector<GestureFinger>& fingers);

  // The per-frame step (a frame system runs it after Input::Sample).
  static void Update();
};

}  // namespace engine
