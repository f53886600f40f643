/*
 * Holds the scene-wide drawing settings in one shared Settings value, which the static
 * RenderSettings accessors reach through S(), and chooses the skybox material for a camera.
 */
#include "engine/render/Skybox.h"

#include "engine/core/ProcessState.h"
#include "engine/render/Camera.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Settings {
  Ref<Material> skybox;
  Color ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
  AmbientMode ambientMode = AmbientMode::Skybox;
  float ambientIntensity = 1.0f;
  bool fog = false;
  Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
};

// The first call builds the settings and registers the reset handler, so nothing is registered
// until a setting is used. A reset assigns a fresh Settings into the same object, dropping the
// skybox reference too.
Settings& S() {
  static Settings s;
  static bool registered = [] {
    RegisterProcessReset([] { S() = Settings(); });
    return true;
  }();
  (void)registered;
  return s;
}

}  // namespace

void Skybox::Reflect(TypeBuilder<Skybox>& t) { t.Field("material", &Skybox::material_); }

Material* RenderSettings::skybox() { return S().skybox.get(); }
void RenderSettings::SetSkybox(Material* m) { S().skybox = Ref<Material>(m); }

// A camera's own Skybox counts only if it is enabled and its material is non-null; otherwise, as
// with a null camera, the global skybox is returned, which may itself be null.
Material* RenderSettings::SkyboxFor(const Camera* camera) {
  if (camera)
    if (Skybox* own = camera->GetComponent<Skybox>(); own && own->enabled() && own->material()) return own->material();
  return skybox();
}

Color RenderSettings::ambientLight() { return S().ambientLight; }
void RenderSettings::SetAmbientLight(Color c) { S().ambientLight = c; }
AmbientMode RenderSettings::ambientMode() { return S().ambientMode; }
float RenderSettings::ambientIntensity() { return S().ambientIntensity; }
bool RenderSettings::fog() { return S().fog; }
Color RenderSettings::fogColor() { return S().fogColor; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
float RenderSettings::fogDensity() { return S().fogDensity; }

}  // namespace engine

