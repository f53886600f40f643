// SunMoonAnimationCorvel: a panel of the sun-moon overlay that closes itself: its close button,
// registered with the screen's button registry on the first frame, hides it.
// PlaneAlphaCorvel: a backdrop plane behind what the follower camera shows, made on first use of
// Ins (layer 10, far in front of the camera of "FollowerCamera", "Unlit/Texture" with the built-in
// "PlaneImage" in the light scenes of whiteScenes, else "PlaneImage_Dark"); Show and Hide switch
// it; destroyed, Ins forgets it.
//
// Registered as "SunMoonAnimationCorvel" (fields buttonController, close) and "PlaneAlphaCorvel".
#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/common/ButtonControllerCorvel.h"

namespace engine {
class Material;
}

namespace globe {

class SunMoonAnimationCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SunMoonAnimationCorvel")
  static void Reflect(engine::TypeBuilder<SunMoonAnimationCorvel>& t);

  engine::Ref<ButtonControllerCorvel> buttonController;
  engine::Ref<engine::GameObject> close;

  void Start() override;
  void Show();
  void Hide();
};

class PlaneAlphaCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("PlaneAlphaCorvel")
  static void Reflect(engine::TypeBuilder<PlaneAlphaCorvel>&) {}

  static constexpr std::array<const char*, 3> whiteScenes = {"PlantAndAnimalSystem", "Buildings", "ContinentsSystem"};

  // The single plane, made on first access (null without a "FollowerCamera" camera).
  static PlaneAlphaCorvel* Ins();

  engine::Ref<engine::Material> m_image;

  void Show();
  void Hide();
  void OnDestroy() override;

 private:
  void Init(engine::GameObject* cameraObject);
};

}  // namespace globe
