// The animation area: curves and gradients (and, as they arrive, animators and legacy clips).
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
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
