// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "engine/Registration.h"

#include "engine/ar/AR.h"
#include "engine/ar/detail/State.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::ar {

void RegisterArLibrary() {
  RegisterType<ARCameraBehaviour, Behaviour>("ARCameraBehaviour");
  RegisterType<ObserverBehaviour, Behaviour>("ObserverBehaviour");
  RegisterType<ModelTargetBehaviour, ObserverBehaviour>("ModelTargetBehaviour");
  RegisterType<ImageTargetBehaviour, ObserverBehaviour>("ImageTargetBehaviour");
  RegisterType<DefaultObserverEventHandler, Behaviour>("DefaultObserverEventHandler");
  // The engine's state registers its reset now, not on first use: its events can be subscribed
  // to before anything else touches the engine, and a reset must clear them all the same.
  (void)detail::S();
}

}  // namespace engine::ar
