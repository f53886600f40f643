/*
 * Keeps fingers alive from one frame's touches to the next and raises the down, gesture and up
 * events from them. Update matches touches to stored fingers by id, so it relies on Input having
 * sampled first. The pinch and delta helpers work purely on the fingers they are given.
 */
#include "engine/gestures/Gestures.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

struct State {
  std::vector<GestureFinger> fingers;
  Event<const GestureFinger&> down, up;
  Event<const std::vector<GestureFinger>&> gesture;
};

// A process reset assigns over the same object, so references handed out by the accessors keep
// pointing at live members.
State& S() {
  static State* state = [] {
    auto* s = new State();
    RegisterProcessReset([s] { *s = State(); });
    return s;
  }();
  return *state;
}

// Mean distance from the centroid: fingers at x = 0 and x = 100 give 50. The list must not be
// empty, as its size is a divisor.
float Spread(const std::vector<GestureFinger>& fingers, bool last) {
  Vector2 centre;
  for (const GestureFinger& f : fingers) centre += last ? f.lastScreenPosition : f.screenPosition;
  centre = centre / static_cast<float>(fingers.size());
  float sum = 0;
  for (const GestureFinger& f : fingers) sum += Vector2::Distance(last ? f.lastScreenPosition : f.screenPosition, centre);
  return sum / static_cast<float>(fingers.size());
}

}  // namespace

Event<const GestureFinger&>& Gestures::OnFingerDown() { return S().down; }
Event<const GestureFinger&>& Gestures::OnFingerUp() { return S().up; }
Event<const std::vector<GestureFinger>&>& Gestures::OnGesture() { return S().gesture; }
const std::vector<GestureFinger>& Gestures::Fingers() { return S().fingers; }

float Gestures::GetPinchRatio(const std::vector<GestureFinger>& fingers) {
  if (fingers.size() < 2) return 1.0f;
  const float now = Spread(fingers, false), before = Spread(fingers, true);
  if (now <= 0.0f || before <= 0.0f) return 1.0f;
  return before / now;
}

Vector2 Gestures::GetScreenDelta(const std::vector<GestureFinger>& fingers) {
  if (fingers.empty()) return Vector2::zero();
  Vector2 sum;
  for (const GestureFinger& f : fingers) sum += f.ScreenDelta();
  return sum / static_cast<float>(fingers.size());
}

void Gestures::Update() {
  State& s = S();
  std::vector<GestureFinger> next, lifted, started;
  for (const Touch& t : Input::touches()) {
    auto known = std::find_if(s.fingers.begin(), s.fingers.end(), [&](const GestureFinger& f) { return f.index == t.fingerId; });
    GestureFinger f;
    // A Began touch starts a fresh finger even if its id is known, so it inherits no old
    // positions.
    if (known != s.fingers.end() && t.phase != TouchPhase::Began) {
      f = *known;
      f.lastScreenPosition = f.screenPosition;
      f.down = false;
    } else {
      f.index = t.fingerId;
      f.lastScreenPosition = f.startScreenPosition = t.position;
      f.down = true;
      started.push_back(f);
    }
    f.screenPosition = t.position;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      f.up = true;
      lifted.push_back(f);
    } else {
      next.push_back(f);
    }
    // The copy in started predates screenPosition and up. A finger with down set was pushed in
    // this same pass, so back() is its copy.
    if (f.down) started.back() = f;
  }
  // Stored before the events run, so a handler calling Fingers() sees this frame.
  s.fingers = next;
  // Copies: a handler may subscribe or reset while these run.
  for (const GestureFinger& f : started) s.down(f);
  if (!next.empty()) s.gesture(next);
  for (const GestureFinger& f : lifted) s.up(f);
}

}  // namespace engine
