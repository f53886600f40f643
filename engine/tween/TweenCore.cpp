// The timeline of a tween (loops, delay, callbacks, control calls) and of a sequence.
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweening.h"

namespace engine::detail {

// Turns time into tween state: a frame's delta or a control call becomes a position and a count of
// finished loops, which GotoState stores, renders through the virtual-style Render step and
// reports through callbacks. TweenerCore renders by applying a fraction to its value, while
// SequenceCore moves a playhead over its items and drives the nested tweens through the same
// GotoTime and GotoState. Startup runs once, before the first render. Callbacks may kill or move
// the tween that fires them, so active, and in sequences a render serial, is checked again after
// they run.
constexpr double kSnap = TweenManager::kSnap;

// --- TweenCore: the time model ------------------------------------------------------------------

double TweenCore::FullDuration() const {
  if (loops < 0) return kInfinity;
  return static_cast<double>(duration) * loops;
}

// Index of the loop to draw, which lags the finished count at a loop end. With 2 loops done and
// position at duration, it gives 1, so the end of the second loop is drawn and not the start of
// the third.
int TweenCore::LoopShown() const {
  return completedLoops > 0 && position >= duration ? completedLoops - 1 : completedLoops;
}

float TweenCore::EaseAt(float time, float loopDuration) const {
  if (easeFunction) return easeFunction(time, loopDuration, overshoot, period);
  if (easeCurve) {
    if (loopDuration <= 0.0f) return 1.0f;
    if (easeCurve->length() == 0) return time / loopDuration;
    // The fraction is scaled by the time of the last key: at half the loop, a curve whose last key
    // is at 2 is read at 1.
    return easeCurve->Evaluate(time / loopDuration * easeCurve->keys().back().time);
  }
  return EaseManager::Evaluate(ease, time, loopDuration, overshoot, period);
}

std::string TweenCore::Context() const {
  if (Object* t = target.get()) return t->name();
  if (!id.empty()) return "tween " + id.ToString();
  return "tween";
}

bool TweenCore::EnsureStartup() {
  if (startupDone) return true;
  // Set before Startup runs, so a nested call cannot start the tween twice. If Startup returns
  // false or does not finish, ok stays false and the tween is killed.
  startupDone = true;
  bool ok = false;
  Guard("tween start", [this] { return Context(); }, [&] { ok = Startup(); });
  if (!ok) Kill();
  return ok;
}

void TweenCore::Fire(const SharedCallback& callback) {
  if (!callback || !*callback) return;
  // The argument may refer to the tween's own callback field, so this copy keeps the function
  // alive while it runs, even if the field is reassigned meanwhile.
  SharedCallback keep = callback;  // the callback may replace itself or kill the tween
  Guard("tween callback", [this] { return Context(); }, [&] { (*keep)(); });
}

// Every move ends here. The order matters: state is stored first, then rendered, then reported, so
// callbacks see the new values. Silent stops after rendering, and Goto reports neither start nor
// loop steps.
void TweenCore::GotoState(int toCompletedLoops, float toPosition, double toElapsed, UpdateMode mode) {
  if (!active || !EnsureStartup()) return;
  if (!playedOnce && mode == UpdateMode::Update) {
    playedOnce = true;
    Fire(onStart);
    if (!active) return;
    Fire(onPlay);
    if (!active) return;
  }
  int prevLoops = completedLoops;
  bool wasRewound = position <= 0.0f && prevLoops <= 0;
  bool wasComplete = isComplete;
  completedLoops = toCompletedLoops;
  isComplete = loops >= 0 && completedLoops >= loops;
  // Counts the loop ends crossed by this move: going from 1 finished loop to 3 fires
  // OnStepComplete twice.
  int newSteps = mode == UpdateMode::Update && completedLoops > prevLoops ? completedLoops - prevLoops : 0;
  // A loop end shows as the end of the loop just played, not the start of the next one.
  position = toPosition > duration ? duration : toPosition;
  // Position 0 with loops already done means a loop has just ended, so it is stored as duration.
  // Only the true start keeps position 0, which the rewind tests here and in RewindTo rely on.
  if (position <= 0.0f) position = completedLoops > 0 || isComplete ? duration : 0.0f;
  elapsed = toElapsed;
  bool wasPlaying = isPlaying;
  if (isPlaying && isComplete) isPlaying = false;

  Render(mode);
  if (!active || mode == UpdateMode::Silent) return;

  Fire(onUpdate);
  if (!active) return;
  if (position <= 0.0f && completedLoops <= 0 && !wasRewound) {
    Fire(onRewind);
    if (!active) return;
  }
  for (int i = 0; i < newSteps; ++i) {
    Fire(onStepComplete);
    if (!active) return;
  }
  if (isComplete && !wasComplete) {
    Fire(onComplete);
    if (!active) return;
  }
  // Stopping at the end with auto-kill off counts as a pause. With auto-kill on, the code that
  // drove the tween kills it instead.
  if (!isPlaying && wasPlaying && (!isComplete || !autoKill) && !sequenced) Fire(onPause);
}

// Splits a total time into finished loops and time within the loop. With a duration of 2 and 4
// loops, time 5 gives 2 loops done and 1 second into the third.
void TweenCore::GotoTime(double time, UpdateMode mode) {
  if (!active || !EnsureStartup()) return;
  if (duration <= 0.0f) {
    // There is no length to divide by, so a finite tween ends at once and an infinite one finishes
    // a single loop per call.
    GotoState(loops < 0 ? completedLoops + 1 : loops, 0.0f, 0.0, mode);
    return;
  }
  if (time < 0.0) time = 0.0;
  double full = FullDuration();
  if (time >= full - kSnap) {
    GotoState(loops, duration, full, mode);
    return;
  }
  // kSnap makes a time a hair short of a loop end count as that end. The remainder can then be
  // slightly negative, so it is set to 0 below. The cap keeps the cast to int in range.
  double loopsDone = std::floor((time + kSnap) / duration);
  if (loopsDone > INT_MAX - 1) loopsDone = INT_MAX - 1;
  double into = time - loopsDone * duration;
  if (into < kSnap) into = 0.0;
  GotoState(static_cast<int>(loopsDone), static_cast<float>(into), time, mode);
}

void TweenCore::UpdateTopLevel(float scaledDelta, float unscaledDelta) {
  if (!active || sequenced) return;
  if (TargetGone()) {  // the target died: the tween dies with it, telling only OnKill
    Kill();
    return;
  }
  if (!isPlaying) return;
  double dt = static_cast<double>(independentUpdate ? unscaledDelta : scaledDelta) * ownTimeScale * Tweening::timeScale;
  if (!delayComplete) {
    elapsedDelay += dt;
    if (elapsedDelay < delay - kSnap) return;
    // Time left over from the delay is played in the same update. With a delay of 0.25, 0.125
    // already waited and a step of 0.25, the tween moves on by 0.125.
    dt = std::max(0.0, elapsedDelay - delay);
    elapsedDelay = delay;
    delayComplete = true;
    if (playedOnce) {  // a replay after Restart: OnPlay once the delay is over
      Fire(onPlay);
      if (!active) return;
    }
  }
  if (!EnsureStartup()) return;
  if (duration <= 0.0f) {
    GotoState(loops < 0 ? completedLoops + 1 : loops, 0.0f, 0.0, UpdateMode::Update);
  } else {
    double to = elapsed + dt;
    double full = FullDuration();
    GotoTime(to > full ? full : to, UpdateMode::Update);
  }
  if (active && isComplete && autoKill) Kill();
}

// --- TweenCore: control ---------------------------------------------------------------------------

void TweenCore::Kill() {
  if (!active) return;
  // Cleared before OnKill runs, so a Kill call made from that callback returns at once. Nested
  // tweens are killed after the sequence has reported its own end.
  active = false;
  isPlaying = false;
  Fire(onKill);
  KillChildren();
}

void TweenCore::KillFromApi(bool complete) {
  if (!Controllable()) return;
  if (complete) {
    Complete(false);
    // With auto-kill on, Complete has already killed the tween. Otherwise, or with infinite loops,
    // which Complete refuses, the kill still follows.
    if (!active) return;
  }
  Kill();
}

bool TweenCore::Play() {
  if (!Controllable() || isPlaying || isComplete) return false;
  isPlaying = true;
  // Before the first play or during a delay, OnPlay is left to GotoState or to the end of the
  // delay in UpdateTopLevel, so it is not reported early.
  if (playedOnce && delayComplete) Fire(onPlay);
  return true;
}

bool TweenCore::Pause() {
  if (!Controllable() || !isPlaying) return false;
  isPlaying = false;
  Fire(onPause);
  return true;
}

bool TweenCore::Rewind(bool includeDelay) { return RewindTo(includeDelay, true); }

bool TweenCore::RewindTo(bool includeDelay, bool reportPause) {
  if (!Controllable()) return false;
  bool wasPlaying = isPlaying;
  // Cleared before the move so that GotoState does not report a pause itself. The caller decides
  // through reportPause.
  isPlaying = false;
  bool rewound = false;
  if (delay > 0.0f) {
    if (includeDelay) {
      rewound = elapsedDelay > 0.0;
      elapsedDelay = 0.0;
      delayComplete = false;
    } else {
      rewound = elapsedDelay < delay;
      elapsedDelay = delay;
      delayComplete = true;
    }
  }
  // A tween that has not started also goes through GotoState, which runs its startup and so can
  // kill it; active is therefore tested again afterwards.
  if (position > 0.0f || completedLoops > 0 || !startupDone) {
    rewound = true;
    GotoState(0, 0.0f, 0.0, UpdateMode::Goto);
    if (active && wasPlaying && reportPause) Fire(onPause);
  }
  return rewound;
}

bool TweenCore::Restart(bool includeDelay, float changeDelayTo) {
  if (!Controllable()) return false;
  bool wasPaused = !isPlaying;
  // A sequence keeps its current delay, as the new value is applied to other tweens only.
  if (changeDelayTo >= 0.0f && !isSequence) delay = changeDelayTo;
  RewindTo(includeDelay, false);  // it plays on: no pause to report
  if (!active) return false;
  isPlaying = true;
  if (wasPaused && playedOnce && delayComplete) Fire(onPlay);
  return true;
}

bool TweenCore::Complete(bool withCallbacks) {
  if (!Controllable() || loops < 0 || isComplete) return false;
  // The delay is marked as over, so a tween completed while still waiting jumps straight to its
  // end.
  delayComplete = true;
  elapsedDelay = delay;
  if (!EnsureStartup()) return false;
  // Update mode makes a sequence run the callbacks it passes; Goto mode moves its nested tweens
  // without running them.
  GotoState(loops, duration, FullDuration(), withCallbacks ? UpdateMode::Update : UpdateMode::Goto);
  isPlaying = false;
  if (active && autoKill) Kill();
  return true;
}

bool TweenCore::Goto(float to, bool andPlay) {
  if (!Controllable()) return false;
  bool wasPlaying = isPlaying;
  isPlaying = andPlay;
  delayComplete = true;
  elapsedDelay = delay;
  if (!EnsureStartup()) return false;
  if (to < 0.0f) to = 0.0f;
  if (duration <= 0.0f) {
    // With zero length, a time above 0 means the end and 0 means the start.
    if (to > 0.0f) GotoState(loops < 0 ? completedLoops + 1 : loops, 0.0f, 0.0, UpdateMode::Goto);
    else GotoState(0, 0.0f, 0.0, UpdateMode::Goto);
  } else {
    GotoTime(std::min<double>(to, FullDuration()), UpdateMode::Goto);
  }
  if (!active) return true;
  if (!andPlay && wasPlaying) Fire(onPause);
  if (active && isComplete && autoKill) Kill();
  return true;
}

// Callbacks can capture handles that point back to this tween. Dropping them breaks such ownership
// cycles, which would otherwise keep the state alive.
void TweenCore::ReleaseClosures() {
  onStart = onPlay = onUpdate = onStepComplete = onComplete = onPause = onRewind = onKill = nullptr;
  easeFunction = nullptr;
  easeCurve.reset();
}

// --- TweenerCore ------------------------------------------------------------------------------------

bool TweenerCore::Startup() {
  if (!StartupValues()) return false;
  // Until now duration held a speed: a change of 10 at speed 5 becomes 2 seconds. This must follow
  // StartupValues, since the change is measured from the captured values.
  if (speedBased && !sequenced) {
    float speed = duration;
    duration = speed > 0.0f ? ChangeMagnitude() / speed : 0.0f;
  }
  return true;
}

void TweenerCore::Render(UpdateMode) {
  if (TargetGone()) return;  // inside a sequence: nothing left to write to
  int loop = LoopShown();
  float fraction = duration > 0.0f ? position / duration : (completedLoops > 0 ? 1.0f : 0.0f);
  // Odd Yoyo loops run backwards, so a quarter of the way through loop 1 applies 0.75. Incremental
  // loops keep the fraction and pass the loop index as the number of whole changes to add.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;
  int increments = loopType == LoopType::Incremental ? loop : 0;
  // A failed write kills a free-standing tween, while a nested one is left for its sequence to
  // manage.
  if (!Guard("tween", [this] { return Context(); }, [&] { Apply(fraction, increments); }) && !sequenced) Kill();
}

// --- SequenceCore: building ---------------------------------------------------------------------------

bool SequenceCore::CanBuild(const char* what) const {
  if (!active) return false;
  if (Locked()) {
    Log::Warning(std::string("Sequence: ") + what +
                 " ignored: a sequence can be built only before it starts and while it is not nested");
    return false;
  }
  return true;
}

namespace {

bool CanNest(const SequenceCore& s, const std::shared_ptr<TweenCore>& t) {
  const char* problem = nullptr;
  // The empty test comes first because the later ones read through the pointer.
  if (!t) problem = "the tween handle is empty";
  else if (t.get() == &s) problem = "a sequence cannot contain itself";
  else if (!t->active) problem = "the tween has been killed";
  else if (t->sequenced) problem = "the tween is already inside a sequence";
  if (!problem) return true;
  Log::Warning(std::string("Sequence: cannot add a tween: ") + problem);
  return false;
}

}  // namespace

// Hands control of the tween to the sequence. Inserted at 1 with delay 0.5, duration 2 and 2
// loops, it occupies 1.5 to 5.5, and the sequence grows to 5.5 if it was shorter.
bool SequenceCore::Insert(float atPosition, const std::shared_ptr<TweenCore>& t) {
  if (!CanBuild("Insert") || !CanNest(*this, t)) return false;
  atPosition += t->delay;  // a nested tween's delay becomes part of its place in the timeline
  lastInsertTime = atPosition;
  if (t->loops < 0) {
    t->loops = 1;
    Log::Warning("Sequence: infinite loops are not allowed inside a sequence and were changed to 1");
  }
  t->sequenced = true;
  t->autoKill = false;
  t->delay = 0.0f;
  t->elapsedDelay = 0.0;
  t->delayComplete = true;
  // The item's end is fixed here from duration, so the value must be read as seconds and not be
  // recalculated at startup.
  t->speedBased = false;
  t->isPlaying = false;
  float end = atPosition + t->duration * static_cast<float>(t->loops);
  items_.push_back({t, nullptr, atPosition, end});
  duration = std::max(duration, end);
  return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& t) {
  if (!CanBuild("Prepend") || !CanNest(*this, t)) return false;
  // Infinite loops must become 1 before the length is computed, as a negative count would shift
  // the existing items the wrong way.
  if (t->loops < 0) t->loops = 1;
  float length = t->delay + t->duration * static_cast<float>(t->loops);
  for (Item& item : items_) {
    item.start += length;
    item.end += length;
  }
  duration += length;
  return Insert(0.0f, t);
}

bool SequenceCore::InsertCallback(float atPosition, TweenCallback callback) {
  if (!CanBuild("InsertCallback")) return false;
  if (!callback) return false;
  if (atPosition < 0.0f) atPosition = 0.0f;
  // A callback is an item of zero length. It can lengthen the sequence but leaves lastInsertTime
  // alone.
  items_.push_back({nullptr, std::make_shared<const TweenCallback>(std::move(callback)), atPosition, atPosition});
  duration = std::max(duration, atPosition);
  return true;
}

bool SequenceCore::AddInterval(float interval, bool atStart) {
  if (!CanBuild(atStart ? "PrependInterval" : "AppendInterval")) return false;
  if (interval <= 0.0f) return false;
  if (atStart) {
    for (Item& item : items_) {
      item.start += interval;
      item.end += interval;
    }
    // Moves with the items so that it still marks the same place. An appended interval only
    // lengthens the sequence.
    lastInsertTime += interval;
  }
  duration += interval;
  return true;
}

bool SequenceCore::Startup() {
  bool anyCallback = onStart || onPlay || onUpdate || onStepComplete || onComplete || onPause || onRewind || onKill;
  if (items_.empty() && !anyCallback) return false;  // nothing to play and nobody listening
  // Span walks the items in this order, forwards or backwards. The stable sort keeps items with
  // equal start times in the order they were added.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  return true;
}

// --- SequenceCore: rendering -------------------------------------------------------------------------

float SequenceCore::EasedHead(float rawPosition) const {
  return duration > 0.0f ? duration * EaseAt(rawPosition, duration) : 0.0f;
}

float SequenceCore::LoopStartHead(int loop) const { return EasedHead(LoopBackward(loop) ? duration : 0.0f); }
float SequenceCore::LoopEndHead(int loop) const { return EasedHead(LoopBackward(loop) ? 0.0f : duration); }

void SequenceCore::Render(UpdateMode mode) {
  // Too many loops in one step (a tiny duration): only the last ones are played out.
  constexpr int kMaxLoopsPerRender = 1000;
  unsigned serial = ++serial_;  // a callback that moves this sequence again ends this render
  // Steps over several loops are played in pieces. With linear ease and duration 4, moving from 3
  // in loop 0 to 1 in loop 2 plays 3 to 4, then 0 to 4, then 0 to 1 with Restart loops.
  int loop = LoopShown();
  float head = EasedHead(LoopBackward(loop) ? duration - position : position);
  if (!rendered_) {
    rendered_ = true;
    lastLoop_ = 0;
    lastHead_ = EasedHead(0.0f);
    fresh_ = true;
  }
  if (loop == lastLoop_) {
    Span(lastHead_, head, mode, serial);
  } else if (loop > lastLoop_) {
    Span(lastHead_, LoopEndHead(lastLoop_), mode, serial);
    int first = std::max(lastLoop_ + 1, loop - kMaxLoopsPerRender);
    for (int l = first; l <= loop && active && serial == serial_; ++l) {
      if (loopType == LoopType::Yoyo) {
        fresh_ = false;  // the turning point's callbacks ran at the end of the previous pass
      } else {
        RewindChildren();  // a restarting loop puts every tween back to its start value
        fresh_ = true;
      }
      Span(LoopStartHead(l), l == loop ? head : LoopEndHead(l), mode, serial);
    }
  } else {  // back to an earlier loop (Rewind, Goto)
    RewindChildren();
    fresh_ = true;
    Span(EasedHead(0.0f), head, mode, serial);
  }
  // A newer render has stored its own playhead by now, so an interrupted one must not overwrite
  // it.
  if (serial == serial_) {
    lastLoop_ = loop;
    lastHead_ = head;
  }
}

// Plays one straight stretch of the playhead. The starting edge is left out and the final edge
// included, so a callback at 1 runs in the span 0 to 1 but not again in 1 to 2. fresh_ lets the
// starting edge count at the beginning of a pass.
void SequenceCore::Span(float from, float to, UpdateMode mode, unsigned serial) {
  if (to >= from) {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!active || serial != serial_) return;
      Item& item = items_[i];
      if (item.callback) {
        bool passed = (fresh_ ? item.start >= from : item.start > from) && item.start <= to;
        if (passed && mode == UpdateMode::Update) Fire(item.callback);
        continue;
      }
      // Only items wholly outside the stretch are skipped. A tween that ends inside it is still
      // rendered, so a large step leaves it at its end value.
      if (item.start > to || item.end < from) continue;
      RenderChild(item, to, mode);
    }
    // An empty Goto or Silent span keeps fresh_ set, so after a rewind to 0 the callbacks placed
    // there still run when play resumes.
    if (serial == serial_ && (to > from || mode == UpdateMode::Update)) fresh_ = false;
  } else {
    for (size_t i = items_.size(); i-- > 0;) {
      if (!active || serial != serial_) return;
      Item& item = items_[i];
      if (item.callback) {
        if (mode == UpdateMode::Update && item.start >= to && item.start < from) Fire(item.callback);
        continue;
      }
      if (item.start > from || item.end < to) continue;
      RenderChild(item, to, mode);
    }
    if (serial == serial_ && to <= 0.0f) fresh_ = true;
  }
}

