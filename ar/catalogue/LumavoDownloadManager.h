// LumavoDownloadManager: the panel holder of the lesson catalogue "StudentDownloadManager".
//
// One sits on the catalogue's canvas; every ModuleItem finds it among its ancestors and shows the
// shared panels through it: the mobile-data warning (`networkPanelUI`, an object carrying a
// NetworkPanelUI), the download confirmation with its progress bar and percentage
// (`downloadPanelUI`) and the no-connection panel (`noConnectionError`). `downloadProgressUI` is
// the scene's DownloadProgressPanel; nothing reads it. All of it is scene data.
//
// Registered as "LumavoDownloadManager" with the scene fields networkPanelUI, downloadPanelUI,
// noConnectionError, downloadProgressUI and the method TurnOnNetworkPanel. Main thread only.
#pragma once

#include "ar/catalogue/DownloadPanelUI.h"
#include "ar/catalogue/DownloadProgressPanel.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class LumavoDownloadManager : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("LumavoDownloadManager")

  engine::Ref<engine::GameObject> networkPanelUI;
  engine::Ref<DownloadPanelUI> downloadPanelUI;
  engine::Ref<engine::GameObject> noConnectionError;
  engine::Ref<DownloadProgressPanel> downloadProgressUI;

  // Shows the mobile-data warning when it is set.
  void TurnOnNetworkPanel();

  static void Reflect(engine::TypeBuilder<LumavoDownloadManager>& t);
};

}  // namespace globe
