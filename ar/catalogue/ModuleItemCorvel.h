// ModuleItemCorvel: one item of the overlay catalogue "DownloadManager": an overlay's icon that
// opens the overlay, downloading its content label first when it is not on the device yet.
//
// Scene layout of an item (children read by name):
//   Item (ModuleItemCorvel: sceneName, assetLabel, categoryName)
//     Icon               the tap target
//       ProgressMark     a Filled image: its fill shows the part still missing; its picture is
//                        also the icon on the download confirmation panel
//       DownloadIcon     the mark that offers a download
//     Downloaded         the mark of a label that is on the device
// The item finds the catalogue's DownloadManagerUI and ButtonControllerCorvel among its ancestors.
//
// At start it registers "Icon" (press animation, then OnButtonClick) and asks the content store
// how many MiB of its label are missing: 0 or less marks it downloaded. A failed query calls
// nothing back, so the item keeps the marks the scene gave it: not downloaded, size 0.
//
// A tap decides, first match wins: no network -> the no-connection panel (also for a downloaded
// item); any label download running (ResourceManager::isDownloading) -> the only-one panel; this
// item downloading -> nothing; downloaded -> open the overlay (SceneListManagerCorvel, content
// fade, label and scene); otherwise, on the carrier's data network, the mobile-data warning,
// whose download button continues with HandleDownload; else HandleDownload at once: the
// confirmation panel with the icon, categoryName and the size ("{0:f1}MB"), whose download
// button starts the label download. Progress p fills the progress mark to 1 - p and hides the
// download icon; success hides the progress mark, shows "Downloaded", counts the item as
// downloaded (so a later tap opens the overlay at once, should this switch not happen) and opens
// the overlay;
// failure logs "DownloadDependenciesAsync Error\n" + the failure's text and shows the download
// marks again.
//
// The label download belongs to the content store singleton and outlives the catalogue. Its
// callbacks hold the item by a weak handle: once the item is gone (the user left the catalogue)
// they touch nothing and a finished download opens nothing. An overlay opens only while no other
// scene transition runs (detail/CatalogueSwitch.h).
//
// Registered as "ModuleItemCorvel" with the fields sceneName, assetLabel, categoryName,
// buttonController, downloadManagerUI, buttonObj, progressMark, downloadIcon, downloadedObj,
// isDownloaded, isDownloading, downloadSize and its operations as callable methods. Main thread.
#pragma once

#include <string>

#include "ar/catalogue/DownloadManagerUI.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/common/ButtonControllerCorvel.h"

namespace globe {

class ModuleItemCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ModuleItemCorvel")

  std::string sceneName;     // the overlay scene's name in the content store (scene data)
  std::string assetLabel;    // the overlay's content label; also the group of the switch (scene data)
  std::string categoryName;  // the display name on the confirmation panel (scene data)
  engine::Ref<ButtonControllerCorvel> buttonController;
  engine::Ref<DownloadManagerUI> downloadManagerUI;
  engine::Ref<engine::GameObject> buttonObj;      // "Icon"
  engine::Ref<engine::GameObject> progressMark;   // "Icon/ProgressMark"
  engine::Ref<engine::GameObject> downloadIcon;   // "Icon/DownloadIcon"
  engine::Ref<engine::GameObject> downloadedObj;  // "Downloaded"
  bool isDownloaded = false;   // the size query reported nothing missing
  bool isDownloading = false;  // this item's label download runs
  float downloadSize = 0;      // MiB still missing (0 when the query reported 0 or less)

  // The tap; the tapped object is ignored.
  void OnButtonClick(engine::GameObject* tapped);
  // Starts the size query of assetLabel on this item.
  void CheckDownloaded();
  // Shows the no-connection panel.
  void NoticeNONetwork();
  // Shows the only-one-download panel.
  void ShowOnlyOneError();
  // The mobile-data warning on the carrier's network, else HandleDownload.
  void LoadDownloadPanel();
  // Shows the mobile-data warning, whose download button continues with HandleDownload.
  void HandleNetworkTypeNotMatchWIFI();
  // Fills and shows the confirmation panel, whose download button starts the download.
  void HandleDownload();
  // "Downloaded" shown exactly when d; the progress mark and the download icon exactly when not.
  void SetDownloaded(bool d);
  // Has no caller and shows nothing.
  void SetDownloadedProgress(float progress);

  static void Reflect(engine::TypeBuilder<ModuleItemCorvel>& t);

 protected:
  void Start() override;

 private:
  // The confirmation panel's download action.
  void StartDownload();
};

}  // namespace globe
