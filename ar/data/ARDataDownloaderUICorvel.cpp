/*
 * Runs the screen that fetches one AR data package, from the request to open it to its completion
 * action. ShowARDataDownloaderIfNeeds leaves SKU, Source and OnUIComplete in statics before it
 * loads the scene, and the screen's Awake and button handlers read them there. A press starts the
 * transfer, OnDownloaded unpacks the result into saveFolder and queues the panel change, and
 * Update draws the progress and starts queued tasks, at most one per call.
 */
#include "ar/data/ARDataDownloaderUICorvel.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "ar/data/ARDataManagerCorvel.h"
#include "ar/data/UnPackerCorvel.h"
#include "ar/data/detail/Registration.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Codecs.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/ConstantsCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"

namespace globe {

std::string ARDataDownloaderUICorvel::SKU;
FromSourceCorvel ARDataDownloaderUICorvel::Source = FromSourceCorvel::None;
engine::Event<> ARDataDownloaderUICorvel::OnUIComplete;
std::string ARDataDownloaderUICorvel::ARDataServiceBaseUrl = ARDataDownloaderUICorvel::kDefaultARDataServiceBaseUrl;

// Statics outlive the screen, so the reset gives them the values of their definitions above. A
// static added there needs a line here too.
void detail::RegisterARDataDownloaderUIReset() {
  engine::RegisterProcessReset([] {
    ARDataDownloaderUICorvel::SKU.clear();
    ARDataDownloaderUICorvel::Source = FromSourceCorvel::None;
    ARDataDownloaderUICorvel::OnUIComplete.Clear();
    ARDataDownloaderUICorvel::ARDataServiceBaseUrl = ARDataDownloaderUICorvel::kDefaultARDataServiceBaseUrl;
  });
}

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

void ARDataDownloaderUICorvel::Reflect(engine::TypeBuilder<ARDataDownloaderUICorvel>& t) {
  t.Field("OkToDownload", &ARDataDownloaderUICorvel::OkToDownload)
      .Field("OkToCompleted", &ARDataDownloaderUICorvel::OkToCompleted)
      .Field("Progress", &ARDataDownloaderUICorvel::Progress)
      .Field("HomePanel", &ARDataDownloaderUICorvel::HomePanel)
      .Field("DownloadingPanel", &ARDataDownloaderUICorvel::DownloadingPanel)
      .Field("CompletedPanel", &ARDataDownloaderUICorvel::CompletedPanel)
      .Method("OnOkToDownloadClick", &ARDataDownloaderUICorvel::OnOkToDownloadClick)
      .Method("OnOkToCompletedClick", &ARDataDownloaderUICorvel::OnOkToCompletedClick);
}

// Base "B" and SKU "S" give "B/S.k". The slash is added here, so a base that already ends in one
// would get two.
std::string ARDataDownloaderUICorvel::PackageUrl(const std::string& sku) {
  return engine::Format("{0}/{1}.k", ARDataServiceBaseUrl, sku);
}

// False means that no screen opens and onComplete is dropped, so the caller has to go on by
// itself. The checks come before the statics are written, so a refused call leaves an earlier
// request intact.
bool ARDataDownloaderUICorvel::ShowARDataDownloaderIfNeeds(FromSourceCorvel fromSource, const std::string& sku,
                                                           std::function<void()> onComplete, bool forceShowDownloaderUI) {
  if (!ARDataManagerCorvel::IsKnownSKU(sku)) {
    engine::Log::Warning("AR data download refused: '" + sku + "' is no globe model of the table");
    return false;
  }
  // Data is needed when the model is neither built in nor stored already. forceShowDownloaderUI
  // overrides this test but not the one for an unknown SKU.
  const bool needed = !ARDataManagerCorvel::IsBuiltInSKU(sku) && !ARDataManagerCorvel::IsSkuDataExists(sku);
  if (!forceShowDownloaderUI && !needed) return false;
  SKU = sku;
  OnUIComplete = std::move(onComplete);
  Source = fromSource;
  SceneListManagerCorvel::SceneToAdditive(kSceneName);
  return true;
}

void ARDataDownloaderUICorvel::Awake() {
  MainThreadQueue.clear();
  currentProgress = 0;
  saveFolder = ARDataManagerCorvel::GetStorageFolder(SKU);
  // The folder is made before any transfer so that Unpack has a target. A failure is logged and
  // the screen still opens.
  if (!saveFolder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(saveFolder, ec);
    if (ec) engine::Log::Warning("AR data folder '" + saveFolder + "' cannot be created: " + ec.message());
  }
  ShowPanels(true, false, false);
}

void ARDataDownloaderUICorvel::Start() {
  // Looked up on this same object, not among the ancestors; without it the buttons stay unbound.
  auto* buttons = GetComponent<ButtonControllerCorvel>();
  if (!buttons) {
    engine::Log::Warning("ARDataDownloaderUICorvel: no ButtonControllerCorvel beside the screen", name());
    return;
  }
  engine::Ref<ARDataDownloaderUICorvel> self(this);
  buttons->RegisterListenEvent(OkToCompleted, [self](engine::GameObject* go) {
    if (self) self->OnOkToCompletedClick(go);
  });
  buttons->RegisterListenEvent(OkToDownload, [self](engine::GameObject* go) {
    if (self) self->OnOkToDownloadClick(go);
  });
}

void ARDataDownloaderUICorvel::Update() {
  // Transfer callbacks just store currentProgress; the bar is drawn from it here.
  if (engine::ui::Image* bar = Progress.get()) bar->SetFillAmount(currentProgress);
  if (!MainThreadQueue.empty()) {
    // Moved out before pop_front destroys the element. Further tasks wait for later updates, in
    // the order they were queued.
    engine::Task next = std::move(MainThreadQueue.front());
    MainThreadQueue.pop_front();
    StartCoroutine(std::move(next));
  }
}

void ARDataDownloaderUICorvel::OnDestroy() {
  // Drops a running transfer: nothing calls back into a screen that is gone.
  downloader_.reset();
}

// Sets all three panels at once, so no earlier one stays visible. Each caller passes exactly one
// true.
void ARDataDownloaderUICorvel::ShowPanels(bool home, bool downloading, bool completed) {
  Show(HomePanel, home);
  Show(DownloadingPanel, downloading);
  Show(CompletedPanel, completed);
}

void ARDataDownloaderUICorvel::OnOkToDownloadClick(engine::GameObject* pressed) {
  (void)pressed;
  if (SKU.empty()) return;
  if (!ARDataManagerCorvel::IsKnownSKU(SKU)) {
    engine::Log::Warning("AR data download refused: '" + SKU + "' is no globe model of the table");
    return;
  }
  if (downloader_ && downloader_->isBusy()) return;  // one transfer at a time

  // A built-in model has nothing to fetch: the downloading panel shows for kBuiltinDelay seconds,
  // then the bar is set full and the completed panel follows.
  if (ARDataManagerCorvel::IsBuiltInSKU(SKU)) {
    ShowPanels(false, true, false);
    StartCoroutine(DelayExecute(kBuiltinDelay, [this] {
      currentProgress = 1;
      ShowPanels(false, false, true);
    }));
    return;
  }

  // SKU is static and can change while the transfer runs; this copy tells OnDownloaded whose data
  // to clear after a failure.
  downloadingSku_ = SKU;
  downloader_ = std::make_unique<ARDataDownloaderCorvel>(PackageUrl(SKU));
  // The transfer fills the bar up to kTransferShare: fraction 0.5 gives half of that share. The
  // step to 1 comes after unpacking. Capturing this works because the screen owns the downloader
  // and OnDestroy drops it.
  downloader_->OnDownloading = [this](float fraction) { currentProgress = kTransferShare * fraction; };
  downloader_->OnDownloaded = [this](const std::vector<uint8_t>& package) { OnDownloaded(package); };
  downloader_->Download();
  ShowPanels(false, true, false);
}

void ARDataDownloaderUICorvel::OnDownloaded(const std::vector<uint8_t>& package) {
  if (!package.empty()) {
    engine::Result<void> stored = UnPackerCorvel::Unpack(package, saveFolder);
    if (stored) {
      // Set before the panel change is queued: Update fills the bar first and then starts the
      // task, so the bar is full when the completed panel appears.
      currentProgress = 1;
      MainThreadQueue.push_back(RunOnMainThread([this] { ShowPanels(false, false, true); }));
      return;
    }
    engine::Log::Warning(stored.Error(), name());
  }
  // Reached by an empty package and by a failed unpack alike. The model's data is cleared, the bar
  // goes back to 0 and the home panel returns, where the download can be started again.
  ARDataManagerCorvel::TryClearSkuData(downloadingSku_.empty() ? SKU : downloadingSku_);
  currentProgress = 0;
  MainThreadQueue.push_back(RunOnMainThread([this] { ShowPanels(true, false, false); }));
}

void ARDataDownloaderUICorvel::OnOkToCompletedClick(engine::GameObject* pressed) {
  (void)pressed;
  // Only a request from Main stores the SKU as the chosen EARTHTYPE and unloads the screen here;
  // for another source this handler just runs the completion action.
  if (Source == FromSourceCorvel::Main) {
    engine::PlayerPrefs::SetString(ConstantsCorvel::EARTHTYPE, SKU);
    SceneListManagerCorvel::UnloadSceneAsync(kSceneName);
  }
  if (OnUIComplete) {
    // Cleared before it runs: it runs once, and an action that opens the screen again keeps
    // the completion it sets.
    engine::Event<> action = OnUIComplete;
    OnUIComplete.Clear();
    action();
  }
}

// The action is taken by value and so lives in the coroutine's frame, where it outlasts the
// caller's temporary while the task waits in the queue.
engine::Task ARDataDownloaderUICorvel::RunOnMainThread(std::function<void()> action) {
  if (action) action();
  co_return;
}

engine::Task ARDataDownloaderUICorvel::DelayExecute(float delay, std::function<void()> action) {
  co_await engine::WaitForSeconds(delay);
  if (action) action();
}

}  // namespace globe