void SequenceCore::RenderChild(Item& item, float head, UpdateMode mode) {
  TweenCore& child = *item.tween;
  if (!child.active) return;
  float local = head - item.start;
  if (local < 0.0f) {  // the playhead went back before the child: back to its start
    // A child that never started has written nothing, so there is nothing to put back.
    if (child.startupDone) child.GotoState(0, 0.0f, 0.0, mode);
    return;
  }
  double full = child.FullDuration();
  if (full <= 0.0) {
    child.GotoState(child.loops, 0.0f, 0.0, mode);
    return;
  }
  // The playhead may be past the child's end, so its local time is capped at its full length.
  child.GotoTime(std::min<double>(local, full), mode);
}

void SequenceCore::RewindChildren() {
  // Backwards, so that of several tweens on one property the earliest start value stays.
  for (size_t i = items_.size(); i-- > 0;) {
    const auto& child = items_[i].tween;
    // Silent mode restores the values without running the children's callbacks.
    if (child && child->active && child->startupDone) child->GotoState(0, 0.0f, 0.0, UpdateMode::Silent);
  }
}

void SequenceCore::KillChildren() {
  for (Item& item : items_)
    if (item.tween) item.tween->Kill();
}

// Shuts the children down directly, without their OnKill, then drops the sequence's shared
// ownership of them.
void SequenceCore::ReleaseClosures() {
  TweenCore::ReleaseClosures();
  for (Item& item : items_) {
    if (!item.tween) continue;
    item.tween->active = false;
    item.tween->isPlaying = false;
    item.tween->ReleaseClosures();
  }
  items_.clear();
}

}  // namespace engine::detail
