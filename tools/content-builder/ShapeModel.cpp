/*
 * Builds a glTF model from a JSON recipe of named parts. MakeShapeGlb writes the vertex data of
 * the basic shapes into one GlbBuffer, then turns each part into a node, with a material and a
 * mesh unless its shape is "none", and last adds an optional animation of one node. Parts of the
 * same shape share vertex data, so size comes from the node and colour from the material. Parents
 * have to be listed before their children. Views and accessors go into the document at the end,
 * because the animation adds to them.
 */
#include "tools/content-builder/ShapeModel.h"

#include "tools/content-builder/Glb.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace contentbuilder {
namespace {

using Json = nlohmann::json;

constexpr double kPi = 3.14159265358979323846;

// Flat arrays: three floats per vertex for positions and normals, two for uvs. uvs stays empty for
// a shape without texture coordinates. 16-bit indices are enough here, as the largest shape, the
// ball, has 17 * 11 = 187 vertices.
struct Shape {
  std::vector<float> positions, normals, uvs;
  std::vector<uint16_t> indices;
};

// A unit cube, four vertices per face so each face has its own normal; counter-clockwise seen
// from outside (glTF front faces).
Shape Box() {
  Shape s;
  const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const auto& f : n) {
    // Two axes spanning the face, u x v = n.
    float u[3], v[3];
    // The sign of the normal goes into u, which reverses the winding on the negative faces. For n
    // = (-1, 0, 0), u is (0, -1, 0) and v is (0, 0, 1), whose cross product is n again. With a
    // fixed u three faces would point inwards.
    if (f[0] != 0) { u[0] = 0; u[1] = f[0]; u[2] = 0; v[0] = 0; v[1] = 0; v[2] = 1; }
    else if (f[1] != 0) { u[0] = 0; u[1] = 0; u[2] = f[1]; v[0] = 1; v[1] = 0; v[2] = 0; }
    else { u[0] = f[2]; u[1] = 0; u[2] = 0; v[0] = 0; v[1] = 1; v[2] = 0; }
    const uint16_t base = static_cast<uint16_t>(s.positions.size() / 3);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      for (int k = 0; k < 3; ++k) {
        // The face's centre plus a step along both axes, halved: n = (1, 0, 0) with corner (-1,
        // -1) gives (0.5, -0.5, -0.5).
        s.positions.push_back(0.5f * (f[k] + c[0] * u[k] + c[1] * v[k]));
        s.normals.push_back(f[k]);
      }
    }
    s.indices.insert(s.indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2),
                                       uint16_t(base + 3)});
  }
  return s;
}

// A unit square in the xy plane facing +z, with texture coordinates (v = 0 at its top): a
// picture or video screen.
Shape Quad() {
  Shape s;
  s.positions = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
  s.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  s.uvs = {0, 1, 1, 1, 1, 0, 0, 0};
  s.indices = {0, 1, 2, 0, 2, 3};
  return s;
}

