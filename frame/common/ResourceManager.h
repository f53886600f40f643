// ResourceManager: the one front to the engine's content store for download sizes, label
// downloads and loads with progress.
//
//   auto* rm = ResourceManager::Instance();                        // created on first use, kept
//   item->StartCoroutine(rm->GetDownLoadAssetSize(label, [](float mib) { ... }));
//   rm->PreloadAll(label, scene, onStart, [](const ProgressTracker& p) { Fill(1 - p.GetProgress()); },
//                  [](const engine::DownloadOperation& op) { if (op.failed()) ...; });
//   rm->LoadAsset<engine::Prefab>("CorvelCommonPrefabs/scaneffect.prefab", {}, {}, [](engine::Prefab* p) { ... });
//
// Keys. A content address is a group prefix ending in "/" followed by an asset name with its
// extension, joined with nothing between them ("AerospaceData/" + "ConfigAerospaceSet.xml"); the
// asset name may itself hold "/". A content label names a group of content downloaded as a
// whole. Both are keys of the store's catalogue.
//
// Tasks. Every operation runs as a frame-stepped task. PreloadAll, LoadAsset and LoadScene start
// theirs on this singleton, so they survive scene changes; GetDownLoadAssetSize and the
// Coroutine... forms return the task for the caller to start on one of its own components, so it
// stops with that component and then calls nothing further. Every task first waits for the
// store's initialisation (when one has been started). Every callback may be empty.
//
// Logging (engine log): the size query logs "下载downloadSize：<bytes>" or, failing,
// "Failed to get download size: <failure>"; a failed asset load "Asset Load Error: <failure>",
// a failed scene load "Scene Load Error: <failure>"; in both cases onCompleted is not called.
// A label download logs nothing about its outcome: onCompleted receives the finished operation
// from the store itself, succeeded or failed, also after StopPreload.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/tasks/Task.h"
#include "frame/common/MonoSingleton.h"
#include "frame/common/ProgressTracker.h"

namespace globe {

class ResourceManager : public MonoSingleton<ResourceManager> {
 public:
  ENGINE_TYPE_NAME("ResourceManager")
  static void Reflect(engine::TypeBuilder<ResourceManager>& t);

  using StartCallback = std::function<void()>;
  using ProgressCallback = std::function<void(const ProgressTracker&)>;
  using DownloadCallback = std::function<void(const engine::DownloadOperation&)>;

  // True while a label download task runs; the overlay catalogue refuses a second download.
  bool isDownloading = false;

  // Task: the MiB of key (label or address) not yet on the device, to callback (not called when
  // the query fails).
  engine::Task GetDownLoadAssetSize(std::string key, std::function<void(float)> callback);

  // Starts CoroutlinePreloadAll on this singleton and remembers it for StopPreload. sceneName is
  // not used.
  void PreloadAll(std::string label, std::string sceneName, StartCallback onStart, ProgressCallback onProgress,
                  DownloadCallback onCompleted);
  // Task: downloads all content of label, reporting progress every frame until it is done.
  engine::Task CoroutlinePreloadAll(std::string label, std::string sceneName, StartCallback onStart,
                                    ProgressCallback onProgress, DownloadCallback onCompleted);
  // Stops the remembered label download task (progress reports end; the download itself goes on
  // and still calls its onCompleted) and clears isDownloading. Nothing before any download.
  void StopPreload();

  // Starts CoroutineLoadAsset<T> on this singleton.
  template <typename T>
  void LoadAsset(std::string address, StartCallback onStart, ProgressCallback onProgress,
                 std::function<void(T*)> onCompleted) {
    StartCoroutine(CoroutineLoadAsset<T>(std::move(address), std::move(onStart), std::move(onProgress),
                                         std::move(onCompleted)));
  }
  // Task: loads the asset of kind T at address with progress; the asset stays loaded.
  template <typename T>
  engine::Task CoroutineLoadAsset(std::string address, StartCallback onStart, ProgressCallback onProgress,
                                  std::function<void(T*)> onCompleted);

  // Starts CoroutineLoadScene on this singleton.
  void LoadScene(std::string key, StartCallback onStart, ProgressCallback onProgress, std::function<void()> onCompleted);
  // Task: loads the scene at key in single mode (activated, priority 100) with progress;
  // onCompleted runs once it has loaded, never for a load that failed.
  engine::Task CoroutineLoadScene(std::string key, StartCallback onStart, ProgressCallback onProgress,
                                  std::function<void()> onCompleted);

  // Nested step of every task here: waits until the store's current initialisation has ended
  // (at once when it has, or when none was started).
  static engine::Task WaitForContentStore();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ContentStoreInitialize(engine::AsyncOperation& operation);
  static void LogError(const char* prefix, const std::string& failure) { engine::Log::Error(prefix + failure); }

  engine::TaskHandle preloadCoroutine;
  // The initialisation whose completion ContentStoreInitialize is attached to.
  std::weak_ptr<engine::ContentOperation> watchedInitialization_;
};

template <typename T>
engine::Task ResourceManager::CoroutineLoadAsset(std::string address, StartCallback onStart,
                                                 ProgressCallback onProgress, std::function<void(T*)> onCompleted) {
  co_await WaitForContentStore();
  if (onStart) onStart();
  float total = 0;
  engine::Task sizeQuery = GetDownLoadAssetSize(address, [&total](float mib) { total = mib; });
  co_await std::move(sizeQuery);
  ProgressTracker tracker(total);
  auto op = engine::ContentStore::LoadAsset<T>(address);
  if (op->status() == engine::ContentStatus::Failed) {
    LogError("Asset Load Error: ", op->error());
    co_return;
  }
  for (;;) {
    if (op->isDone()) {
      if (op->failed()) {
        LogError("Asset Load Error: ", op->error());
        co_return;
      }
      if (onCompleted) onCompleted(op->result());
      co_return;
    }
    const engine::DownloadStatus status = op->GetDownloadStatus();
    tracker.UpdateProgress(status.percent(), status.downloadedBytes);
    if (onProgress) onProgress(tracker);
    co_await engine::NextFrame();
  }
}

}  // namespace globe
