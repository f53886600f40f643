// WebClientXCorvel: the HTTP client of the AR data package transfer (engine::HttpClient, with
// progress events on the main loop), set up so that every download it starts fails after
// kTimeoutMs milliseconds in which no byte arrives. That limit is on silence: a large package on a
// slow but steady connection still completes. kTransferLimitMs bounds the whole transfer, so a
// service that trickles a byte now and then cannot hold the screen forever. Main thread only.
#pragma once

#include "engine/net/HttpClient.h"

namespace globe {

class WebClientXCorvel : public engine::HttpClient {
 public:
  // Milliseconds without a received byte (connecting included) before a download fails.
  static constexpr long kTimeoutMs = 15000;
  // Milliseconds the whole download may take.
  static constexpr long kTransferLimitMs = 10 * 60 * 1000;

  WebClientXCorvel() {
    noProgressTimeoutMs = kTimeoutMs;
    timeoutMs = kTransferLimitMs;
  }
};

}  // namespace globe
