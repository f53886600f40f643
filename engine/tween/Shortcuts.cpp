/*
 * Builds transform tweens by pairing a getter and a setter with an end value and handing them to
 * the tween library. A public shortcut checks the transform, picks the property and the world or
 * local space, and passes both to a private builder, which registers the tween and makes the
 * transform its target. The accessors hold the transform through a Ref and look it up on each
 * call, so a tween whose transform is gone reads a neutral value and writes nothing. The object
 * controls at the end only test for null and forward to Tweening.
 */
#include "engine/tween/Shortcuts.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/detail/Plugins.h"

namespace engine {
namespace {

using detail::Register;

// The transform as a weak reference, or empty (with a warning) if there is none to tween.
bool Usable(Transform* t, const char* shortcut) {
  // The null test has to come first because alive() is called through the pointer.
  if (t && t->alive()) return true;
  Log::Warning(std::string(shortcut) + ": the transform is null or destroyed; no tween was made");
  return false;
}

// The builders here, and DOLookAt, all return through this step. A new builder must do so too, or
// DOKill(transform) will not find its tween.
Tweener Targeted(Tweener tween, Transform* t) { return tween.SetTarget(t); }

// A Vector3 property of a transform, read and written through member functions.
template <typename Get, typename Set>
Tweener VectorTween(Transform* t, Get get, Set set, Vector3 end, float duration, bool snapping) {
  // The lambdas copy this Ref and never capture the raw pointer, which could dangle once the
  // transform is destroyed while the tween is still registered.
  Ref<Transform> ref(t);
  auto tween = Register(detail::MakeLerp<Vector3>(
                            [ref, get] {
                              Transform* p = ref.get();
                              return p ? (p->*get)() : Vector3();
                            },
                            [ref, set](Vector3 v) {
                              if (Transform* p = ref.get()) (p->*set)(v);
                            },
                            end),
                        duration);
  // The option is set before the target, but both calls act on the same tween, so the handle
  // returned is the one registered above.
  return Targeted(tween.SetOptions(snapping), t);
}

// One axis of a Vector3 property; the other axes are read back each time, not remembered.
template <typename Get, typename Set>
Tweener AxisTween(Transform* t, Get get, Set set, int axis, float end, float duration, bool snapping) {
  Ref<Transform> ref(t);
  // Only one float is interpolated. The vector around it is rebuilt at each write, so the tween
  // holds no copy of the other two axes.
  auto tween = Register(detail::MakeLerp<float>(
                            [ref, get, axis] {
                              Transform* p = ref.get();
                              // The result is put into a Vector3 of its own before it is indexed.
                              // Axis 0 is x, 1 is y and 2 is z, and callers must stay in that
                              // range.
                              return p ? Vector3((p->*get)())[axis] : 0.0f;
                            },
                            [ref, get, set, axis](float v) {
                              Transform* p = ref.get();
                              if (!p) return;
                              // The whole vector is read just before the write. With the property
                              // at (5, 2, 7), axis 1 and v = 3, this writes (5, 3, 7). Had the
                              // vector been saved at the start, a DOMoveX and a DOMoveY on one
                              // transform would keep undoing each other.
                              Vector3 value = (p->*get)();
                              value[axis] = v;
                              (p->*set)(value);
                            },
                            end),
                        duration);
  return Targeted(tween.SetOptions(snapping), t);
}

// Bundles quaternion and Euler access to one rotation, world or local. The flag is captured in all
// four functions, so a tween cannot read in one space and write in the other. Callers that need
// only the quaternion pair pick those two members.
detail::RotationAccess Rotation(Transform* t, bool local) {
  Ref<Transform> ref(t);
  detail::RotationAccess a;
  a.getRotation = [ref, local] {
    Transform* p = ref.get();
    // Identity stands in for a missing transform because it is still a valid rotation to calculate
    // with.
    return p ? (local ? p->localRotation() : p->rotation()) : Quaternion::identity();
  };
  a.setRotation = [ref, local](Quaternion q) {
    // The conditional is used only to choose which setter runs, and the if covers both branches.
    if (Transform* p = ref.get()) local ? p->SetLocalRotation(q) : p->SetRotation(q);
  };
  a.getEuler = [ref, local] {
    Transform* p = ref.get();
    return p ? (local ? p->localEulerAngles() : p->eulerAngles()) : Vector3();
  };
  a.setEuler = [ref, local](Vector3 e) {
    if (Transform* p = ref.get()) local ? p->SetLocalEulerAngles(e) : p->SetEulerAngles(e);
  };
  return a;
}

// The end stays as Euler angles together with the mode and is not converted here. As a quaternion,
// an end of (0, 360, 0) would equal no turn at all, and the full turn could not be recovered from
// it.
Tweener RotateTween(Transform* t, Vector3 end, float duration, RotateMode mode, bool local) {
  return Targeted(Register(detail::MakeEuler(Rotation(t, local), end, mode), duration), t);
}

// The null last argument is the slot where DOLookAt passes a function that works out the end. Here
// the end is known when the shortcut is called.
Tweener QuaternionTween(Transform* t, Quaternion end, float duration, bool local) {
  auto a = Rotation(t, local);
  return Targeted(Register(detail::MakeQuaternion(a.getRotation, a.setRotation, end, nullptr), duration), t);
}

// Takes the offsets as ready lists. They are computed as call arguments, so they are settled when
// the shortcut is called and not when the tween starts. The first list holds the offset vectors
// and the second the floats that go with them. Both are moved out of legs, which is this
// function's own copy.
Tweener PunchOrShake(Transform* t, std::function<Vector3()> get, std::function<void(Vector3)> set,
                     std::pair<std::vector<Vector3>, std::vector<float>> legs, float duration, bool snapping) {
  auto tween = Register(detail::MakeOffsets(std::move(get), std::move(set), std::move(legs.first),
                                            std::move(legs.second)),
                        duration);
  return Targeted(tween.SetOptions(snapping), t);
}

// The lambda captures ref by value, so it keeps its own reference and the caller's local Ref may
// go out of scope. The five functions below follow the same pattern.
std::function<Vector3()> LocalPositionGetter(const Ref<Transform>& ref) {
  return [ref] {
    Transform* p = ref.get();
    return p ? p->localPosition() : Vector3();
  };
}
std::function<void(Vector3)> LocalPositionSetter(const Ref<Transform>& ref) {
  return [ref](Vector3 v) {
    if (Transform* p = ref.get()) p->SetLocalPosition(v);
  };
}
std::function<Vector3()> LocalScaleGetter(const Ref<Transform>& ref) {
  return [ref] {
    Transform* p = ref.get();
    return p ? p->localScale() : Vector3();
  };
}
std::function<void(Vector3)> LocalScaleSetter(const Ref<Transform>& ref) {
  return [ref](Vector3 v) {
    if (Transform* p = ref.get()) p->SetLocalScale(v);
  };
}
// Reading the rotation as Euler angles gives it the same Vector3 form as position and scale, so
// rotation punches and shakes can share PunchOrShake. Their amounts are therefore degrees per
// axis.
std::function<Vector3()> LocalEulerGetter(const Ref<Transform>& ref) {
  return [ref] {
    Transform* p = ref.get();
    return p ? p->localEulerAngles() : Vector3();
  };
}
std::function<void(Vector3)> LocalEulerSetter(const Ref<Transform>& ref) {
  return [ref](Vector3 v) {
    if (Transform* p = ref.get()) p->SetLocalEulerAngles(v);
  };
}

// A path tween gets rotation access as well as position access, because SetLookAt can orient the
// transform along the path.
Tweener PathTween(Transform* t, std::vector<Vector3> path, float duration, PathType type, PathMode mode,
                  int resolution, bool local) {
  Ref<Transform> ref(t);
  detail::PathAccess a;
  a.getPosition = [ref, local] {
    Transform* p = ref.get();
    return p ? (local ? p->localPosition() : p->position()) : Vector3();
  };
  a.setPosition = [ref, local](Vector3 v) {
    if (Transform* p = ref.get()) local ? p->SetLocalPosition(v) : p->SetPosition(v);
  };
  // The same local flag goes to both halves, so DOLocalPath works on local position with local
  // rotation. Only the quaternion pair is taken from the bundle.
  auto r = Rotation(t, local);
  a.getRotation = r.getRotation;
  a.setRotation = r.setRotation;
  // The waypoints arrive by value and are moved on, so the list is not copied again here.
  return Targeted(Register(detail::MakePath(std::move(a), std::move(path), type, mode, resolution), duration), t);
}

}  // namespace

// --- position ---

Tweener DOMove(Transform* t, Vector3 end, float duration, bool snapping) {
  // Returning {} gives a handle without a core. A chain such as DOMove(nullptr, end,
  // 1).SetDelay(2) is still legal, since the options test for a core before touching it.
  if (!Usable(t, "DOMove")) return {};
  return VectorTween(t, &Transform::position, &Transform::SetPosition, end, duration, snapping);
}
Tweener DOMoveX(Transform* t, float end, float duration, bool snapping) {
  if (!Usable(t, "DOMoveX")) return {};
  // The getter and setter must name the same property in the same space. AxisTween writes back the
  // two axes it has just read, so a mixed pair would copy world values into local ones.
  return AxisTween(t, &Transform::position, &Transform::SetPosition, 0, end, duration, snapping);
}
Tweener DOMoveY(Transform* t, float end, float duration, bool snapping) {
  if (!Usable(t, "DOMoveY")) return {};
  return AxisTween(t, &Transform::position, &Transform::SetPosition, 1, end, duration, snapping);
}
Tweener DOMoveZ(Transform* t, float end, float duration, bool snapping) {
  if (!Usable(t, "DOMoveZ")) return {};
  return AxisTween(t, &Transform::position, &Transform::SetPosition, 2, end, duration, snapping);
}
Tweener DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
  if (!Usable(t, "DOLocalMove")) return {};
  return VectorTween(t, &Transform::localPosition, &Transform::SetLocalPosition, end, duration, snapping);
}
Tweener DOLocalMoveX(Transform* t, float end, float duration, bool snapping) {
  if (!Usable(t, "DOLocalMoveX")) return {};
  return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, end, duration, snapping);
}
Tweener DOLocalMoveY(Transform* t, float end, float duration, bool snapping) {
  if (!Usable(t, "DOLocalMoveY")) return {};
  return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, end, duration, snapping);
}
Tweener DOLocalMoveZ(Transform* t, float end, float duration, bool snapping) {
  if (!Usable(t, "DOLocalMoveZ")) return {};
  return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, end, duration, snapping);
}

