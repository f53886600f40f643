/*
 * Keeps particle stretch in step with an object's scale through two walks over the same renderers:
 * Awake records a pair of values for each, Start writes them back multiplied. The walks are linked
 * only by position in initialSizes, so a renderer added or removed ahead of others in between
 * shifts the pairs.
 */
#include "frame/common/ScaleParticesCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace globe {

namespace {

// Being a template matters: the branch not taken is discarded uninstantiated, so a renderer type
// without these accessors still compiles.
template <typename R>
void Record(R& r, std::vector<float>& out) {
  if constexpr (detail::ParticleStretchScales<R>) {
    out.push_back(r.lengthScale());
    out.push_back(r.velocityScale());
  } else {
    (void)r;
    (void)out;
  }
}

template <typename R>
void Apply(R& r, float length, float velocity) {
  if constexpr (detail::ParticleStretchScales<R>) {
    r.SetLengthScale(length);
    r.SetVelocityScale(velocity);
  } else {
    (void)r;
    (void)length;
    (void)velocity;
  }
}

}  // namespace

void ScaleParticesCorvel::Reflect(engine::TypeBuilder<ScaleParticesCorvel>& t) {
  t.Field("ScaleSize", &ScaleParticesCorvel::ScaleSize).Field("initialSizes", &ScaleParticesCorvel::initialSizes);
}

std::vector<engine::ParticleSystemRenderer*> ScaleParticesCorvel::Renderers() const {
  std::vector<engine::ParticleSystemRenderer*> out;
  for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(false)) {
    if (auto* r = ps->GetComponent<engine::ParticleSystemRenderer>()) out.push_back(r);
  }
  return out;
}

void ScaleParticesCorvel::Awake() {
  for (engine::ParticleSystemRenderer* r : Renderers()) Record(*r, initialSizes);
}

void ScaleParticesCorvel::Start() {
  transform()->SetLocalScale({ScaleSize, ScaleSize, ScaleSize});
  // With ScaleSize 2 this is sqrt(12), about 3.46, so a recorded length scale of 1 becomes about
  // 3.46.
  const float m = transform()->localScale().magnitude();
  size_t i = 0;
  for (engine::ParticleSystemRenderer* r : Renderers()) {
    // A renderer that appeared since creation has no recorded values; leave it as it is.
    if (i + 2 > initialSizes.size()) break;
    Apply(*r, initialSizes[i] * m, initialSizes[i + 1] * m);
    i += 2;
  }
}

}  // namespace globe
