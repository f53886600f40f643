// Test support for everything that goes over HTTP: a loopback server the test starts itself, a
// gate that holds a response until the test opens it, and a fixture that steps frames until
// something has happened.
//
// Frames are stepped without sleeping; the wall-clock bound only stops a broken test from
// spinning forever, it never decides an outcome.
#pragma once

// The packaged cpp-httplib library is built with these; the header must agree with it.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/Transfer.h"
#include "engine/testing/EngineTest.h"

namespace nettest {

// Holds server handlers until opened. Opening is permanent.
class Gate {
 public:
  void Open() {
    std::lock_guard lock(m_);
    open_ = true;
    cv_.notify_all();
  }
  // Waits until opened (bounded, so a failing test cannot hang the server). True if opened.
  bool Wait() {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = false;
};

// An HTTP server on 127.0.0.1 and a free port, serving on its own threads until destroyed.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The socket listens from bind on, so requests made before the accept loop runs just queue.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing until the accept loop runs, so a quick test could otherwise leave the
    // loop running forever: wait for it (bounded; a readiness wait, not a delay).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  ~LoopbackServer() {
    gate.Open();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  httplib::Server& server() { return server_; }
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  Gate gate;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A loopback port nobody listens on (bound, then closed), for refused connections.
inline int UnusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// Bytes 0, 1, ..., 255, 0, 1, ... of a given length: a body whose every position is checkable.
inline std::string PatternBody(size_t size, int seed = 0) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + static_cast<size_t>(seed)) & 0xFF);
  return s;
}

class NetTest : public engine::testing::EngineTest {
 protected:
  // Steps until the network thread holds no transfer (nothing left to race the next test).
  bool StepUntilIdle() {
    return StepUntil([] { return engine::net::ActiveTransferCount() == 0; });
  }
};

}  // namespace nettest
