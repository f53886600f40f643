// Handles: TweenId, the queries and control calls shared by every handle, and the fluent options
// (defined once here and instantiated for Tween, Tweener and Sequence).
#include "engine/tween/Tween.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

// --- TweenId ---------------------------------------------------------------------------------

TweenId::TweenId(int value) : kind_(Kind::Int), int_(value) {}
// A null pointer gives kind None, while "" gives a String id that happens to be empty, and the two
// do not compare equal. The second test is needed as well, because building a std::string from a
// null pointer is undefined.
TweenId::TweenId(const char* value) : kind_(value ? Kind::String : Kind::None), string_(value ? value : "") {}
TweenId::TweenId(std::string value) : kind_(Kind::String), string_(std::move(value)) {}
// The const_cast is there because object_ takes a non-const pointer. A null object gives kind
// None, not an Object id that refers to nothing.
TweenId::TweenId(const Object* object)
    : kind_(object ? Kind::Object : Kind::None), object_(const_cast<Object*>(object)) {}

// A null address leaves the id as default-constructed. The address serves as a plain value that is
// compared and printed, and this file never reads through it.
TweenId TweenId::Pointer(const void* address) {
  TweenId id;
  if (address) {
    id.kind_ = Kind::Pointer;
    id.pointer_ = address;
  }
  return id;
}

// Null has two meanings here: the id is of another kind, or its object no longer resolves.
Object* TweenId::object() const { return kind_ == Kind::Object ? object_.get() : nullptr; }

bool TweenId::operator==(const TweenId& other) const {
  // Kinds are compared first, so the number 5 and the string "5" are different ids.
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case Kind::None: return true;
    case Kind::Int: return int_ == other.int_;
    case Kind::String: return string_ == other.string_;
    // The null test keeps ids of destroyed objects from matching. Two dead references both resolve
    // to null and would otherwise look equal. As a result, such an id is not even equal to itself
    // once its object is gone, so it is unfit as a container key.
    case Kind::Object: return object_.get() != nullptr && object_.get() == other.object_.get();
    case Kind::Pointer: return pointer_ == other.pointer_;
  }
  return false;
}

// The text is for display and cannot be turned back into an id: None and an empty string both
// print as nothing, and the number 5 prints like the string "5".
std::string TweenId::ToString() const {
  switch (kind_) {
    case Kind::None: return "";
    case Kind::Int: return std::to_string(int_);
    case Kind::String: return string_;
    case Kind::Object: {
      Object* o = object_.get();
      return o ? o->ToString() : "null";
    }
    case Kind::Pointer: {
      char buf[32];
      // snprintf is bounded by the buffer size and always terminates the text. The form of %p
      // differs between platforms.
      std::snprintf(buf, sizeof buf, "%p", pointer_);
      return buf;
    }
  }
  return "";
}

