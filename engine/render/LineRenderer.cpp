/*
 * Turns lists of points into strips of quads that face the viewer or lie flat. A line supplies
 * stored points, while a trail supplies points it records and ages in LateUpdate(). Both pass them
 * through WorldPoints() to the shared BuildStrip(), which fills a DynamicGeometry. Width and
 * colour come from one curve and one gradient, whose end keys the start and end setters rewrite.
 * BakeMesh() sends a line down the same path and copies the result into a mesh.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace engine {

void DynamicGeometry::ToMesh(Mesh& mesh, const Matrix4x4* toLocal) const {
  // Works on a copy, so the transform to local space never alters this geometry's own positions.
  std::vector<Vector3> p = positions;
  if (toLocal)
    for (Vector3& v : p) v = toLocal->MultiplyPoint3x4(v);
  mesh.Clear();
  mesh.SetVertices(std::move(p));
  mesh.SetColors(colors);
  mesh.SetUV(uv);
  mesh.SetTriangles(indices);
}

// --- the shared strip ----------------------------------------------------------------------------

template <typename T>
void StripRenderer::ReflectStrip(TypeBuilder<T>& t) {
  // The casts retype each base-class member as a member of T, the type that t describes. Both
  // Reflect functions below call this, so lines and trails share these field names.
  t.Field("widthCurve", static_cast<AnimationCurve T::*>(&StripRenderer::widthCurve_))
      .Field("widthMultiplier", static_cast<float T::*>(&StripRenderer::widthMultiplier_))
      .Field("colorGradient", static_cast<Gradient T::*>(&StripRenderer::colorGradient_))
      .Field("alignment", static_cast<LineAlignment T::*>(&StripRenderer::alignment_))
      .Field("textureMode", static_cast<LineTextureMode T::*>(&StripRenderer::textureMode_))
      .Field("numCornerVertices", static_cast<int T::*>(&StripRenderer::numCornerVertices_))
      .Field("numCapVertices", static_cast<int T::*>(&StripRenderer::numCapVertices_));
}

float StripRenderer::startWidth() const { return WidthAt(0); }
float StripRenderer::endWidth() const { return WidthAt(1); }

void StripRenderer::SetCurveEnd(bool start, float width) {
  // The curve stores width divided by the multiplier, so a zero multiplier is first reset to 1.
  // With a multiplier of 2, a start width of 0.5 is stored as 0.25. After a reset the rest of the
  // curve shows at its own values too.
  if (widthMultiplier_ == 0.0f) widthMultiplier_ = 1.0f;
  float value = width / widthMultiplier_;
  std::vector<Keyframe> keys = widthCurve_.keys();
  // The default curve has a single key, where front() and back() would be the same key. Sampling
  // both ends first gives each its own key, so setting one leaves the other's value as it was.
  if (keys.size() < 2) {
    float s = widthCurve_.Evaluate(0), e = widthCurve_.Evaluate(1);
    keys = {Keyframe(0, s), Keyframe(1, e)};
  }
  Keyframe& k = start ? keys.front() : keys.back();
  k.value = value;
  // Curves with three or more keys keep their tangents; just the end value changes.
  if (keys.size() == 2) {
    // A straight ramp between the ends, as a width set end by end reads.
    float slope = (keys[1].value - keys[0].value) / std::max(keys[1].time - keys[0].time, 1e-6f);
    keys[0].outTangent = keys[0].inTangent = keys[1].inTangent = keys[1].outTangent = slope;
  }
  widthCurve_.SetKeys(std::move(keys));
}

void StripRenderer::SetStartWidth(float w) { SetCurveEnd(true, w); }
void StripRenderer::SetEndWidth(float w) { SetCurveEnd(false, w); }
void StripRenderer::SetWidths(float start, float end) {
  SetStartWidth(start);
  SetEndWidth(end);
}

// Colour and alpha have separate key lists, so each is widened to two keys on its own. Both ends
// are sampled before anything is written, which keeps the opposite end's look.
void StripRenderer::SetGradientEnd(bool start, Color c) {
  std::vector<GradientColorKey> ck = colorGradient_.colorKeys();
  std::vector<GradientAlphaKey> ak = colorGradient_.alphaKeys();
  if (ck.size() < 2) {
    Color s = colorGradient_.Evaluate(0), e = colorGradient_.Evaluate(1);
    ck = {GradientColorKey(s, 0), GradientColorKey(e, 1)};
  }
  if (ak.size() < 2) {
    float s = colorGradient_.Evaluate(0).a, e = colorGradient_.Evaluate(1).a;
    ak = {GradientAlphaKey(s, 0), GradientAlphaKey(e, 1)};
  }
  GradientColorKey& k = start ? ck.front() : ck.back();
  // Alpha goes into the alpha key alone; the colour key is stored opaque.
  k.color = Color(c.r, c.g, c.b, 1);
  (start ? ak.front() : ak.back()).alpha = c.a;
  colorGradient_.SetKeys(std::move(ck), std::move(ak));
}

void StripRenderer::SetStartColor(Color c) { SetGradientEnd(true, c); }
void StripRenderer::SetEndColor(Color c) { SetGradientEnd(false, c); }
void StripRenderer::SetColors(Color start, Color end) {
  SetStartColor(start);
  SetEndColor(end);
}

Bounds StripRenderer::localBounds() const {
  // World points back into the transform's space, grown by the widest half width.
  std::vector<Vector3> pts = WorldPoints();
  if (pts.empty()) return Bounds();
  // WorldPoints() is in world space even for a line with local points, so the points are always
  // brought back here.
  Matrix4x4 toLocal = transform() ? transform()->worldToLocalMatrix() : Matrix4x4::identity();
  Bounds b(toLocal.MultiplyPoint3x4(pts.front()), Vector3::zero());
  for (const Vector3& p : pts) b.Encapsulate(toLocal.MultiplyPoint3x4(p));
  float widest = 0;
  // Samples the width at nine places, t = 0, 0.125 and so on up to 1, both ends included.
  for (int i = 0; i <= 8; ++i) widest = std::max(widest, WidthAt(i / 8.0f));
  b.Expand(widest);
  return b;
}

void StripRenderer::BuildStrip(const std::vector<Vector3>& pts, const Vector3& viewPosition,
                               DynamicGeometry& out) const {
  out.Clear();
  const size_t n = pts.size();
  // Fewer than two points make no segment, so out stays empty. This also keeps the divisions by n
  // - 1 below from dividing by zero.
  if (n < 2) return;
  std::vector<float> along(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
  const float total = along.back();
  Vector3 planeNormal = transform() ? transform()->forward() : Vector3::forward();

  out.positions.reserve(2 * n);
  for (size_t i = 0; i < n; ++i) {
    // Points at distances 0, 1 and 4 get t = 0, 0.25 and 1. If all points coincide, total is 0 and
    // t falls back to the point index.
    float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    // An inner point takes its direction from its two neighbours, so the quads on either side
    // share one pair of vertices. An end point uses its single segment.
    Vector3 dir = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
    // Coinciding neighbours, as where a line doubles back on itself, give no direction, and
    // normalizing needs one.
    if (dir.sqrMagnitude() < 1e-12f) dir = Vector3::right();
    dir = dir.normalized();
    Vector3 facing = alignment_ == LineAlignment::View ? viewPosition - pts[i] : -planeNormal;
    Vector3 side = Vector3::Cross(dir, facing);
    // A segment pointing straight along the view has no sideways direction, so up is tried and
    // then right. A unit direction cannot be parallel to both, so the last fallback yields a
    // usable side.
    if (side.sqrMagnitude() < 1e-12f) side = Vector3::Cross(dir, Vector3::up());
    if (side.sqrMagnitude() < 1e-12f) side = Vector3::Cross(dir, Vector3::right());
    // Half the width goes to each side of the point.
    side = side.normalized() * (WidthAt(t) * 0.5f);
    float u = 0;
    switch (textureMode_) {
      case LineTextureMode::Stretch: u = t; break;
      case LineTextureMode::Tile: u = along[i]; break;
      case LineTextureMode::DistributePerSegment: u = static_cast<float>(i) / static_cast<float>(n - 1); break;
      case LineTextureMode::RepeatPerSegment: u = static_cast<float>(i); break;
    }
    Color c = ColorAt(t);
    out.positions.push_back(pts[i] - side);
    out.positions.push_back(pts[i] + side);
    out.colors.insert(out.colors.end(), {c, c});
    out.uv.push_back(Vector2(u, 0));
    out.uv.push_back(Vector2(u, 1));
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    // Point i owns vertices 2i (minus side) and 2i + 1 (plus side). For i = 1 the quad is a = 2, b
    // = 3 at this point and c = 4, d = 5 at the next.
    int a = static_cast<int>(2 * i), b = a + 1, c = a + 2, d = a + 3;
    // Wound to face the viewer (the strip's own front), so a culling backend still shows it.
    Vector3 f = Vector3::Cross(out.positions[b] - out.positions[a], out.positions[d] - out.positions[a]);
    Vector3 toView = alignment_ == LineAlignment::View ? viewPosition - out.positions[a] : -planeNormal;
    if (Vector3::Dot(f, toView) >= 0) out.indices.insert(out.indices.end(), {a, b, d, a, d, c});
    else out.indices.insert(out.indices.end(), {a, d, b, a, c, d});
  }
}

// --- LineRenderer -----------------------------------------------------------------------------------

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions_)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace_)
      .Field("loop", &LineRenderer::loop_);
  ReflectStrip(t);
}

// The clamp comes before the cast, as a negative count would turn into a huge size_t; -3 empties
// the line.
void LineRenderer::SetPositionCount(int n) { positions_.resize(static_cast<size_t>(std::max(0, n)), Vector3::zero()); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition index out of bounds: " + std::to_string(index) + " of " +
                   std::to_string(positionCount()),
               name());
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.GetPosition index out of bounds: " + std::to_string(index), name());
    return Vector3::zero();
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& ps) { positions_ = ps; }

std::vector<Vector3> LineRenderer::WorldPoints() const {
  std::vector<Vector3> pts = positions_;
  // The copy is transformed and the stored points stay in local space, so the line follows its
  // transform.
  if (!useWorldSpace_ && transform()) {
    Matrix4x4 m = transform()->localToWorldMatrix();
    for (Vector3& p : pts) p = m.MultiplyPoint3x4(p);
  }
  // Repeating the first point adds the closing segment: three points become four, which makes
  // three quads. The seam gets two separate pairs of vertices.
  if (loop_ && pts.size() >= 2) pts.push_back(pts.front());
  return pts;
}

void LineRenderer::BuildGeometry(const Vector3& viewPosition, DynamicGeometry& out) const {
  BuildStrip(WorldPoints(), viewPosition, out);
}

void LineRenderer::BakeMesh(Mesh* mesh, Camera* camera, bool useTransform) const {
  if (!mesh) return;
  if (!camera) camera = Camera::main();
  Vector3 view;
  if (camera && camera->transform()) view = camera->transform()->position();
  else if (transform()) view = transform()->position() - transform()->forward() * 10.0f;
  DynamicGeometry g;
  BuildGeometry(view, g);
  Matrix4x4 toLocal = transform() ? transform()->worldToLocalMatrix() : Matrix4x4::identity();
  // BuildGeometry() yields world positions, so the conversion to local space happens only when
  // useTransform is false.
  g.ToMesh(*mesh, useTransform ? nullptr : &toLocal);
}

// --- TrailRenderer ---------------------------------------------------------------------------------------

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
  t.Field("time", &TrailRenderer::time_)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance_)
      .Field("emitting", &TrailRenderer::emitting_)
      .Field("autodestruct", &TrailRenderer::autodestruct_);
  ReflectStrip(t);
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("TrailRenderer.GetPosition index out of bounds: " + std::to_string(index), name());
    return Vector3::zero();
  }
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::AddPosition(Vector3 p) {
  points_.push_back({p, Time::time()});
  hadPoints_ = true;
}

void TrailRenderer::Age(float now) {
  // The comparison is strict: with a time of 5, a point stamped at 2 is still kept at 7 and goes
  // just after.
  std::erase_if(points_, [&](const Point& p) { return now - p.time > time_; });
}

void TrailRenderer::LateUpdate() {
  // Ageing runs before recording, so a trail that has wholly expired starts again at the object in
  // the same frame.
  Age(Time::time());
  if (emitting_ && transform()) {
    Vector3 here = transform()->position();
    // An empty trail takes a point at once, whatever the distance.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_) AddPosition(here);
  }
  // While emitting with a transform the list was just refilled, so this fires only once emission
  // has stopped. Clear() leaves hadPoints_ set, so clearing such a trail also lets the object be
  // destroyed.
  if (autodestruct_ && hadPoints_ && points_.empty() && gameObject()) Object::Destroy(gameObject());
}

std::vector<Vector3> TrailRenderer::WorldPoints() const {
  // Newest first: the strip starts at the object.
  std::vector<Vector3> pts;
  // Joins the strip to the object between recorded points. The extra point is not stored, and it
  // is left out when the newest point already lies there, which avoids a zero-length segment.
  if (emitting_ && transform() && !points_.empty()) {
    Vector3 here = transform()->position();
    if (Vector3::Distance(points_.back().position, here) > 1e-6f) pts.push_back(here);
  }
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) pts.push_back(it->position);
  return pts;
}

void TrailRenderer::BuildGeometry(const Vector3& viewPosition, DynamicGeometry& out) const {
  BuildStrip(WorldPoints(), viewPosition, out);
}

}  // namespace engine

