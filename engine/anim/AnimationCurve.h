// AnimationCurve: a scalar function of time made of keys joined by cubic Hermite segments.
//
// Each key has a time, a value and the slopes on its left (inTangent) and right (outTangent).
// Between two keys the curve is the cubic Hermite spline through both values with the left key's
// outTangent and the right key's inTangent as slopes (slopes in value per second). An infinite
// tangent on either side of a segment makes it a step: the segment holds the left key's value.
//
// Outside the keys the wrap modes apply: before the first key preWrapMode, after the last key
// postWrapMode. Clamp (= Once, Default) and ClampForever hold the end value, Loop repeats the
// keyed span, PingPong runs it back and forth.
//
// An empty curve is a valid value ("no curve"): length() == 0 and Evaluate returns 0, so callers
// test length() to decide whether to use it. A curve of one key is that key's value everywhere.
//
// Keys are kept sorted by time and no two keys share a time: AddKey refuses a duplicate time.
// The curve reads from scene files through FieldCodec<AnimationCurve> (JSON form at the bottom).
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/FieldCodec.h"

namespace engine {

// How a curve (or a legacy animation clip) continues outside its keyed span. The numbers are the
// original platform's, which scene data stores.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time, float value) : time(time), value(value) {}
  constexpr Keyframe(float time, float value, float inTangent, float outTangent)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd), both tangents the slope.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // An S-curve between the two points: flat tangents at both keys.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // The value held between two keys with flat tangents.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // The value at time; 0 for an empty curve.
  float Evaluate(float time) const;

  // The keys, sorted by time.
  const std::vector<Keyframe>& keys() const { return keys_; }
  // Replaces every key (sorted by time; of keys with the same time the last one given stays).
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  // The key at index; throws OutOfRangeError outside 0..length()-1.
  const Keyframe& operator[](int index) const;

  // Adds a key with automatic tangents (the slope between its neighbours, flat at either end of
  // the curve). Returns its index, or -1 if a key already sits at that time.
  int AddKey(float time, float value);
  // Adds a key as given. Returns its index, or -1 if a key already sits at that time.
  int AddKey(const Keyframe& key);
  // Replaces the key at index by key (which may move it). Returns its new index; if another key
  // already sits at key.time the curve is left unchanged and the old index is returned. Throws
  // OutOfRangeError for a bad index.
  int MoveKey(int index, const Keyframe& key);
  // Removes the key at index; throws OutOfRangeError for a bad index.
  void RemoveKey(int index);

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  bool operator==(const AnimationCurve&) const = default;

 private:
  float EvaluateInside(float time) const;
  std::vector<Keyframe> keys_;
};

// Scene-file form:
//   {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":0}, ...],
//    "preWrapMode":"Clamp","postWrapMode":"Clamp"}
// Tangents may be the strings "Infinity"/"-Infinity" (stepped keys); wrap modes may be names or
// the numbers of WrapMode. Missing members keep their defaults; null reads as an empty curve.
template <>
struct FieldCodec<AnimationCurve> {
  static void Read(AnimationCurve& curve, const Json& j, SerialContext& ctx);
  static Json Write(const AnimationCurve& curve, SerialContext& ctx);
};

// Name of a wrap mode as scene files write it ("Clamp", "Loop", ...), and back. ParseWrapMode
// accepts names (any case) and numbers; false for anything else.
const char* WrapModeName(WrapMode mode);
bool ParseWrapMode(const Json& j, WrapMode& mode);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::WrapMode, {engine::WrapMode::Default, "Default"}, {engine::WrapMode::Once, "Once"},
                  {engine::WrapMode::Clamp, "Clamp"}, {engine::WrapMode::Loop, "Loop"},
                  {engine::WrapMode::PingPong, "PingPong"}, {engine::WrapMode::ClampForever, "ClampForever"})
