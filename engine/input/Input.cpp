/*
 * Turns queued input events, one batch per frame, into the touch, mouse, key, axis and sensor
 * state that the Input getters read. InputInjector fills a queue of frames; Sample takes the front
 * one, applies it to the devices through ProcessEvent and then derives touches, the simulated left
 * button, the pointer and the smoothed axes. When a press and its release share a batch, the later
 * event is deferred so that both can be observed. All of this lives in the one State behind S(),
 * and Sample has to run once per frame because it also clears the one-frame answers.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <set>

#include "engine/core/Error.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

// Scales pointer movement and wheel steps in GetAxisRaw: a move of 20 pixels reads as 2.0.
constexpr float kMouseAxisSensitivity = 0.1f;
constexpr float kKeyAxisSpeed = 3.0f;         // units per second towards the raw value
// Measured from one touch-down to the next, not from the lift-off. Both multi-tap limits are
// inclusive.
constexpr float kMultiTapSeconds = 0.5f;
constexpr float kMultiTapPixels = 50.0f;

// One finger (or the mouse standing in for finger 0) from down to its last report.
struct Contact {
  int finger = 0;
  bool fromMouse = false;
  Vector2 position;
  // Where the contact went down; later moves change position and leave this alone.
  Vector2 rawPosition;
  // The position given out in the previous frame, which is the base for deltaPosition and for
  // telling Moved from Stationary.
  Vector2 lastReported;
  float lastTime = 0.0f;
  int tapCount = 1;
  bool reported = false;     // reported at least once (the Began frame is over)
  bool ended = false;
  bool canceled = false;
  bool endReported = false;  // Ended/Canceled was reported: gone next frame
};

struct TapRecord {
  Vector2 position;
  // Far enough back that the first touch is no multi-tap: at time 0 the gap is already 1000
  // seconds.
  float time = -1000.0f;
  int count = 0;
};

struct State {
  // settings
  bool multiTouchEnabled = true;
  bool simulateMouseWithTouches = true;
  std::optional<bool> mouseActsAsTouch;

  // devices
  std::vector<Contact> contacts;
  MouseDevice mouse;
  std::set<int> keysHeld, keysDown, keysUp;
  std::vector<InputEvent> deferred;  // events moved on to the next frame

  // the frame's answers
  std::vector<Touch> touches;
  Vector2 mousePos;
  Vector2 mouseDelta;
  // The left button as callers see it: device button 0 merged with the first touch.
  bool simHeld = false, simDown = false, simUp = false;
  float horizontal = 0.0f, vertical = 0.0f;
  TapRecord lastTap;

  // the injector's queue
  std::deque<std::vector<InputEvent>> frames;
  // The index in frames at which the next injected event is placed. TakeFrame lowers it as frames
  // leave the front, so it keeps naming the same future frame.
  size_t cursor = 0;

  // sensors
  Gyroscope gyro;
  bool gyroSupported = false;
  bool gyroEnabled = false;
  float gyroInterval = 0.0167f;
  Quaternion gyroAttitude = Quaternion::identity();
  Vector3 gyroRate;
  LocationService location;
  bool locationEnabledByUser = true;
  LocationServiceStatus locationStatus = LocationServiceStatus::Stopped;
  std::optional<LocationInfo> locationFix;
  float locationStartup = 0.0f;
  float locationStartedAt = 0.0f;
  bool locationFails = false;
  LocationInfo locationData;
};

// Created on first use. The reset assigns a new State over the old one instead of reallocating, so
// references returned by device(), gyro() and similar getters stay bound to the live object.
State& S() {
  static State* s = [] {
    RegisterProcessReset([] { S() = State{}; });
    return new State();
  }();
  return *s;
}

// Skips contacts that have ended, although they stay in the list until their end has been
// reported. The pointer goes into the contacts vector, so do not keep it across a push_back or
// erase.
Contact* FindActive(int finger) {
  for (auto& c : S().contacts)
    if (c.finger == finger && !c.ended && !c.canceled) return &c;
  return nullptr;
}

bool KeyHeld(KeyCode k) { return S().keysHeld.count(static_cast<int>(k)) > 0; }

// How fast the keypad turns a simulated gyroscope.
constexpr float kGyroKeyDegreesPerSecond = 45.0f;

// Opposite directions cancel to 0, and holding both keys of one direction still counts as 1.
float KeyAxisRaw(KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) {
  float v = 0.0f;
  if (KeyHeld(plusA) || KeyHeld(plusB)) v += 1.0f;
  if (KeyHeld(minusA) || KeyHeld(minusB)) v -= 1.0f;
  return v;
}

float SmoothAxis(float current, float raw, float dt) {
  // A reversal restarts from zero, so the axis responds at once. At 0.8 with raw -1 and dt = 0.1
  // the result is -0.3; without the snap it would still be 0.5. From rest, full deflection takes a
  // third of a second.
  if (raw != 0.0f && current != 0.0f && Mathf::Sign(raw) != Mathf::Sign(current)) current = 0.0f;
  return Mathf::MoveTowards(current, raw, kKeyAxisSpeed * dt);
}

bool ValidButton(int b) { return b >= 0 && b < 3; }

// Applies one event to the device state, or appends it to later when applying it now would hide a
// change made earlier in the same frame. Sample passes s.deferred as later, so such events are
// replayed at the start of the next frame.
void ProcessEvent(State& s, const InputEvent& e, std::vector<InputEvent>& later) {
  if (e.type == InputEvent::Type::MouseMove || e.type == InputEvent::Type::MouseDown ||
      e.type == InputEvent::Type::MouseUp || e.type == InputEvent::Type::Scroll)
    s.mouse.active = true;
  switch (e.type) {
    case InputEvent::Type::TouchDown: {
      if (Contact* c = FindActive(e.id)) {
        c->position = e.position;  // a second down of a finger that is down moves it
        break;
      }
      // A finger that lifted in this same batch and comes down again waits for the next frame,
      // so each press is reported on its own.
      bool pendingEnd = std::any_of(s.contacts.begin(), s.contacts.end(),
                                    [&](const Contact& c) { return c.finger == e.id && !c.endReported; });
      // No active contact was found above, so a match here is one that has ended but whose end has
      // not been handed out yet.
      if (pendingEnd) { later.push_back(e); break; }
      Contact c;
      c.finger = e.id;
      c.position = c.rawPosition = c.lastReported = e.position;
      s.contacts.push_back(c);
      break;
    }
    case InputEvent::Type::TouchMove:
      if (Contact* c = FindActive(e.id)) c->position = e.position;
      break;
    case InputEvent::Type::TouchUp:
    case InputEvent::Type::TouchCancel: {
      Contact* c = FindActive(e.id);
      // A lift or cancel for a finger that is not down is ignored.
      if (!c) break;
      if (!c->reported) { later.push_back(e); break; }  // let it be Began for one frame first
      if (e.type == InputEvent::Type::TouchUp) c->ended = true;
      else c->canceled = true;
      break;
    }
    case InputEvent::Type::MouseMove:
      s.mouse.position = e.position;
      break;
    case InputEvent::Type::MouseDown:
      // The range check comes first because the id indexes the button arrays. A press of a button
      // that is already held is ignored, so down is raised once per press.
      if (!ValidButton(e.id) || s.mouse.held[e.id]) break;
      // Released earlier in this frame: the new press waits, so that the release is not reported
      // together with it.
      if (s.mouse.up[e.id]) { later.push_back(e); break; }
      s.mouse.held[e.id] = true;
      s.mouse.down[e.id] = true;
      break;
    case InputEvent::Type::MouseUp:
      if (!ValidButton(e.id) || !s.mouse.held[e.id]) break;
      // Pressed earlier in this frame: the release waits, so that the button is seen as held for
      // at least one sample.
      if (s.mouse.down[e.id]) { later.push_back(e); break; }
      s.mouse.held[e.id] = false;
      s.mouse.up[e.id] = true;
      break;
    case InputEvent::Type::Scroll:
      // Several scroll events in one frame add up; Sample zeroes the sum before each batch.
      s.mouse.scrollDelta += e.delta;
      break;
    case InputEvent::Type::KeyDown: {
      int k = static_cast<int>(e.key);
      // Repeated downs of a held key are dropped, so key repeat does not raise GetKeyDown again.
      if (s.keysHeld.count(k)) break;
      if (s.keysUp.count(k)) { later.push_back(e); break; }
      s.keysHeld.insert(k);
      s.keysDown.insert(k);
      break;
    }
    case InputEvent::Type::KeyUp: {
      int k = static_cast<int>(e.key);
      if (!s.keysHeld.count(k)) break;
      // As with the mouse buttons, a key pressed in this frame stays held until the next one, so a
      // quick tap is not lost.
      if (s.keysDown.count(k)) { later.push_back(e); break; }
      s.keysHeld.erase(k);
      s.keysUp.insert(k);
      break;
    }
  }
}

}  // namespace

// --- sampling ----------------------------------------------------------------------------------

void Input::Sample() {
  State& s = S();
  float now = Time::unscaledTime();

  // Deferred events are older than the new batch and therefore go first. They are moved out
  // because ProcessEvent appends to s.deferred again while this list is being walked.
  std::vector<InputEvent> events = std::move(s.deferred);
  s.deferred.clear();
  for (auto& e : InputInjector::TakeFrame()) events.push_back(e);

  // These contacts showed their Ended or Canceled touch last frame. Dropping them before the
  // events are applied lets a deferred press of the same finger start now.
  std::erase_if(s.contacts, [](const Contact& c) { return c.endReported; });
  // Downs, ups and scrolling last for one frame and are cleared here; the held states carry over.
  for (int b = 0; b < 3; ++b) s.mouse.down[b] = s.mouse.up[b] = false;
  s.mouse.scrollDelta = Vector2::zero();
  s.keysDown.clear();
  s.keysUp.clear();
  // Kept to find out below whether the device itself moved in this frame.
  Vector2 deviceBefore = s.mouse.position;

  for (auto& e : events) ProcessEvent(s, e, s.deferred);

  // The left mouse button as finger 0.
  if (mouseActsAsTouch() && mousePresent()) {
    Contact* mc = nullptr;
    for (auto& c : s.contacts)
      if (c.fromMouse && !c.ended && !c.canceled) mc = &c;
    if (mc) {
      mc->position = s.mouse.position;
      // No deferral is needed here: a mouse contact found by this search was created in an earlier
      // Sample, which already reported it as Began.
      if (!s.mouse.held[0]) mc->ended = true;
    } else if (s.mouse.held[0] && !FindActive(0)) {
      // Reached when no active contact uses finger 0, so a real touch with that id takes
      // precedence over the mouse.
      Contact c;
      c.finger = 0;
      c.fromMouse = true;
      c.position = c.rawPosition = c.lastReported = s.mouse.position;
      s.contacts.push_back(c);
    }
  }

  // The frame's touches.
  s.touches.clear();
  for (auto& c : s.contacts) {
    Touch t;
    t.fingerId = c.finger;
    t.position = c.position;
    t.rawPosition = c.rawPosition;
    if (!c.reported) {
      t.phase = TouchPhase::Began;
      // Compares with the last touch that began, whichever finger made it. Touches beginning at
      // 10.0 s and 10.3 s, 20 pixels apart, count 1 and 2; another at 10.9 s comes 0.6 s later and
      // starts again at 1.
      bool again = now - s.lastTap.time <= kMultiTapSeconds &&
                   Vector2::Distance(s.lastTap.position, c.position) <= kMultiTapPixels;
      c.tapCount = again ? s.lastTap.count + 1 : 1;
      s.lastTap = {c.position, now, c.tapCount};
    } else {
      // Both differences need the values of the previous report, so lastReported and lastTime are
      // updated only after the phase is settled.
      t.deltaPosition = c.position - c.lastReported;
      t.deltaTime = now - c.lastTime;
      if (c.ended) t.phase = TouchPhase::Ended;
      else if (c.canceled) t.phase = TouchPhase::Canceled;
      else if (c.position.x != c.lastReported.x || c.position.y != c.lastReported.y) t.phase = TouchPhase::Moved;
      else t.phase = TouchPhase::Stationary;
    }
    t.tapCount = c.tapCount;
    c.reported = true;
    c.lastReported = c.position;
    c.lastTime = now;
    // The contact stays in the list for this frame, and the next Sample removes it.
    if (c.ended || c.canceled) c.endReported = true;
    s.touches.push_back(t);
  }
  // Cut after the loop, so contacts that are not shown still advance. The touch that remains
  // belongs to the oldest contact in the list.
  if (!s.multiTouchEnabled && s.touches.size() > 1) s.touches.resize(1);

  // The mouse as the code sees it: the device, and the first touch standing in for it.
  const Touch* first = s.simulateMouseWithTouches && !s.touches.empty() ? &s.touches.front() : nullptr;
  // A lifting touch is still in the list during its last frame, but the simulated button must
  // already read as released.
  bool firstDone = first && (first->phase == TouchPhase::Ended || first->phase == TouchPhase::Canceled);
  s.simHeld = s.mouse.held[0] || (first && !firstDone);
  s.simDown = s.mouse.down[0] || (first && first->phase == TouchPhase::Began);
  s.simUp = s.mouse.up[0] || firstDone;
  // A touch takes precedence over the device. Without one, the pointer follows the device only in
  // frames where the device moved, so it stays where the last finger lifted instead of jumping
  // back to an idle mouse.
  Vector2 before = s.mousePos;
  if (first) s.mousePos = first->position;
  else if (s.mouse.position.x != deviceBefore.x || s.mouse.position.y != deviceBefore.y) s.mousePos = s.mouse.position;
  // A new touch can land far from the old pointer position. Reporting that jump as movement would
  // give the mouse axes a large spike.
  s.mouseDelta = (first && first->phase == TouchPhase::Began) ? Vector2::zero() : s.mousePos - before;

  if (s.locationStatus == LocationServiceStatus::Initializing) {
    // Failure is tested first, so it wins even when a fix is ready. With neither a failure nor a
    // fix, the status stays Initializing.
    if (!s.locationEnabledByUser || s.locationFails) {
      s.locationStatus = LocationServiceStatus::Failed;
    } else if (s.locationFix && now - s.locationStartedAt >= s.locationStartup) {
      s.locationStatus = LocationServiceStatus::Running;
      // Copied once, on entering Running; a fix set later is picked up after Stop and Start.
      s.locationData = *s.locationFix;
      s.locationData.timestamp = now;
    }
  }

  float dt = Time::unscaledDeltaTime();
  // A simulated gyroscope turns with the numeric keypad (held keys, in the window or injected):
  // 4 and 6 turn it left and right about the world's up axis, 8 and 2 tilt it about its own x axis.
  if (s.gyroSupported) {
    // One second of holding a key turns the attitude by 45 degrees, whatever the frame rate.
    float yaw = KeyAxisRaw(KeyCode::Keypad6, KeyCode::None, KeyCode::Keypad4, KeyCode::None) * kGyroKeyDegreesPerSecond * dt;
    float tilt = KeyAxisRaw(KeyCode::Keypad2, KeyCode::None, KeyCode::Keypad8, KeyCode::None) * kGyroKeyDegreesPerSecond * dt;
    // The side of the multiplication selects the axis: yaw on the left turns about the world axis,
    // tilt on the right about the device's own. The attitude advances even while the gyroscope is
    // disabled. Skipping idle frames leaves an injected attitude exactly as it was set.
    if (yaw != 0.0f || tilt != 0.0f)
      s.gyroAttitude = Quaternion::AngleAxis(yaw, Vector3::up()) * s.gyroAttitude * Quaternion::AngleAxis(tilt, Vector3::right());
  }
  s.horizontal = SmoothAxis(s.horizontal, KeyAxisRaw(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A), dt);
  s.vertical = SmoothAxis(s.vertical, KeyAxisRaw(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S), dt);
}

// --- touches ----------------------------------------------------------------------------------

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// The index is a position in this frame's list, not a finger id. A negative or too large index
// throws.
Touch Input::GetTouch(int index) {
  auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) throw OutOfRangeError("Index out of bounds.");
  return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::touchSupported() { return Application::isMobilePlatform(); }
bool Input::multiTouchEnabled() { return S().multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouchEnabled = enabled; }
bool Input::simulateMouseWithTouches() { return S().simulateMouseWithTouches; }
void Input::SetSimulateMouseWithTouches(bool on) { S().simulateMouseWithTouches = on; }
// Until it is set explicitly, this follows the platform: on everywhere except on mobile.
bool Input::mouseActsAsTouch() { return S().mouseActsAsTouch.value_or(!Application::isMobilePlatform()); }
void Input::SetMouseActsAsTouch(bool on) { S().mouseActsAsTouch = on; }

// --- mouse ------------------------------------------------------------------------------------

bool Input::mousePresent() { return !Application::isMobilePlatform(); }
bool Input::isMobilePlatform() { return Application::isMobilePlatform(); }
Vector3 Input::mousePosition() { return Vector3(S().mousePos.x, S().mousePos.y, 0.0f); }
Vector2 Input::mouseScrollDelta() { return S().mouse.scrollDelta; }

// Button 0 includes the simulating touch, while 1 and 2 come from the device alone. Any other
// index returns false, as ValidButton is tested before the array is read.
bool Input::GetMouseButton(int button) {
  if (button == 0) return S().simHeld;
  return ValidButton(button) && S().mouse.held[button];
}
bool Input::GetMouseButtonDown(int button) {
  if (button == 0) return S().simDown;
  return ValidButton(button) && S().mouse.down[button];
}
bool Input::GetMouseButtonUp(int button) {
  if (button == 0) return S().simUp;
  return ValidButton(button) && S().mouse.up[button];
}

const MouseDevice& Input::device() { return S().mouse; }

// --- sensors ----------------------------------------------------------------------------------

Gyroscope& Input::gyro() { return S().gyro; }
LocationService& Input::location() { return S().location; }

bool Gyroscope::supported() const { return S().gyroSupported; }
bool Gyroscope::enabled() const { return S().gyroEnabled; }
void Gyroscope::SetEnabled(bool on) { S().gyroEnabled = on; }
float Gyroscope::updateInterval() const { return S().gyroInterval; }
void Gyroscope::SetUpdateInterval(float seconds) { S().gyroInterval = seconds; }
// Reads as identity unless the gyroscope is both supported and enabled, whatever attitude is
// stored.
Quaternion Gyroscope::attitude() const {
  auto& s = S();
  return s.gyroSupported && s.gyroEnabled ? s.gyroAttitude : Quaternion::identity();
}
Vector3 Gyroscope::rotationRate() const {
  auto& s = S();
  return s.gyroSupported && s.gyroEnabled ? s.gyroRate : Vector3::zero();
}
// Carries the fixed vector (0, 0, -1) into the device's own frame with the inverse attitude, so an
// identity attitude returns it unchanged.
Vector3 Gyroscope::gravity() const {
  auto& s = S();
  return s.gyroSupported && s.gyroEnabled ? Quaternion::Inverse(s.gyroAttitude) * Vector3(0, 0, -1) : Vector3::zero();
}

bool LocationService::isEnabledByUser() const { return S().locationEnabledByUser; }
LocationServiceStatus LocationService::status() const { return S().locationStatus; }
LocationInfo LocationService::lastData() const { return S().locationData; }
// Both arguments are ignored. Calling again while initializing or running changes nothing, so
// repeated calls do not prolong the startup; after Stopped or Failed it begins anew. The outcome
// is decided in Sample.
void LocationService::Start(float, float) {
  auto& s = S();
  if (s.locationStatus == LocationServiceStatus::Running || s.locationStatus == LocationServiceStatus::Initializing) return;
  s.locationStatus = LocationServiceStatus::Initializing;
  s.locationStartedAt = Time::unscaledTime();
}
void LocationService::Stop() { S().locationStatus = LocationServiceStatus::Stopped; }

// --- keys -------------------------------------------------------------------------------------

namespace {
// Maps the seven codes from Mouse0 on to 0 to 6 and everything else to -1. Indices 3 to 6 are then
// rejected by ValidButton and read as not pressed.
int MouseIndex(KeyCode key) {
  int k = static_cast<int>(key);
  int m = static_cast<int>(KeyCode::Mouse0);
  return k >= m && k <= m + 6 ? k - m : -1;
}
}  // namespace

// Mouse codes go through the button getters, so asking for Mouse0 also sees a simulating touch.
bool Input::GetKey(KeyCode key) {
  if (int m = MouseIndex(key); m >= 0) return GetMouseButton(m);
  return S().keysHeld.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
  if (int m = MouseIndex(key); m >= 0) return GetMouseButtonDown(m);
  return S().keysDown.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
  if (int m = MouseIndex(key); m >= 0) return GetMouseButtonUp(m);
  return S().keysUp.count(static_cast<int>(key)) > 0;
}
// simHeld already includes device button 0, which is why only buttons 1 and 2 are tested
// separately.
bool Input::anyKey() {
  auto& s = S();
  return !s.keysHeld.empty() || s.simHeld || s.mouse.held[1] || s.mouse.held[2];
}
bool Input::anyKeyDown() {
  auto& s = S();
  return !s.keysDown.empty() || s.simDown || s.mouse.down[1] || s.mouse.down[2];
}

// --- axes -------------------------------------------------------------------------------------

float Input::GetAxisRaw(const std::string& axisName) {
  auto& s = S();
  if (axisName == "Mouse X") return s.mouseDelta.x * kMouseAxisSensitivity;
  if (axisName == "Mouse Y") return s.mouseDelta.y * kMouseAxisSensitivity;
  if (axisName == "Mouse ScrollWheel") return s.mouse.scrollDelta.y * kMouseAxisSensitivity;
  // Computed from the keys held now, so the result is exactly -1, 0 or 1; the smoothed value is
  // kept separately by Sample.
  if (axisName == "Horizontal") return KeyAxisRaw(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
  if (axisName == "Vertical") return KeyAxisRaw(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
  throw ArgumentError("Input Axis " + axisName + " is not setup.");
}

// Only the two key axes have a smoothed form. Other names fall through to the raw value, including
// the exception for an unknown name.
float Input::GetAxis(const std::string& axisName) {
  if (axisName == "Horizontal") return S().horizontal;
  if (axisName == "Vertical") return S().vertical;
  return GetAxisRaw(axisName);
}

// Forgets held keys and buttons, so one that is still down needs a new down event to count again.
// Contacts are kept: a finger on the screen sets simHeld again at the next Sample while touches
// simulate the mouse, whereas a contact made by the mouse ends there.
void Input::ResetInputAxes() {
  auto& s = S();
  s.horizontal = s.vertical = 0.0f;
  s.mouseDelta = Vector2::zero();
  s.keysHeld.clear();
  s.keysDown.clear();
  s.keysUp.clear();
  for (int b = 0; b < 3; ++b) s.mouse.held[b] = s.mouse.down[b] = s.mouse.up[b] = false;
  s.simHeld = s.simDown = s.simUp = false;
}

// --- the injector -------------------------------------------------------------------------------

namespace {

// Places an event offset frames after the cursor, adding empty frames as needed. On an empty queue
// with cursor 2 and offset 1, four frames exist afterwards and the event is in index 3.
void QueueAt(size_t offset, const InputEvent& e) {
  auto& s = S();
  size_t i = s.cursor + offset;
  while (s.frames.size() <= i) s.frames.emplace_back();
  s.frames[i].push_back(e);
}

InputEvent Ev(InputEvent::Type type, int id, Vector2 pos = {}) {
  InputEvent e;
  e.type = type;
  e.id = id;
  e.position = pos;
  return e;
}

InputEvent KeyEv(InputEvent::Type type, KeyCode key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

// Drag and Pinch divide by the frame count, so zero has to be refused before anything is queued.
void RequireFrames(int frames, const char* what) {
  if (frames < 1) throw ArgumentError(std::string(what) + ": frames must be at least 1");
}

}  // namespace

// The single-event calls leave the cursor in place, so successive calls land in the same frame
// until Wait moves on.
void InputInjector::Press(Vector2 position, int finger) { QueueAt(0, Ev(InputEvent::Type::TouchDown, finger, position)); }
void InputInjector::Move(Vector2 position, int finger) { QueueAt(0, Ev(InputEvent::Type::TouchMove, finger, position)); }
void InputInjector::Release(int finger) { QueueAt(0, Ev(InputEvent::Type::TouchUp, finger)); }
void InputInjector::Cancel(int finger) { QueueAt(0, Ev(InputEvent::Type::TouchCancel, finger)); }

// Down and up go into consecutive frames, and the cursor moves past both so that the next gesture
// does not overlap this one.
void InputInjector::Tap(Vector2 position, int finger) {
  QueueAt(0, Ev(InputEvent::Type::TouchDown, finger, position));
  QueueAt(1, Ev(InputEvent::Type::TouchUp, finger));
  S().cursor += 2;
}

// Takes frames + 2 frames in all. Dragging from x = 0 to x = 100 with frames = 4 presses in frame
// 0, moves to 25, 50, 75 and 100 in frames 1 to 4, and lifts in frame 5.
void InputInjector::Drag(Vector2 from, Vector2 to, int frames, int finger) {
  RequireFrames(frames, "Drag");
  QueueAt(0, Ev(InputEvent::Type::TouchDown, finger, from));
  for (int k = 1; k <= frames; ++k)
    QueueAt(static_cast<size_t>(k), Ev(InputEvent::Type::TouchMove, finger, Vector2::LerpUnclamped(from, to, static_cast<float>(k) / frames)));
  QueueAt(static_cast<size_t>(frames + 1), Ev(InputEvent::Type::TouchUp, finger));
  S().cursor += static_cast<size_t>(frames + 2);
}

// Fingers 0 and 1 sit half the distance to the left and right of center. From 200 to 100 in two
// frames, each is 100, then 75, then 50 pixels away, and both lift one frame later.
void InputInjector::Pinch(Vector2 center, float startDistance, float endDistance, int frames) {
  RequireFrames(frames, "Pinch");
  auto at = [&](float d, int finger) { return center + Vector2(finger == 0 ? -d / 2 : d / 2, 0.0f); };
  for (int f = 0; f < 2; ++f) QueueAt(0, Ev(InputEvent::Type::TouchDown, f, at(startDistance, f)));
  for (int k = 1; k <= frames; ++k) {
    float d = Mathf::LerpUnclamped(startDistance, endDistance, static_cast<float>(k) / frames);
    for (int f = 0; f < 2; ++f) QueueAt(static_cast<size_t>(k), Ev(InputEvent::Type::TouchMove, f, at(d, f)));
  }
  for (int f = 0; f < 2; ++f) QueueAt(static_cast<size_t>(frames + 1), Ev(InputEvent::Type::TouchUp, f));
  S().cursor += static_cast<size_t>(frames + 2);
}

void InputInjector::KeyDown(KeyCode key) { QueueAt(0, KeyEv(InputEvent::Type::KeyDown, key)); }
void InputInjector::KeyUp(KeyCode key) { QueueAt(0, KeyEv(InputEvent::Type::KeyUp, key)); }

void InputInjector::Key(KeyCode key) {
  QueueAt(0, KeyEv(InputEvent::Type::KeyDown, key));
  QueueAt(1, KeyEv(InputEvent::Type::KeyUp, key));
  S().cursor += 2;
}

void InputInjector::MouseMove(Vector2 position) { QueueAt(0, Ev(InputEvent::Type::MouseMove, 0, position)); }
void InputInjector::MouseDown(int button) { QueueAt(0, Ev(InputEvent::Type::MouseDown, button)); }
void InputInjector::MouseUp(int button) { QueueAt(0, Ev(InputEvent::Type::MouseUp, button)); }

// The move shares the frame of the press, so the pointer is already in place when the button reads
// as down.
void InputInjector::Click(Vector2 position, int button) {
  QueueAt(0, Ev(InputEvent::Type::MouseMove, 0, position));
  QueueAt(0, Ev(InputEvent::Type::MouseDown, button));
  QueueAt(1, Ev(InputEvent::Type::MouseUp, button));
  S().cursor += 2;
}

void InputInjector::Scroll(Vector2 delta) {
  InputEvent e;
  e.type = InputEvent::Type::Scroll;
  e.delta = delta;
  QueueAt(0, e);
}

// Adds real empty frames, so the pause counts in pendingFrames. Zero or a negative count does
// nothing.
void InputInjector::Wait(int frames) {
  if (frames <= 0) return;
  auto& s = S();
  while (s.frames.size() < s.cursor + static_cast<size_t>(frames)) s.frames.emplace_back();
  s.cursor += static_cast<size_t>(frames);
}

// Ignores the cursor and joins the front frame, so the event is taken by the next Sample even when
// a longer script is queued.
void InputInjector::Push(const InputEvent& event) {
  auto& s = S();
  if (s.frames.empty()) s.frames.emplace_back();
  s.frames.front().push_back(event);
}

int InputInjector::pendingFrames() { return static_cast<int>(S().frames.size()); }

// Replaces the whole attitude, including any turn made with the keypad so far.
void InputInjector::SetGyro(bool supported, Quaternion attitude, Vector3 rotationRate) {
  auto& s = S();
  s.gyroSupported = supported;
  s.gyroAttitude = attitude;
  s.gyroRate = rotationRate;
}
void InputInjector::SetLocationEnabledByUser(bool enabled) { S().locationEnabledByUser = enabled; }
void InputInjector::SetLocationFails(bool fails) { S().locationFails = fails; }
// The startup time counts from LocationService::Start, not from this call.
void InputInjector::SetLocationFix(LocationInfo fix, float startupSeconds) {
  S().locationFix = fix;
  S().locationStartup = startupSeconds;
}

// Drops the queued frames only. Deferred events and device state remain, so a finger that is
// already down stays down.
void InputInjector::Clear() {
  S().frames.clear();
  S().cursor = 0;
}

std::vector<InputEvent> InputInjector::TakeFrame() {
  auto& s = S();
  if (s.frames.empty()) {
    s.cursor = 0;
    return {};
  }
  std::vector<InputEvent> out = std::move(s.frames.front());
  s.frames.pop_front();
  // Removing the front frame shifts the rest by one, and the cursor follows: after a Tap it is 2,
  // and one frame later 1. It stays at 0 when events were added without advancing it.
  if (s.cursor > 0) --s.cursor;
  return out;
}

}  // namespace engine
