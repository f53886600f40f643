// ErrorPanel: a message panel that only closes: the catalogues' no-connection panel and the
// overlay catalogue's only-one-download panel. Their texts and pictures are scene content.
//
// When it starts, the panel registers its close button with the ButtonControllerCorvel found
// among its ancestors (press animation, then OnClose).
//
// Registered as "ErrorPanel" with the scene field closeButton and the method OnClose. Main
// thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class ErrorPanel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ErrorPanel")

  engine::Ref<engine::GameObject> closeButton;

  // Hides the panel. The pressed object is ignored.
  void OnClose(engine::GameObject* pressed);

  static void Reflect(engine::TypeBuilder<ErrorPanel>& t);

 protected:
  void Start() override;
};

}  // namespace globe