// --- rotation ---

Tweener DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  if (!Usable(t, "DORotate")) return {};
  return RotateTween(t, endEuler, duration, mode, false);
}
Tweener DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  if (!Usable(t, "DOLocalRotate")) return {};
  return RotateTween(t, endEuler, duration, mode, true);
}
Tweener DORotateQuaternion(Transform* t, Quaternion end, float duration) {
  if (!Usable(t, "DORotateQuaternion")) return {};
  return QuaternionTween(t, end, duration, false);
}
Tweener DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
  if (!Usable(t, "DOLocalRotateQuaternion")) return {};
  return QuaternionTween(t, end, duration, true);
}

// The target point and the up vector are fixed at the call, while the direction to the point is
// worked out later from the transform's position.
Tweener DOLookAt(Transform* t, Vector3 towards, float duration, AxisConstraint axis, Vector3 up) {
  if (!Usable(t, "DOLookAt")) return {};
  Ref<Transform> ref(t);
  auto a = Rotation(t, false);
  // The end rotation depends on where the transform is when the tween starts.
  auto end = [ref, towards, axis, up]() -> Quaternion {
    Transform* p = ref.get();
    if (!p) return Quaternion::identity();
    // World position is used because the point is in world space, which also matches the world
    // rotation accessors chosen above.
    Vector3 dir = towards - p->position();
    // The squared length 1e-12 means a distance of one millionth of a unit. So close to the point
    // there is no usable direction, and the current rotation is returned, which makes the turn go
    // nowhere.
    if (dir.sqrMagnitude() < 1e-12f) return p->rotation();
    Quaternion look = Quaternion::LookRotation(dir, up);
    if (axis == AxisConstraint::None) return look;
    Vector3 current = p->rotation().eulerAngles();
    Vector3 wanted = look.eulerAngles();
    // With an axis constraint, one angle comes from the look rotation and the other two stay as
    // they are. For a current rotation of (10, 20, 0) and a look rotation of (30, 90, 0), X gives
    // (30, 20, 0) and Y gives (10, 90, 0).
    if (axis == AxisConstraint::X) return Quaternion::Euler(wanted.x, current.y, current.z);
    if (axis == AxisConstraint::Y) return Quaternion::Euler(current.x, wanted.y, current.z);
    return Quaternion::Euler(current.x, current.y, wanted.z);
  };
  // Identity only fills the fixed end parameter. The function passed after it supplies the real
  // end.
  return Targeted(Register(detail::MakeQuaternion(a.getRotation, a.setRotation, Quaternion::identity(), end),
                           duration),
                  t);
}

