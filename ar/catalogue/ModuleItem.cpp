/*
 * Takes one catalogue item from a tap to its scene. A tap asks for the size still to fetch; when
 * nothing is missing the scene opens at once, otherwise the shared panels lead through an optional
 * mobile-data warning and a confirmation to the preload, whose success opens the scene. Items
 * under one manager share its download panel, so onDowloadClick belongs to the item that filled
 * the panel last. The callbacks test a Ref before they touch the item.
 */
#include "ar/catalogue/ModuleItem.h"

#include <functional>

#include "ar/catalogue/NetworkPanelUI.h"
#include "ar/catalogue/detail/CatalogueSwitch.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/common/ResourceManager.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

namespace {

// Null covers both a missing child and a child without the component, so callers need a single
// test.
template <typename T>
T* ChildComponent(engine::Transform* t, const char* name) {
  engine::Transform* c = t->Find(name);
  return c ? c->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void ModuleItem::Reflect(engine::TypeBuilder<ModuleItem>& t) {
  t.Field("sceneName", &ModuleItem::sceneName)
      .Field("assetLabel", &ModuleItem::assetLabel)
      .Field("buttonController", &ModuleItem::buttonController)
      .Field("lumavoDownloadManager", &ModuleItem::lumavoDownloadManager)
      .Field("downloadSize", &ModuleItem::downloadSize)
      .Field("isDownloaded", &ModuleItem::isDownloaded)
      .Field("isDownloading", &ModuleItem::isDownloading)
      .Method("ButtonClick", &ModuleItem::ButtonClick)
      .Method("NoticeNONetwork", &ModuleItem::NoticeNONetwork)
      .Method("LoadDownloadPanel", &ModuleItem::LoadDownloadPanel)
      .Method("HandleNetworkTypeNotMatchWIFI", &ModuleItem::HandleNetworkTypeNotMatchWIFI)
      .Method("HandleDownload", &ModuleItem::HandleDownload)
      .Method("GetCurrentProgress", &ModuleItem::GetCurrentProgress);
}

DownloadPanelUI* ModuleItem::Panel() const {
  LumavoDownloadManager* manager = lumavoDownloadManager.get();
  return manager ? manager->downloadPanelUI.get() : nullptr;
}

void ModuleItem::Start() {
  // The ancestor lookups overwrite whatever the scene stored in these two fields.
  lumavoDownloadManager = GetComponentInParent<LumavoDownloadManager>();
  buttonController = GetComponentInParent<ButtonControllerCorvel>();
  engine::Ref<ModuleItem> self(this);
  if (buttonController) {
    buttonController->RegisterListenEvent(engine::Ref<engine::GameObject>(gameObject()),
                                          [self](engine::GameObject* tapped) {
                                            if (self) self->ButtonClick(tapped);
                                          });
  }
  if (DownloadPanelUI* panel = Panel()) {
    panel->onStopPreload = [self] {
      if (self) self->StopDownloadDisplay();
    };
  }
}

// Runs as a coroutine because the size query has to be awaited before the item can choose between
// opening and downloading.
void ModuleItem::ButtonClick(engine::GameObject*) { StartCoroutine(OnButtonClick()); }

engine::Task ModuleItem::OnButtonClick() {
  if (assetLabel.empty()) co_return;
  // This test precedes the size query, so even an item whose files are all present stops here when
  // the check fails.
  if (!UtilitiesCorvel::CheckNetWork()) {
    NoticeNONetwork();
    co_return;
  }
  co_await CheckDownloaded();
  // The query's answer writes this flag, so it must be read after the await.
  if (isDownloaded) {
    catalogue::SwitchToItemScene(assetLabel, sceneName);
    co_return;
  }
  LoadDownloadPanel();
}

engine::Task ModuleItem::CheckDownloaded() {
  if (assetLabel.empty()) co_return;
  engine::Ref<ModuleItem> self(this);
  std::function<void(float)> answer = [self](float size) {
    ModuleItem* item = self.get();
    if (!item) return;
    // A size of 12.5 stores 12.5 and marks the item as not downloaded; zero or a negative size
    // stores 0 and marks it downloaded.
    item->downloadSize = size > 0 ? size : 0;
    item->isDownloaded = !(size > 0);
  };
  // The query is made before it is awaited: GCC 12 destroys a lambda converted to a
  // std::function inside a co_await operand twice, which would release the handle twice.
  engine::Task query = ResourceManager::Instance()->GetDownLoadAssetSize(assetLabel, std::move(answer));
  co_await std::move(query);
}

void ModuleItem::NoticeNONetwork() {
  if (!lumavoDownloadManager) return;
  if (engine::GameObject* panel = lumavoDownloadManager->noConnectionError.get()) panel->SetActive(true);
}

void ModuleItem::LoadDownloadPanel() {
  // State 1 puts the warning in between, and its button then leads to HandleDownload; every other
  // value goes there directly.
  if (UtilitiesCorvel::GetNetWorkState() == 1)
    HandleNetworkTypeNotMatchWIFI();
  else
    HandleDownload();
}

void ModuleItem::HandleNetworkTypeNotMatchWIFI() {
  if (!lumavoDownloadManager) return;
  lumavoDownloadManager->TurnOnNetworkPanel();
  engine::GameObject* panelObject = lumavoDownloadManager->networkPanelUI.get();
  NetworkPanelUI* panel = panelObject ? panelObject->GetComponent<NetworkPanelUI>() : nullptr;
  if (!panel) return;
  engine::Ref<ModuleItem> self(this);
  // The download panel is filled only when the warning runs this slot; assigning it replaces the
  // action of an item that used the warning before.
  panel->onDownloadClick = [self] {
    if (self) self->HandleDownload();
  };
}

void ModuleItem::HandleDownload() {
  DownloadPanelUI* panel = Panel();
  if (!panel) return;
  // Icon and name come from the item's own children; a missing one gives a null sprite or an empty
  // text. downloadSize is whatever the last size query stored, so the query has to come first.
  auto* icon = ChildComponent<engine::ui::Image>(transform(), "Icon");
  auto* text = ChildComponent<engine::ui::Text>(transform(), "Text");
  panel->Config(icon ? icon->sprite() : nullptr, text ? text->text() : std::string(), downloadSize);
  panel->gameObject()->SetActive(true);
  engine::Ref<ModuleItem> self(this);
  // Assigned on every filling, because a started download clears the slot.
  panel->onDowloadClick = [self] {
    if (self) self->StartDownload();
  };
}

void ModuleItem::GetCurrentProgress(float p) {
  if (DownloadPanelUI* panel = Panel()) panel->ShowProgress(p);
}

// Reached through the panel's close button. Config leaves the progress widgets alone, so without
// this reset the next opening would still show the stopped download's percentage.
void ModuleItem::StopDownloadDisplay() {
  if (DownloadPanelUI* panel = Panel()) panel->ShowProgress(0);
  isDownloading = false;
  ResourceManager::Instance()->StopPreload();
}

void ModuleItem::StartDownload() {
  engine::Ref<ModuleItem> self(this);
  // Emptying the slot once the preload starts makes a second press of the download button do
  // nothing.
  auto onStart = [self] {
    ModuleItem* item = self.get();
    if (!item) return;
    item->isDownloading = true;
    if (DownloadPanelUI* panel = item->Panel()) panel->onDowloadClick = nullptr;
  };
  auto onProgress = [self](const ProgressTracker& tracker) {
    if (ModuleItem* item = self.get()) item->GetCurrentProgress(tracker.GetProgress());
  };
  auto onCompleted = [self](const engine::DownloadOperation& op) {
    // The failure is logged before the item is looked up, so it is reported even when the item is
    // gone.
    if (op.status() != engine::ContentStatus::Succeeded) {
      engine::Log::Error("DownloadDependenciesAsync Error\n" + op.error());
      return;
    }
    // The catalogue may have been left while the download ran: nowhere to go from then.
    ModuleItem* item = self.get();
    if (!item) return;
    item->isDownloading = false;
    catalogue::SwitchToItemScene(item->assetLabel, item->sceneName);
  };
  ResourceManager::Instance()->PreloadAll(assetLabel, sceneName, onStart, onProgress, onCompleted);
}

}  // namespace globe
