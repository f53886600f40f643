// The tweening library: animate any value over time with eases, delays, loops, sequences and
// paths. Include this header for all of it.
//
//   #include "engine/tween/Tweens.h"
//   DOMove(transform, {0, 2, 0}, 1.0f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tweening::Sequence().Append(DOScale(t, 0.8f, 0.1f)).Append(DOScale(t, 1.0f, 0.1f));
//
// Handles (Tween.h) are safe to keep: a killed tween's handle reads IsActive() == false. Timing
// rules and defaults are at the top of Tweening.h: new tweens play by themselves and are first
// updated in the next Animation phase (the same frame when made in Update), already advancing by
// that frame's delta time; the default ease is OutQuad; tweens die with their target.
//
// Creating (Tweening.h)
//   Tweening::To(getter, setter, endValue, duration)     tween a float/double/int/Vector2/3/4/Color/Quaternion
//   Tweening::To(quatGetter, quatSetter, endEuler, dur)  tween a rotation to Euler angles (shortest way)
//   Tweening::To(setter, start, end, duration)           tween a virtual float, handing values to setter
//   Tweening::ToAlpha(getter, setter, endAlpha, dur)     tween only the alpha of a Color
//   Tweening::Punch(getter, setter, direction, dur, vibrato, elasticity)  punch a Vector3 and return
//   Tweening::Shake(getter, setter, dur, strength, vibrato, randomness, fadeOut)  shake a Vector3
//   Tweening::Sequence()                                 make an empty sequence
//   VirtualTween::Float(from, to, dur, onValue)            tween a float handed to a callback (Int, Vector3 too)
//   VirtualTween::DelayedCall(delay, callback, ignoreTimeScale = true)  call back once after a delay
//   VirtualTween::EasedValue(from, to, fraction, ease)     read an eased value without a tween
//
// Transform shortcuts (Shortcuts.h) — each targets the transform
//   DOMove / DOMoveX/Y/Z (t, end, dur, snapping)        move in world space
//   DOLocalMove / DOLocalMoveX/Y/Z (t, end, dur, snapping)  move in local space
//   DORotate / DOLocalRotate (t, euler, dur, RotateMode)    rotate to Euler angles (Fast: shortest)
//   DORotateQuaternion / DOLocalRotateQuaternion (t, q, dur)  rotate to a quaternion
//   DOLookAt(t, point, dur, axisConstraint, up)         turn to look at a point
//   DOScale(t, Vector3 or float, dur), DOScaleX/Y/Z     scale (local)
//   DOPunchPosition / DOPunchScale / DOPunchRotation (t, punch, dur, vibrato, elasticity)  punch and return
//   DOShakePosition / DOShakeScale / DOShakeRotation (t, dur, strength, vibrato, randomness, ...)  shake and return
//   DOPath / DOLocalPath (t, waypoints, dur, PathType, PathMode, resolution)  follow waypoints
//   DOKill / DOComplete / DOPause / DOPlay / DOTogglePause / DORestart / DORewind / DOGoto (object, ...)
//                                                       control every tween of an object (target or id)
//
// Options (fluent, on any Tween / Tweener / Sequence; Tween.h)
//   SetEase(Ease [, overshootOrAmplitude [, period]])   shape the progress (Ease.h)
//   SetEase(AnimationCurve), SetEase(EaseFunction), SetEase(float(float))  custom shapes
//   SetDelay(seconds)                                   wait before starting
//   SetLoops(count [, LoopType::Restart|Yoyo|Incremental])  repeat (-1 = forever)
//   SetRelative(true)                                   end value is an offset from the start
//   SetSpeedBased(true)                                 duration is a speed
//   SetUpdate(true)                                     run on unscaled time
//   SetTimeScale(scale)                                 run faster or slower
//   SetTarget(object), SetId(id)                        tag for Tweening::Kill and friends
//   SetAutoKill(false)                                  keep it after it completes (for Restart)
//   OnStart/OnPlay/OnUpdate/OnStepComplete/OnComplete/OnPause/OnRewind/OnKill(callback)
//   Tweener::From([isRelative])                         start from the given value, end at the current
//   Tweener::SetOptions(flag)                           snapping (values) / close path (paths)
//   Tweener::SetLookAt(lookAhead | point | transform)   orient a path's target
//   Tweener::PathGetPoint(fraction), PathLength()       read a started path
//
// Control and queries (any handle)
//   Play(), Pause(), TogglePause()                      play state
//   Restart([includeDelay]), Rewind([includeDelay])     back to the start
//   Complete([withCallbacks]), Goto(time, andPlay)      jump
//   Kill([complete])                                    end it now (OnKill)
//   IsActive(), IsPlaying(), IsComplete(), IsInitialized(), IsNested()
//   Duration([includeLoops]), Elapsed([includeLoops]), ElapsedPercentage([includeLoops])
//   Delay(), ElapsedDelay(), CompletedLoops(), Loops(), id(), target()
//
// Sequences (Sequence.h)
//   Append(t), Prepend(t), Join(t), Insert(time, t)     place tweens (nested sequences too)
//   AppendInterval(s), PrependInterval(s)               place gaps
//   AppendCallback(f), PrependCallback(f), JoinCallback(f), InsertCallback(time, f)  place calls
//
// Library-wide (Tweening.h) — by target or id (TweenId: int, text, engine object, address)
//   Tweening::Kill(targetOrId, complete), KillAll(complete)
//   Tweening::Pause / Play / TogglePause / Complete / Restart / Rewind / Goto (targetOrId, ...), *All()
//   Tweening::IsTweening(targetOrId), TweensById(id), TweensByTarget(object)
//   Tweening::PlayingTweens(), PausedTweens(), TotalPlayingTweens(), TotalActiveTweens()
//   Tweening::defaultEaseType, defaultAutoKill, defaultLoopType, defaultAutoPlay, timeScale, ...
//   Tweening::Init()                                     (no-op: the library sets itself up)
#pragma once

#include "engine/tween/Tweening.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
