/*
 * Exposes the holder's references to scene data and shows the network warning object; items read
 * the references directly from the public fields. With no warning object set, TurnOnNetworkPanel
 * does nothing.
 */
#include "ar/catalogue/LumavoDownloadManager.h"

#include "engine/scene/Codecs.h"

namespace globe {

void LumavoDownloadManager::Reflect(engine::TypeBuilder<LumavoDownloadManager>& t) {
  t.Field("networkPanelUI", &LumavoDownloadManager::networkPanelUI)
      .Field("downloadPanelUI", &LumavoDownloadManager::downloadPanelUI)
      .Field("noConnectionError", &LumavoDownloadManager::noConnectionError)
      .Field("downloadProgressUI", &LumavoDownloadManager::downloadProgressUI)
      .Method("TurnOnNetworkPanel", &LumavoDownloadManager::TurnOnNetworkPanel);
}

void LumavoDownloadManager::TurnOnNetworkPanel() {
  if (networkPanelUI) networkPanelUI->SetActive(true);
}

}  // namespace globe