namespace detail {
namespace {

// Gives null for an empty handle and for a tween that is no longer active, so setters can cover
// both with one test. The raw pointer is valid while the handle holds its shared core.
TweenCore* LiveCore(const std::shared_ptr<TweenCore>& core) { return core && core->active ? core.get() : nullptr; }

// An empty function becomes a null pointer, so passing one to a setter clears the callback.
// Because the function is shared, a copy of the pointer keeps it alive even if the setter replaces
// it in the meantime.
SharedCallback Share(TweenCallback fn) {
  return fn ? std::make_shared<const TweenCallback>(std::move(fn)) : nullptr;
}

}  // namespace

// --- queries and control -----------------------------------------------------------------------

bool TweenHandleBase::IsActive() const { return core_ && core_->active; }
bool TweenHandleBase::IsPlaying() const { return core_ && core_->active && core_->isPlaying; }
// From here on the queries ask for a core but not for an active one. A handle keeps the core
// alive, so it still answers from the core's last state after the tween has ended.
bool TweenHandleBase::IsComplete() const { return core_ && core_->isComplete; }
bool TweenHandleBase::IsInitialized() const { return core_ && core_->startupDone; }
bool TweenHandleBase::IsNested() const { return core_ && core_->sequenced; }

float TweenHandleBase::Duration(bool includeLoops) const {
  if (!core_) return 0.0f;
  return includeLoops ? static_cast<float>(core_->FullDuration()) : core_->duration;
}

// With loops, this is the time played over the whole run. Without them, it is the position inside
// the current loop.
float TweenHandleBase::Elapsed(bool includeLoops) const {
  if (!core_) return 0.0f;
  return includeLoops ? static_cast<float>(core_->elapsed) : core_->position;
}

float TweenHandleBase::ElapsedPercentage(bool includeLoops) const {
  if (!core_) return 0.0f;
  const TweenCore& c = *core_;
  // A tween of zero length has no fraction to compute, and dividing would give NaN or infinity. It
  // counts as 1 once it is complete or has finished a loop, and as 0 before that.
  if (c.duration <= 0.0f) return c.isComplete || c.completedLoops > 0 ? 1.0f : 0.0f;
  // Endless loops have no total to divide by, so the fraction of the current loop is returned even
  // when loops were asked for. Position 0.5 in a loop of 2 seconds gives 0.25.
  if (!includeLoops || c.loops < 0) return c.position / c.duration;
  return static_cast<float>(c.elapsed / c.FullDuration());
}

float TweenHandleBase::Delay() const { return core_ ? core_->delay : 0.0f; }
float TweenHandleBase::ElapsedDelay() const { return core_ ? static_cast<float>(core_->elapsedDelay) : 0.0f; }
int TweenHandleBase::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
int TweenHandleBase::Loops() const { return core_ ? core_->loops : 0; }
// An empty handle reports 0, which cannot be told from a tween whose scale was set to 0.
float TweenHandleBase::timeScale() const { return core_ ? core_->ownTimeScale : 0.0f; }
TweenId TweenHandleBase::id() const { return core_ ? core_->id : TweenId(); }
Object* TweenHandleBase::target() const { return core_ ? core_->target.get() : nullptr; }

// The control calls check only that a core exists and then forward, unlike the options, which go
// through LiveCore. How the tween's state affects the call is decided in the core.
void TweenHandleBase::Kill(bool complete) {
  if (core_) core_->KillFromApi(complete);
}
void TweenHandleBase::Complete(bool withCallbacks) {
  if (core_) core_->Complete(withCallbacks);
}
void TweenHandleBase::Restart(bool includeDelay, float changeDelayTo) {
  if (core_) core_->Restart(includeDelay, changeDelayTo);
}
void TweenHandleBase::Rewind(bool includeDelay) {
  if (core_) core_->Rewind(includeDelay);
}
void TweenHandleBase::Goto(float to, bool andPlay) {
  if (core_) core_->Goto(to, andPlay);
}

// --- fluent options ----------------------------------------------------------------------------

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetEase(Ease ease) {
  // The defaults are read at the time of the call and stored in the tween, so changing them later
  // does not affect tweens already set up.
  return SetEase(ease, Tweening::defaultEaseOvershootOrAmplitude, Tweening::defaultEasePeriod);
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetEase(Ease ease, float overshootOrAmplitude) {
  return SetEase(ease, overshootOrAmplitude, Tweening::defaultEasePeriod);
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetEase(Ease ease, float amplitude, float period) {
  if (TweenCore* c = LiveCore(this->core_)) {
    // Unset is replaced by the current default here, so it is not stored in the tween by this
    // setter.
    c->ease = ease == Ease::Unset ? Tweening::defaultEaseType : ease;
    c->overshoot = amplitude;
    c->period = period;
    // A named ease drops any curve or function set earlier. The three setters together keep at
    // most one of those two in place.
    c->easeCurve.reset();
    c->easeFunction = nullptr;
  }
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetEase(const AnimationCurve& curve) {
  if (TweenCore* c = LiveCore(this->core_)) {
    // The tween keeps its own copy, so the caller's curve may go out of scope.
    c->easeCurve = std::make_shared<const AnimationCurve>(curve);
    c->easeFunction = nullptr;
  }
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetEase(EaseFunction function) {
  if (TweenCore* c = LiveCore(this->core_)) {
    // An empty function leaves neither a function nor a curve, while the named ease and its two
    // parameters stay as last set.
    c->easeFunction = std::move(function);
    c->easeCurve.reset();
  }
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetEase(std::function<float(float)> function) {
  // An empty function must not be wrapped. The lambda around it would count as a set function and
  // throw when called, so an empty EaseFunction is passed to clear the custom ease.
  if (!function) return SetEase(EaseFunction());
  return SetEase(EaseFunction([f = std::move(function)](float t, float d, float, float) {
    // Turns time and duration into a 0 to 1 fraction: t = 0.5 with d = 2 calls f(0.25). A zero
    // duration counts as the end, 1, to avoid dividing by zero. The last two arguments are
    // ignored.
    return f(d > 0.0f ? t / d : 1.0f);
  }));
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetDelay(float delay) {
  TweenCore* c = LiveCore(this->core_);
  // Delay, loops, relative, speed-based and From are silently ignored on a locked tween. Ease,
  // update mode, time scale, target, id, auto-kill and callbacks have no such test and can still
  // change.
  if (c && !c->Locked()) {
    c->delay = delay > 0.0f ? delay : 0.0f;
    // The waiting time starts over with the new delay, and a delay of 0 is marked as done at once.
    // Changing delay alone would leave these two fields describing the old wait.
    c->elapsedDelay = 0.0;
    c->delayComplete = c->delay <= 0.0f;
  }
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetLoops(int loops) {
  TweenCore* c = LiveCore(this->core_);
  // Any negative count becomes -1, which means endless, and 0 becomes 1. So -5 gives -1, 0 gives 1
  // and 3 stays 3. The overload below must use the same rule.
  if (c && !c->Locked()) c->loops = loops < -1 ? -1 : (loops == 0 ? 1 : loops);
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetLoops(int loops, LoopType type) {
  TweenCore* c = LiveCore(this->core_);
  if (c && !c->Locked()) {
    c->loops = loops < -1 ? -1 : (loops == 0 ? 1 : loops);
    c->loopType = type;
  }
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetRelative(bool isRelative) {
  TweenCore* c = LiveCore(this->core_);
  if (c && !c->Locked()) c->relative = isRelative;
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetSpeedBased(bool isSpeedBased) {
  TweenCore* c = LiveCore(this->core_);
  // Sequences are left out, so the call has no effect on one.
  if (c && !c->Locked() && !c->isSequence) c->speedBased = isSpeedBased;
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetUpdate(bool isIndependentUpdate) {
  if (TweenCore* c = LiveCore(this->core_)) c->independentUpdate = isIndependentUpdate;
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetTimeScale(float scale) {
  // Negative values and NaN both fail the comparison and become 0, so a tween cannot be made to
  // run backwards this way.
  if (TweenCore* c = LiveCore(this->core_)) c->ownTimeScale = scale > 0.0f ? scale : 0.0f;
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetTarget(const Object* target) {
  if (TweenCore* c = LiveCore(this->core_)) {
    c->target = Ref<Object>(const_cast<Object*>(target));
    // The target may be destroyed later, and then the reference resolves to null just as if none
    // had been set. This flag tells the two cases apart.
    c->hasTarget = target != nullptr;
  }
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetId(TweenId id) {
  if (TweenCore* c = LiveCore(this->core_)) c->id = std::move(id);
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::SetAutoKill(bool autoKill) {
  if (TweenCore* c = LiveCore(this->core_)) c->autoKill = autoKill;
  return self();
}

// Each use defines one setter. It stores a single callback, so a second OnComplete replaces the
// first and does not add to it.
#define GLOBE_TWEEN_CALLBACK_SETTER(Name, member)                       \
  template <typename Self, typename Base>                                \
  Self TweenOptions<Self, Base>::Name(TweenCallback callback) {          \
    if (TweenCore* c = LiveCore(this->core_)) c->member = Share(std::move(callback)); \
    return self();                                                       \
  }
GLOBE_TWEEN_CALLBACK_SETTER(OnStart, onStart)
GLOBE_TWEEN_CALLBACK_SETTER(OnPlay, onPlay)
GLOBE_TWEEN_CALLBACK_SETTER(OnUpdate, onUpdate)
GLOBE_TWEEN_CALLBACK_SETTER(OnStepComplete, onStepComplete)
GLOBE_TWEEN_CALLBACK_SETTER(OnComplete, onComplete)
GLOBE_TWEEN_CALLBACK_SETTER(OnPause, onPause)
GLOBE_TWEEN_CALLBACK_SETTER(OnRewind, onRewind)
GLOBE_TWEEN_CALLBACK_SETTER(OnKill, onKill)
#undef GLOBE_TWEEN_CALLBACK_SETTER

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::Play() {
  if (this->core_) this->core_->Play();
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::Pause() {
  if (this->core_) this->core_->Pause();
  return self();
}

template <typename Self, typename Base>
Self TweenOptions<Self, Base>::TogglePause() {
  if (this->core_) {
    if (this->core_->isPlaying) this->core_->Pause();
    else this->core_->Play();
  }
  return self();
}

// The option bodies live in this .cpp, so other files can only link to the versions instantiated
// here. A new handle type built on TweenOptions needs its own line, or its options will be
// unresolved at link time.
template class TweenOptions<Tween, TweenHandleBase>;
template class TweenOptions<Tweener, Tween>;
template class TweenOptions<Sequence, Tween>;

}  // namespace detail

// --- Tweener -----------------------------------------------------------------------------------
namespace {

// The isSequence test is what makes the static_cast valid, since both kinds of core are held
// through the same base pointer.
detail::TweenerCore* LiveTweener(const std::shared_ptr<detail::TweenCore>& core) {
  if (!core || !core->active || core->isSequence) return nullptr;
  return static_cast<detail::TweenerCore*>(core.get());
}

}  // namespace

Tweener Tweener::From(bool isRelative) {
  detail::TweenerCore* c = LiveTweener(core_);
  if (c && !c->Locked()) {
    // MakeFrom runs inside Guard under the name "tween From". The context is passed as a function,
    // so its text is built only if Guard asks for it.
    Guard("tween From", [c] { return c->Context(); }, [&] { c->MakeFrom(isRelative); });
  }
  return *this;
}

Tweener Tweener::SetOptions(bool snappingOrClosePath) {
  // One flag serves two purposes, depending on the kind of tween: snapping for value tweens and
  // closing the path for path tweens.
  if (detail::TweenerCore* c = LiveTweener(core_)) c->SetOptionsFlag(snappingOrClosePath);
  return *this;
}

Tweener Tweener::SetLookAt(float lookAhead) {
  if (detail::TweenerCore* c = LiveTweener(core_)) c->SetLookAhead(lookAhead);
  return *this;
}

Tweener Tweener::SetLookAt(Vector3 lookAtPosition) {
  if (detail::TweenerCore* c = LiveTweener(core_)) c->SetLookAtPoint(lookAtPosition);
  return *this;
}

Tweener Tweener::SetLookAt(const Transform* lookAtTransform) {
  if (detail::TweenerCore* c = LiveTweener(core_)) c->SetLookAtTransform(lookAtTransform);
  return *this;
}

Vector3 Tweener::PathGetPoint(float pathPercentage) const {
  // Path queries do not need an active tween, so they can still be asked through a handle after
  // the tween has ended. The sequence test must stay, because the cast below depends on it.
  if (!core_ || core_->isSequence) return {};
  return static_cast<const detail::TweenerCore*>(core_.get())->PathPoint(pathPercentage);
}

float Tweener::PathLength() const {
  if (!core_ || core_->isSequence) return 0.0f;
  return static_cast<const detail::TweenerCore*>(core_.get())->PathLength();
}

// --- Sequence ----------------------------------------------------------------------------------
namespace {

// The counterpart of LiveTweener: the cast is valid only when isSequence is true, so any other
// core gives null and the building call does nothing.
detail::SequenceCore* LiveSequence(const std::shared_ptr<detail::TweenCore>& core) {
  if (!core || !core->active || !core->isSequence) return nullptr;
  return static_cast<detail::SequenceCore*>(core.get());
}

}  // namespace

Sequence Sequence::Append(const Tween& t) {
  // The current length is the insertion time. If the items so far end at 1.5 s, the new tween is
  // placed at 1.5 s.
  if (detail::SequenceCore* s = LiveSequence(core_)) s->Insert(s->duration, t.core());
  return *this;
}

Sequence Sequence::Prepend(const Tween& t) {
  if (detail::SequenceCore* s = LiveSequence(core_)) s->Prepend(t.core());
  return *this;
}

Sequence Sequence::Join(const Tween& t) {
  // lastInsertTime is where the previous item was placed, not where it ends. After an Append at 1
  // s, a Join is placed at 1 s too.
  if (detail::SequenceCore* s = LiveSequence(core_)) s->Insert(s->lastInsertTime, t.core());
  return *this;
}

Sequence Sequence::Insert(float atPosition, const Tween& t) {
  if (detail::SequenceCore* s = LiveSequence(core_)) s->Insert(atPosition, t.core());
  return *this;
}

Sequence Sequence::AppendInterval(float interval) {
  // The flag chooses the end of the timeline with false and the front with true, as in
  // PrependInterval.
  if (detail::SequenceCore* s = LiveSequence(core_)) s->AddInterval(interval, false);
  return *this;
}

Sequence Sequence::PrependInterval(float interval) {
  if (detail::SequenceCore* s = LiveSequence(core_)) s->AddInterval(interval, true);
  return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) {
  if (detail::SequenceCore* s = LiveSequence(core_)) s->InsertCallback(s->duration, std::move(callback));
  return *this;
}

Sequence Sequence::PrependCallback(TweenCallback callback) {
  // Time 0 is enough here. A callback takes up no time, so nothing has to move later as it does
  // when a tween is prepended.
  if (detail::SequenceCore* s = LiveSequence(core_)) s->InsertCallback(0.0f, std::move(callback));
  return *this;
}

Sequence Sequence::JoinCallback(TweenCallback callback) {
  if (detail::SequenceCore* s = LiveSequence(core_)) s->InsertCallback(s->lastInsertTime, std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float atPosition, TweenCallback callback) {
  // The position is passed on as given, without clamping at this level.
  if (detail::SequenceCore* s = LiveSequence(core_)) s->InsertCallback(atPosition, std::move(callback));
  return *this;
}

}  // namespace engine
