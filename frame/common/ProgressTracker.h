// ProgressTracker: how far one content-store operation has come, as its progress callbacks see it.
//
// A loading task (ResourceManager's label download, asset and scene loads) makes one tracker
// with the size the download-size query reported before the operation started, updates it once
// a frame from the store's download status and hands that same object to every progress
// callback. Sizes are MiB (bytes / 2^20) as 32-bit floats; the fraction runs from 0 to 1 and is
// only ever the store's own report.
#pragma once

#include <cstdint>

namespace globe {

class ProgressTracker {
 public:
  // assetTotalSize: MiB still to download when the operation started (0 when nothing was
  // missing or the query failed).
  explicit ProgressTracker(float assetTotalSize) : m_AssetTotalSize(assetTotalSize) {}

  // Takes the store's fraction and the bytes received so far.
  void UpdateProgress(float percent, int64_t downloadedBytes) {
    m_CurrentProgress = percent;
    m_CurrentDownloadSize = static_cast<float>(downloadedBytes) * kBytesToMiB;
  }

  float GetProgress() const { return m_CurrentProgress; }
  float GetCurrentDownloadSize() const { return m_CurrentDownloadSize; }
  float GetAssetTotalSize() const { return m_AssetTotalSize; }

  // The same three values under the names the overlays and lessons read.
  float AssetTotalSize() const { return m_AssetTotalSize; }
  float CurrentProgress() const { return m_CurrentProgress; }
  float CurrentDownloadSize() const { return m_CurrentDownloadSize; }

  // 2^-20: bytes to MiB.
  static constexpr float kBytesToMiB = 1.0f / 1048576.0f;

 private:
  float m_AssetTotalSize = 0;
  float m_CurrentProgress = 0;
  float m_CurrentDownloadSize = 0;
};

}  // namespace globe
