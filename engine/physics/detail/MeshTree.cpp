/*
 * Builds a bounding-box tree over a mesh's triangles, casts rays through it and caches one tree
 * per mesh. The constructor sorts triangle numbers in order_ while Build lays out the nodes, so a
 * leaf is just a range of that array. Raycast walks the nodes nearest first with its own stack,
 * shrinking its range at every hit. TreeFor hands out shared trees and builds a new one when the
 * mesh's version has changed.
 */
#include "engine/physics/detail/MeshTree.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/ProcessState.h"
#include "engine/render/Mesh.h"

namespace engine::physics_detail {
namespace {

constexpr int kLeafSize = 4;

}  // namespace

MeshTree::MeshTree(std::vector<Vector3> vertices, const std::vector<int>& triangles)
    : verts_(std::move(vertices)), indices_(triangles) {
  // Drops an incomplete last triangle: 8 indices become 6.
  indices_.resize(indices_.size() / 3 * 3);
  int n = triangleCount();
  std::vector<Vector3> centroids(static_cast<size_t>(n));
  order_.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Triangle t = triangle(i);
    // Skipped triangles keep their number, so the index reported in a hit still matches the mesh's
    // triangle list.
    if (Vector3::Cross(t.b - t.a, t.c - t.a).sqrMagnitude() == 0.0f) continue;  // no face to hit
    centroids[static_cast<size_t>(i)] = (t.a + t.b + t.c) / 3.0f;
    order_.push_back(i);
  }
  // An empty nodes_ is how Raycast recognises a mesh with nothing to hit.
  if (order_.empty()) return;
  nodes_.reserve(order_.size() / kLeafSize * 2 + 1);
  Build(0, static_cast<int>(order_.size()), centroids, 0);
  bounds_.SetMinMax(nodes_[0].lo, nodes_[0].hi);
}

// Nodes are stored parent first, then the whole left subtree, so the left child is always index +
// 1 and only the right one is recorded. With 10 triangles the left child is node 1 with leaves 2
// and 3, and the root's start becomes 4. A count of 0 marks an inner node.
int MeshTree::Build(int begin, int end, std::vector<Vector3>& centroids, int depth) {
  int index = static_cast<int>(nodes_.size());
  nodes_.push_back({});
  Vector3 lo = Vector3::positiveInfinity(), hi = Vector3::negativeInfinity();
  Vector3 clo = lo, chi = hi;
  for (int i = begin; i < end; ++i) {
    Triangle t = triangle(order_[i]);
    lo = Vector3::Min(lo, Vector3::Min(t.a, Vector3::Min(t.b, t.c)));
    hi = Vector3::Max(hi, Vector3::Max(t.a, Vector3::Max(t.b, t.c)));
    clo = Vector3::Min(clo, centroids[order_[i]]);
    chi = Vector3::Max(chi, centroids[order_[i]]);
  }
  // Nodes are reached by index, not by a held reference, because the recursive push_back can move
  // the array.
  nodes_[index].lo = lo;
  nodes_[index].hi = hi;
  // The stack of Query and Raycast holds 64 nodes: deep enough for any median-split tree.
  if (end - begin <= kLeafSize || depth >= 48) {
    nodes_[index].start = begin;
    nodes_[index].count = end - begin;
    return index;
  }
  Vector3 extent = chi - clo;
  int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  int mid = (begin + end) / 2;
  // Splitting by count rather than position halves the range even when all centroids coincide.
  std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                   [&](int a, int b) { return centroids[a][axis] < centroids[b][axis]; });
  Build(begin, mid, centroids, depth + 1);
  int right = Build(mid, end, centroids, depth + 1);
  nodes_[index].start = right;
  nodes_[index].count = 0;
  return index;
}

bool MeshTree::Raycast(Vector3 o, Vector3 d, float maxT, bool backfaces, RayHit& hit) const {
  if (nodes_.empty()) return false;
  Vector3 inv(1.0f / d.x, 1.0f / d.y, 1.0f / d.z);
  float best = maxT;
  bool found = false;
  struct Entry {
    int node;
    float t;
  };
  Entry stack[64];
  int top = 0;
  float t0;
  if (!RayAabb(o, inv, nodes_[0].lo, nodes_[0].hi, best, t0)) return false;
  stack[top++] = {0, t0};
  while (top > 0) {
    Entry e = stack[--top];
    // A closer hit may have been found after this node was pushed.
    if (e.t > best) continue;
    const Node& n = nodes_[e.node];
    if (n.count > 0) {
      for (int i = n.start; i < n.start + n.count; ++i) {
        int tri = order_[i];
        Triangle t = triangle(tri);
        float th, u, v, det;
        if (!RayTriangle(o, d, t.a, t.b, t.c, best, th, u, v, det)) continue;
        bool front = det > 0.0f;
        // A culled back face must not shorten best, or it would hide front faces behind it.
        if (!front && !backfaces) continue;
        best = th;
        hit = {th, u, v, tri, front};
        found = true;
      }
      continue;
    }
    // Nearer child last, so it is taken first.
    int left = e.node + 1, right = n.start;
    float tl, tr;
    bool hl = RayAabb(o, inv, nodes_[left].lo, nodes_[left].hi, best, tl);
    bool hr = RayAabb(o, inv, nodes_[right].lo, nodes_[right].hi, best, tr);
    if (hl && hr) {
      if (tl <= tr) {
        stack[top++] = {right, tr};
        stack[top++] = {left, tl};
      } else {
        stack[top++] = {left, tl};
        stack[top++] = {right, tr};
      }
    } else if (hl) {
      stack[top++] = {left, tl};
    } else if (hr) {
      stack[top++] = {right, tr};
    }
  }
  return found;
}

namespace {

struct CacheEntry {
  Ref<Mesh> mesh;
  uint64_t version = 0;
  std::shared_ptr<const MeshTree> tree;
};

// The map is never destroyed, only cleared by the process reset, which is registered once on first
// use.
std::unordered_map<const void*, CacheEntry>& Cache() {
  static auto* cache = [] {
    RegisterProcessReset([] { Cache().clear(); });
    return new std::unordered_map<const void*, CacheEntry>();
  }();
  return *cache;
}

}  // namespace

std::shared_ptr<const MeshTree> TreeFor(const Mesh& mesh) {
  auto& cache = Cache();
  const void* key = mesh.anchor().get();
  auto it = cache.find(key);
  // The key alone is not enough: the entry must still refer to this very mesh, and at the same
  // version.
  if (it != cache.end() && it->second.mesh.get() == &mesh && it->second.version == mesh.version())
    return it->second.tree;
  // Forget the trees of meshes that are gone before the cache grows.
  if (cache.size() >= 64 && it == cache.end())
    std::erase_if(cache, [](const auto& kv) { return !kv.second.mesh; });
  // Callers holding the previous tree keep it alive through their own pointer when the entry is
  // replaced.
  auto tree = std::make_shared<const MeshTree>(mesh.vertices(), mesh.triangles());
  cache[key] = {Ref<Mesh>(const_cast<Mesh*>(&mesh)), mesh.version(), tree};
  return tree;
}

}  // namespace engine::physics_detail
