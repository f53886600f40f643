// ARInitialization: starts the AR engine for an AR scene.
//
// On its first frame (InitVR) it asks the engine to initialise unless it already is, registering
// its two handlers once: on the initialised answer it logs the outcome and, when `vr` is set in
// the scene, switches the AR camera behaviour off so the scene starts without tracking; on the
// started event it puts the camera device into continuous auto-focus. Every InitVR also sets the
// screen to auto-rotation, allowed to turn to portrait and both landscapes but not upside down.
// The handlers end with the component: a later scene never calls into this one.
//
// Registered as "ARInitialization" with the fields hasRegisteredEvents and vr. Main loop only.
#pragma once

#include "engine/ar/AR.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class ARInitialization : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ARInitialization")
  static void Reflect(engine::TypeBuilder<ARInitialization>& t);

  // The two engine handlers are registered.
  bool hasRegisteredEvents = false;
  // When set, the AR camera behaviour is switched off right after a successful initialisation.
  engine::Ref<engine::GameObject> vr;

  // Asks for initialisation when needed, then applies the orientation rules.
  void InitVR();
  // The screen may turn to portrait and both landscapes (not upside down); auto-rotation.
  void SetupScreenOrientation();
  void OnArEngineInitialized(engine::ar::InitError error);
  void OnArEngineStarted();

  void Start() override;
  void OnDestroy() override;
};

}  // namespace globe
