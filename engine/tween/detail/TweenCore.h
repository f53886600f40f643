// Internals of the tweening library: the state behind a handle, the timeline model and the list
// of live tweens. Not for use outside engine/tween.
//
// Time model. A tween's own timeline runs from 0 to Duration(loops included), after its delay.
// The state is kept as the original library keeps it: completedLoops (loops fully played) and
// position (seconds into the current loop, 0..duration), where a loop end shows as
// (completedLoops = k, position = duration) rather than (k, 0), so the end value of a loop is the
// value shown at its end. GotoState moves to such a state and renders it, firing callbacks as the
// update mode allows; GotoTime derives the state from a time on the timeline first.
//
// Sequences render their children by moving a playhead (the sequence's position through its own
// ease) and sending each child it touches to (playhead - child start) with GotoTime. A child
// reached for the first time starts then (its start value is read then).
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

enum class UpdateMode {
  Update,  // a normal update: every callback
  Goto,    // a jump (Goto, Complete, Rewind): OnUpdate, OnComplete, OnRewind, OnPause only
  Silent,  // an internal rewind of a sequence's children: no callbacks at all
};

using SharedCallback = std::shared_ptr<const TweenCallback>;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  explicit TweenCore(bool isSequence) : isSequence(isSequence) {}
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  const bool isSequence;

  // --- options ---
  Ease ease = Ease::OutQuad;
  float overshoot = EaseManager::kDefaultOvershoot;
  float period = 0.0f;
  std::shared_ptr<const AnimationCurve> easeCurve;
  EaseFunction easeFunction;
  float delay = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool independentUpdate = false;
  bool autoKill = true;
  bool speedBased = false;
  float ownTimeScale = 1.0f;
  Ref<Object> target;
  bool hasTarget = false;
  TweenId id;
  SharedCallback onStart, onPlay, onUpdate, onStepComplete, onComplete, onPause, onRewind, onKill;

  // --- state ---
  bool active = true;
  bool isPlaying = true;
  bool startupDone = false;
  bool playedOnce = false;
  bool delayComplete = true;
  bool isComplete = false;
  bool sequenced = false;         // owned by a sequence
  double elapsedDelay = 0.0;
  float duration = 0.0f;
  double elapsed = 0.0;           // seconds on the own timeline, loops included
  int completedLoops = 0;
  float position = 0.0f;

  // Whether timeline options can still change.
  bool Locked() const { return startupDone || sequenced; }
  // Whether control calls apply (killed or nested tweens ignore them).
  bool Controllable() const { return active && !sequenced; }
  bool TargetGone() const { return hasTarget && target.get() == nullptr; }
  // Duration with every loop; infinity for infinite loops.
  double FullDuration() const;
  // The loop whose values are shown now (a loop end shows the loop that just ended).
  int LoopShown() const;
  // Eased fraction of the current loop for a time into it.
  float EaseAt(float time, float loopDuration) const;
  // A name for log lines.
  std::string Context() const;

  // Starts the tween if it has not started (reads start values). False (and killed) on failure.
  bool EnsureStartup();
  void GotoState(int toCompletedLoops, float toPosition, double toElapsed, UpdateMode mode);
  void GotoTime(double time, UpdateMode mode);
  // Runs a callback, logging what it throws.
  void Fire(const SharedCallback& callback);

  // One frame of a top-level tween.
  void UpdateTopLevel(float scaledDelta, float unscaledDelta);

  // --- control ---
  void Kill();  // OnKill runs; children die with a sequence
  void KillFromApi(bool complete);
  bool Play();
  bool Pause();
  bool Restart(bool includeDelay, float changeDelayTo);
  bool Rewind(bool includeDelay);
  bool Complete(bool withCallbacks);
  bool Goto(float to, bool andPlay);

  // Drops every closure (getters, setters, callbacks) so that captured state is freed even while
  // handles to the dead tween remain.
  virtual void ReleaseClosures();

 protected:
  // Reads start values and sizes the timeline; false to kill the tween.
  virtual bool Startup() = 0;
  // Applies the state just reached.
  virtual void Render(UpdateMode mode) = 0;
  // Children first, for sequences.
  virtual void KillChildren() {}

 private:
  bool RewindTo(bool includeDelay, bool reportPause);
};

