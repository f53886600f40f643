// The list of live tweens, its per-frame update, and the library-wide calls of Tweening/VirtualTween.
//
// The list holds top-level tweens in creation order. The update walks it by index up to the
// length it had when the update began, so tweens created by callbacks wait for the next update;
// killed tweens and tweens taken into sequences stay in the list, skipped, until the list is
// compacted before and after each update. Compaction frees their closures.
#include "engine/tween/Tweening.h"

#include <memory>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/tween/detail/Plugins.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {
namespace detail {
namespace {

// Killed and nested tweens can linger here between compactions, so readers must filter on active
// and sequenced, as Live does.
struct ManagerState {
  std::vector<std::shared_ptr<TweenCore>> tweens;
  // True while Update walks the list; a nested Update then returns at once instead of compacting
  // the list under the outer loop's index.
  bool updating = false;
};

// These values repeat the initialisers in the Tweening class. Change both together, or defaults
// after a process reset differ from those at first start.
void ResetDefaults() {
  Tweening::defaultEaseType = Ease::OutQuad;
  Tweening::defaultEaseOvershootOrAmplitude = EaseManager::kDefaultOvershoot;
  Tweening::defaultEasePeriod = 0.0f;
  Tweening::defaultAutoKill = true;
  Tweening::defaultLoopType = LoopType::Restart;
  Tweening::defaultAutoPlay = AutoPlay::All;
  Tweening::defaultTimeScaleIndependent = false;
  Tweening::timeScale = 1.0f;
}

// The state is built on first use, and the second static runs its lambda once to hook Reset into
// the process reset. The list is reached only through here, so the hook is in place before a tween
// can be added.
ManagerState& M() {
  static ManagerState state;
  static const bool registered = [] {
    RegisterProcessReset([] { TweenManager::Reset(); });
    return true;
  }();
  (void)registered;
  return state;
}

// An active top-level tween stays. A killed one is dropped and its closures released, since
// another shared_ptr may keep the core, and whatever its callbacks captured, alive. An active
// tween nested in a sequence is dropped with its closures intact, because the sequence still has
// to run it.
void Compact() {
  auto& list = M().tweens;
  std::erase_if(list, [](const std::shared_ptr<TweenCore>& t) {
    if (t->active && !t->sequenced) return false;
    if (!t->active) t->ReleaseClosures();
    return true;
  });
}

}  // namespace

// Copies the current defaults into the new core, so changing a default later does not affect
// tweens that already exist.
void TweenManager::Add(const std::shared_ptr<TweenCore>& core) {
  ManagerState& m = M();
  // Sequences are linear whatever the default ease is, so the eases of their children are not bent
  // a second time.
  core->ease = core->isSequence ? Ease::Linear
                                : (Tweening::defaultEaseType == Ease::Unset ? Ease::OutQuad : Tweening::defaultEaseType);
  core->overshoot = Tweening::defaultEaseOvershootOrAmplitude;
  core->period = Tweening::defaultEasePeriod;
  core->autoKill = Tweening::defaultAutoKill;
  core->loopType = Tweening::defaultLoopType;
  core->independentUpdate = Tweening::defaultTimeScaleIndependent;
  AutoPlay play = Tweening::defaultAutoPlay;
  // With AutoPlaySequences a sequence starts playing and a tweener starts paused; AutoPlayTweeners
  // is the reverse, and None starts both paused.
  core->isPlaying = play == AutoPlay::All ||
                    (core->isSequence ? play == AutoPlay::AutoPlaySequences : play == AutoPlay::AutoPlayTweeners);
  m.tweens.push_back(core);
}

// Returns a copy, so callers can kill, nest or create tweens while walking it, and the shared
// pointers keep the cores alive meanwhile. Entries can go stale during the walk, which ForMatching
// checks for.
std::vector<std::shared_ptr<TweenCore>> TweenManager::Live() {
  std::vector<std::shared_ptr<TweenCore>> out;
  for (const auto& t : M().tweens)
    if (t->active && !t->sequenced) out.push_back(t);
  return out;
}

void TweenManager::Update() {
  ManagerState& m = M();
  if (m.updating) return;
  m.updating = true;
  // Clears the flag on every way out of the function; left set, it would make later updates return
  // early.
  struct Done {
    ManagerState& m;
    ~Done() { m.updating = false; }
  } done{m};
  Compact();
  float scaled = Time::deltaTime();
  float unscaled = Time::unscaledDeltaTime();
  size_t count = m.tweens.size();
  // With 3 tweens at the start, one appended by a callback gets index 3 and is not reached in this
  // pass. The second test covers a callback that calls Reset, which empties the list mid-loop.
  for (size_t i = 0; i < count && i < m.tweens.size(); ++i) {
    std::shared_ptr<TweenCore> t = m.tweens[i];  // keeps it alive while it runs
    // When Guard reports failure only this tween is killed, and the loop goes on with the rest.
    if (!Guard("tween update", [&t] { return t->Context(); }, [&] { t->UpdateTopLevel(scaled, unscaled); })) t->Kill();
  }
  Compact();
}

// Clears the flags directly instead of calling Kill. A handle that still refers to one of these
// cores finds it inactive.
void TweenManager::Reset() {
  ManagerState& m = M();
  // Moved out first, so code run by the destruction of a closure sees an empty list, not the one
  // being walked.
  auto all = std::move(m.tweens);
  m.tweens.clear();
  for (auto& t : all) {
    t->active = false;
    t->isPlaying = false;
    t->ReleaseClosures();
  }
  ResetDefaults();
}

// The comparison turns negative durations and NaN into 0. The core is on the list before the
// handle is returned, so setters chained by the caller override the defaults that Add wrote.
Tweener Register(std::shared_ptr<TweenerCore> core, float duration) {
  core->duration = duration > 0.0f ? duration : 0.0f;
  TweenManager::Add(core);
  return Tweener(std::move(core));
}

// --- Tweening::To targets -----------------------------------------------------------------------

Tweener ToValue(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
  return Register(MakeLerp<float>(std::move(g), std::move(s), end), duration);
}
Tweener ToValue(std::function<double()> g, std::function<void(double)> s, double end, float duration) {
  return Register(MakeLerp<double>(std::move(g), std::move(s), end), duration);
}
Tweener ToValue(std::function<int()> g, std::function<void(int)> s, int end, float duration) {
  return Register(MakeLerp<int>(std::move(g), std::move(s), end), duration);
}
Tweener ToValue(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration) {
  return Register(MakeLerp<Vector2>(std::move(g), std::move(s), end), duration);
}
Tweener ToValue(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
  return Register(MakeLerp<Vector3>(std::move(g), std::move(s), end), duration);
}
Tweener ToValue(std::function<Vector4()> g, std::function<void(Vector4)> s, Vector4 end, float duration) {
  return Register(MakeLerp<Vector4>(std::move(g), std::move(s), end), duration);
}
Tweener ToValue(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
  return Register(MakeLerp<Color>(std::move(g), std::move(s), end), duration);
}
Tweener ToValue(std::function<Quaternion()> g, std::function<void(Quaternion)> s, Quaternion end, float duration) {
  return Register(MakeQuaternion(std::move(g), std::move(s), end, nullptr), duration);
}
// The angles are passed on as a Vector3 instead of being turned into a quaternion here, so
// MakeEuler can treat each axis separately.
Tweener ToEuler(std::function<Quaternion()> g, std::function<void(Quaternion)> s, Vector3 endEuler, float duration) {
  RotationAccess access;
  access.getRotation = std::move(g);
  access.setRotation = std::move(s);
  return Register(MakeEuler(std::move(access), endEuler, RotateMode::Fast), duration);
}

}  // namespace detail

