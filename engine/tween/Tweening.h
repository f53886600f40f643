// Tweening and VirtualTween: creating tweens of any value, library-wide control and defaults.
//
// Timing rules (the system's code relies on these):
//   - A new tween plays by itself. It is first updated at the library's next update, which runs
//     every frame in the Animation phase (after Update and the tasks resumed after it, before
//     LateUpdate). So a tween made in Update is first updated later in the same frame, one made in
//     LateUpdate or in a tween callback in the next frame; that first update already advances it
//     by the frame's delta time.
//   - Tweens are updated in the order they were created, so of several tweens that write the same
//     property every frame, the one created last decides the value.
//   - Normal tweens advance by Time::deltaTime (scaled), independent ones (SetUpdate(true)) by
//     Time::unscaledDeltaTime; both times Tweening::timeScale and the tween's own time scale.
//   - The start value is read when the tween starts: at its first update after its delay.
//   - A duration of 0 or less completes at that first update: the end value is set and
//     OnComplete runs.
//   - Times within a microsecond of a loop end count as reaching it, so frame times that are not
//     exact in binary (0.02 s) still end a 1 s tween on the expected frame.
//   - A tween whose target (SetTarget; every Transform shortcut sets it) has been destroyed is
//     killed at the next update, silently: OnKill runs, nothing else.
// Defaults: ease OutQuad (defaultEaseType), auto-kill on, loops restart, autoplay on.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
// The value tweens Tweening::To makes, one per supported value type.
Tweener ToValue(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tweener ToValue(std::function<double()> getter, std::function<void(double)> setter, double endValue, float duration);
Tweener ToValue(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration);
Tweener ToValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration);
Tweener ToValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration);
Tweener ToValue(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 endValue, float duration);
Tweener ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
Tweener ToValue(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
                float duration);
Tweener ToEuler(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
                float duration);

template <typename G>
using GetterValue = std::decay_t<std::invoke_result_t<G>>;
}  // namespace detail

enum class AutoPlay { None = 0, AutoPlaySequences = 1, AutoPlayTweeners = 2, All = 3 };

class Tweening {
 public:
  // --- defaults for tweens created from now on (reset with the process state) ---
  static inline Ease defaultEaseType = Ease::OutQuad;
  static inline float defaultEaseOvershootOrAmplitude = EaseManager::kDefaultOvershoot;
  static inline float defaultEasePeriod = 0.0f;
  static inline bool defaultAutoKill = true;
  static inline LoopType defaultLoopType = LoopType::Restart;
  static inline AutoPlay defaultAutoPlay = AutoPlay::All;
  static inline bool defaultTimeScaleIndependent = false;
  // Multiplies the time every tween advances by.
  static inline float timeScale = 1.0f;

  // Makes sure the library is set up (it sets itself up on first use; this only exists because
  // callers ask for it). Keeps the current defaults.
  static void Init();

  // --- creating ---
  // Tweens a value read by getter and written by setter to endValue over duration seconds.
  // The value type follows from the getter: float, double, int (rounded), Vector2, Vector3,
  // Vector4, Color, Quaternion (spherical interpolation).
  template <typename G, typename S>
    requires std::invocable<G>
  static Tweener To(G getter, S setter, detail::GetterValue<G> endValue, float duration) {
    using T = detail::GetterValue<G>;
    return detail::ToValue(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
                           endValue, duration);
  }
  // Tweens a rotation to Euler angles (degrees), the shortest way on each axis.
  template <typename G, typename S>
    requires std::invocable<G> && std::same_as<detail::GetterValue<G>, Quaternion>
  static Tweener To(G getter, S setter, Vector3 endEuler, float duration) {
    return detail::ToEuler(std::function<Quaternion()>(std::move(getter)),
                           std::function<void(Quaternion)>(std::move(setter)), endEuler, duration);
  }
  // Tweens a virtual float from startValue to endValue, handing each value to setter.
  static Tweener To(std::function<void(float)> setter, float startValue, float endValue, float duration);
  // Tweens only the alpha of a colour.
  static Tweener ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration);
  // Shakes (random, decaying) or punches (back and forth, decaying) a Vector3 around its start
  // value and back to it. See the Transform shortcuts for the parameters.
  static Tweener Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 direction,
                       float duration, int vibrato = 10, float elasticity = 1.0f);
  static Tweener Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                       Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
  // A new, empty sequence.
  static engine::Sequence Sequence();

  // --- control by target or id (tweens inside sequences are not seen); each returns how many
  // tweens it affected ---
  static int Kill(const TweenId& targetOrId, bool complete = false);
  static int KillAll(bool complete = false);
  static int Pause(const TweenId& targetOrId);
  static int Play(const TweenId& targetOrId);
  static int PlayAll();
  static int TogglePause(const TweenId& targetOrId);
  static int Complete(const TweenId& targetOrId, bool withCallbacks = false);
  static int Restart(const TweenId& targetOrId, bool includeDelay = true);
  static int Rewind(const TweenId& targetOrId, bool includeDelay = true);
  static int Goto(const TweenId& targetOrId, float to, bool andPlay = false);

  // --- queries ---
  // Whether an active tween has this target or id (and, if asked, is playing).
  static bool IsTweening(const TweenId& targetOrId, bool alsoCheckIfIsPlaying = false);
  // Active tweens with this id / this target, in creation order.
  static std::vector<Tween> TweensById(const TweenId& id, bool playingOnly = false);
  static std::vector<Tween> TweensByTarget(const Object* target, bool playingOnly = false);
  static std::vector<Tween> PlayingTweens();
  static std::vector<Tween> PausedTweens();
  static int TotalPlayingTweens();
  static int TotalActiveTweens();

  // Advances every playing tween by this frame's time: the player's frame system "tween.update".
  static void UpdateAll();
};

class VirtualTween {
 public:
  // Tweens a float from `from` to `to`, calling onVirtualUpdate with each value.
  static Tweener Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate);
  // Tweens an int (rounded) or a Vector3 the same way.
  static Tweener Int(int from, int to, float duration, std::function<void(int)> onVirtualUpdate);
  static Tweener Vector3(engine::Vector3 from, engine::Vector3 to, float duration,
                         std::function<void(engine::Vector3)> onVirtualUpdate);
  // Calls callback once after delay seconds (of real time unless ignoreTimeScale is false).
  static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
  // The value between from and to at a 0..1 fraction along an ease.
  static float EasedValue(float from, float to, float lifetimePercentage, Ease ease);
  static float EasedValue(float from, float to, float lifetimePercentage, const AnimationCurve& curve);
};

}  // namespace engine
