// NetworkPanelUI: the mobile-data warning of both catalogues, shown before a download when the
// device is on the carrier's data network.
//
// Its download button hides the panel and then runs `onDownloadClick` (the item that showed the
// panel set it to its own next step); its cancel button hides the panel and then runs
// `onCancelClick`, which the catalogues never set, so cancel only hides. Empty actions do
// nothing; the panel runs a copy of the slot, so an action may reassign it.
//
// When it starts, the panel registers its two buttons with the ButtonControllerCorvel found among
// its ancestors (press animation, then the handler).
//
// Registered as "NetworkPanelUI" with the scene fields downloadButton, cancelButton and the
// methods DownloadClick and CancelClick. Main thread only.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class NetworkPanelUI : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("NetworkPanelUI")

  std::function<void()> onDownloadClick;
  std::function<void()> onCancelClick;
  engine::Ref<engine::GameObject> downloadButton;
  engine::Ref<engine::GameObject> cancelButton;

  // Hides the panel, then runs onDownloadClick when set. The pressed object is ignored.
  void DownloadClick(engine::GameObject* pressed);
  // Hides the panel, then runs onCancelClick when set. The pressed object is ignored.
  void CancelClick(engine::GameObject* pressed);

  static void Reflect(engine::TypeBuilder<NetworkPanelUI>& t);

 protected:
  void Start() override;
};

}  // namespace globe
