#include "frame/common/ResourceManager.h"

#include "engine/scene/Codecs.h"
#include "engine/scene/Subscribers.h"

namespace globe {

void ResourceManager::Reflect(engine::TypeBuilder<ResourceManager>& t) { t.Field("isDownloading", &ResourceManager::isDownloading); }

namespace {
constexpr engine::HandlerKey InitKey(const ResourceManager* self) { return {self, 1}; }
}  // namespace

engine::Task ResourceManager::WaitForContentStore() {
  auto init = engine::ContentStore::initialization();
  if (init && !init->isDone()) co_await init;
}

void ResourceManager::OnEnable() {
  auto init = engine::ContentStore::initialization();
  if (!init) return;
  if (init->isDone()) {
    ContentStoreInitialize(*init);
    return;
  }
  watchedInitialization_ = init;
  init->completed += engine::OwnedBy<engine::AsyncOperation&>(
      this, InitKey(this).tag, [this](engine::AsyncOperation& op) { ContentStoreInitialize(op); });
}

void ResourceManager::OnDisable() {
  if (auto init = watchedInitialization_.lock()) init->completed -= InitKey(this);
  watchedInitialization_.reset();
}

void ResourceManager::ContentStoreInitialize(engine::AsyncOperation& operation) {
  watchedInitialization_.reset();
  if (operation.failed())
    engine::Log::Info("ResourceManager: content store initialisation finished with a failure: " + operation.error());
  else
    engine::Log::Info("ResourceManager: content store initialised");
}

engine::Task ResourceManager::GetDownLoadAssetSize(std::string key, std::function<void(float)> callback) {
  auto size = engine::ContentStore::GetDownloadSize(key);
  co_await size;
  if (size->status() != engine::ContentStatus::Succeeded) {
    LogError("Failed to get download size: ", size->error());
    co_return;
  }
  engine::Log::Info("下载downloadSize：" + std::to_string(size->bytes()));
  if (callback) callback(static_cast<float>(size->bytes()) * ProgressTracker::kBytesToMiB);
}

void ResourceManager::PreloadAll(std::string label, std::string sceneName, StartCallback onStart,
                                 ProgressCallback onProgress, DownloadCallback onCompleted) {
  preloadCoroutine = StartCoroutine(CoroutlinePreloadAll(std::move(label), std::move(sceneName), std::move(onStart),
                                                         std::move(onProgress), std::move(onCompleted)));
}

engine::Task ResourceManager::CoroutlinePreloadAll(std::string label, std::string sceneName, StartCallback onStart,
                                                   ProgressCallback onProgress, DownloadCallback onCompleted) {
  (void)sceneName;
  // The task may run on a caller's component: reach this singleton only while it lives.
  engine::Ref<ResourceManager> self(this);
  auto setDownloading = [self](bool on) {
    if (ResourceManager* rm = self.get()) rm->isDownloading = on;
  };
  co_await WaitForContentStore();
  setDownloading(true);
  if (onStart) onStart();
  float total = 0;
  engine::Task sizeQuery = GetDownLoadAssetSize(label, [&total](float mib) { total = mib; });
  co_await std::move(sizeQuery);
  ProgressTracker tracker(total);
  auto op = engine::ContentStore::DownloadDependencies(label, /*autoReleaseHandle=*/true);
  if (onCompleted) {
    // The store raises this with the operation itself; no reference to it is kept here, so the
    // operation does not hold itself alive.
    op->completed += [onCompleted](engine::AsyncOperation& done) {
      onCompleted(static_cast<const engine::DownloadOperation&>(done));
    };
  }
  for (;;) {
    if (op->isDone() || !op->IsValid()) {
      setDownloading(false);
      co_return;
    }
    const engine::DownloadStatus status = op->GetDownloadStatus();
    tracker.UpdateProgress(status.percent(), status.downloadedBytes);
    if (onProgress) onProgress(tracker);
    co_await engine::NextFrame();
  }
}

void ResourceManager::StopPreload() {
  if (!preloadCoroutine.valid()) return;
  StopCoroutine(preloadCoroutine);
  isDownloading = false;
}

void ResourceManager::LoadScene(std::string key, StartCallback onStart, ProgressCallback onProgress,
                                std::function<void()> onCompleted) {
  StartCoroutine(CoroutineLoadScene(std::move(key), std::move(onStart), std::move(onProgress), std::move(onCompleted)));
}

engine::Task ResourceManager::CoroutineLoadScene(std::string key, StartCallback onStart, ProgressCallback onProgress,
                                                 std::function<void()> onCompleted) {
  co_await WaitForContentStore();
  if (onStart) onStart();
  float total = 0;
  engine::Task sizeQuery = GetDownLoadAssetSize(key, [&total](float mib) { total = mib; });
  co_await std::move(sizeQuery);
  ProgressTracker tracker(total);
  auto op = engine::ContentStore::LoadScene(key, engine::LoadSceneMode::Single, /*activateOnLoad=*/true, /*priority=*/100);
  if (op->status() == engine::ContentStatus::Failed) {
    LogError("Scene Load Error: ", op->error());
    co_return;
  }
  for (;;) {
    if (op->isDone()) {
      // A scene that failed to load is not reported as loaded.
      if (op->failed()) {
        LogError("Scene Load Error: ", op->error());
        co_return;
      }
      if (onCompleted) onCompleted();
      co_return;
    }
    const engine::DownloadStatus status = op->GetDownloadStatus();
    tracker.UpdateProgress(status.percent(), status.downloadedBytes);
    if (onProgress) onProgress(tracker);
    co_await engine::NextFrame();
  }
}

}  // namespace globe
