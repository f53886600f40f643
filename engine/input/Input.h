// Input: touches, mouse, keys and axes as the system's code reads them, and the injector that
// tests and the player's script drive them with.
//
// Devices do not write the per-frame state directly. Every device event (a finger down, a mouse
// move, a key up) is queued, and once per frame, in FramePhase::Input before anything else of the
// frame looks at input, Input samples the queue:
//   - GetKeyDown/GetKeyUp and GetMouseButtonDown/Up are true in exactly one frame each. A press
//     and its release that arrive between the same two frames are spread over two frames (down in
//     the first, up in the next), so a quick click is never lost.
//   - A touch is reported Began in its first frame, then Moved (its position changed since the
//     last frame) or Stationary, then Ended (or Canceled) in the frame its finger lifted, and it is
//     gone the frame after. A touch that begins and ends between two frames is still reported
//     Began, then Ended. Touches are listed in the order their fingers went down.
// Positions are pixels with the origin at the bottom-left corner of the screen, y up, as in the
// original engine.
//
// Mouse and touch stand in for each other the way the system's code expects on each platform:
//   - Mouse as touch (desktop): while the left mouse button is held, a touch with finger id 0
//     follows the mouse (unless a real finger 0 is down), so code written for a phone works with
//     the mouse. On by default when the platform is not a mobile one (SetMouseActsAsTouch).
//   - Mouse from touches (simulateMouseWithTouches, on by default as in the original): the first
//     touch also drives mousePosition and mouse button 0, so code that reads the mouse works with
//     taps.
// The UI event system reads the touches (a pointer per finger) and, in frames without touches,
// the mouse device itself as pointer -1 once a mouse event has arrived (see
// engine/ui/EventSystem.h); the stand-in values of touches never make a mouse pointer.
//
// Axes: "Mouse X" and "Mouse Y" are the frame's movement of mousePosition in pixels times 0.1 (no
// movement is counted in the frame a touch begins, so a tap far away does not jump the axis);
// "Mouse ScrollWheel" is mouseScrollDelta.y times 0.1; "Horizontal" and "Vertical" come from the
// arrow keys and A/D, W/S (raw -1, 0 or 1; GetAxis moves towards the raw value by 3 per second
// and snaps to 0 when the direction reverses). Another name raises ArgumentError.
//
// Everything here is reset by engine::ResetProcessState(). Main thread only.
//
// --- the API at a glance ------------------------------------------------------------------------
// Input::touchCount()                          touches this frame
// Input::GetTouch(i)                           touch i (OutOfRangeError outside 0..touchCount-1)
// Input::touches()                             all touches of this frame
// Input::touchSupported()                      true on mobile platforms
// Input::multiTouchEnabled() / Set...          false: only the first touch is reported
// Input::simulateMouseWithTouches() / Set...   the first touch drives the mouse
// Input::mouseActsAsTouch() / Set...           the left mouse button makes touch 0
// Input::mousePresent()                        a mouse exists (not on mobile platforms)
// Input::isMobilePlatform()                    Application::isMobilePlatform()
// Input::mousePosition()                       pointer position in pixels (z = 0)
// Input::mouseScrollDelta()                    wheel movement this frame (notches; y > 0: away)
// Input::GetMouseButton(b) / Down(b) / Up(b)   0 left, 1 right, 2 middle
// Input::GetKey(k) / GetKeyDown(k) / GetKeyUp(k)
// Input::anyKey() / anyKeyDown()               any key or mouse button held / pressed this frame
// Input::GetAxis(name) / GetAxisRaw(name)      "Mouse X", "Mouse Y", "Mouse ScrollWheel", ...
// Input::ResetInputAxes()                      zero the axes and forget held keys and buttons
// Input::gyro()                                the gyroscope: supported, enabled, attitude, rates
// Input::location()                            the location service: Start, Stop, status, lastData
// Input::device()                              the raw mouse device (for the UI event system)
// Input::Sample()                              the per-frame step (the frame loop calls it)
// InputInjector (below) and ParseInputScriptLine/RunInputScriptLine: scripted input
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 rawPosition;      // where the finger went down
  Vector2 deltaPosition;    // movement since the last frame (zero in the Began frame)
  float deltaTime = 0.0f;   // real seconds since the touch was last reported (0 when Began)
  int tapCount = 1;         // 2 for a second tap within 0.5 s and 50 px of the last one, ...
  TouchPhase phase = TouchPhase::Began;
  TouchType type = TouchType::Direct;
  float pressure = 1.0f;
  float maximumPossiblePressure = 1.0f;
};

