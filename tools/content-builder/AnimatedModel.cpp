/*
 * Builds a small animated glTF model in memory and returns it as the bytes of a .glb. Box
 * geometry, skin weights, inverse bind matrices and animation keys are computed as plain arrays,
 * and each array is appended to one binary buffer with a matching entry in the view and accessor
 * lists. The JSON document is put together last, since it refers to those entries by the indices
 * returned along the way. PackGlb then joins the document and the buffer. Nodes, meshes, materials
 * and samplers are also tied together by position in their lists, so reordering one list means
 * changing the numbers that point into it.
 */
#include "tools/content-builder/AnimatedModel.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/content-builder/Glb.h"

namespace contentbuilder {
namespace {

using Json = nlohmann::json;

// Positions and normals run in parallel, three floats per vertex. Indices are 16-bit, which is
// ample here: the body has 24 vertices and the arm 8 x 24 = 192.
struct Geometry {
  std::vector<float> positions, normals;
  std::vector<uint16_t> indices;
};

// An axis-aligned box from lo to hi, each face with its own four vertices (flat normals),
// counter-clockwise seen from outside (glTF front faces).
void AddBox(Geometry& g, const float lo[3], const float hi[3]) {
  // Six faces of four vertices and two triangles: each call adds 24 vertices and 36 indices.
  // Vertices are not shared between faces, because a shared corner could carry just one normal.
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      // The cyclic choice keeps u x v along +axis: for axis 1, u is z and v is x, and z x x = y.
      // The lo side faces the other way, so its triangles are listed in reverse below.
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      float n[3] = {0, 0, 0};
      n[axis] = side ? 1.0f : -1.0f;
      // Taken before the face's vertices are added, so the indices stay right when several boxes
      // go into one Geometry.
      auto base = static_cast<uint16_t>(g.positions.size() / 3);
      for (int k = 0; k < 4; ++k) {
        float p[3];
        p[axis] = side ? hi[axis] : lo[axis];
        p[u] = (k == 1 || k == 2) ? hi[u] : lo[u];
        p[v] = (k >= 2) ? hi[v] : lo[v];
        g.positions.insert(g.positions.end(), {p[0], p[1], p[2]});
        g.normals.insert(g.normals.end(), {n[0], n[1], n[2]});
      }
      // (u, v) corners 0:(lo,lo) 1:(hi,lo) 2:(hi,hi) 3:(lo,hi); u x v points along +axis.
      if (side) g.indices.insert(g.indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3)});
      else g.indices.insert(g.indices.end(), {base, uint16_t(base + 2), uint16_t(base + 1), base, uint16_t(base + 3), uint16_t(base + 2)});
    }
}

// A rotation as x, y, z, w, the order glTF uses. The axis must have length 1. Dividing by 360
// instead of 180 gives the half angle: 180 degrees about y makes h = pi/2 and the result (0, 1, 0,
// 0).
std::vector<float> Quat(double axisX, double axisY, double axisZ, double degrees) {
  double h = degrees * 3.14159265358979323846 / 360.0;
  double s = std::sin(h);
  return {static_cast<float>(axisX * s), static_cast<float>(axisY * s), static_cast<float>(axisZ * s),
          static_cast<float>(std::cos(h))};
}

}  // namespace

