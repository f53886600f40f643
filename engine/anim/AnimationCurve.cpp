/*
 * Stores keys sorted by time with no two at the same time, evaluates them as a cubic curve, and
 * converts curves and wrap modes to and from JSON. The constructors and SetKeys establish the
 * order through Normalised, and AddKey and MoveKey keep it by inserting at the right place.
 * Evaluate relies on that order: it brings the time into the key range, then finds the segment by
 * binary search. The scene codec builds its curve through SetKeys, so loaded keys may come in any
 * order.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Mathf.h"
#include "engine/core/Strings.h"
#include "engine/scene/Codecs.h"

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Sorted by time; of equal times the later key wins.
std::vector<Keyframe> Normalised(std::vector<Keyframe> keys) {
  // The sort must be stable for the later key to win: of two keys given at time 1, the second
  // stays second and overwrites the first below.
  std::stable_sort(keys.begin(), keys.end(), ByTime);
  std::vector<Keyframe> out;
  out.reserve(keys.size());
  for (const Keyframe& k : keys) {
    if (!out.empty() && out.back().time == k.time) out.back() = k;
    else out.push_back(k);
  }
  return out;
}

void CheckIndex(int index, int length) {
  if (index < 0 || index >= length)
    throw OutOfRangeError("Index " + std::to_string(index) + " is out of range of a curve with " +
                          std::to_string(length) + " keys.");
}

// Maps a time outside [start, end] back inside according to the wrap mode.
float Wrap(float time, float start, float end, WrapMode mode) {
  // Evaluate calls this only with two or more keys, whose times differ, so the span is above 0.
  // For keys from 1 to 3, Loop maps 3.5 to 1.5 and PingPong maps it to 2.5.
  float span = end - start;
  switch (mode) {
    case WrapMode::Loop: return start + Mathf::Repeat(time - start, span);
    case WrapMode::PingPong: return start + Mathf::PingPong(time - start, span);
    default: return Mathf::Clamp(time, start, end);
  }
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(Normalised(std::vector<Keyframe>(keys))) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(Normalised(std::move(keys))) {}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would make the slope divide by zero, so the curve becomes one key with the start
  // value.
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  // The slope sits on the inner sides, where it makes the cubic a straight line. From (0, 0) to
  // (2, 1) it is 0.5.
  return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return EaseInOut(timeStart, value, timeEnd, value);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) { keys_ = Normalised(std::move(keys)); }

const Keyframe& AnimationCurve::operator[](int index) const {
  CheckIndex(index, length());
  return keys_[static_cast<size_t>(index)];
}

// Returns the index of the new key, or -1 without a change when a key already has this time.
int AnimationCurve::AddKey(float time, float value) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), Keyframe(time, 0.0f), ByTime);
  if (it != keys_.end() && it->time == time) return -1;
  Keyframe key(time, value);
  // Between two keys the new one takes the slope of the line joining them: 1 between (0, 0) and
  // (2, 4) gets tangents of 2, whatever its value. At either end the default tangents stay.
  if (it != keys_.begin() && it != keys_.end()) {
    const Keyframe& prev = *(it - 1);
    const Keyframe& next = *it;
    float slope = (next.value - prev.value) / (next.time - prev.time);
    key.inTangent = key.outTangent = slope;
  }
  auto at = keys_.insert(it, key);  // before begin() is read: the insert may reallocate
  return static_cast<int>(at - keys_.begin());
}

// Follows the same rule for a taken time, but keeps the tangents of the given key.
int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (it != keys_.end() && it->time == key.time) return -1;
  auto at = keys_.insert(it, key);
  return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  CheckIndex(index, length());
  // Checked before the erase, so a clash with another key changes nothing and returns the old
  // index. The key's own time is no clash, which allows changing just its value.
  for (int i = 0; i < length(); ++i)
    if (i != index && keys_[static_cast<size_t>(i)].time == key.time) return index;
  keys_.erase(keys_.begin() + index);
  // The index may change: with keys at 0, 1 and 2, moving the first to 1.5 returns 1.
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  CheckIndex(index, length());
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  // No keys give 0, and a single key gives its value at any time, since there is no span to wrap
  // over.
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  float start = keys_.front().time;
  float end = keys_.back().time;
  // Times exactly on the first or last key are not wrapped, so a looping curve still returns its
  // last value at its end time.
  if (time < start) time = Wrap(time, start, end, preWrapMode);
  else if (time > end) time = Wrap(time, start, end, postWrapMode);
  return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
  // The segment whose left key is the last key at or before time.
  auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(time, 0.0f), ByTime);
  if (right == keys_.begin()) return keys_.front().value;
  // At the last key no key lies to the right, so its value is returned directly.
  if (right == keys_.end()) return keys_.back().value;
  const Keyframe& k0 = *(right - 1);
  const Keyframe& k1 = *right;
  float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // A stepped segment holds the left value up to the right key, where the search moves on to the
  // next segment. Infinity must not reach the sums below, which would give no usable value.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  // Cubic Hermite form over s from 0 to 1. Tangents are slopes per unit of time, so they are
  // scaled by dt. For (0, 0) to (2, 1) with slopes 0.5, time 1 gives s = 0.5 and 0.125 + 0.5 -
  // 0.125 = 0.5.
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// --- Scene-file form -------------------------------------------------------------------------

const char* WrapModeName(WrapMode mode) {
  // Once has no case because it is the same value as Clamp, so a mode read as "Once" is written as
  // "Clamp".
  switch (mode) {
    case WrapMode::Default: return "Default";
    case WrapMode::Clamp: return "Clamp";
    case WrapMode::Loop: return "Loop";
    case WrapMode::PingPong: return "PingPong";
    case WrapMode::ClampForever: return "ClampForever";
  }
  return "Clamp";
}

// Takes a name in any letter case or one of the listed integers. On failure, as with 3, it returns
// false and leaves the mode untouched.
bool ParseWrapMode(const Json& j, WrapMode& mode) {
  static const std::pair<const char*, WrapMode> kNames[] = {
      {"Default", WrapMode::Default}, {"Once", WrapMode::Once},         {"Clamp", WrapMode::Clamp},
      {"Loop", WrapMode::Loop},       {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (auto& [name, value] : kNames)
      if (EqualsOrdinalIgnoreCase(s, name)) { mode = value; return true; }
    return false;
  }
  if (j.is_number_integer()) {
    int v = j.get<int>();
    if (v == 0 || v == 1 || v == 2 || v == 4 || v == 8) { mode = static_cast<WrapMode>(v); return true; }
  }
  return false;
}

namespace {

// Infinity comes as a string because JSON numbers cannot express it; WriteFloat writes the
// matching form.
bool ReadFloat(const Json& j, float& out) {
  if (j.is_number()) { out = j.get<float>(); return true; }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s == "Infinity" || s == "+Infinity") { out = std::numeric_limits<float>::infinity(); return true; }
    if (s == "-Infinity") { out = -std::numeric_limits<float>::infinity(); return true; }
  }
  return false;
}

Json WriteFloat(float v) {
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return v;
}

}  // namespace

void FieldCodec<AnimationCurve>::Read(AnimationCurve& curve, const Json& j, SerialContext& ctx) {
  if (j.is_null()) { curve = AnimationCurve(); return; }
  if (!j.is_object()) { ctx.Error("expected an animation curve (an object with \"keys\")"); return; }
  // Everything is read into a local curve and moved out at the end, so an error at any point
  // leaves the caller's curve unchanged.
  AnimationCurve out;
  if (auto it = j.find("keys"); it != j.end()) {
    if (!it->is_array()) { ctx.Error("curve \"keys\" must be a list"); return; }
    std::vector<Keyframe> keys;
    for (const Json& k : *it) {
      if (!k.is_object()) { ctx.Error("a curve key must be an object"); return; }
      Keyframe key;
      static const std::pair<const char*, float Keyframe::*> kMembers[] = {
          {"time", &Keyframe::time}, {"value", &Keyframe::value},
          {"inTangent", &Keyframe::inTangent}, {"outTangent", &Keyframe::outTangent}};
      for (auto& [name, member] : kMembers) {
        auto m = k.find(name);
        // A missing member keeps the default of Keyframe.
        if (m == k.end()) continue;
        if (!ReadFloat(*m, key.*member)) { ctx.Error(std::string("curve key \"") + name + "\" must be a number"); return; }
      }
      keys.push_back(key);
    }
    // Also sorts the keys and drops earlier ones of equal time.
    out.SetKeys(std::move(keys));
  }
  for (auto [name, member] : {std::pair{"preWrapMode", &AnimationCurve::preWrapMode},
                              std::pair{"postWrapMode", &AnimationCurve::postWrapMode}}) {
    auto m = j.find(name);
    if (m == j.end()) continue;
    if (!ParseWrapMode(*m, out.*member)) { ctx.Error(std::string("unknown wrap mode in \"") + name + "\""); return; }
  }
  curve = std::move(out);
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve, SerialContext&) {
  Json keys = Json::array();
  // Only tangents go through WriteFloat, since stepped keys make them infinite.
  for (const Keyframe& k : curve.keys())
    keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", WriteFloat(k.inTangent)},
                    {"outTangent", WriteFloat(k.outTangent)}});
  return {{"keys", keys}, {"preWrapMode", WrapModeName(curve.preWrapMode)},
          {"postWrapMode", WrapModeName(curve.postWrapMode)}};
}

}  // namespace engine
