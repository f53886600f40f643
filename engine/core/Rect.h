// Rect: an axis-aligned 2-D rectangle (screen and UI areas, texture regions).
//
// Stored as x, y (the minimum corner) and width, height, as in the original engine library. The
// edge setters (SetXMin, SetYMax, SetMin, ...) move one edge and keep the opposite one, so they
// change the size; SetPosition/SetCenter move the whole rectangle. Contains includes the minimum
// edges and excludes the maximum ones. == is exact.
#pragma once

#include <iosfwd>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }

  constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
  }
  constexpr void SetPosition(Vector2 p) {
    x = p.x;
    y = p.y;
  }
  constexpr void SetSize(Vector2 s) {
    width = s.x;
    height = s.y;
  }
  constexpr void SetCenter(Vector2 c) {
    x = c.x - width / 2.0f;
    y = c.y - height / 2.0f;
  }
  // Edge setters: the opposite edge stays where it is.
  constexpr void SetXMin(float v) {
    float oldXMax = xMax();
    x = v;
    width = oldXMax - x;
  }
  constexpr void SetYMin(float v) {
    float oldYMax = yMax();
    y = v;
    height = oldYMax - y;
  }
  constexpr void SetXMax(float v) { width = v - x; }
  constexpr void SetYMax(float v) { height = v - y; }
  constexpr void SetMin(Vector2 v) {
    SetXMin(v.x);
    SetYMin(v.y);
  }
  constexpr void SetMax(Vector2 v) {
    SetXMax(v.x);
    SetYMax(v.y);
  }

  // Inside, counting the minimum edges and not the maximum ones.
  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // As Contains(Vector2), ignoring z.
  constexpr bool Contains(Vector3 p) const { return Contains(Vector2(p.x, p.y)); }
  // With allowInverse, a rectangle with negative width or height is treated as its mirror.
  constexpr bool Contains(Vector3 p, bool allowInverse) const {
    if (!allowInverse) return Contains(p);
    bool inX = (width < 0.0f && p.x <= xMin() && p.x > xMax()) || (width >= 0.0f && p.x >= xMin() && p.x < xMax());
    bool inY = (height < 0.0f && p.y <= yMin() && p.y > yMax()) || (height >= 0.0f && p.y >= yMin() && p.y < yMax());
    return inX && inY;
  }
  // True when the interiors intersect (touching edges do not overlap).
  constexpr bool Overlaps(Rect o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  constexpr bool Overlaps(Rect o, bool allowInverse) const {
    Rect self = *this;
    if (allowInverse) {
      self = OrderMinMax(self);
      o = OrderMinMax(o);
    }
    return self.Overlaps(o);
  }

  // The point at normalised coordinates (0..1 each, clamped) inside the rectangle.
  static constexpr Vector2 NormalizedToPoint(Rect r, Vector2 normalized) {
    return {Mathf::Lerp(r.x, r.xMax(), normalized.x), Mathf::Lerp(r.y, r.yMax(), normalized.y)};
  }
  // The normalised coordinates (clamped to 0..1) of a point.
  static constexpr Vector2 PointToNormalized(Rect r, Vector2 point) {
    return {Mathf::InverseLerp(r.x, r.xMax(), point.x), Mathf::InverseLerp(r.y, r.yMax(), point.y)};
  }

 private:
  static constexpr Rect OrderMinMax(Rect r) {
    if (r.xMin() > r.xMax()) {
      float t = r.xMin();
      r.SetXMin(r.xMax());
      r.SetXMax(t);
    }
    if (r.yMin() > r.yMax()) {
      float t = r.yMin();
      r.SetYMin(r.yMax());
      r.SetYMax(t);
    }
    return r;
  }
};

constexpr bool operator==(Rect a, Rect b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(Rect a, Rect b) { return !(a == b); }

// "(x:.., y:.., width:.., height:..)" for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, Rect r);

}  // namespace engine