// --- scale ---

Tweener DOScale(Transform* t, Vector3 end, float duration) {
  if (!Usable(t, "DOScale")) return {};
  return VectorTween(t, &Transform::localScale, &Transform::SetLocalScale, end, duration, false);
}
Tweener DOScale(Transform* t, float end, float duration) {
  if (!Usable(t, "DOScale")) return {};
  // The single number becomes the end value of all three axes and is not a factor. DOScale(t, 2)
  // on a scale of (1, 3, 1) is given the end (2, 2, 2), not (2, 6, 2).
  return VectorTween(t, &Transform::localScale, &Transform::SetLocalScale, Vector3(end, end, end), duration, false);
}
Tweener DOScaleX(Transform* t, float end, float duration) {
  if (!Usable(t, "DOScaleX")) return {};
  return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 0, end, duration, false);
}
Tweener DOScaleY(Transform* t, float end, float duration) {
  if (!Usable(t, "DOScaleY")) return {};
  return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 1, end, duration, false);
}
Tweener DOScaleZ(Transform* t, float end, float duration) {
  if (!Usable(t, "DOScaleZ")) return {};
  return AxisTween(t, &Transform::localScale, &Transform::SetLocalScale, 2, end, duration, false);
}

// --- punches and shakes ---

Tweener DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
  if (!Usable(t, "DOPunchPosition")) return {};
  Ref<Transform> ref(t);
  // The duration is passed twice, once to shape the swings and once as the length of the tween.
  // The two must agree, since the offsets are laid out for that length.
  return PunchOrShake(t, LocalPositionGetter(ref), LocalPositionSetter(ref),
                      detail::PunchOffsets(punch, duration, vibrato, elasticity), duration, snapping);
}
Tweener DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!Usable(t, "DOPunchScale")) return {};
  Ref<Transform> ref(t);
  return PunchOrShake(t, LocalScaleGetter(ref), LocalScaleSetter(ref),
                      detail::PunchOffsets(punch, duration, vibrato, elasticity), duration, false);
}
Tweener DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!Usable(t, "DOPunchRotation")) return {};
  Ref<Transform> ref(t);
  return PunchOrShake(t, LocalEulerGetter(ref), LocalEulerSetter(ref),
                      detail::PunchOffsets(punch, duration, vibrato, elasticity), duration, false);
}

