// TweenPath: a component that moves its object along a list of waypoints, the tweening library's
// path animation set up in scene data.
//
//   "TweenPath": {"waypoints": [[0,0,0], [10,0,0], [10,5,0]], "duration": 4, "autoPlay": false,
//                 "relativeTo": {"ref": 3},
//                 "onStart": [...], "onComplete": [{"target": {"ref": 7}, "method": "OnComplete"}]}
//
// The object runs once along the polyline through the waypoints at constant speed (linear ease),
// starting at the first waypoint, in `duration` seconds of scaled time. Waypoints are world points,
// or, with `relativeTo` set, points in that transform's local space, so a path keeps to a moving,
// turning or scaled parent (the position is worked out from the path's own points each frame).
//
// `delay` is the wait, in seconds, before a run starts moving (and before onStart); SetDelay
// changes it for a run that has not started yet and for every later Restart.
//
// Nothing plays until Play (or, with autoPlay, the component's start). The tween behind it is
// kept after it ends (Restart plays it again from the first waypoint) and targets the object, so
// DOPause/DOKill on the object reach it. onStart is raised the first time it starts, onComplete
// each time a run ends. Changing waypoints or duration applies from the next Restart.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenPath : public MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("TweenPath")
  static void Reflect(TypeBuilder<TweenPath>& t);

  std::vector<Vector3> waypoints;
  float duration = 1.0f;
  float delay = 0.0f;
  bool autoPlay = true;
  Ref<Transform> relativeTo;
  BoundEvent<> onStart;
  BoundEvent<> onComplete;

  void Start() override;
  void OnDestroy() override;

  // Plays (a paused or not yet started run goes on; an ended one stays at its end).
  void Play();
  void Pause();
  // From the first waypoint again, playing.
  void Restart();
  void Kill();
  void SetDelay(float seconds);
  bool IsPlaying() const { return tween_.IsPlaying(); }
  // Speed of the run (2 = twice as fast); kept for runs made later.
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  const Tweener& tween() const { return tween_; }

  // A waypoint of this path in world space.
  Vector3 ToWorld(const Vector3& waypoint) const;
  // The point at distance fraction f (0..1) along the polyline, in the waypoints' space.
  static Vector3 PointAt(const std::vector<Vector3>& points, float f);
  // The sum of the straight distances between consecutive points; 0 for fewer than two.
  static float Length(const std::vector<Vector3>& points);

 private:
  void Make();
  Tweener tween_;
  float timeScale_ = 1.0f;
  std::vector<Vector3> running_;  // the waypoints of the run made last
};

}  // namespace engine
