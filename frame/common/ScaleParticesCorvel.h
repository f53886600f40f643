// ScaleParticesCorvel: scales an effect object uniformly and its stretched particle trails with it.
//
// When created it records, for every particle system with a renderer in the object and its active
// descendants, the renderer's length scale and velocity scale (two entries per renderer, in the
// order they are found). On its first frame it sets the object's local scale to ScaleSize on
// every axis and multiplies each renderer's recorded scales by the length of that scale vector
// (sqrt(3) x ScaleSize), so trails keep their look at the new size.
//
// The stretch scales are the particle renderer's lengthScale/velocityScale. kHasStretchScales
// says whether this engine build has them; without them only the object's scale changes and
// nothing is recorded.
#pragma once

#include <concepts>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

namespace detail {
template <typename R>
concept ParticleStretchScales = requires(R& r, float f) {
  { r.lengthScale() } -> std::convertible_to<float>;
  { r.velocityScale() } -> std::convertible_to<float>;
  r.SetLengthScale(f);
  r.SetVelocityScale(f);
};
}  // namespace detail

class ScaleParticesCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ScaleParticesCorvel")
  static void Reflect(engine::TypeBuilder<ScaleParticesCorvel>& t);

  static constexpr bool kHasStretchScales = detail::ParticleStretchScales<engine::ParticleSystemRenderer>;

  float ScaleSize = 1.0f;
  std::vector<float> initialSizes;

  void Awake() override;
  void Start() override;

 private:
  // The renderers of the particle systems in the object and its active descendants.
  std::vector<engine::ParticleSystemRenderer*> Renderers() const;
};

}  // namespace globe
