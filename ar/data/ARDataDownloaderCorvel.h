// ARDataDownloaderCorvel: one transfer of an AR data package, with progress.
//
//   auto downloader = std::make_unique<ARDataDownloaderCorvel>(url);
//   downloader->OnDownloading = [](float fraction) { ... };            // 0..1, 0 while unknown
//   downloader->OnDownloaded = [](const std::vector<uint8_t>& pkg) { if (pkg.empty()) failed(); };
//   downloader->Download();                                             // returns at once
//
// The transfer runs in a WebClientXCorvel (no byte for 15000 ms fails it, and so does a transfer
// that outlasts its overall limit). Both callbacks run on the main loop. OnDownloading gets
// receivedBytes / total, or 0 when the service announced no length. OnDownloaded runs once per
// Download: with the package, or with no bytes when the transfer failed (no connection, HTTP
// status 400 and above, a time limit), was cancelled, or outgrew maxPackageBytes (an announced
// length beyond it, or the bytes as they arrive, end the transfer, so a broken or hostile service
// cannot fill the memory).
//
// The owner keeps the downloader while the transfer runs; destroying it (or calling Download
// again) drops the running transfer without calling anything. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ar/data/WebClientXCorvel.h"

namespace globe {

class ARDataDownloaderCorvel {
 public:
  // The default of maxPackageBytes.
  static constexpr int64_t kMaxPackageBytes = int64_t{256} << 20;

  std::function<void(float)> OnDownloading;
  std::function<void(const std::vector<uint8_t>&)> OnDownloaded;
  std::string url;
  // Bytes of the running or last transfer received so far (with or without OnDownloading).
  int64_t receivedBytes = 0;
  // The largest package taken; a larger one fails the transfer.
  int64_t maxPackageBytes = kMaxPackageBytes;

  explicit ARDataDownloaderCorvel(std::string url);
  ~ARDataDownloaderCorvel();
  ARDataDownloaderCorvel(const ARDataDownloaderCorvel&) = delete;
  ARDataDownloaderCorvel& operator=(const ARDataDownloaderCorvel&) = delete;

  // Starts the transfer of url and returns at once.
  void Download();
  // Whether a transfer is running.
  bool isBusy() const { return client_ && client_->isBusy(); }

  // The fraction reported for received of total bytes: 0 when total is not positive.
  static float Fraction(int64_t received, int64_t total);

 private:
  std::unique_ptr<WebClientXCorvel> client_;
};

}  // namespace globe