// A tween of one value. Subclasses (the plugins) read, interpolate and write the value.
class TweenerCore : public TweenCore {
 public:
  TweenerCore() : TweenCore(false) {}

  bool snapping = false;
  bool fromApplied = false;

  // From(): jump to the end value now and tween back to the current value.
  virtual void MakeFrom(bool isRelative) { (void)isRelative; }
  // SetOptions(bool): snapping for values, close path for paths.
  virtual void SetOptionsFlag(bool on) { snapping = on; }
  virtual void SetLookAhead(float lookAhead) { (void)lookAhead; }
  virtual void SetLookAtPoint(Vector3 point) { (void)point; }
  virtual void SetLookAtTransform(const Transform* t) { (void)t; }
  virtual Vector3 PathPoint(float percentage) const { (void)percentage; return {}; }
  virtual float PathLength() const { return 0.0f; }

 protected:
  bool Startup() final;
  void Render(UpdateMode mode) final;
  // Reads the start value (unless From set it) and resolves relative end values.
  virtual bool StartupValues() = 0;
  // Size of the change, for speed-based tweens.
  virtual float ChangeMagnitude() const = 0;
  // Writes the value at a 0..1 fraction of the loop (before easing), with `increments` whole
  // changes added for incremental loops.
  virtual void Apply(float fraction, int increments) = 0;
  // The eased fraction of the loop for a raw fraction, honouring the duration's units.
  float Eased(float fraction) const { return duration > 0 ? EaseAt(fraction * duration, duration) : EaseAt(fraction, 1.0f); }
};

class SequenceCore : public TweenCore {
 public:
  SequenceCore() : TweenCore(true) {}

  struct Item {
    std::shared_ptr<TweenCore> tween;  // or
    SharedCallback callback;
    float start = 0.0f;
    float end = 0.0f;
  };

  // Building (refused once locked). Each returns false with a warning logged when refused.
  bool Insert(float atPosition, const std::shared_ptr<TweenCore>& t);
  bool Prepend(const std::shared_ptr<TweenCore>& t);
  bool InsertCallback(float atPosition, TweenCallback callback);
  bool AddInterval(float interval, bool atStart);
  float lastInsertTime = 0.0f;

  void ReleaseClosures() override;

 protected:
  bool Startup() override;
  void Render(UpdateMode mode) override;
  void KillChildren() override;

 private:
  bool CanBuild(const char* what) const;
  float EasedHead(float rawPosition) const;
  float LoopStartHead(int loop) const;
  float LoopEndHead(int loop) const;
  bool LoopBackward(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }
  void Span(float from, float to, UpdateMode mode, unsigned serial);
  void RenderChild(Item& item, float head, UpdateMode mode);
  void RewindChildren();

  std::vector<Item> items_;
  bool rendered_ = false;
  int lastLoop_ = 0;
  float lastHead_ = 0.0f;
  bool fresh_ = true;  // at a loop start: callbacks at the start time may still run
  unsigned serial_ = 0;  // counts renders, so a re-entrant render ends the outer one
};

// The list of live top-level tweens and the per-frame update.
struct TweenManager {
  // Adds a new tween with the library's defaults and makes sure the frame system runs.
  static void Add(const std::shared_ptr<TweenCore>& core);
  // Live top-level tweens, in creation order (a copy).
  static std::vector<std::shared_ptr<TweenCore>> Live();
  // Runs one update of every live tween (the Animation-phase system).
  static void Update();
  // Kills every tween without callbacks and forgets them (process reset).
  static void Reset();
  // Seconds within which a time counts as a loop end.
  static constexpr double kSnap = 1e-6;
};

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace engine::detail