// --- Tweening -------------------------------------------------------------------------------------

using detail::TweenCore;
using detail::TweenManager;

namespace {

// A key holding an object is tried against the target first, then still falls through to the id
// comparison, so an object used as an id is found too. An empty key matches nothing.
bool Matches(const TweenCore& t, const TweenId& key) {
  if (key.empty()) return false;
  if (Object* o = key.object())
    if (t.target.get() == o) return true;
  return t.id == key;
}

// Applies op to every live top-level tween that key matches; counts those op reports as affected.
template <typename Op>
int ForMatching(const TweenId* key, Op op) {
  int count = 0;
  for (const auto& t : TweenManager::Live()) {
    if (!t->active || t->sequenced) continue;  // an earlier op may have killed or nested it
    // A null key selects every live tween, as KillAll and PlayAll need; an empty key selects none.
    if (key && !Matches(*t, *key)) continue;
    if (op(*t)) ++count;
  }
  return count;
}

std::vector<Tween> Collect(bool (*keep)(const TweenCore&, const void*), const void* arg) {
  std::vector<Tween> out;
  for (const auto& t : TweenManager::Live())
    if (keep(*t, arg)) out.push_back(Tween(t));
  return out;
}

}  // namespace

// Live is called only for its side effect: reaching M() builds the state and registers the reset
// hook.
void Tweening::Init() { (void)TweenManager::Live(); }

