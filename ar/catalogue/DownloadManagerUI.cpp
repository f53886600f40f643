/*
 * Binds the scene's panel references by name and switches on the one panel this class shows
 * itself; the other three are only held here. With networkPanel unset, the call does nothing.
 */
#include "ar/catalogue/DownloadManagerUI.h"

#include "engine/scene/Codecs.h"

namespace globe {

void DownloadManagerUI::Reflect(engine::TypeBuilder<DownloadManagerUI>& t) {
  t.Field("networkPanel", &DownloadManagerUI::networkPanel)
      .Field("downloadPanelUI", &DownloadManagerUI::downloadPanelUI)
      .Field("noConnectionErrorPanel", &DownloadManagerUI::noConnectionErrorPanel)
      .Field("onlyOneErrorPanel", &DownloadManagerUI::onlyOneErrorPanel)
      .Method("TurnOnNetworkPanel", &DownloadManagerUI::TurnOnNetworkPanel);
}

void DownloadManagerUI::TurnOnNetworkPanel() {
  if (networkPanel) networkPanel->SetActive(true);
}

}  // namespace globe
