// LineRenderer and TrailRenderer: strips of quads along a list of points.
//
//   auto* line = go->AddComponent<LineRenderer>();
//   line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
//   line->SetWidths(0.1f, 0.05f);                      // startWidth, endWidth
//   line->SetColors(Color::white(), Color::clear());   // startColor, endColor
//   line->SetTextureMode(LineTextureMode::Tile);       // the texture repeats once per world unit
//
// Both are Renderers (materials, sorting, enabled) sharing the strip's look: the width along the
// strip is widthCurve(t) * widthMultiplier and the colour colorGradient(t), with t from 0 at the
// first point to 1 at the last, measured by distance along the strip. startWidth/endWidth and
// startColor/endColor read and write the ends of that curve and gradient, as in the original.
//
// The geometry is built on the CPU for the backend (BuildGeometry, BakeMesh): two vertices per
// point, a quad per segment, in world space. With alignment View the strip turns to face the
// viewer (so it is built per camera); with TransformZ it lies flat, facing the transform's z axis.
// Texture u runs by textureMode: Stretch 0..1 by distance, Tile the distance in world units
// (scale it with the material's texture scale), DistributePerSegment 0..1 by point index,
// RepeatPerSegment the point index; v is 0 on one edge and 1 on the other. Corner and cap
// vertices are stored but not built (square joins and ends).
//
// A TrailRenderer records its object's world position each frame (LateUpdate): a new point
// once the object has moved minVertexDistance from the last one, the newest point always at the
// object; points older than `time` seconds (scaled time) drop off the tail. t is 0 at the object.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;

// The original's numbers.
enum class LineAlignment { View = 0, TransformZ = 1 };
enum class LineTextureMode { Stretch = 0, Tile = 1, DistributePerSegment = 2, RepeatPerSegment = 3 };

// Vertices built on the CPU for the backend (world space unless a caller says otherwise).
struct DynamicGeometry {
  std::vector<Vector3> positions;
  std::vector<Color> colors;
  std::vector<Vector2> uv;
  std::vector<int> indices;  // triangles
  void Clear() {
    positions.clear();
    colors.clear();
    uv.clear();
    indices.clear();
  }
  // Copies into a mesh (one submesh); with toLocal, positions go through it first.
  void ToMesh(Mesh& mesh, const Matrix4x4* toLocal = nullptr) const;
};

// What LineRenderer and TrailRenderer share: the strip's width, colour and texture layout.
class StripRenderer : public Renderer {
 public:
  const AnimationCurve& widthCurve() const { return widthCurve_; }
  void SetWidthCurve(AnimationCurve c) { widthCurve_ = std::move(c); }
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
  float startWidth() const;
  void SetStartWidth(float w);
  float endWidth() const;
  void SetEndWidth(float w);
  void SetWidths(float start, float end);
  const Gradient& colorGradient() const { return colorGradient_; }
  void SetColorGradient(Gradient g) { colorGradient_ = std::move(g); }
  Color startColor() const { return colorGradient_.Evaluate(0); }
  void SetStartColor(Color c);
  Color endColor() const { return colorGradient_.Evaluate(1); }
  void SetEndColor(Color c);
  void SetColors(Color start, Color end);
  LineAlignment alignment() const { return alignment_; }
  void SetAlignment(LineAlignment a) { alignment_ = a; }
  LineTextureMode textureMode() const { return textureMode_; }
  void SetTextureMode(LineTextureMode m) { textureMode_ = m; }
  int numCornerVertices() const { return numCornerVertices_; }
  void SetNumCornerVertices(int n) { numCornerVertices_ = n < 0 ? 0 : n; }
  int numCapVertices() const { return numCapVertices_; }
  void SetNumCapVertices(int n) { numCapVertices_ = n < 0 ? 0 : n; }

  // The width and colour at t (0..1 along the strip).
  float WidthAt(float t) const { return widthCurve_.Evaluate(t) * widthMultiplier_; }
  Color ColorAt(float t) const { return colorGradient_.Evaluate(t); }

  // The strip through the world points the renderer shows, seen from viewPosition.
  virtual void BuildGeometry(const Vector3& viewPosition, DynamicGeometry& out) const = 0;
  // The world points of the strip, in drawing order.
  virtual std::vector<Vector3> WorldPoints() const = 0;
  Bounds localBounds() const override;

 protected:
  template <typename T>
  static void ReflectStrip(TypeBuilder<T>& t);
  void BuildStrip(const std::vector<Vector3>& points, const Vector3& viewPosition, DynamicGeometry& out) const;
  void SetCurveEnd(bool start, float value);
  void SetGradientEnd(bool start, Color c);

  AnimationCurve widthCurve_ = AnimationCurve{Keyframe(0, 1)};
  float widthMultiplier_ = 1.0f;
  Gradient colorGradient_;
  LineAlignment alignment_ = LineAlignment::View;
  LineTextureMode textureMode_ = LineTextureMode::Stretch;
  int numCornerVertices_ = 0;
  int numCapVertices_ = 0;
};

class LineRenderer final : public StripRenderer {
 public:
  ENGINE_TYPE_NAME("LineRenderer")
  static void Reflect(TypeBuilder<LineRenderer>& t);

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin or drops the last ones.
  void SetPositionCount(int n);
  // Index outside 0..positionCount-1: a logged error, nothing changes (GetPosition gives zero).
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& ps);
  const std::vector<Vector3>& GetPositions() const { return positions_; }
  // Points are world positions (true) or in the transform's space.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
  // Joins the last point back to the first.
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }

  std::vector<Vector3> WorldPoints() const override;
  void BuildGeometry(const Vector3& viewPosition, DynamicGeometry& out) const override;
  // The strip as a mesh, facing camera (or the main camera; none: seen from the transform's -z);
  // with useTransform false the vertices are in the renderer's own space, else in world space.
  void BakeMesh(Mesh* mesh, Camera* camera = nullptr, bool useTransform = false) const;

 private:
  std::vector<Vector3> positions_ = {Vector3(0, 0, 0), Vector3(0, 0, 1)};
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

class TrailRenderer final : public StripRenderer {
 public:
  ENGINE_TYPE_NAME("TrailRenderer")
  static void Reflect(TypeBuilder<TrailRenderer>& t);

  // Seconds a point lives.
  float time() const { return time_; }
  void SetTime(float t) { time_ = t; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
  // Whether new points are added (old ones still age and drop off).
  bool emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }
  // Destroys the object once the trail has emptied after having points.
  bool autodestruct() const { return autodestruct_; }
  void SetAutodestruct(bool on) { autodestruct_ = on; }
  // Points, oldest first.
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;
  void AddPosition(Vector3 p);
  void Clear() { points_.clear(); }

  std::vector<Vector3> WorldPoints() const override;
  void BuildGeometry(const Vector3& viewPosition, DynamicGeometry& out) const override;

  void LateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    float time = 0;
  };
  void Age(float now);
  std::vector<Point> points_;
  float time_ = 5.0f;
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
  bool autodestruct_ = false;
  bool hadPoints_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::LineAlignment, {engine::LineAlignment::View, "View"},
                  {engine::LineAlignment::TransformZ, "TransformZ"}, {engine::LineAlignment::TransformZ, "Local"})
ENGINE_ENUM_NAMES(engine::LineTextureMode, {engine::LineTextureMode::Stretch, "Stretch"},
                  {engine::LineTextureMode::Tile, "Tile"},
                  {engine::LineTextureMode::DistributePerSegment, "DistributePerSegment"},
                  {engine::LineTextureMode::RepeatPerSegment, "RepeatPerSegment"})
