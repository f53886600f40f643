// Tween handles: Tween (any tween), Tweener (a tween of one value) and Sequence (Sequence.h).
//
// The library owns every tween; code holds handles. A handle is a cheap value (a shared pointer
// to the tween's state) and stays safe to keep and call after the tween is gone: a killed tween's
// handle reads IsActive() == false and every control call on it does nothing. An empty handle
// (Tween()) behaves the same. `if (handle)` tests only whether the handle was ever set, the way
// the original's "tween != null" does; ask IsActive() whether the tween still lives.
//
// Options are fluent and return the handle's own type, so a chain keeps its type:
//   Tweener t = DOMove(tr, {0, 1, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
// Options that shape the timeline (SetDelay, SetLoops, SetRelative, SetSpeedBased, From) only
// apply before the tween starts (its first update after the delay) and not once it has been
// added to a sequence; the others (ease, callbacks, id, target, auto-kill, update type) apply at
// any time.
//
// Callbacks (TweenCallback, no arguments; setting one replaces the previous one):
//   OnStart        the first time the tween starts playing, after its delay
//   OnPlay         when it starts playing after its delay, and each time it resumes from a pause
//   OnUpdate       after every update that moved it
//   OnStepComplete at the end of each loop
//   OnComplete     when the last loop ends (or Complete() is called)
//   OnPause        when it is paused (or stops at its end while auto-kill is off)
//   OnRewind       when it is rewound (Rewind, Restart) from a position other than its start
//   OnKill         when it is killed, whatever the reason (also when its target was destroyed)
// A callback that throws is caught and logged (Log::Exception) and the tween goes on. Callbacks
// may create, kill or control any tween, this one included.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;

// How a tween with several loops goes round: from the start again, back and forth, or on from
// where the previous loop ended (each loop adds the whole change again).
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
// How a rotation tween turns to Euler angles: Fast takes the shortest way on each axis,
// FastBeyond360 turns the full difference (360 turns once round), WorldAxisAdd and LocalAxisAdd
// add the given angles about the world or the object's own axes.
enum class RotateMode { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };
// Shape of a path between its waypoints: straight segments or a Catmull-Rom curve through them.
enum class PathType { Linear = 0, CatmullRom = 1 };
// How a path tween orients its target when it looks ahead: not at all, freely in 3-D, turning
// only about the y axis (top-down 2-D) or only about the z axis (side-scrolling 2-D).
enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };
// Axes a look-at rotation may use (None = all).
enum class AxisConstraint { None = 0, X = 2, Y = 4, Z = 8 };

using TweenCallback = std::function<void()>;

// The id a tween is tagged and looked up by: a number, a text, an engine object or any other
// object's address. Built implicitly from each of these, so SetId(7), SetId("panel") and
// SetId(gameObject) all work, as do Tweening::Kill(7) and Tweening::Kill(transform). An object id
// refers to the object weakly: once the object is destroyed the id matches nothing.
class TweenId {
 public:
  TweenId() = default;
  TweenId(int value);                 // NOLINT: implicit on purpose
  TweenId(const char* value);         // NOLINT
  TweenId(std::string value);         // NOLINT
  TweenId(const Object* object);      // NOLINT
  template <typename T>
  TweenId(const Ref<T>& ref) : TweenId(static_cast<const Object*>(ref.get())) {}  // NOLINT
  // An id made from the address of something that is not an engine object.
  static TweenId Pointer(const void* address);

  bool empty() const { return kind_ == Kind::None; }
  // The engine object this id names while it lives, else null.
  Object* object() const;
  bool operator==(const TweenId& other) const;
  // "7", "panel", "Cube (GameObject)", "0x..." for messages.
  std::string ToString() const;

 private:
  enum class Kind { None, Int, String, Object, Pointer };
  Kind kind_ = Kind::None;
  int int_ = 0;
  std::string string_;
  Ref<Object> object_;
  const void* pointer_ = nullptr;
};

namespace detail {
class TweenCore;

// What every handle shares: the state it points to, the queries and the control calls.
class TweenHandleBase {
 public:
  TweenHandleBase() = default;
  // Internal: handles are made by the library.
  explicit TweenHandleBase(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  // --- queries (an empty or killed handle answers false / 0) ---
  // Not killed yet.
  bool IsActive() const;
  // Active and playing (not paused, not at its end).
  bool IsPlaying() const;
  // It reached its end (the last loop ended or Complete() was called); stays true once killed.
  bool IsComplete() const;
  // It has started (start values captured), after its delay.
  bool IsInitialized() const;
  // It lives inside a sequence (and is controlled by it).
  bool IsNested() const;
  // Seconds of one loop, or of every loop (infinity with infinite loops); delay not included.
  float Duration(bool includeLoops = true) const;
  // Seconds played in this loop, or in every loop so far; delay not included.
  float Elapsed(bool includeLoops = true) const;
  // Elapsed / Duration, 0..1.
  float ElapsedPercentage(bool includeLoops = true) const;
  float Delay() const;
  float ElapsedDelay() const;
  int CompletedLoops() const;
  // The loop count (-1 infinite).
  int Loops() const;
  float timeScale() const;
  TweenId id() const;
  // The target object while it lives, else null.
  Object* target() const;

  // --- control (no effect on an empty or killed handle, nor on a tween inside a sequence) ---
  // Kills the tween (OnKill runs); with complete, jumps to its end first (OnComplete runs).
  void Kill(bool complete = false);
  // Jumps to the end (no effect with infinite loops): OnComplete runs; killed if auto-kill is on.
  // withCallbacks: for sequences, also run the callbacks inserted in the skipped span.
  void Complete(bool withCallbacks = false);
  // Back to the start (its delay too, unless includeDelay is false) and plays. A changeDelayTo of
  // 0 or more sets a new delay first.
  void Restart(bool includeDelay = true, float changeDelayTo = -1.0f);
  // Back to the start and paused; with includeDelay the delay will be waited again.
  void Rewind(bool includeDelay = true);
  // Jumps to a time (seconds, loops included, delay skipped) and plays or stays paused.
  void Goto(float to, bool andPlay = false);

  // True if the handle was ever set (not whether the tween still lives).
  explicit operator bool() const { return core_ != nullptr; }
  bool operator==(const TweenHandleBase& other) const { return core_ == other.core_; }

  // Internal.
  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<TweenCore> core_;
};

// The fluent options, returning Self. Defined for Tween, Tweener and Sequence.
template <typename Self, typename Base>
class TweenOptions : public Base {
 public:
  using Base::Base;