// The device's gyroscope. Without a sensor (the desktop, unless a test or script simulates one)
// supported() is false and attitude stays the identity. Values are sampled once per frame.
class Gyroscope {
 public:
  bool supported() const;
  bool enabled() const;
  void SetEnabled(bool on);
  // Seconds between sensor updates (as asked for; the simulation updates every frame).
  float updateInterval() const;
  void SetUpdateInterval(float seconds);
  // The device's orientation in space.
  Quaternion attitude() const;
  // Radians per second about the device's axes.
  Vector3 rotationRate() const;
  Vector3 gravity() const;
};

enum class LocationServiceStatus { Stopped = 0, Initializing = 1, Running = 2, Failed = 3 };

struct LocationInfo {
  float latitude = 0.0f;
  float longitude = 0.0f;
  float altitude = 0.0f;
  float horizontalAccuracy = 0.0f;
  float verticalAccuracy = 0.0f;
  double timestamp = 0.0;
};

// The device's location service. Start moves Stopped to Initializing; at a frame's sampling the
// service then becomes Running (with the simulated fix) once the simulated start-up time has
// passed, or Failed when the simulation says so or the user has not enabled the service.
// Without a simulated fix the service stays Initializing. Stop returns to Stopped.
class LocationService {
 public:
  bool isEnabledByUser() const;
  LocationServiceStatus status() const;
  // The latest fix (zeros before the first).
  LocationInfo lastData() const;
  void Start(float desiredAccuracyInMeters = 10.0f, float updateDistanceInMeters = 10.0f);
  void Stop();
};

// The mouse device as its events left it, without the stand-ins of touches.
struct MouseDevice {
  Vector2 position;
  bool held[3] = {false, false, false};
  bool down[3] = {false, false, false};   // pressed this frame
  bool up[3] = {false, false, false};     // released this frame
  Vector2 scrollDelta;
  bool active = false;  // a mouse event has arrived since start (injected or from a window)
};

class Input {
 public:
  // --- touches ---
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchSupported();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool on);
  static bool mouseActsAsTouch();
  static void SetMouseActsAsTouch(bool on);

  // --- mouse ---
  static bool mousePresent();
  static bool isMobilePlatform();
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // --- keys ---
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  // --- axes ---
  static float GetAxis(const std::string& axisName);
  static float GetAxisRaw(const std::string& axisName);
  static void ResetInputAxes();

  // --- sensors ---
  static Gyroscope& gyro();
  static LocationService& location();

  // --- engine ---
  static const MouseDevice& device();
  static void Sample();
};

// A device event, as the window backend and the injector queue them.
struct InputEvent {
  enum class Type { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, Scroll, KeyDown, KeyUp };
  Type type = Type::TouchDown;
  int id = 0;               // finger id or mouse button
  Vector2 position;         // touch and mouse events
  Vector2 delta;            // Scroll
  KeyCode key = KeyCode::None;
};

