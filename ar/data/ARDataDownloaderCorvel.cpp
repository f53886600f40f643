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
  receivedBytes = 0;
  tooLarge_ = false;
  WebClientXCorvel* client = client_.get();
  client->downloadProgressChanged += [this, client](const engine::HttpClient::ProgressArgs& p) {
    if (!tooLarge_ && (p.totalBytesToReceive > maxPackageBytes || p.bytesReceived > maxPackageBytes)) {
      tooLarge_ = true;
      engine::Log::Warning("AR data package larger than " + std::to_string(maxPackageBytes) + " bytes refused: " + url);
      client->CancelAsync();
      return;
    }
    if (tooLarge_) return;
    receivedBytes = p.bytesReceived;
    if (OnDownloading) OnDownloading(Fraction(receivedBytes, p.totalBytesToReceive));
  };
  client->downloadDataCompleted += [this](const engine::HttpClient::CompletedArgs& c) {
    if (!c.succeeded() && !c.cancelled) engine::Log::Warning("AR data package download failed: " + c.error + " (" + url + ")");
    if (!OnDownloaded) return;
    if (!c.succeeded() || tooLarge_) {
      OnDownloaded({});
      return;
    }
    OnDownloaded(std::vector<uint8_t>(c.result.begin(), c.result.end()));
  };
  client->DownloadDataAsync(url);
}

}  // namespace globe
