/*
 * Registers a light's fields by name and keeps the list of enabled lights current: enabling adds
 * the light, disabling removes it, and allLights() reads that one shared list.
 */
#include "engine/render/Light.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/EnabledList.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/GameObject.h"

namespace engine {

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

// Returned by value, so toggling a light inside a caller's loop leaves that caller's vector alone.
std::vector<Light*> Light::allLights() { return EnabledList<Light>::Instance().Live(); }

void Light::OnEnable() { EnabledList<Light>::Instance().Add(this); }

void Light::OnDisable() { EnabledList<Light>::Instance().Remove(this); }

}  // namespace engine