Tweener DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                        bool fadeOut) {
  // There is no Usable check here because the Vector3 overload makes it. Checking in both places
  // would log the warning twice.
  return DOShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping, fadeOut);
}
Tweener DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                        bool fadeOut) {
  if (!Usable(t, "DOShakePosition")) return {};
  Ref<Transform> ref(t);
  return PunchOrShake(t, LocalPositionGetter(ref), LocalPositionSetter(ref),
                      detail::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration, snapping);
}
Tweener DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return DOShakeScale(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
Tweener DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  if (!Usable(t, "DOShakeScale")) return {};
  Ref<Transform> ref(t);
  return PunchOrShake(t, LocalScaleGetter(ref), LocalScaleSetter(ref),
                      detail::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration, false);
}
Tweener DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  if (!Usable(t, "DOShakeRotation")) return {};
  Ref<Transform> ref(t);
  // Rotation has no Vector3 overload, so the strength is spread evenly over the three axes here.
  return PunchOrShake(t, LocalEulerGetter(ref), LocalEulerSetter(ref),
                      detail::ShakeOffsets(duration, Vector3(strength, strength, strength), vibrato, randomness,
                                           fadeOut),
                      duration, false);
}

// --- paths ---

Tweener DOPath(Transform* t, std::vector<Vector3> path, float duration, PathType type, PathMode mode, int resolution) {
  if (!Usable(t, "DOPath")) return {};
  // The last argument picks the space: false follows the waypoints in world space, and true in
  // DOLocalPath follows them relative to the parent.
  return PathTween(t, std::move(path), duration, type, mode, resolution, false);
}
Tweener DOLocalPath(Transform* t, std::vector<Vector3> path, float duration, PathType type, PathMode mode,
                    int resolution) {
  if (!Usable(t, "DOLocalPath")) return {};
  return PathTween(t, std::move(path), duration, type, mode, resolution, true);
}

// --- control by object ---

int DOKill(const Object* target, bool complete) { return target ? Tweening::Kill(target, complete) : 0; }
// A null target counts as no tweens. It returns 0 without a warning and does not reach Tweening as
// a filter. The same test guards the other calls in this group.
int DOComplete(const Object* target, bool withCallbacks) { return target ? Tweening::Complete(target, withCallbacks) : 0; }
int DOPause(const Object* target) { return target ? Tweening::Pause(target) : 0; }
int DOPlay(const Object* target) { return target ? Tweening::Play(target) : 0; }
int DOTogglePause(const Object* target) { return target ? Tweening::TogglePause(target) : 0; }
int DORestart(const Object* target, bool includeDelay) { return target ? Tweening::Restart(target, includeDelay) : 0; }
int DORewind(const Object* target, bool includeDelay) { return target ? Tweening::Rewind(target, includeDelay) : 0; }
int DOGoto(const Object* target, float to, bool andPlay) { return target ? Tweening::Goto(target, to, andPlay) : 0; }

}  // namespace engine
