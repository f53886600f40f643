#include "ar/data/ARDataDownloaderCorvel.h"

#include <utility>

#include "engine/core/Log.h"

namespace globe {

ARDataDownloaderCorvel::ARDataDownloaderCorvel(std::string address) : url(std::move(address)) {}

ARDataDownloaderCorvel::~ARDataDownloaderCorvel() = default;

float ARDataDownloaderCorvel::Fraction(int64_t received, int64_t total) {
  if (total <= 0) return 0.0f;
  return static_cast<float>(received) / static_cast<float>(total);
}

void ARDataDownloaderCorvel::Download() {
  // A new client each time; replacing the old one drops its transfer silently.
  client_ = std::make_unique<WebClientXCorvel>();
  // The cap is checked as the bytes arrive, on the network thread, so an oversized body is cut
  // off before it is held whole.
  client_->maxBytes = maxPackageBytes;
  receivedBytes = 0;
  client_->downloadProgressChanged += [this](const engine::HttpClient::ProgressArgs& p) {
    receivedBytes = p.bytesReceived;
    if (OnDownloading) OnDownloading(Fraction(receivedBytes, p.totalBytesToReceive));
  };
  client_->downloadDataCompleted += [this](const engine::HttpClient::CompletedArgs& c) {
    if (!c.succeeded() && !c.cancelled) engine::Log::Warning("AR data package download failed: " + c.error + " (" + url + ")");
    if (!OnDownloaded) return;
    if (!c.succeeded()) {
      OnDownloaded({});
      return;
    }
    OnDownloaded(std::vector<uint8_t>(c.result.begin(), c.result.end()));
  };
  client_->DownloadDataAsync(url);
}

}  // namespace globe
