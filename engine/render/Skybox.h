// Skybox and RenderSettings: what is drawn behind everything, the ambient light and the fog.
//
// A camera whose clearFlags is Skybox draws its own Skybox component's material when it has an
// enabled one, else RenderSettings::skybox(), else it clears to its backgroundColor. Skybox
// materials use the "Skybox/..." shaders (Panoramic: _MainTex as an equirectangular image,
// _Tint, _Exposure, _Rotation about the y axis). RenderSettings are process-wide, as the
// original's per-scene settings of the active scene; a process reset restores the defaults.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Camera;

class Skybox final : public Behaviour {
 public:
  ENGINE_TYPE_NAME("Skybox")
  static void Reflect(TypeBuilder<Skybox>& t);

  Material* material() const { return material_.get(); }
  void SetMaterial(Material* m) { material_ = Ref<Material>(m); }

 private:
  Ref<Material> material_;
};

// The original's numbers.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
 public:
  static Material* skybox();
  static void SetSkybox(Material* m);
  // The skybox material a camera draws: its own Skybox's, else the global one; null for none.
  static Material* SkyboxFor(const Camera* camera);
  // Flat ambient colour the lit shaders add (default (0.212, 0.227, 0.259), the original's).
  static Color ambientLight();
  static void SetAmbientLight(Color c);
  static AmbientMode ambientMode();
  static float ambientIntensity();
  static bool fog();
  static Color fogColor();
  static FogMode fogMode();
  static float fogDensity();
};

}  // namespace engine