void Tweening::UpdateAll() { TweenManager::Update(); }

Tweener Tweening::To(std::function<void(float)> setter, float startValue, float endValue, float duration) {
  // Getter and setter share this float in place of a real property. It lives on the heap because
  // both closures outlast this call.
  auto value = std::make_shared<float>(startValue);
  return detail::ToValue([value] { return *value; },
                         [value, setter = std::move(setter)](float v) {
                           *value = v;
                           if (setter) setter(v);
                         },
                         endValue, duration);
}

Tweener Tweening::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration) {
  auto get = [getter] { return getter().a; };
  auto set = [getter, setter](float a) {
    // The colour is read again at each write, so changes made elsewhere to red, green and blue
    // during the tween are kept.
    Color c = getter();
    c.a = a;
    setter(c);
  };
  return detail::ToValue(std::function<float()>(get), std::function<void(float)>(set), endAlpha, duration);
}

Tweener Tweening::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 direction,
                       float duration, int vibrato, float elasticity) {
  // The offsets are worked out when the tween is created, not when it starts; they are relative,
  // so the start value is not needed yet.
  auto [offsets, durations] = detail::PunchOffsets(direction, duration, vibrato, elasticity);
  return detail::Register(detail::MakeOffsets(std::move(getter), std::move(setter), std::move(offsets),
                                              std::move(durations)),
                          duration);
}

Tweener Tweening::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                       Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  auto [offsets, durations] = detail::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut);
  return detail::Register(detail::MakeOffsets(std::move(getter), std::move(setter), std::move(offsets),
                                              std::move(durations)),
                          duration);
}

engine::Sequence Tweening::Sequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  TweenManager::Add(core);
  // Qualified because inside a Tweening member the plain name Sequence finds this function, not
  // the class.
  return engine::Sequence(core);
}

int Tweening::Kill(const TweenId& targetOrId, bool complete) {
  // The op returns true for each match, so this counts the tweens matched; for Pause or Play the
  // count depends on what the core's method returns.
  return ForMatching(&targetOrId, [complete](TweenCore& t) { t.KillFromApi(complete); return true; });
}
int Tweening::KillAll(bool complete) {
  return ForMatching(nullptr, [complete](TweenCore& t) { t.KillFromApi(complete); return true; });
}
int Tweening::Pause(const TweenId& targetOrId) {
  return ForMatching(&targetOrId, [](TweenCore& t) { return t.Pause(); });
}
int Tweening::Play(const TweenId& targetOrId) {
  return ForMatching(&targetOrId, [](TweenCore& t) { return t.Play(); });
}
int Tweening::PlayAll() {
  return ForMatching(nullptr, [](TweenCore& t) { return t.Play(); });
}
int Tweening::TogglePause(const TweenId& targetOrId) {
  // Decided per tween, so in a mixed set the playing ones pause and the paused ones play.
  return ForMatching(&targetOrId, [](TweenCore& t) { return t.isPlaying ? t.Pause() : t.Play(); });
}
int Tweening::Complete(const TweenId& targetOrId, bool withCallbacks) {
  return ForMatching(&targetOrId, [withCallbacks](TweenCore& t) { return t.Complete(withCallbacks); });
}
int Tweening::Restart(const TweenId& targetOrId, bool includeDelay) {
  return ForMatching(&targetOrId, [includeDelay](TweenCore& t) { return t.Restart(includeDelay, -1.0f); });
}
int Tweening::Rewind(const TweenId& targetOrId, bool includeDelay) {
  return ForMatching(&targetOrId, [includeDelay](TweenCore& t) { return t.Rewind(includeDelay); });
}
int Tweening::Goto(const TweenId& targetOrId, float to, bool andPlay) {
  return ForMatching(&targetOrId, [to, andPlay](TweenCore& t) { return t.Goto(to, andPlay); });
}

