/*
 * Takes an overlay item from its size query through the tap's checks and the panels to the label
 * download and the scene switch. Start queries the missing size, OnButtonClick reads the flags
 * that answer left, and LoadDownloadPanel, HandleDownload and StartDownload follow one another, by
 * way of slots on the shared panels where the user has to decide. Callbacks handed to the
 * controller, the panels and the store hold the item through a Ref and test it first, since they
 * can outlive it.
 */
#include "ar/catalogue/ModuleItemCorvel.h"

#include "ar/catalogue/NetworkPanelUI.h"
#include "ar/catalogue/detail/CatalogueSwitch.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "frame/common/ResourceManager.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

namespace {

// Gives null for a child the scene lacks, so Start can finish with an incomplete item. The path
// may span levels, as "Icon/ProgressMark" does.
engine::GameObject* Child(engine::Transform* t, const char* path) {
  engine::Transform* c = t->Find(path);
  return c ? c->gameObject() : nullptr;
}

// An empty Ref is skipped, so callers need not test scene objects that may be absent.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// The quoted names are independent of the C++ names: renaming a member leaves its registered name
// as it was until the string is changed too.
void ModuleItemCorvel::Reflect(engine::TypeBuilder<ModuleItemCorvel>& t) {
  t.Field("sceneName", &ModuleItemCorvel::sceneName)
      .Field("assetLabel", &ModuleItemCorvel::assetLabel)
      .Field("categoryName", &ModuleItemCorvel::categoryName)
      .Field("buttonController", &ModuleItemCorvel::buttonController)
      .Field("downloadManagerUI", &ModuleItemCorvel::downloadManagerUI)
      .Field("buttonObj", &ModuleItemCorvel::buttonObj)
      .Field("progressMark", &ModuleItemCorvel::progressMark)
      .Field("downloadIcon", &ModuleItemCorvel::downloadIcon)
      .Field("downloadedObj", &ModuleItemCorvel::downloadedObj)
      .Field("isDownloaded", &ModuleItemCorvel::isDownloaded)
      .Field("isDownloading", &ModuleItemCorvel::isDownloading)
      .Field("downloadSize", &ModuleItemCorvel::downloadSize)
      .Method("OnButtonClick", &ModuleItemCorvel::OnButtonClick)
      .Method("CheckDownloaded", &ModuleItemCorvel::CheckDownloaded)
      .Method("NoticeNONetwork", &ModuleItemCorvel::NoticeNONetwork)
      .Method("ShowOnlyOneError", &ModuleItemCorvel::ShowOnlyOneError)
      .Method("LoadDownloadPanel", &ModuleItemCorvel::LoadDownloadPanel)
      .Method("HandleNetworkTypeNotMatchWIFI", &ModuleItemCorvel::HandleNetworkTypeNotMatchWIFI)
      .Method("HandleDownload", &ModuleItemCorvel::HandleDownload)
      .Method("SetDownloaded", &ModuleItemCorvel::SetDownloaded)
      .Method("SetDownloadedProgress", &ModuleItemCorvel::SetDownloadedProgress);
}

void ModuleItemCorvel::Start() {
  downloadManagerUI = GetComponentInParent<DownloadManagerUI>();
  buttonController = GetComponentInParent<ButtonControllerCorvel>();
  buttonObj = Child(transform(), "Icon");
  progressMark = Child(transform(), "Icon/ProgressMark");
  downloadIcon = Child(transform(), "Icon/DownloadIcon");
  downloadedObj = Child(transform(), "Downloaded");

  if (buttonController) {
    engine::Ref<ModuleItemCorvel> self(this);
    buttonController->RegisterListenEvent(buttonObj, [self](engine::GameObject* tapped) {
      if (self) self->OnButtonClick(tapped);
    });
  }
  // Runs even when no controller was found, so the marks still follow the answer. It comes after
  // the child lookups because SetDownloaded needs those Refs.
  CheckDownloaded();
}

void ModuleItemCorvel::CheckDownloaded() {
  engine::Ref<ModuleItemCorvel> self(this);
  // Owned by the item: the answer is dropped when the item goes first.
  StartCoroutine(ResourceManager::Instance()->GetDownLoadAssetSize(assetLabel, [self](float size) {
    ModuleItemCorvel* item = self.get();
    if (!item) return;
    // Both values rest on size > 0 and so cannot disagree: 12.5 gives downloadSize 12.5 and not
    // downloaded, -1 gives 0 and downloaded.
    item->downloadSize = size > 0 ? size : 0;
    item->isDownloaded = !(size > 0);
    item->SetDownloaded(item->isDownloaded);
  }));
}

void ModuleItemCorvel::OnButtonClick(engine::GameObject*) {
  if (!UtilitiesCorvel::CheckNetWork()) {
    NoticeNONetwork();
    return;
  }
  // This flag covers the downloads of all items and is tested first, so a tap during this item's
  // own download also shows the only-one panel. The item's own flag below matters when the store
  // reports no running download.
  if (ResourceManager::Instance()->isDownloading) {
    ShowOnlyOneError();
    return;
  }
  if (isDownloading) return;
  if (isDownloaded) {
    catalogue::SwitchToItemScene(assetLabel, sceneName);
    return;
  }
  LoadDownloadPanel();
}

void ModuleItemCorvel::NoticeNONetwork() {
  if (downloadManagerUI) SetShown(downloadManagerUI->noConnectionErrorPanel, true);
}

void ModuleItemCorvel::ShowOnlyOneError() {
  if (downloadManagerUI) SetShown(downloadManagerUI->onlyOneErrorPanel, true);
}

void ModuleItemCorvel::LoadDownloadPanel() {
  // State 1 is the carrier's data network; any other value goes straight to the confirmation.
  // OnButtonClick has already dealt with a missing network.
  if (UtilitiesCorvel::GetNetWorkState() == 1)
    HandleNetworkTypeNotMatchWIFI();
  else
    HandleDownload();
}

void ModuleItemCorvel::HandleNetworkTypeNotMatchWIFI() {
  if (!downloadManagerUI) return;
  downloadManagerUI->TurnOnNetworkPanel();
  engine::GameObject* panelObject = downloadManagerUI->networkPanel.get();
  NetworkPanelUI* panel = panelObject ? panelObject->GetComponent<NetworkPanelUI>() : nullptr;
  if (!panel) return;
  engine::Ref<ModuleItemCorvel> self(this);
  // The warning panel is shared, so each item that shows it replaces the slot, and the button
  // continues with the item that asked last.
  panel->onDownloadClick = [self] {
    if (self) self->HandleDownload();
  };
}

void ModuleItemCorvel::HandleDownload() {
  if (!downloadManagerUI) return;
  DownloadPanelUI* panel = downloadManagerUI->downloadPanelUI.get();
  if (!panel) return;
  // Without the mark or its Image the panel gets a null sprite and is still shown.
  engine::ui::Image* mark = progressMark ? progressMark->GetComponent<engine::ui::Image>() : nullptr;
  panel->Config(mark ? mark->sprite() : nullptr, categoryName, downloadSize);
  panel->gameObject()->SetActive(true);
  engine::Ref<ModuleItemCorvel> self(this);
  panel->onDowloadClick = [self] {
    if (self) self->StartDownload();
  };
}

// Hands the store three callbacks. Each looks the item up again, since a download can finish long
// after the press.
void ModuleItemCorvel::StartDownload() {
  engine::Ref<ModuleItemCorvel> self(this);
  auto onStart = [self] {
    ModuleItemCorvel* item = self.get();
    if (!item) return;
    // Set when the store reports the start, not at the press, so a request that never starts
    // leaves the flag clear.
    item->isDownloading = true;
    if (DownloadManagerUI* ui = item->downloadManagerUI.get()) {
      if (DownloadPanelUI* panel = ui->downloadPanelUI.get()) {
        panel->gameObject()->SetActive(false);
        // Emptied once the panel is hidden, so the shared panel keeps no action of this item for
        // its next use.
        panel->onDowloadClick = nullptr;
      }
    }
  };
  // The fill shrinks as data arrives: p = 0.25 leaves 0.75 of the mark filled, p = 1 leaves none.
  auto onProgress = [self](const ProgressTracker& tracker) {
    ModuleItemCorvel* item = self.get();
    if (!item) return;
    if (engine::GameObject* mark = item->progressMark.get())
      if (auto* image = mark->GetComponent<engine::ui::Image>()) image->SetFillAmount(1 - tracker.GetProgress());
    SetShown(item->downloadIcon, false);
  };
  auto onCompleted = [self](const engine::DownloadOperation& op) {
    const bool succeeded = op.status() == engine::ContentStatus::Succeeded;
    // Logged before the item is looked up, so a failure is recorded even after the catalogue has
    // been left.
    if (!succeeded) engine::Log::Error("DownloadDependenciesAsync Error\n" + op.error());
    // The catalogue may have been left while the download ran: then there is nothing to update
    // and nowhere to go from.
    ModuleItemCorvel* item = self.get();
    if (!item) return;
    // Cleared for both outcomes before they part; otherwise a later tap would end at the
    // isDownloading test in OnButtonClick.
    item->isDownloading = false;
    if (!succeeded) {
      item->SetDownloaded(false);
      return;
    }
    // The flag and marks are set before the switch because SwitchToItemScene may refuse it, and
    // the item then has to show its new state.
    item->isDownloaded = true;
    SetShown(item->progressMark, false);
    SetShown(item->downloadedObj, true);
    catalogue::SwitchToItemScene(item->assetLabel, item->sceneName);
  };
  ResourceManager::Instance()->PreloadAll(assetLabel, sceneName, onStart, onProgress, onCompleted);
}

// Changes the marks alone; isDownloaded is left to the callers.
void ModuleItemCorvel::SetDownloaded(bool d) {
  SetShown(downloadedObj, d);
  SetShown(progressMark, !d);
  SetShown(downloadIcon, !d);
}

// Callable by name through Reflect; the visible fill is set by the progress callback in
// StartDownload.
void ModuleItemCorvel::SetDownloadedProgress(float) {}

}  // namespace globe
