// Light: a light source of the 3-D world (directional, point or spot).
//
// The lit shaders ("Standard" and its aliases) add the lights of the layers in their renderer's
// reach to RenderSettings' ambient colour. A directional light shines along its transform's
// forward axis; point and spot lights fall off to zero at range; a spot light's cone is
// spotAngle degrees wide. Shadows are stored for scene data and left to the backend.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// The original's numbers.
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light final : public Behaviour {
 public:
  ENGINE_TYPE_NAME("Light")
  static void Reflect(TypeBuilder<Light>& t);

  // Enabled lights of active objects, in the order they were enabled.
  static std::vector<Light*> allLights();

  LightType type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i; }
  // Reach of point and spot lights in world units.
  float range() const { return range_; }
  void SetRange(float r) { range_ = r; }
  // Full cone angle of spot lights in degrees.
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float a) { spotAngle_ = a; }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows s) { shadows_ = s; }
  float shadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float s) { shadowStrength_ = s; }
  // Layers the light reaches (bit n = layer n).
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int m) { cullingMask_ = m; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  LightType type_ = LightType::Point;
  Color color_ = Color::white();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
  LightShadows shadows_ = LightShadows::None;
  float shadowStrength_ = 1.0f;
  int cullingMask_ = -1;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::LightType, {engine::LightType::Spot, "Spot"}, {engine::LightType::Directional, "Directional"},
                  {engine::LightType::Point, "Point"}, {engine::LightType::Area, "Area"})
ENGINE_ENUM_NAMES(engine::LightShadows, {engine::LightShadows::None, "None"}, {engine::LightShadows::Hard, "Hard"},
                  {engine::LightShadows::Soft, "Soft"})
