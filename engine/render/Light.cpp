#include "engine/render/Light.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

std::vector<Ref<Light>>& Enabled() {
  static std::vector<Ref<Light>> list;
  static bool registered = [] {
    RegisterProcessReset([] { Enabled().clear(); });
    return true;
  }();
  (void)registered;
  return list;
}

}  // namespace

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("type", &Light::type_)
      .Field("color", &Light::color_)
      .Field("intensity", &Light::intensity_)
      .Field("range", &Light::range_)
      .Field("spotAngle", &Light::spotAngle_)
      .Field("shadows", &Light::shadows_)
      .Field("shadowStrength", &Light::shadowStrength_)
      .Field("cullingMask", &Light::cullingMask_);
}

std::vector<Light*> Light::allLights() {
  std::vector<Light*> out;
  for (auto& r : Enabled())
    if (Light* l = r.get(); l && l->isActiveAndEnabled()) out.push_back(l);
  return out;
}

void Light::OnEnable() {
  auto& list = Enabled();
  std::erase_if(list, [this](const Ref<Light>& r) { return !r || r.get() == this; });
  list.push_back(Ref<Light>(this));
}

void Light::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<Light>& r) { return !r || r.get() == this; });
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Light, engine::Behaviour, "Light")
