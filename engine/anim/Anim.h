// The animation area: curves, gradients, animation clips, the legacy Animation component and the
// Animator with its controllers and state behaviours.
//
// AnimationCurve (AnimationCurve.h) — keys joined by cubic Hermite segments:
//   AnimationCurve(), AnimationCurve{Keyframe(t, v, in, out), ...}  build a curve from keys
//   AnimationCurve::Linear(t0, v0, t1, v1)     make a straight ramp between two points
//   AnimationCurve::EaseInOut(t0, v0, t1, v1)  make an S-curve (flat tangents) between two points
//   AnimationCurve::Constant(t0, t1, v)        make a flat curve
//   float Evaluate(time)                       read the value (0 for an empty curve)
//   int length(), keys(), operator[](i)        read the keys (length() == 0: no curve)
//   SetKeys(keys)                              replace all keys
//   int AddKey(time, value), AddKey(key)       insert a key (auto tangents / as given); -1 if taken
//   int MoveKey(index, key), RemoveKey(index)  edit a key
//   preWrapMode, postWrapMode                  Clamp/Once, Loop, PingPong, ClampForever outside keys
//
// Gradient (Gradient.h) — colour keys and alpha keys over 0..1:
//   Color Evaluate(time)                       read the colour (Blend: linear, Fixed: steps)
//   colorKeys(), alphaKeys()                   read the keys
//   SetKeys(colorKeys, alphaKeys), SetColorKeys, SetAlphaKeys   replace keys
//   mode                                       GradientMode::Blend or GradientMode::Fixed
//
// Both read and write scene files through FieldCodec<AnimationCurve> and FieldCodec<Gradient>.
//
// AnimationClip (AnimationClip.h; clip files ".anim", JSON, format there) — curves by path:
//   AnimationClip::Create(name), FromText(text, name, file)   make / read a clip
//   SetCurve(path, type, property, curve), SetObjectCurve(...) key a property ("localPosition.x")
//   AddEvent(e)                                method by name at a time (the allow-list)
//   length(), wrapMode, isLooping()            Once, Loop, PingPong, ClampForever
//   SampleAnimation(root, time)                write the pose once
//   AnimationProperties::Register(handler)     let an area animate its own properties
//
// Animation (Animation.h) — the legacy component, states by clip name:
//   Play(), Play(name), Stop(), Stop(name), isPlaying(), IsPlaying(name)
//   (*anim)[name], GetState(name), states()    AnimationState: speed, time, normalizedTime, wrapMode
//   AddClip(clip, name), clip(), playAutomatically   enabling plays the default clip
//
// Animator (Animator.h; controller files ".controller", JSON, format in AnimatorController.h):
//   Play(state, layer = -1, normalizedTime)    jump to a state by name
//   SetTrigger, ResetTrigger, SetBool/Float/Integer, Get...   parameters
//   speed                                      0 holds
//   GetCurrentAnimatorStateInfo(layer)         normalizedTime, length, IsName, IsTag
//   GetNextAnimatorStateInfo, IsInTransition   the blend of a transition
//   StateMachineBehaviour                      OnStateEnter / OnStateUpdate / OnStateExit
//
// The frame's animator step (Animation phase, after the tweens) advances every enabled Animator
// and Animation by the frame's scaled time; clips and controllers load from Resources and the
// content store ("AnimationClip", "AnimatorController") and are scene fields like other assets.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Gradient.h"
