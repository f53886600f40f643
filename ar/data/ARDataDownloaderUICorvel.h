// ARDataDownloaderUICorvel: the AR data download screen (built-in scene "ARDataDownloader"),
// which fetches and stores the AR data package of one globe model.
//
//   ARDataDownloaderUICorvel::ShowARDataDownloaderIfNeeds(FromSourceCorvel::Main, "KM120",
//                                                         [] { ... }, /*forceShowDownloaderUI=*/false);
//
// The opener sets the statics SKU, Source and OnUIComplete and loads the scene additively over the
// current one; ShowARDataDownloaderIfNeeds does both, but only when the key has neither built-in
// nor stored data (or when forced), and tells whether it opened the screen.
//
// The screen sits on the canvas beside a ButtonControllerCorvel and shows one of three panels:
//   home         OkToDownload: a built-in key shows "downloading" for 0.141 s of game time and
//                then "completed" with a full bar, without a transfer; any other key starts the
//                transfer of PackageUrl(SKU) and shows "downloading".
//   downloading  the bar (Progress, a filled image) shows 0.95 x the transferred fraction; once
//                the package is unpacked into the model's folder (UnPackerCorvel.h) it is full
//                and, a frame or more later, "completed" shows. A failed transfer or unpacking
//                clears an empty model folder, empties the bar and shows "home" again for a
//                retry.
//   completed    OkToCompleted: with Source Main the key is stored under "EARTHTYPE" and the
//                scene "ARDataDownloader" unloads; with Source None nothing is stored and the
//                screen stays. Either way OnUIComplete then runs once and is cleared.
// Panel switches after a transfer go through MainThreadQueue: one queued task starts per frame.
//
// Safety. The key names a folder and the request path, so only keys of the model table are
// taken (ARDataManagerCorvel::IsKnownSKU): ShowARDataDownloaderIfNeeds refuses any other key
// (false, nothing opened), and a screen whose SKU is empty or outside the table creates no
// folder and its download button does nothing.
//
// The service's base address is the setting ARDataServiceBaseUrl (plain HTTP, ending in
// "/Vesko/Data"); the package of model K is "<base>/K.k".
//
// Registered as "ARDataDownloaderUICorvel" with the fields OkToDownload, OkToCompleted, Progress,
// HomePanel, DownloadingPanel and CompletedPanel and the methods OnOkToDownloadClick and
// OnOkToCompletedClick. The statics are reset by engine::ResetProcessState(). Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ar/data/ARDataDownloaderCorvel.h"
#include "ar/data/FromSourceCorvel.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"

namespace globe {

class ARDataDownloaderUICorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ARDataDownloaderUICorvel")

  // The scene of the screen.
  static constexpr const char* kSceneName = "ARDataDownloader";
  // How long a built-in key shows the downloading panel, in seconds of game time.
  static constexpr float kBuiltinDelay = 0.141f;
  // The share of the bar the transfer fills; the rest fills once the files are written.
  static constexpr float kTransferShare = 0.95f;

  engine::Ref<engine::GameObject> OkToDownload;
  engine::Ref<engine::GameObject> OkToCompleted;
  engine::Ref<engine::ui::Image> Progress;
  engine::Ref<engine::GameObject> HomePanel;
  engine::Ref<engine::GameObject> DownloadingPanel;
  engine::Ref<engine::GameObject> CompletedPanel;

  // The model key to fetch.
  static std::string SKU;
  // Where the screen was opened from.
  static FromSourceCorvel Source;
  // Runs once when the completed panel is confirmed.
  static engine::Event<> OnUIComplete;

  // The model's storage folder ("" for a key outside the table).
  std::string saveFolder;
  // What the bar shows, 0..1.
  float currentProgress = 0;
  // Screen work waiting for the next frames; one starts per frame.
  std::deque<engine::Task> MainThreadQueue;

  // Base address of the AR data service. A setting: back to the default at every process reset.
  static std::string ARDataServiceBaseUrl;
  static constexpr const char* kDefaultARDataServiceBaseUrl = "http://127.0.0.1:8080/Vesko/Data";
  // The address of a model's package: "{0}/{1}.k" with the base address and the key.
  static std::string PackageUrl(const std::string& sku);

  // Opens the screen for sku when its data is neither built in nor stored, or when forced.
  // True when the screen was opened. A key outside the model table is refused (false).
  static bool ShowARDataDownloaderIfNeeds(FromSourceCorvel fromSource, const std::string& sku,
                                          std::function<void()> onComplete, bool forceShowDownloaderUI);

  // Button handlers (the pressed object is ignored).
  void OnOkToDownloadClick(engine::GameObject* pressed);
  void OnOkToCompletedClick(engine::GameObject* pressed);
  // The end of the package transfer: an empty package is a failed transfer.
  void OnDownloaded(const std::vector<uint8_t>& package);

  // Task that runs action at its first step.
  static engine::Task RunOnMainThread(std::function<void()> action);
  // Task that waits delay seconds of game time, then runs action.
  static engine::Task DelayExecute(float delay, std::function<void()> action);

  // The transfer of the last download press, or null (tests).
  const ARDataDownloaderCorvel* downloader() const { return downloader_.get(); }

  static void Reflect(engine::TypeBuilder<ARDataDownloaderUICorvel>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowPanels(bool home, bool downloading, bool completed);

  std::unique_ptr<ARDataDownloaderCorvel> downloader_;
  std::string downloadingSku_;  // the key of the running or last transfer
};

}  // namespace globe