bool Tweening::IsTweening(const TweenId& targetOrId, bool alsoCheckIfIsPlaying) {
  for (const auto& t : TweenManager::Live())
    if (Matches(*t, targetOrId) && (!alsoCheckIfIsPlaying || t->isPlaying)) return true;
  return false;
}

// Compares ids only: unlike Matches, it does not find a tween through the object it targets.
std::vector<Tween> Tweening::TweensById(const TweenId& id, bool playingOnly) {
  std::vector<Tween> out;
  if (id.empty()) return out;
  for (const auto& t : TweenManager::Live())
    if (t->id == id && (!playingOnly || t->isPlaying)) out.push_back(Tween(t));
  return out;
}

std::vector<Tween> Tweening::TweensByTarget(const Object* target, bool playingOnly) {
  std::vector<Tween> out;
  // Without this return, null would match tweens whose target reference yields null.
  if (!target) return out;
  for (const auto& t : TweenManager::Live())
    if (t->target.get() == target && (!playingOnly || t->isPlaying)) out.push_back(Tween(t));
  return out;
}

std::vector<Tween> Tweening::PlayingTweens() {
  return Collect([](const TweenCore& t, const void*) { return t.isPlaying; }, nullptr);
}

std::vector<Tween> Tweening::PausedTweens() {
  return Collect([](const TweenCore& t, const void*) { return !t.isPlaying; }, nullptr);
}

// Nested tweens are not counted, so a sequence holding five adds one. The active total below
// includes paused tweens.
int Tweening::TotalPlayingTweens() { return static_cast<int>(PlayingTweens().size()); }
int Tweening::TotalActiveTweens() { return static_cast<int>(TweenManager::Live().size()); }

// --- VirtualTween ----------------------------------------------------------------------------------

Tweener VirtualTween::Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate) {
  return Tweening::To(std::move(onVirtualUpdate), from, to, duration);
}

Tweener VirtualTween::Int(int from, int to, float duration, std::function<void(int)> onVirtualUpdate) {
  auto value = std::make_shared<int>(from);
  // The getter returns the value last handed to the callback, through the same shared storage as
  // in Tweening::To.
  return detail::ToValue([value] { return *value; },
                         [value, fn = std::move(onVirtualUpdate)](int v) {
                           *value = v;
                           if (fn) fn(v);
                         },
                         to, duration);
}

Tweener VirtualTween::Vector3(engine::Vector3 from, engine::Vector3 to, float duration,
                           std::function<void(engine::Vector3)> onVirtualUpdate) {
  auto value = std::make_shared<engine::Vector3>(from);
  return detail::ToValue([value] { return *value; },
                         [value, fn = std::move(onVirtualUpdate)](engine::Vector3 v) {
                           *value = v;
                           if (fn) fn(v);
                         },
                         to, duration);
}

// A sequence holding nothing but an interval serves as the timer, and the callback runs when that
// step completes. Auto-kill is set explicitly so the timer is released even when defaultAutoKill
// is off.
Tween VirtualTween::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
  return Tweening::Sequence()
      .AppendInterval(delay)
      .OnStepComplete(std::move(callback))
      .SetUpdate(ignoreTimeScale)
      .SetAutoKill(true);
}

float VirtualTween::EasedValue(float from, float to, float lifetimePercentage, Ease ease) {
  return from + (to - from) * EaseManager::Evaluate(ease, lifetimePercentage, 1.0f,
                                                    Tweening::defaultEaseOvershootOrAmplitude,
                                                    Tweening::defaultEasePeriod);
}

float VirtualTween::EasedValue(float from, float to, float lifetimePercentage, const AnimationCurve& curve) {
  // An empty curve has no last key to scale by and is treated as linear. Otherwise the fraction is
  // stretched over the curve's time: with the last key at 2, 0.25 evaluates the curve at 0.5.
  float e = curve.length() == 0 ? lifetimePercentage : curve.Evaluate(lifetimePercentage * curve.keys().back().time);
  return from + (to - from) * e;
}

}  // namespace engine
