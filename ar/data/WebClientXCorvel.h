// WebClientXCorvel: the HTTP client of the AR data package transfer (engine::HttpClient, with
// progress events on the main loop), set up so that every download it starts fails after
// kTimeoutMs milliseconds in which no byte arrives. The limit is on silence, not on the whole
// transfer: a large package on a slow but steady connection still completes. Main thread only.
#pragma once

#include "engine/net/HttpClient.h"

namespace globe {

class WebClientXCorvel : public engine::HttpClient {
 public:
  // Milliseconds without a received byte (connecting included) before a download fails.
  static constexpr long kTimeoutMs = 15000;

  WebClientXCorvel() {
    noProgressTimeoutMs = kTimeoutMs;
    timeoutMs = 0;
  }
};

}  // namespace globe
