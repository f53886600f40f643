// ModuleItem: one lesson of the lesson catalogue "StudentDownloadManager".
//
// Scene layout of an item: the item's own object is the tap target and carries two children
// that fill the download panel, "Icon" (an image: the lesson's picture) and "Text" (a text: the
// lesson's display name). The item finds the catalogue's LumavoDownloadManager and
// ButtonControllerCorvel among its ancestors. It has no marks of its own.
//
// At start the item registers its own object (press animation, then ButtonClick) and makes
// itself the owner of the shared download panel's close action (so the item that started last
// owns it). No size query runs at start.
//
// A tap runs the task OnButtonClick: an empty label ends it at once (even without network); no
// network shows the no-connection panel; otherwise the content store is asked again, at every
// tap, how many MiB of the label are missing. Nothing missing opens the lesson
// (SceneListManagerCorvel, content fade, label and scene); otherwise, on the carrier's data
// network, the mobile-data warning first, then the download panel with the icon, the name and
// the size ("{0:f1}MB"). Its download button starts the label download; the panel stays open and
// shows the progress p as its bar's fill and as p x 100 with "{0:f0}%" (0.426 -> "43%"). Success
// opens the lesson; failure logs "DownloadDependenciesAsync Error\n" + the failure's text and
// leaves the panel as it is. Closing the panel resets it to 0 and "0%" and stops the progress
// reports (ResourceManager::StopPreload); the download itself goes on and still opens the lesson
// when it succeeds. A tap while a download runs goes through the same steps, so a second
// download of the same label can be started.
//
// The label download belongs to the content store singleton and outlives the catalogue. Its
// callbacks hold the item and the panel by weak handles: once the catalogue has been left they
// touch nothing and open nothing. A lesson opens only while no scene transition runs
// (detail/CatalogueSwitch.h), so two downloads that finish close together switch scenes once.
//
// Registered as "ModuleItem" with the fields sceneName, assetLabel, buttonController,
// lumavoDownloadManager, downloadSize, isDownloaded, isDownloading and the callable methods
// ButtonClick, NoticeNONetwork, LoadDownloadPanel, HandleNetworkTypeNotMatchWIFI, HandleDownload
// and GetCurrentProgress. Main thread only.
#pragma once

#include <string>

#include "ar/catalogue/LumavoDownloadManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "frame/common/ButtonControllerCorvel.h"

namespace globe {

class ModuleItem : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ModuleItem")

  std::string sceneName;   // the lesson scene's name in the content store (scene data)
  std::string assetLabel;  // the lesson's content label; also the group of the switch (scene data)
  engine::Ref<ButtonControllerCorvel> buttonController;
  engine::Ref<LumavoDownloadManager> lumavoDownloadManager;
  float downloadSize = 0;      // MiB still missing at the last answer (0 when 0 or less)
  bool isDownloaded = false;   // the last answer reported nothing missing
  bool isDownloading = false;  // set when this item's download starts; cleared on success or close

  // The registered tap handler: starts OnButtonClick on the item. The tapped object is ignored.
  void ButtonClick(engine::GameObject* tapped);
  // Task: the tap, in the order above.
  engine::Task OnButtonClick();
  // Task: asks the content store for the label's missing MiB and waits for the answer (which a
  // failed query never gives: then both values stay as they were). Ends at once for an empty label.
  engine::Task CheckDownloaded();
  // Shows the no-connection panel.
  void NoticeNONetwork();
  // The mobile-data warning on the carrier's network, else HandleDownload.
  void LoadDownloadPanel();
  // Shows the mobile-data warning, whose download button continues with HandleDownload.
  void HandleNetworkTypeNotMatchWIFI();
  // Fills and shows the download panel, whose download button starts the download.
  void HandleDownload();
  // Shows the progress fraction p on the download panel.
  void GetCurrentProgress(float p);

  static void Reflect(engine::TypeBuilder<ModuleItem>& t);

 protected:
  void Start() override;

 private:
  // The download panel's download action.
  void StartDownload();
  // The download panel's close action.
  void StopDownloadDisplay();
  DownloadPanelUI* Panel() const;
};

}  // namespace globe
