/*
 * Serves the files below one folder over HTTP on a loopback address until a signal arrives. Serve
 * checks the host, the root and the files to damage, blocks the stop signals, and only then binds
 * the port, prints the address and listens. Each request goes through ResolveRequestPath, which
 * yields either a real path or a refusing status; the handler then sends the bytes whole, altered
 * or cut short. The handler's captured root and set of damaged files are only read while requests
 * run.
 */
#include "tools/content-server/ContentServer.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <map>
#include <thread>
#include <vector>

#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace contentserver {
namespace {

// The extension is lowered before the lookup, so "A.PNG" finds ".png"; an unknown or absent one
// falls back to plain bytes.
std::string MimeType(const fs::path& file) {
  static const std::map<std::string, std::string> types = {
      {".json", "application/json"}, {".scene", "application/json"}, {".prefab", "application/json"},
      {".xml", "application/xml"},   {".txt", "text/plain; charset=utf-8"},
      {".png", "image/png"},         {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
      {".ogg", "audio/ogg"},         {".mp3", "audio/mpeg"},        {".wav", "audio/wav"},
      {".mp4", "video/mp4"},         {".webm", "video/webm"},
      {".glb", "model/gltf-binary"}, {".gltf", "model/gltf+json"},
  };
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = types.find(ext);
  return it == types.end() ? "application/octet-stream" : it->second;
}

// Compares whole path components, not characters, so "/srv/pack2" is not under "/srv/pack". A path
// counts as under itself. Both paths must already be canonical for the answer to mean anything.
bool IsUnder(const fs::path& root, const fs::path& p) {
  auto r = root.begin(), q = p.begin();
  for (; r != root.end(); ++r, ++q)
    if (q == p.end() || *r != *q) return false;
  return true;
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  // 127.0.0.0/8, written as four decimal numbers.
  int parts[4];
  char tail;
  if (std::sscanf(host.c_str(), "%d.%d.%d.%d%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4) return false;
  for (int p : parts)
    if (p < 0 || p > 255) return false;
  return parts[0] == 127;
}

// Judges the text of the path first, then what it resolves to on disk, since a link can lead
// elsewhere than its name suggests.
Resolved ResolveRequestPath(const fs::path& canonicalRoot, const std::string& requestPath) {
  if (requestPath.empty() || requestPath[0] != '/') return {std::nullopt, 404};
  std::string rel = requestPath.substr(1);
  if (rel.empty()) return {std::nullopt, 404};  // no listing of the root
  if (rel.find('\\') != std::string::npos || rel.find('\0') != std::string::npos) return {std::nullopt, 403};
  size_t start = 0;
  while (true) {
    size_t slash = rel.find('/', start);
    std::string seg = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Must come before the test for a leading dot, which would answer 404 instead. Even "a/../b",
    // which stays inside the root, is refused.
    if (seg == "..") return {std::nullopt, 403};
    if (seg.empty() || seg[0] == '.') return {std::nullopt, 404};  // "//", "./", hidden names
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::error_code ec;
  // Resolves every link and fails when the target does not exist, which becomes the 404 below.
  fs::path real = fs::canonical(canonicalRoot / rel, ec);
  if (ec) return {std::nullopt, 404};
  // Also guards the loop below, which skips as many components of the real path as the root has;
  // dots in the root's own path therefore do not count.
  if (!IsUnder(canonicalRoot, real)) return {std::nullopt, 403};
  // A link inside the root may lead to a hidden name; the real path is checked like the request.
  for (auto it = std::next(real.begin(), std::distance(canonicalRoot.begin(), canonicalRoot.end())); it != real.end(); ++it)
    if (!it->empty() && it->string()[0] == '.') return {std::nullopt, 404};
  if (!fs::is_regular_file(real, ec)) return {std::nullopt, 404};
  return {real, 200};
}

int Serve(const ServerOptions& options) {
  if (!IsLoopbackHost(options.host)) {
    std::cerr << "globe-content-server: refusing to serve on " << options.host
              << ": this service binds to loopback addresses only (127.0.0.1, ::1, localhost)\n";
    return 2;
  }
  std::error_code ec;
  // ResolveRequestPath compares against this path component by component, so it has to be
  // canonical.
  fs::path root = fs::canonical(options.root, ec);
  if (ec || !fs::is_directory(root)) {
    std::cerr << "globe-content-server: the root " << options.root << " is not a folder\n";
    return 2;
  }
  if (!fs::exists(root / "catalogue.json"))
    std::cerr << "globe-content-server: warning: " << root.string() << " has no catalogue.json\n";
  std::set<fs::path> corrupt;
  for (auto& c : options.corrupt) {
    // Goes through the same resolution as a request, so the stored path equals the one the handler
    // looks up, even when either names the file through a link.
    auto r = ResolveRequestPath(root, "/" + c);
    if (!r.file) {
      std::cerr << "globe-content-server: --corrupt " << c << ": no such file below the root\n";
      return 2;
    }
    corrupt.insert(*r.file);
  }

  // Signals are taken by one thread with sigwait; every other thread (the server's pool
  // included, created later) inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client that hangs up in mid-body would otherwise end the process through SIGPIPE.
  signal(SIGPIPE, SIG_IGN);

  httplib::Server server;
  const bool quiet = options.quiet;
  const int64_t failAfter = options.failAfterBytes;
  server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    Resolved r = ResolveRequestPath(root, req.path);
    if (!r.file) {
      res.status = r.status;
      res.set_content(r.status == 403 ? "forbidden\n" : "not found\n", "text/plain");
      return;
    }
    engine::Result<std::string> read = engine::ReadFile(r.file->string());
    // Shared because the content provider below runs after this handler has returned and still
    // needs the bytes.
    auto bytes = std::make_shared<std::string>(read ? std::move(*read) : std::string());
    // Flips bits in the middle byte, index 5 of 10, so the length stays the same while the content
    // differs. An empty file has no byte to change.
    if (corrupt.count(*r.file) && !bytes->empty()) (*bytes)[bytes->size() / 2] ^= 0x5A;
    std::string type = MimeType(*r.file);
    // A body no longer than the limit is sent whole by the other branch.
    if (failAfter >= 0 && static_cast<size_t>(failAfter) < bytes->size()) {
      // Announces the whole length, sends the first bytes, then drops the connection.
      size_t limit = static_cast<size_t>(failAfter);
      res.set_content_provider(bytes->size(), type, [bytes, limit](size_t offset, size_t length, httplib::DataSink& sink) {
        // Keeps limit - offset below from wrapping around. The offset counts from the start of the
        // file, so a range starting at or past the limit gets nothing.
        if (offset >= limit) return false;
        size_t n = std::min(length, limit - offset);
        sink.write(bytes->data() + offset, n);
        // With a limit of 100 and 250 bytes asked for at offset 0, n is 100 and this returns
        // false, which makes the server give up on the rest.
        return offset + n < limit;
      });
    } else {
      // The body is moved in, not copied (set_content would copy it once more).
      res.body = std::move(*bytes);
      res.set_header("Content-Type", type);
    }
  });
  // Headers and body go out as separate writes: without this, Nagle's algorithm holds the body
  // back until the client's delayed acknowledgement of the headers on a kept-alive connection.
  server.set_tcp_nodelay(true);
  server.set_logger([quiet](const httplib::Request& req, const httplib::Response& res) {
    if (!quiet) std::cerr << req.method << " " << req.path << " " << res.status << "\n";
  });

  std::string host = options.host == "localhost" ? "127.0.0.1" : options.host;
  int port = options.port;
  if (port == 0) {
    port = server.bind_to_any_port(host);
  } else if (!server.bind_to_port(host, port)) {
    port = -1;
  }
  // Both ways of binding end here: a failure leaves port at -1, a success holds the actual port,
  // also when 0 was asked for.
  if (port <= 0) {
    std::cerr << "globe-content-server: cannot listen on " << host << ":" << options.port << "\n";
    return 1;
  }
  // An IPv6 address needs brackets in a URL, to keep its colons apart from the port's:
  // "[::1]:8080".
  std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  // Printed once the port is bound, and flushed by endl so that a program reading through a pipe
  // gets it at once.
  std::cout << "listening on http://" << shownHost << ":" << port << std::endl;

  std::atomic<bool> signalled{false};
  std::thread waiter([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    signalled = true;
    server.stop();
  });
  bool ok = server.listen_after_bind();
  // Wakes the waiter when the server ended on its own.
  if (!signalled) kill(getpid(), SIGTERM);
  // The waiter uses server, signalled and stopSignals by reference, so it has to finish before
  // they go out of scope.
  waiter.join();
  // A stop by signal counts as success whatever listen_after_bind returned.
  return ok || signalled ? 0 : 1;
}

}  // namespace contentserver