  // --- easing (default: Tweening::defaultEaseType for tweeners, Linear for sequences) ---
  Self SetEase(Ease ease);
  // overshoot for Back, amplitude for Elastic, flash count for Flash.
  Self SetEase(Ease ease, float overshootOrAmplitude);
  // and period for Elastic (seconds) and Flash (weighting, see Ease.h).
  Self SetEase(Ease ease, float amplitude, float period);
  // An animation curve over the tween: its keyed span is stretched over the duration.
  Self SetEase(const AnimationCurve& curve);
  Self SetEase(EaseFunction function);
  // A custom ease on the 0..1 fraction.
  Self SetEase(std::function<float(float)> function);

  // --- timeline (before the start only) ---
  // Seconds to wait before the first start (and after each Restart with includeDelay).
  Self SetDelay(float delay);
  // Loops: -1 for infinite, 0 counts as 1. Without a type the current one (Restart) stays.
  Self SetLoops(int loops);
  Self SetLoops(int loops, LoopType type);
  // The end value is an offset from the start value.
  Self SetRelative(bool isRelative = true);
  // The duration given is a speed (units per second): the duration follows from the change.
  Self SetSpeedBased(bool isSpeedBased = true);

  // --- update and identity ---
  // Independent update: driven by unscaled time (Time::unscaledDeltaTime), so it runs while
  // Time::timeScale is 0.
  Self SetUpdate(bool isIndependentUpdate);
  // Multiplies the time this tween advances by.
  Self SetTimeScale(float scale);
  // The object the tween animates: Tweening::Kill(target) finds it, and the tween dies silently
  // (OnKill only) when the object is destroyed.
  Self SetTarget(const Object* target);
  Self SetId(TweenId id);
  // Killed when it completes (default on). Off: it stays, paused at its end, for Restart/Rewind.
  Self SetAutoKill(bool autoKill = true);

  // --- callbacks (see the top of this file) ---
  Self OnStart(TweenCallback callback);
  Self OnPlay(TweenCallback callback);
  Self OnUpdate(TweenCallback callback);
  Self OnStepComplete(TweenCallback callback);
  Self OnComplete(TweenCallback callback);
  Self OnPause(TweenCallback callback);
  Self OnRewind(TweenCallback callback);
  Self OnKill(TweenCallback callback);

  // --- play state ---
  // Resumes a paused tween (no effect at its end: use Restart).
  Self Play();
  Self Pause();
  Self TogglePause();

 private:
  Self self() const { return static_cast<const Self&>(*this); }
};

}  // namespace detail

// Any tween: a Tweener or a Sequence.
class Tween : public detail::TweenOptions<Tween, detail::TweenHandleBase> {
 public:
  using detail::TweenOptions<Tween, detail::TweenHandleBase>::TweenOptions;
};

// A tween of one value (through a getter and a setter), a Transform shortcut, a path, a punch.
class Tweener : public detail::TweenOptions<Tweener, Tween> {
 public:
  using detail::TweenOptions<Tweener, Tween>::TweenOptions;

  // Turns it into a "from" tween: the value jumps to the given end value now (or to the current
  // value plus it, with isRelative) and tweens back to the current value. Before the start only.
  Tweener From(bool isRelative = false);
  // Value tweens: snap to whole numbers. Path tweens: close the path back to its start.
  Tweener SetOptions(bool snappingOrClosePath);
  // Path tweens on a Transform: orient the target along the path, looking lookAhead (0..1 of the
  // path) ahead; or keep it looking at a point or at another transform.
  Tweener SetLookAt(float lookAhead);
  Tweener SetLookAt(Vector3 lookAtPosition);
  Tweener SetLookAt(const Transform* lookAtTransform);

  // Path tweens, once started: the point at a fraction (0..1) of the path's length, and that
  // length. Zero for other tweens or before the start.
  Vector3 PathGetPoint(float pathPercentage) const;
  float PathLength() const;
};

class Sequence;

namespace detail {
extern template class TweenOptions<Tween, TweenHandleBase>;
extern template class TweenOptions<Tweener, Tween>;
}  // namespace detail

}  // namespace engine
