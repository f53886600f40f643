/*
 * Evaluates a colour gradient and converts it to and from its JSON form. Colour and alpha keys are
 * two independent lists that go through the same Sample function, which relies on them being
 * sorted by time; the setters do that sorting, and the JSON reader stores its keys through them.
 * Reading builds a separate gradient and assigns it only at the end, so a faulty value leaves the
 * target as it was.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"
#include "engine/scene/Codecs.h"

namespace engine {
namespace {

// Shared by both key kinds: the value at t from keys sorted by time.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value none, Get get) {
  if (keys.empty()) return none;
  // These two tests settle positions at or outside the end keys. Past them t lies strictly between
  // the first and last time, so the search below finds a key that has another one before it.
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  auto next = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
  // An exact hit returns the key itself. Of several keys at the same time, the search finds the
  // first.
  if (mode == GradientMode::Fixed || next->time == t) return get(*next);
  const Key& prev = *(next - 1);
  // The divisor can't be 0, since prev.time < t < next->time here. With keys at 0.2 and 0.6, t =
  // 0.3 gives f = 0.1 / 0.4 = 0.25, a quarter of the way to the next key.
  float f = (t - prev.time) / (next->time - prev.time);
  return get(prev) + (get(*next) - get(prev)) * f;
}

// Stable, so keys with equal times keep the order they were given in. That allows a hard step in
// Blend mode: with keys A and B both at 0.5, the value runs up to A, and just after 0.5 it starts
// from B.
template <typename Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

// In each pair the value comes first and the time second.
Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

// The colour travels as a Vector4 so that Sample can add and scale it; its fourth part is unused.
// The alpha stored in a colour key has no effect on the result.
Color Gradient::Evaluate(float time) const {
  float t = Mathf::Clamp01(time);
  Vector4 rgb = Sample(colorKeys_, t, mode, Vector4(1.0f, 1.0f, 1.0f, 0.0f),
                       [](const GradientColorKey& k) { return Vector4(k.color.r, k.color.g, k.color.b, 0.0f); });
  float a = Sample(alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.x, rgb.y, rgb.z, a};
}

// Key times are not clamped, only the position in Evaluate is. With keys at 0 and 2, position 1 is
// halfway between them, and the second key's full value is never reached.
void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
  SortByTime(keys);
  colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
  SortByTime(keys);
  alphaKeys_ = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetColorKeys(std::move(colorKeys));
  SetAlphaKeys(std::move(alphaKeys));
}

// --- Scene-file form -------------------------------------------------------------------------
namespace {

// A missing optional member counts as success and leaves out untouched, so the caller's default
// stands. A member of the wrong type fails even if optional.
bool ReadNumber(const Json& obj, const char* name, float& out, bool required) {
  auto it = obj.find(name);
  if (it == obj.end()) return !required;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

// The object form is collected in a local colour, so c is not left half filled when a component is
// missing or not a number.
bool ReadColor(const Json& j, Color& c) {
  if (j.is_string()) return ColorUtility::TryParseHtmlString(j.get<std::string>(), c);
  if (!j.is_object()) return false;
  Color out(0.0f, 0.0f, 0.0f, 1.0f);
  if (!ReadNumber(j, "r", out.r, true) || !ReadNumber(j, "g", out.g, true) || !ReadNumber(j, "b", out.b, true) ||
      !ReadNumber(j, "a", out.a, false))
    return false;
  c = out;
  return true;
}

}  // namespace

void FieldCodec<Gradient>::Read(Gradient& gradient, const Json& j, SerialContext& ctx) {
  if (j.is_null()) { gradient = Gradient(); return; }
  if (!j.is_object()) { ctx.Error("expected a gradient (an object with \"colorKeys\" and \"alphaKeys\")"); return; }
  Gradient out;
  // A missing list keeps the default white keys. An empty list replaces them with none, which
  // Sample then answers with its fallback value.
  if (auto it = j.find("colorKeys"); it != j.end()) {
    if (!it->is_array()) { ctx.Error("gradient \"colorKeys\" must be a list"); return; }
    std::vector<GradientColorKey> keys;
    for (const Json& k : *it) {
      GradientColorKey key;
      // The lookup is made only on objects; for other values the test below stops at its first
      // part. A key without "time" sits at 0.
      auto c = k.is_object() ? k.find("color") : k.end();
      if (!k.is_object() || c == k.end() || !ReadColor(*c, key.color) || !ReadNumber(k, "time", key.time, false)) {
        ctx.Error("a gradient colour key needs a \"color\" {r, g, b, a} and a numeric \"time\"");
        return;
      }
      keys.push_back(key);
    }
    out.SetColorKeys(std::move(keys));
  }
  if (auto it = j.find("alphaKeys"); it != j.end()) {
    if (!it->is_array()) { ctx.Error("gradient \"alphaKeys\" must be a list"); return; }
    std::vector<GradientAlphaKey> keys;
    for (const Json& k : *it) {
      GradientAlphaKey key;
      if (!k.is_object() || !ReadNumber(k, "alpha", key.alpha, true) || !ReadNumber(k, "time", key.time, false)) {
        ctx.Error("a gradient alpha key needs a numeric \"alpha\" and \"time\"");
        return;
      }
      keys.push_back(key);
    }
    out.SetAlphaKeys(std::move(keys));
  }
  if (auto it = j.find("mode"); it != j.end()) {
    // The names match in any letter case. A number must be a whole 0 or 1; 1.0 is refused.
    if (it->is_string() && EqualsOrdinalIgnoreCase(it->get<std::string>(), "Blend")) out.mode = GradientMode::Blend;
    else if (it->is_string() && EqualsOrdinalIgnoreCase(it->get<std::string>(), "Fixed")) out.mode = GradientMode::Fixed;
    else if (it->is_number_integer() && (it->get<int>() == 0 || it->get<int>() == 1)) out.mode = static_cast<GradientMode>(it->get<int>());
    else { ctx.Error("gradient \"mode\" must be \"Blend\" or \"Fixed\""); return; }
  }
  gradient = std::move(out);
}

Json FieldCodec<Gradient>::Write(const Gradient& gradient, SerialContext&) {
  // Made as arrays explicitly, so that a gradient without keys is written as [] and not as null,
  // which Read would reject as not being a list.
  Json colorKeys = Json::array();
  for (const auto& k : gradient.colorKeys())
    colorKeys.push_back({{"color", {{"r", k.color.r}, {"g", k.color.g}, {"b", k.color.b}, {"a", k.color.a}}}, {"time", k.time}});
  Json alphaKeys = Json::array();
  for (const auto& k : gradient.alphaKeys()) alphaKeys.push_back({{"alpha", k.alpha}, {"time", k.time}});
  return {{"colorKeys", colorKeys}, {"alphaKeys", alphaKeys},
          {"mode", gradient.mode == GradientMode::Fixed ? "Fixed" : "Blend"}};
}

}  // namespace engine
