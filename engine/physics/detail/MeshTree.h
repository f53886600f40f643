// MeshTree: a bounding-volume tree over a mesh's triangles, in the mesh's own space.
//
// Built once per mesh version (TreeFor keeps them by mesh and version, so colliders that share a
// mesh share its tree) and then read only. Nodes split the triangles at the median centroid of
// their longest axis down to a few triangles per leaf, which keeps a ray on a 10k-triangle globe
// to a few dozen triangle tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/detail/Geometry.h"

namespace engine {
class Mesh;
}

namespace engine::physics_detail {

class MeshTree {
 public:
  // A tree over the triangles (index triples into vertices); degenerate triangles are left out.
  MeshTree(std::vector<Vector3> vertices, const std::vector<int>& triangles);

  struct RayHit {
    float t = 0.0f;
    float u = 0.0f, v = 0.0f;  // weights of the triangle's second and third vertex
    int triangle = -1;         // index into the mesh's triangle list / 3
    bool front = true;
  };
  // The nearest triangle along o + t d (any direction length) with t in (0, maxT]; back faces
  // only when backfaces is set.
  bool Raycast(Vector3 o, Vector3 d, float maxT, bool backfaces, RayHit& hit) const;
  // Calls fn(triangle index) for each triangle whose box meets box; fn returns false to stop.
  template <typename Fn>
  void Query(const Bounds& box, Fn&& fn) const;

  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  // Triangle i (by its index in the mesh's list) in the mesh's space.
  Triangle triangle(int i) const {
    return {verts_[indices_[3 * i]], verts_[indices_[3 * i + 1]], verts_[indices_[3 * i + 2]]};
  }
  int vertexIndex(int triangle, int corner) const { return indices_[3 * triangle + corner]; }
  const Bounds& bounds() const { return bounds_; }
  bool empty() const { return nodes_.empty(); }

 private:
  struct Node {
    Vector3 lo, hi;
    int start = 0;  // leaf: first entry of order_; inner: index of the right child (left is next)
    int count = 0;  // triangles in a leaf, 0 for an inner node
  };
  int Build(int begin, int end, std::vector<Vector3>& centroids, int depth);

  std::vector<Vector3> verts_;
  std::vector<int> indices_;  // the mesh's triangle list, all of it
  std::vector<int> order_;    // usable triangles, grouped by leaf
  std::vector<Node> nodes_;
  Bounds bounds_;
};

template <typename Fn>
void MeshTree::Query(const Bounds& box, Fn&& fn) const {
  if (nodes_.empty()) return;
  Vector3 lo = box.min(), hi = box.max();
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = nodes_[stack[--top]];
    if (n.lo.x > hi.x || n.hi.x < lo.x || n.lo.y > hi.y || n.hi.y < lo.y || n.lo.z > hi.z || n.hi.z < lo.z) continue;
    if (n.count > 0) {
      for (int i = n.start; i < n.start + n.count; ++i) {
        Triangle t = triangle(order_[i]);
        if (std::min({t.a.x, t.b.x, t.c.x}) > hi.x || std::max({t.a.x, t.b.x, t.c.x}) < lo.x ||
            std::min({t.a.y, t.b.y, t.c.y}) > hi.y || std::max({t.a.y, t.b.y, t.c.y}) < lo.y ||
            std::min({t.a.z, t.b.z, t.c.z}) > hi.z || std::max({t.a.z, t.b.z, t.c.z}) < lo.z)
          continue;
        if (!fn(order_[i])) return;
      }
    } else {
      int self = static_cast<int>(&n - nodes_.data());
      stack[top++] = n.start;
      stack[top++] = self + 1;
    }
  }
}

// The tree of a mesh's current triangles (shared, rebuilt when the mesh's version changes).
std::shared_ptr<const MeshTree> TreeFor(const Mesh& mesh);

}  // namespace engine::physics_detail
