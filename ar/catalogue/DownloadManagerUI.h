// DownloadManagerUI: the panel holder of the overlay catalogue "DownloadManager".
//
// One sits on the catalogue's canvas; every ModuleItemCorvel finds it among its ancestors and
// shows the four shared panels through it: the mobile-data warning (`networkPanel`, an object
// carrying a NetworkPanelUI), the download confirmation (`downloadPanelUI`), the no-connection
// panel and the only-one-download panel. All four are scene data; the panels hide themselves
// through their own buttons.
//
// Registered as "DownloadManagerUI" with the scene fields networkPanel, downloadPanelUI,
// noConnectionErrorPanel, onlyOneErrorPanel and the method TurnOnNetworkPanel. Main thread only.
#pragma once

#include "ar/catalogue/DownloadPanelUI.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class DownloadManagerUI : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DownloadManagerUI")

  engine::Ref<engine::GameObject> networkPanel;
  engine::Ref<DownloadPanelUI> downloadPanelUI;
  engine::Ref<engine::GameObject> noConnectionErrorPanel;
  engine::Ref<engine::GameObject> onlyOneErrorPanel;

  // Shows the mobile-data warning when it is set.
  void TurnOnNetworkPanel();

  static void Reflect(engine::TypeBuilder<DownloadManagerUI>& t);
};

}  // namespace globe