// Scripted input for tests and the player's script file.
//
// The injector keeps a queue of frames; each Input::Sample takes the first one. Primitive actions
// (Press, Move, Release, Cancel, KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Scroll, Push) go
// into the current frame of the queue, so several of them happen together; gestures (Tap, Drag,
// Pinch, Key, Click) queue their steps one frame after another starting at the current frame, and
// Wait(n) moves on n frames; whatever comes after a gesture or a wait happens after it. The
// current frame is the next one sampled until something moved it on.
//   Tap(p)                       press at p, release in the next frame (2 frames)
//   Drag(a, b, n)                press at a; n frames of moves to b; release (n + 2 frames)
//   Pinch(c, d0, d1, n)          fingers 0 and 1 at c -/+ (d/2, 0); the distance goes from d0 to
//                                d1 over n frames; both release (n + 2 frames)
//   Key(k)                       key down, key up in the next frame (2 frames)
//   Click(p, b)                  mouse to p and button b down, up in the next frame (2 frames)
class InputInjector {
 public:
  static void Press(Vector2 position, int finger = 0);
  static void Move(Vector2 position, int finger = 0);
  static void Release(int finger = 0);
  static void Cancel(int finger = 0);
  static void Tap(Vector2 position, int finger = 0);
  static void Drag(Vector2 from, Vector2 to, int frames, int finger = 0);
  static void Pinch(Vector2 center, float startDistance, float endDistance, int frames);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  static void Key(KeyCode key);
  static void MouseMove(Vector2 position);
  static void MouseDown(int button);
  static void MouseUp(int button);
  static void Click(Vector2 position, int button = 0);
  static void Scroll(Vector2 delta);
  static void Wait(int frames);
  // Queues a raw device event in the current frame (the window backend uses this).
  static void Push(const InputEvent& event);
  // Frames of the queue not yet sampled.
  static int pendingFrames();

  // --- sensors (they take effect at once and stay until changed or reset) ---
  // A simulated gyroscope: supported, with this attitude and rotation rate while enabled.
  static void SetGyro(bool supported, Quaternion attitude = Quaternion::identity(),
                      Vector3 rotationRate = Vector3::zero());
  // The user's setting of the location service (default: enabled).
  static void SetLocationEnabledByUser(bool enabled);
  // The fix a started location service reports, after startupSeconds of unscaled time.
  static void SetLocationFix(LocationInfo fix, float startupSeconds = 0.0f);
  // A started location service fails (the device cannot determine its position).
  static void SetLocationFails(bool fails);
  // Drops everything queued.
  static void Clear();

  // --- engine ---
  // Takes the first frame of the queue (what Input::Sample processes).
  static std::vector<InputEvent> TakeFrame();
};

// One line of an input script, parsed. The line format (one command per line; numbers are
// decimal, culture-invariant; positions in pixels from the bottom-left corner; [x] is optional):
//   tap X Y [FINGER]                  press X Y [FINGER]             move X Y [FINGER]
//   release [FINGER]                  cancel [FINGER]
//   drag X0 Y0 X1 Y1 FRAMES [FINGER]  pinch CX CY D0 D1 FRAMES
//   key NAME      keydown NAME      keyup NAME       NAME as KeyCode ("Escape", "A", "Space")
//   mouse X Y     mousedown [BUTTON]   mouseup [BUTTON]   click X Y [BUTTON]   (BUTTON 0, 1, 2)
//   scroll DY [DX]                    wait FRAMES
// Blank lines and lines starting with '#' are no command. Words may be separated by any white
// space; command names ignore case. FRAMES is a whole number >= 1, FINGER >= 0.
struct InputCommand {
  enum class Kind { None, Tap, Press, Move, Release, Cancel, Drag, Pinch, Key, KeyDown, KeyUp,
                    Mouse, MouseDown, MouseUp, Click, Scroll, Wait };
  Kind kind = Kind::None;
  Vector2 a;          // position, start, centre, scroll (x, y)
  Vector2 b;          // drag end
  float d0 = 0.0f;    // pinch start distance
  float d1 = 0.0f;    // pinch end distance
  int frames = 0;
  int id = 0;         // finger or mouse button
  KeyCode key = KeyCode::None;
};

// Parses one line. Returns "" on success (a comment or blank line gives Kind::None), else an
// error text naming what is wrong ("unknown command 'tapp'", "drag: expected 5 or 6 values", ...).
std::string ParseInputScriptLine(std::string_view line, InputCommand& out);
// Hands a parsed command to the injector.
void ApplyInputCommand(const InputCommand& command);
// Parses and applies one line; returns the parse error ("" when the line was applied).
std::string RunInputScriptLine(std::string_view line);

// The player script's gyroscope source, "gyro ARGS": "off" (no sensor), "on" (a sensor, attitude
// the identity) or "RX RY RZ" (a sensor with the attitude of these Euler angles in degrees). The
// keypad turns a simulated sensor further (4/6 yaw, 8/2 tilt). Returns "" with the action to run
// when due, or an error text.
std::string ParseGyroScriptArguments(std::string_view arguments, std::function<void()>& action);

}  // namespace engine
