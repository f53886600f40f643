// Gradient: a colour as a function of a 0..1 position, from colour keys and alpha keys.
//
// Colour (r, g, b) and alpha are keyed separately: Evaluate takes r, g, b from the colour keys
// and a from the alpha keys. With mode Blend the value is interpolated linearly between the two
// keys around the position; with mode Fixed it jumps: the value is that of the first key at or
// after the position (so each key's value reaches back to the key before it). Before the first
// key and after the last one, that key's value holds. Positions are clamped to [0, 1].
//
// A new gradient runs from opaque white to opaque white (keys at 0 and 1), as the original's does.
// An empty key list reads as white (colour) or 1 (alpha). Keys are kept sorted by time.
// The gradient reads from scene files through FieldCodec<Gradient> (JSON form at the bottom).
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0.0f;
  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(Color color, float time) : color(color), time(time) {}
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float alpha, float time) : alpha(alpha), time(time) {}
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
 public:
  Gradient();

  // The colour at position time (clamped to [0, 1]).
  Color Evaluate(float time) const;

  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  // Replace the keys (each list sorted by time).
  void SetColorKeys(std::vector<GradientColorKey> keys);
  void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  GradientMode mode = GradientMode::Blend;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

// Scene-file form:
//   {"colorKeys":[{"color":{"r":1,"g":0,"b":0,"a":1},"time":0}, ...],
//    "alphaKeys":[{"alpha":1,"time":0}, ...], "mode":"Blend"}
// A colour may also be "#RRGGBB[AA]" text; "a" defaults to 1. "mode" is "Blend"/"Fixed" or 0/1.
// Missing members keep the defaults of a new gradient; null reads as a new gradient.
template <>
struct FieldCodec<Gradient> {
  static void Read(Gradient& gradient, const Json& j, SerialContext& ctx);
  static Json Write(const Gradient& gradient, SerialContext& ctx);
};

}  // namespace engine
