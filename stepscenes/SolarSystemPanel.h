// The solar-system step scene's UI side: the planet buttons and cards, the planet step with its
// overview ("State1") and planet ("State2") states, and the way back to the overview.
//
// The step node "Step3" of the step root "UI" is the planet step. When it is shown its
// StepStateControl returns the planet state to the overview and, on its first UI pass, sends
// `enable_focus`, so that taps on planets focus them from then on. A planet is chosen by a tap on
// it (the camera focuses it and sends `introduce_planet`) or by its button (PlanetPress sends
// `introduce_planet`); the card listener then shows "/UI/Step3/State2", records the planet, sends
// `focus_planet` (the camera flies there) and shows the planet's card with its narration while
// hiding and silencing the others. The back button returns the state to the overview and sends
// `recover_camera`. The planets, their buttons and their cards share each planet's code as their
// name; the camera resolves it among the 3-D bodies only (StepBodies.h).
//
// Registered as "SolarSystem.InitPlanet", "SolarSystem.PlanetSelect", "SolarSystem.PlanetPress",
// "SolarSystem.InitCard", "SolarSystem.DisplayCardLinstener", "SolarSystem.Back2SolarPress" and
// "SolarSystem.StepStateControl". Main thread.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/host/UEvent.h"

namespace globe::SolarSystem {

// One button per planet below its object, from the template.
class InitPlanet final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.InitPlanet")
  static void Reflect(engine::TypeBuilder<InitPlanet>& t);
  engine::Ref<engine::GameObject> planetTemplate;
 protected:
  void Start() override;
};

// A planet button's selection look: "Active" while its planet is introduced.
class PlanetSelect final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.PlanetSelect")
 protected:
  void OnEnable() override;
  void OnGUI() override;
};

class PlanetPress final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.PlanetPress")
  static void Reflect(engine::TypeBuilder<PlanetPress>& t);
  void Handle();
};

// One inactive card per planet below its object, from the template.
class InitCard final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.InitCard")
  static void Reflect(engine::TypeBuilder<InitCard>& t);
  engine::Ref<engine::GameObject> cardTemplate;
 protected:
  void Start() override;
};

class DisplayCardLinstener final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.DisplayCardLinstener")
  void OnIntroducePlanet(UEvent& evt);
 protected:
  void Start() override;
  void OnDestroy() override;
 private:
  engine::Ref<engine::Transform> cardBox_;
  bool listening_ = false;
};

class Back2SolarPress final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.Back2SolarPress")
  static void Reflect(engine::TypeBuilder<Back2SolarPress>& t);
  void Handle();
};

class StepStateControl final : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SolarSystem.StepStateControl")
  bool enableFocus = false;
 protected:
  void OnEnable() override;
  void OnGUI() override;
};

}  // namespace globe::SolarSystem
