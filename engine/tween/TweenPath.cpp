/*
 * Moves an object along a polyline by tweening a fraction from 0 to 1 and turning each value into
 * a position. Make builds the tween and copies the waypoints; every update then goes through
 * PointAt and ToWorld to the transform. The other controls act on that one tween, and Play and
 * Restart call Make when there is no active one.
 */
#include "engine/scene/Codecs.h"
#include "engine/tween/TweenPath.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"

namespace engine {

void TweenPath::Reflect(TypeBuilder<TweenPath>& t) {
  t.Field("waypoints", &TweenPath::waypoints)
      .Field("duration", &TweenPath::duration)
      .Field("delay", &TweenPath::delay)
      .Field("autoPlay", &TweenPath::autoPlay)
      .Field("relativeTo", &TweenPath::relativeTo)
      .Field("onStart", &TweenPath::onStart)
      .Field("onComplete", &TweenPath::onComplete)
      .Method("Play", &TweenPath::Play)
      .Method("Pause", &TweenPath::Pause)
      .Method("Restart", &TweenPath::Restart)
      .Method("Kill", &TweenPath::Kill);
}

float TweenPath::Length(const std::vector<Vector3>& points) {
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
  return total;
}

// For points (0,0,0), (10,0,0), (10,5,0) the total is 15. At f = 0.8, 12 units remain; the first
// segment uses 10, and 2 of the next 5 give (10,2,0). Zero-length segments are skipped to avoid
// dividing by zero, and the final return catches rounding leftovers.
Vector3 TweenPath::PointAt(const std::vector<Vector3>& points, float f) {
  if (points.empty()) return Vector3::zero();
  const float total = Length(points);
  if (total <= 0 || f <= 0) return points.front();
  float left = Mathf::Clamp01(f) * total;
  for (size_t i = 1; i < points.size(); ++i) {
    const float segment = Vector3::Distance(points[i - 1], points[i]);
    if (left <= segment && segment > 0) return Vector3::Lerp(points[i - 1], points[i], left / segment);
    left -= segment;
  }
  return points.back();
}

Vector3 TweenPath::ToWorld(const Vector3& waypoint) const {
  Transform* space = relativeTo.get();
  return space ? space->TransformPoint(waypoint) : waypoint;
}

void TweenPath::Start() {
  // A run already made by an earlier Play is left as it is, even if it has been paused since.
  if (autoPlay && !tween_.IsActive()) Play();
}

// The tween targets the game object, which can outlive this component, so it has to be ended here.
void TweenPath::OnDestroy() { tween_.Kill(); }

void TweenPath::Make() {
  tween_.Kill();
  running_ = waypoints;
  // The callbacks hold a Ref and check it each time, since the tween could call them after the
  // component is gone.
  Ref<TweenPath> self(this);
  tween_ = VirtualTween::Float(0.0f, 1.0f, duration, [self](float f) {
             TweenPath* p = self.get();
             if (!p) return;
             p->transform()->SetPosition(p->ToWorld(PointAt(p->running_, f)));
           })
               .SetEase(Ease::Linear)
               .SetDelay(delay)
               .SetAutoKill(false)
               .SetTarget(gameObject())
               .SetTimeScale(timeScale_)
               .OnStart([self] {
                 if (TweenPath* p = self.get()) p->onStart.Invoke();
               })
               .OnComplete([self] {
                 if (TweenPath* p = self.get()) p->onComplete.Invoke();
               });
}

void TweenPath::Play() {
  if (!tween_.IsActive()) Make();
  else tween_.Play();
}

void TweenPath::Pause() { tween_.Pause(); }

void TweenPath::Restart() {
  // The tween reads running_, so edited waypoints need a new run to take effect.
  if (!tween_.IsActive() || running_ != waypoints) {
    Make();
    return;
  }
  tween_.Restart(true, delay);
}

void TweenPath::Kill() { tween_.Kill(); }

void TweenPath::SetDelay(float seconds) {
  delay = seconds;
  // A run that has started keeps its timeline; the new delay is for the next Restart.
  if (tween_.IsActive() && !tween_.IsInitialized()) tween_.SetDelay(seconds);
}

void TweenPath::SetTimeScale(float scale) {
  timeScale_ = scale;
  tween_.SetTimeScale(scale);
}

}  // namespace engine
