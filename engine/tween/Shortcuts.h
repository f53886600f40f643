// Transform shortcuts: ready-made tweens of a Transform's position, rotation and scale, and
// control of every tween of an engine object.
//
// Each shortcut tweens from the transform's value when the tween starts (its first update after
// any delay) to the given end value and sets the transform as the tween's target, so
// DOKill(transform) finds it and the tween dies with the transform's object. A null or destroyed
// transform gives an empty handle (and a warning), on which every call does nothing.
// World shortcuts (DOMove, DORotate) write world values; Local ones write local values. Single-axis
// shortcuts (DOMoveX, DOScaleY, ...) write only their axis and leave the others as they find them
// each frame, so they combine with tweens of the other axes.
#pragma once

#include <vector>

#include "engine/tween/Tweening.h"

namespace engine {

class Transform;

// --- position ---
Tweener DOMove(Transform* t, Vector3 endValue, float duration, bool snapping = false);
Tweener DOMoveX(Transform* t, float endValue, float duration, bool snapping = false);
Tweener DOMoveY(Transform* t, float endValue, float duration, bool snapping = false);
Tweener DOMoveZ(Transform* t, float endValue, float duration, bool snapping = false);
Tweener DOLocalMove(Transform* t, Vector3 endValue, float duration, bool snapping = false);
Tweener DOLocalMoveX(Transform* t, float endValue, float duration, bool snapping = false);
Tweener DOLocalMoveY(Transform* t, float endValue, float duration, bool snapping = false);
Tweener DOLocalMoveZ(Transform* t, float endValue, float duration, bool snapping = false);

// --- rotation (Euler angles in degrees; RotateMode::Fast turns the shortest way) ---
Tweener DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tweener DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tweener DORotateQuaternion(Transform* t, Quaternion endValue, float duration);
Tweener DOLocalRotateQuaternion(Transform* t, Quaternion endValue, float duration);
// Turns the transform to look at a world point (optionally turning only about one axis).
Tweener DOLookAt(Transform* t, Vector3 towards, float duration, AxisConstraint axisConstraint = AxisConstraint::None,
                 Vector3 up = Vector3::up());

// --- scale (local) ---
Tweener DOScale(Transform* t, Vector3 endValue, float duration);
Tweener DOScale(Transform* t, float endValue, float duration);
Tweener DOScaleX(Transform* t, float endValue, float duration);
Tweener DOScaleY(Transform* t, float endValue, float duration);
Tweener DOScaleZ(Transform* t, float endValue, float duration);

// --- punches and shakes (local values; they end where they started) ---
// Swings towards punch and back, vibrato times per second, each swing smaller; elasticity 0..1 is
// how far a swing goes past the start on the way back.
Tweener DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f,
                        bool snapping = false);
Tweener DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tweener DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Shakes by up to strength, vibrato times per second, randomness 0..180 degrees of direction
// change, fading out if asked. Random directions come from the engine's Random.
Tweener DOShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                        float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tweener DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                        bool snapping = false, bool fadeOut = true);
Tweener DOShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f,
                     bool fadeOut = true);
Tweener DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                     bool fadeOut = true);
Tweener DOShakeRotation(Transform* t, float duration, float strength = 90.0f, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);

// --- paths ---
// Moves through the waypoints (the start position comes first, implicitly) at constant speed
// along the path. SetOptions(true) closes the path back to its start; SetLookAt orients the
// transform along it; SetRelative makes the waypoints offsets from the start position.
Tweener DOPath(Transform* t, std::vector<Vector3> path, float duration, PathType pathType = PathType::Linear,
               PathMode pathMode = PathMode::Full3D, int resolution = 10);
Tweener DOLocalPath(Transform* t, std::vector<Vector3> path, float duration, PathType pathType = PathType::Linear,
                    PathMode pathMode = PathMode::Full3D, int resolution = 10);

// --- control of every tween whose target or id is this object; each returns how many ---
int DOKill(const Object* target, bool complete = false);
int DOComplete(const Object* target, bool withCallbacks = false);
int DOPause(const Object* target);
int DOPlay(const Object* target);
int DOTogglePause(const Object* target);
int DORestart(const Object* target, bool includeDelay = true);
int DORewind(const Object* target, bool includeDelay = true);
int DOGoto(const Object* target, float to, bool andPlay = false);

}  // namespace engine