// A unit sphere (radius 0.5) of 16 meridians and 10 rings, with texture coordinates of an
// equirectangular map (u along the meridians from +z, v = 0 at the north pole).
Shape Ball() {
  Shape s;
  const int seg = 16, rings = 10;
  for (int r = 0; r <= rings; ++r) {
    const double lat = kPi / 2 - kPi * r / rings;
    // Runs to seg inclusive: the 17th vertex repeats the first one's place but has u = 1 instead
    // of 0. Without it the last strip would squeeze the whole texture, mirrored, into one column.
    for (int m = 0; m <= seg; ++m) {
      const double lon = 2 * kPi * m / seg;
      const double x = std::cos(lat) * std::sin(lon), y = std::sin(lat), z = std::cos(lat) * std::cos(lon);
      s.positions.insert(s.positions.end(), {float(0.5 * x), float(0.5 * y), float(0.5 * z)});
      s.normals.insert(s.normals.end(), {float(x), float(y), float(z)});
      s.uvs.insert(s.uvs.end(), {float(m) / seg, float(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int m = 0; m < seg; ++m) {
      // A ring holds 17 vertices, so r = 1, m = 2 gives a = 19, b = 20, c = 36 and d = 37. In the
      // rings at the poles one triangle of each quad has practically no area.
      const uint16_t a = uint16_t(r * (seg + 1) + m), b = uint16_t(a + 1), c = uint16_t(a + seg + 1), d = uint16_t(c + 1);
      s.indices.insert(s.indices.end(), {a, c, b, b, c, d});
    }
  return s;
}

// The fallback serves only a missing key; a value that is present but malformed throws, with where
// naming the part in the message.
std::vector<double> Numbers(const Json& part, const char* key, size_t n, std::vector<double> fallback,
                            const std::string& where) {
  if (!part.contains(key)) return fallback;
  const Json& v = part[key];
  if (!v.is_array() || v.size() != n) throw std::invalid_argument(where + ": \"" + key + "\" must be " + std::to_string(n) + " numbers");
  std::vector<double> out;
  for (const Json& x : v) {
    // is_number is asked first, since get on a string would throw the JSON library's own error
    // instead of this message.
    if (!x.is_number() || !std::isfinite(x.get<double>()))
      throw std::invalid_argument(where + ": \"" + key + "\" must be finite numbers");
    out.push_back(x.get<double>());
  }
  return out;
}

// The rotation of turning by degrees about a (normalised) axis, as x, y, z, w.
std::vector<double> AxisAngle(std::vector<double> axis, double degrees) {
  // The axis must not be zero, or this length becomes a zero divisor.
  const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  // Half the angle in radians, which is why it divides by 360 and not 180: 90 degrees about y
  // gives (0, 0.707, 0, 0.707).
  const double h = degrees * kPi / 360.0;
  return {axis[0] / len * std::sin(h), axis[1] / len * std::sin(h), axis[2] / len * std::sin(h), std::cos(h)};
}

// The quaternion product, in x, y, z, w order. The result turns by b first and then by a, so
// swapping the arguments changes the pose.
std::vector<double> Multiply(const std::vector<double>& a, const std::vector<double>& b) {
  return {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1], a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
          a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3], a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}

// Euler angles in degrees, turned about z, then x, then y.
std::vector<double> Euler(const std::vector<double>& e) {
  // The rightmost factor acts first. e holds the angles about x, y and z in that order, whatever
  // the order of turning.
  return Multiply(AxisAngle({0, 1, 0}, e[1]), Multiply(AxisAngle({1, 0, 0}, e[0]), AxisAngle({0, 0, 1}, e[2])));
}

// glTF wants linear colour factors. A plain power stands in for the exact sRGB curve: 0.8 becomes
// about 0.61.
double Linear(double srgb) { return std::pow(srgb, 2.2); }

}  // namespace

std::string MakeShapeGlb(const Json& recipe) {
  if (!recipe.is_object() || !recipe.contains("parts") || !recipe["parts"].is_array() || recipe["parts"].empty())
    throw std::invalid_argument("a shape model needs a list of \"parts\"");
  Json views = Json::array(), accessors = Json::array(), meshes = Json::array(), materials = Json::array(),
       nodes = Json::array();
  GlbBuffer bin;
  auto accessor = [&](int view, int type, size_t count, const char* kind) {
    accessors.push_back({{"bufferView", view}, {"componentType", type}, {"count", count}, {"type", kind}});
    return static_cast<int>(accessors.size()) - 1;
  };
  // The two shapes' vertex data, shared by every part of that shape.
  std::map<std::string, Json> attributes;
  std::map<std::string, int> indexAccessor;
  // Box and ball are written whether or not a part uses them, so their accessor numbers are the
  // same in every model; the quad has to come after them to keep it so.
  std::vector<std::pair<std::string, Shape>> shapes{{"box", Box()}, {"ball", Ball()}};
  // The quad's data is written only into models that use it, so the others keep their bytes.
  for (const Json& part : recipe["parts"])
    if (part.is_object() && part.value("shape", std::string()) == "quad") {
      shapes.emplace_back("quad", Quad());
      break;
    }
  for (const auto& [name, shape] : shapes) {
    const size_t count = shape.positions.size() / 3;
    int pos = accessor(bin.Add(shape.positions.data(), shape.positions.size() * 4, views, kGlbArrayBuffer), kGlbFloat, count, "VEC3");
    accessors[pos]["min"] = {-0.5, -0.5, -0.5};
    accessors[pos]["max"] = {0.5, 0.5, 0.5};
    int nrm = accessor(bin.Add(shape.normals.data(), shape.normals.size() * 4, views, kGlbArrayBuffer), kGlbFloat, count, "VEC3");
    attributes[name] = {{"POSITION", pos}, {"NORMAL", nrm}};
    if (!shape.uvs.empty())
      attributes[name]["TEXCOORD_0"] =
          accessor(bin.Add(shape.uvs.data(), shape.uvs.size() * 4, views, kGlbArrayBuffer), kGlbFloat, count, "VEC2");
    indexAccessor[name] = accessor(bin.Add(shape.indices.data(), shape.indices.size() * 2, views, kGlbElementArrayBuffer),
                                   kGlbUnsignedShort, shape.indices.size(), "SCALAR");
  }

  // Maps the names of the parts read so far to their node indices, for the check on duplicates,
  // the search for a parent and the animation's target.
  std::map<std::string, int> nodeOf;
  std::vector<int> roots;
  for (const Json& part : recipe["parts"]) {
    if (!part.is_object() || !part.contains("name") || !part["name"].is_string())
      throw std::invalid_argument("every part needs a \"name\"");
    const std::string name = part["name"].get<std::string>();
    const std::string where = "part \"" + name + "\"";
    if (nodeOf.count(name)) throw std::invalid_argument(where + ": the name is used twice");
    const std::string shape = part.value("shape", std::string("box"));
    if (shape != "box" && shape != "ball" && shape != "quad" && shape != "none")
      throw std::invalid_argument(where + ": \"shape\" is box, ball, quad or none");
    const auto position = Numbers(part, "position", 3, {0, 0, 0}, where);
    const auto scale = Numbers(part, "scale", 3, {1, 1, 1}, where);
    const auto rotation = Numbers(part, "rotation", 3, {0, 0, 0}, where);
    const auto color = Numbers(part, "color", 3, {0.8, 0.8, 0.8}, where);
    for (double s : scale)
      if (!(s > 0)) throw std::invalid_argument(where + ": scales must be positive");
    // glTF takes the rotation as a quaternion, and the whole pose is relative to the parent node.
    // The animation reads translation and rotation back from here as its starting pose.
    Json node{{"name", name}, {"translation", position}, {"rotation", Euler(rotation)}, {"scale", scale}};
    // A "none" part is a bare node with a pose, which can carry children or be animated as a
    // pivot.
    if (shape != "none") {
      // Each visible part needs its own mesh, even for a repeated shape, because the material is
      // named in the mesh's primitive. Only the accessors are shared.
      materials.push_back({{"name", name},
                           {"pbrMetallicRoughness",
                            {{"baseColorFactor", {Linear(color[0]), Linear(color[1]), Linear(color[2]), 1.0}},
                             {"metallicFactor", 0.0},
                             {"roughnessFactor", 0.8}}}});
      meshes.push_back({{"name", name},
                        {"primitives", Json::array({{{"attributes", attributes[shape]},
                                                     {"indices", indexAccessor[shape]},
                                                     {"material", materials.size() - 1},
                                                     {"mode", 4}}})}});
      node["mesh"] = meshes.size() - 1;
    }
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(node);
    nodeOf[name] = index;
    if (part.contains("parent")) {
      const std::string parent = part["parent"].is_string() ? part["parent"].get<std::string>() : std::string();
      auto it = nodeOf.find(parent);
      if (it == nodeOf.end()) throw std::invalid_argument(where + ": the parent must be an earlier part");
      // The first push_back turns the missing value into an array, so a node without children has
      // no "children" key at all.
      nodes[it->second]["children"].push_back(index);
    } else {
      // The scene lists only nodes without a parent; the others are reached through theirs.
      roots.push_back(index);
    }
  }

  Json gltf{{"asset", {{"version", "2.0"}, {"generator", "globe-content-builder"}}},
            {"scene", 0},
            {"scenes", Json::array({{{"nodes", roots}}})},
            {"nodes", nodes},
            {"meshes", meshes},
            {"materials", materials}};

  if (recipe.contains("animation")) {
    const Json& a = recipe["animation"];
    const std::string where = "the animation";
    // The tests run left to right, so the name is read only once it is known to be a string.
    if (!a.is_object() || !a.contains("node") || !a["node"].is_string() || !nodeOf.count(a["node"].get<std::string>()))
      throw std::invalid_argument(where + ": \"node\" must name a part");
    const double seconds = a.value("seconds", 2.0);
    // One or both may be given; each becomes its own channel on the same node.
    const bool turns = a.contains("angles"), moves = a.contains("offsets");
    if (!(turns || moves) || !(seconds > 0))
      throw std::invalid_argument(where + ": \"angles\" or \"offsets\" and positive \"seconds\"");
    const int node = nodeOf[a["node"].get<std::string>()];
    Json samplers = Json::array(), channels = Json::array();
    // Keys are evenly spaced; the last returns to the first so the loop is seamless.
    auto channel = [&](const char* path, const std::vector<std::vector<double>>& keys, const char* kind) {
      std::vector<float> times, values;
      for (size_t i = 0; i < keys.size(); ++i) {
        // keys includes the closing key, so three angles over 2 seconds make four keys at 0,
        // 0.667, 1.333 and 2. The callers pass at least three keys, so the divisor isn't zero.
        times.push_back(static_cast<float>(seconds * i / (keys.size() - 1)));
        for (double v : keys[i]) values.push_back(static_cast<float>(v));
      }
      // Target 0 leaves the view without a "target", which is meant for vertex and index data
      // only.
      int in = accessor(bin.Add(times.data(), times.size() * 4, views, 0), kGlbFloat, times.size(), "SCALAR");
      accessors[in]["min"] = {times.front()};
      accessors[in]["max"] = {times.back()};
      // The count is the number of keys, not of floats: each time needs one output element, and
      // kind says how many floats that is.
      int out = accessor(bin.Add(values.data(), values.size() * 4, views, 0), kGlbFloat, times.size(), kind);
      samplers.push_back({{"input", in}, {"output", out}, {"interpolation", "LINEAR"}});
      channels.push_back({{"sampler", samplers.size() - 1}, {"target", {{"node", node}, {"path", path}}}});
    };
    size_t count = 0;
    if (turns) {
      const auto axis = Numbers(a, "axis", 3, {0, 1, 0}, where);
      if (axis[0] == 0 && axis[1] == 0 && axis[2] == 0) throw std::invalid_argument(where + ": the axis is zero");
      if (!a["angles"].is_array() || a["angles"].size() < 2) throw std::invalid_argument(where + ": at least two \"angles\"");
      // Turns from the node's own pose.
      std::vector<double> base = nodes[node]["rotation"].get<std::vector<double>>();
      std::vector<std::vector<double>> keys;
      for (const Json& angle : a["angles"]) {
        if (!angle.is_number() || !std::isfinite(angle.get<double>())) throw std::invalid_argument(where + ": angles must be finite");
        // With base on the left the turn happens about the node's own axes, before its pose is
        // applied. Each angle is measured from that pose, not from the angle before.
        keys.push_back(Multiply(base, AxisAngle(axis, angle.get<double>())));
      }
      count = keys.size();
      // Players blend rotations the short way round, so neighbouring angles should lie less than
      // 180 degrees apart: 0, 120, 240 closes with another 120 forwards and makes a full turn.
      keys.push_back(keys.front());
      channel("rotation", keys, "VEC4");
    }
    if (moves) {
      // Moves away from the node's own position by each offset.
      if (!a["offsets"].is_array() || a["offsets"].size() < 2) throw std::invalid_argument(where + ": at least two \"offsets\"");
      // Both channels spread their keys over the same seconds, so equal counts make each offset
      // fall at the same time as its angle. count was taken before the closing key was added.
      if (turns && a["offsets"].size() != count) throw std::invalid_argument(where + ": as many \"offsets\" as \"angles\"");
      std::vector<double> base = nodes[node]["translation"].get<std::vector<double>>();
      std::vector<std::vector<double>> keys;
      for (const Json& offset : a["offsets"]) {
        // Wraps the bare value in an object so that Numbers can check it; the key is present, so
        // the empty fallback isn't used.
        const auto d = Numbers(Json{{"offset", offset}}, "offset", 3, {}, where);
        // Each offset is added to the resting position, not to the offset before, and runs along
        // the parent's axes, since a node's translation isn't turned by its own rotation.
        keys.push_back({base[0] + d[0], base[1] + d[1], base[2] + d[2]});
      }
      keys.push_back(keys.front());
      channel("translation", keys, "VEC3");
    }
    gltf["animations"] = Json::array({{{"name", a.value("name", std::string("idle"))}, {"samplers", samplers}, {"channels", channels}}});
  }
  // Assigning copies the arrays, so this has to wait until the animation has added its key times
  // and values; earlier copies would lack them.
  gltf["bufferViews"] = views;
  gltf["accessors"] = accessors;
  return PackGlb(std::move(gltf), bin);
}

}  // namespace contentbuilder
