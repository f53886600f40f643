// SplinePath: a smooth path through control points, evaluated by a fraction of its run.
//
//   "SplinePath": {"points": [[10,0,0], [0,0,10], [-10,0,0], [0,0,-10]], "closed": true}
//   Vector3 p = path->EvaluatePosition(0.25f);   // a world point, a quarter of the way round
//
// The curve is the uniform Catmull-Rom spline through the points, in the object's local space, so
// a path moves, turns and scales with its object. The fraction t runs from 0 at the first point to
// 1 at the end of the run: back at the first point for a closed path, the last point for an open
// one. Every segment between two neighbouring points takes the same share of t, so points placed
// evenly give an even pace; t is wrapped into [0, 1) on a closed path and limited to [0, 1] on an
// open one. A path of one point is that point; without points it is the object's own position.
//
// Registered as "SplinePath". Main thread.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class SplinePath : public MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SplinePath")
  static void Reflect(TypeBuilder<SplinePath>& t);

  // Control points in the object's local space.
  std::vector<Vector3> points;
  // The run ends where it began.
  bool closed = true;

  // The world point at fraction t of the run.
  Vector3 EvaluatePosition(float t) const;
  // The world direction of travel at fraction t (unit length; zero where the path stands still).
  Vector3 EvaluateTangent(float t) const;
  // The local point at fraction t of the run.
  Vector3 EvaluateLocal(float t) const;

 private:
  // The segment that t falls in and the parameter within it.
  void Locate(float t, int& segment, float& u) const;
  Vector3 Point(int i) const;
  Vector3 LocalTangent(float t) const;
};

}  // namespace engine