// The size must not be zero, as the arm's weights divide by it.
std::string MakeAnimatedModelGlb(const AnimatedModelInput& in) {
  Json views = Json::array(), accessors = Json::array();
  GlbBuffer bin;
  // Appends the bytes to the buffer and describes them with a new accessor, whose index it
  // returns. No byte offset is given, so each accessor starts at the beginning of its own view.
  auto accessor = [&](const void* data, size_t bytes, int componentType, size_t count, const char* type, int target) {
    int view = bin.Add(data, bytes, views, target);
    accessors.push_back({{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
    return static_cast<int>(accessors.size()) - 1;
  };
  // glTF requires the bounds of POSITION accessors. The accessor must exist already, as the bounds
  // are added to its entry; the huge start values give way to the first vertex.
  auto minMax = [&](int acc, const std::vector<float>& p) {
    float mn[3] = {1e30f, 1e30f, 1e30f}, mx[3] = {-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i + 2 < p.size(); i += 3)
      for (int k = 0; k < 3; ++k) {
        mn[k] = std::fmin(mn[k], p[i + k]);
        mx[k] = std::fmax(mx[k], p[i + k]);
      }
    accessors[static_cast<size_t>(acc)]["min"] = {mn[0], mn[1], mn[2]};
    accessors[static_cast<size_t>(acc)]["max"] = {mx[0], mx[1], mx[2]};
  };

  const float h = static_cast<float>(in.size / 2);
  // Body: a box around the origin.
  Geometry body;
  const float blo[3] = {-h, -h, -h}, bhi[3] = {h, h, h};
  AddBox(body, blo, bhi);
  int bodyPos = accessor(body.positions.data(), body.positions.size() * 4, kGlbFloat, body.positions.size() / 3, "VEC3", kGlbArrayBuffer);
  minMax(bodyPos, body.positions);
  int bodyNrm = accessor(body.normals.data(), body.normals.size() * 4, kGlbFloat, body.normals.size() / 3, "VEC3", kGlbArrayBuffer);
  int bodyIdx = accessor(body.indices.data(), body.indices.size() * 2, kGlbUnsignedShort, body.indices.size(), "SCALAR", kGlbElementArrayBuffer);

  // Arm: a bar from x = h to x = h + 2a, in eight boxes so it bends smoothly; the inner half
  // follows ArmRoot (at x = h), the outer half ArmTip (at x = h + a), blended in between.
  const float a = static_cast<float>(in.size), t = static_cast<float>(in.size / 10);
  Geometry arm;
  const int segments = 8;
  for (int s = 0; s < segments; ++s) {
    // With size 0.5, h is 0.25 and the arm 1.0 long: box 0 spans 0.25 to 0.375 and box 7 ends at
    // 1.25. Neighbouring boxes compute their common x by the same formula, so their vertices get
    // equal weights and the seam stays closed when the arm bends.
    float x0 = h + 2 * a * s / segments, x1 = h + 2 * a * (s + 1) / segments;
    const float lo[3] = {x0, -t, -t}, hi[3] = {x1, t, t};
    AddBox(arm, lo, hi);
  }
  size_t armVerts = arm.positions.size() / 3;
  std::vector<uint8_t> joints(armVerts * 4, 0);
  std::vector<float> weights(armVerts * 4, 0.0f);
  for (size_t i = 0; i < armVerts; ++i) {
    float f = (arm.positions[i * 3] - h) / a;  // 0 at the root joint, 1 at the tip joint, 2 at the end
    // The blend runs from f = 0.5 to f = 1.5: at 0.75 the tip joint has weight 0.25, at 1 both
    // joints have half, and beyond 1.5 the tip joint has it all.
    float tip = std::fmin(1.0f, std::fmax(0.0f, (f - 0.5f) / 1.0f));
    // These are places in the skin's joint list, not node numbers: 0 is node 3 and 1 is node 4.
    // The two unused slots keep joint 0 with weight 0.
    joints[i * 4] = 0;
    joints[i * 4 + 1] = 1;
    // The two weights add up to 1, as glTF asks of a vertex's weights.
    weights[i * 4] = 1.0f - tip;
    weights[i * 4 + 1] = tip;
  }
  int armPos = accessor(arm.positions.data(), arm.positions.size() * 4, kGlbFloat, armVerts, "VEC3", kGlbArrayBuffer);
  minMax(armPos, arm.positions);
  int armNrm = accessor(arm.normals.data(), arm.normals.size() * 4, kGlbFloat, armVerts, "VEC3", kGlbArrayBuffer);
  int armJoints = accessor(joints.data(), joints.size(), kGlbUnsignedByte, armVerts, "VEC4", kGlbArrayBuffer);
  int armWeights = accessor(weights.data(), weights.size() * 4, kGlbFloat, armVerts, "VEC4", kGlbArrayBuffer);
  int armIdx = accessor(arm.indices.data(), arm.indices.size() * 2, kGlbUnsignedShort, arm.indices.size(), "SCALAR", kGlbElementArrayBuffer);
  // Inverse bind matrices (column-major): the joints rest at x = h and x = h + a, unrotated.
  std::vector<float> ibm;
  // The order must be that of the skin's "joints" list, ArmRoot and then ArmTip.
  for (float jx : {h, h + a}) {
    // The translation sits in elements 12 to 14. Moving by -jx brings a vertex into the joint's
    // own space, so at rest joint and inverse cancel and the bar keeps its modelled shape.
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -jx, 0, 0, 1};
    ibm.insert(ibm.end(), m, m + 16);
  }
  int ibmAcc = accessor(ibm.data(), ibm.size() * 4, kGlbFloat, 2, "MAT4", 0);

  // The animation: nine keys over the length.
  const int keys = 9;
  std::vector<float> times, spin, bob, swing;
  for (int k = 0; k < keys; ++k) {
    // Runs from 0 to 1 with both ends included, so the last key falls exactly on in.seconds.
    double f = static_cast<double>(k) / (keys - 1);
    times.push_back(static_cast<float>(f * in.seconds));
    // Keys are 45 degrees apart, so interpolation follows the whole turn; a first and last key
    // alone would be the same orientation and give no motion. The last key is the first with its
    // sign reversed, the same orientation, so the turn closes.
    std::vector<float> q = Quat(0, 1, 0, 360.0 * f);
    spin.insert(spin.end(), q.begin(), q.end());
    // One sine wave: with size 0.5 the height is 0.05 at key 2, 0 at key 4 and -0.05 at key 6.
    bob.insert(bob.end(), {0.0f, static_cast<float>(in.size / 10 * std::sin(f * 2 * 3.14159265358979323846)), 0.0f});
    std::vector<float> w = Quat(0, 0, 1, 45.0 * std::sin(f * 2 * 3.14159265358979323846));
    swing.insert(swing.end(), w.begin(), w.end());
  }
  // All three samplers share these times. glTF requires min and max on an animation's input
  // accessor.
  int timeAcc = accessor(times.data(), times.size() * 4, kGlbFloat, times.size(), "SCALAR", 0);
  accessors[static_cast<size_t>(timeAcc)]["min"] = {times.front()};
  accessors[static_cast<size_t>(timeAcc)]["max"] = {times.back()};
  int spinAcc = accessor(spin.data(), spin.size() * 4, kGlbFloat, keys, "VEC4", 0);
  int bobAcc = accessor(bob.data(), bob.size() * 4, kGlbFloat, keys, "VEC3", 0);
  int swingAcc = accessor(swing.data(), swing.size() * 4, kGlbFloat, keys, "VEC4", 0);

  auto colour = [](const char* name, double r, double g, double b) {
    return Json{{"name", name},
                {"pbrMetallicRoughness", {{"baseColorFactor", {r, g, b, 1.0}}, {"metallicFactor", 0.0}, {"roughnessFactor", 0.8}}}};
  };
  // Nodes are numbered by position: 0 Satellite, 1 Body, 2 Arm, 3 ArmRoot, 4 ArmTip. The children,
  // the skin's joints and the channel targets use these numbers. ArmTip's translation is relative
  // to ArmRoot, which puts it at h + a. The views and accessors are copied in here, so an accessor
  // added afterwards would not reach the document.
  Json gltf{
      {"asset", {{"version", "2.0"}, {"generator", "globe-content-builder"}}},
      {"scene", 0},
      {"scenes", Json::array({{{"nodes", {0}}}})},
      {"nodes", Json::array({
                    {{"name", "Satellite"}, {"children", {1, 2, 3}}},
                    {{"name", "Body"}, {"mesh", 0}},
                    {{"name", "Arm"}, {"mesh", 1}, {"skin", 0}},
                    {{"name", "ArmRoot"}, {"translation", {h, 0, 0}}, {"children", {4}}},
                    {{"name", "ArmTip"}, {"translation", {a, 0, 0}}},
                })},
      {"skins", Json::array({{{"joints", {3, 4}}, {"inverseBindMatrices", ibmAcc}, {"skeleton", 3}}})},
      {"meshes", Json::array({
                     {{"name", "Body"}, {"primitives", Json::array({{{"attributes", {{"POSITION", bodyPos}, {"NORMAL", bodyNrm}}},
                                                                     {"indices", bodyIdx}, {"material", 0}, {"mode", 4}}})}},
                     {{"name", "Arm"},
                      {"primitives", Json::array({{{"attributes", {{"POSITION", armPos}, {"NORMAL", armNrm},
                                                                   {"JOINTS_0", armJoints}, {"WEIGHTS_0", armWeights}}},
                                                   {"indices", armIdx}, {"material", 1}, {"mode", 4}}})}},
                 })},
      {"materials", Json::array({colour("gold", 0.9, 0.7, 0.2), colour("panel", 0.2, 0.4, 0.9)})},
      {"animations", Json::array({{{"name", "Orbit"},
                                   {"samplers", Json::array({{{"input", timeAcc}, {"output", spinAcc}, {"interpolation", "LINEAR"}},
                                                             {{"input", timeAcc}, {"output", bobAcc}, {"interpolation", "LINEAR"}},
                                                             {{"input", timeAcc}, {"output", swingAcc}, {"interpolation", "LINEAR"}}})},
                                   {"channels", Json::array({{{"sampler", 0}, {"target", {{"node", 0}, {"path", "rotation"}}}},
                                                             {{"sampler", 1}, {"target", {{"node", 0}, {"path", "translation"}}}},
                                                             {{"sampler", 2}, {"target", {{"node", 4}, {"path", "rotation"}}}}})}}})},
      {"bufferViews", views},
      {"accessors", accessors},
  };
  return PackGlb(std::move(gltf), bin);
}

}  // namespace contentbuilder
