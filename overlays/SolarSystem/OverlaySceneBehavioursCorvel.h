// The small scene behaviours the globe overlays place on their objects:
//   FrameSelectCorvel            pick marker: the item number a touch handler reads from a picked
//                                object (TagCorvel names the overlay; nothing depends on it);
//   FaceCameraCorvel             billboard: after all per-frame updates, turns the object so that
//                                its forward axis points away from the main camera, with an offset
//                                applied in the facing frame; forceCameraUp keeps the camera's up,
//                                forceToWorldUp (when forceCameraUp is off) turns about y only;
//   ObjectFollowerCorvel         copies transPos's world position and transRotation's world
//                                rotation every frame; in the scene "SunMoonSystem" it follows the
//                                position scaled by 1.3 and never the rotation;
//   PlaneControllerCorvel        places its child "Plane" at the ground height of its overlay;
//   SolarSystemObjectTypeCorvel  marks a weather-phenomenon object with its type (no behaviour).
//
// Registered under their own names with the scene fields TagCorvel, ID; rotationOffset,
// forceToWorldUp, forceCameraUp; transPos, transRotation, usingGyro; m_SceneType; type.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class FrameSelectCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("FrameSelectCorvel")
  static void Reflect(engine::TypeBuilder<FrameSelectCorvel>& t);

  enum class FlagTag : int { Building = 0, Flag = 1, MoonSunSystem = 2, WeatherSystem = 3, SolarSystem = 4 };

  FlagTag TagCorvel = FlagTag::Building;
  int ID = 0;
};

class FaceCameraCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("FaceCameraCorvel")
  static void Reflect(engine::TypeBuilder<FaceCameraCorvel>& t);

  engine::Vector3 rotationOffset;
  bool forceToWorldUp = false;
  bool forceCameraUp = false;

  void LateUpdate() override;
  // Turns the object to look along forward (world space); a direction of length 1e-5 or less
  // looks nowhere, which is the identity.
  void FaceDirection(engine::Vector3 forward);
};

class ObjectFollowerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ObjectFollowerCorvel")
  static void Reflect(engine::TypeBuilder<ObjectFollowerCorvel>& t);

  engine::Ref<engine::Transform> transPos;
  engine::Ref<engine::Transform> transRotation;
  bool usingGyro = false;

  void Update() override;
};

class PlaneControllerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("PlaneControllerCorvel")
  static void Reflect(engine::TypeBuilder<PlaneControllerCorvel>& t);

  enum class SceneType : int { Constellation = 0, SunMoonSystem = 1, WeatherSystem = 2, SolarSystem = 3, AeroSpace = 4 };

  SceneType m_SceneType = SceneType::Constellation;

  // Places the child "Plane" (nothing without one).
  void SetPosY();
  // The plane height of a scene type; -1 for a value that names none.
  static float GetYValue(int sceneType);
};

enum class SolarTypeCorvel : int { ligheting = 1, tornado = 2, typhoon = 3, rain = 4, snow = 5, smog = 6 };

class SolarSystemObjectTypeCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystemObjectTypeCorvel")
  static void Reflect(engine::TypeBuilder<SolarSystemObjectTypeCorvel>& t);

  SolarTypeCorvel type = SolarTypeCorvel::ligheting;
};

}  // namespace globe

ENGINE_ENUM_NAMES(globe::FrameSelectCorvel::FlagTag, {globe::FrameSelectCorvel::FlagTag::Building, "Building"},
                  {globe::FrameSelectCorvel::FlagTag::Flag, "Flag"},
                  {globe::FrameSelectCorvel::FlagTag::MoonSunSystem, "MoonSunSystem"},
                  {globe::FrameSelectCorvel::FlagTag::WeatherSystem, "WeatherSystem"},
                  {globe::FrameSelectCorvel::FlagTag::SolarSystem, "SolarSystem"});
ENGINE_ENUM_NAMES(globe::PlaneControllerCorvel::SceneType,
                  {globe::PlaneControllerCorvel::SceneType::Constellation, "Constellation"},
                  {globe::PlaneControllerCorvel::SceneType::SunMoonSystem, "SunMoonSystem"},
                  {globe::PlaneControllerCorvel::SceneType::WeatherSystem, "WeatherSystem"},
                  {globe::PlaneControllerCorvel::SceneType::SolarSystem, "SolarSystem"},
                  {globe::PlaneControllerCorvel::SceneType::AeroSpace, "AeroSpace"});
ENGINE_ENUM_NAMES(globe::SolarTypeCorvel, {globe::SolarTypeCorvel::ligheting, "ligheting"},
                  {globe::SolarTypeCorvel::tornado, "tornado"}, {globe::SolarTypeCorvel::typhoon, "typhoon"},
                  {globe::SolarTypeCorvel::rain, "rain"}, {globe::SolarTypeCorvel::snow, "snow"},
                  {globe::SolarTypeCorvel::smog, "smog"});
