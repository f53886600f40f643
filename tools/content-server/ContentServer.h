// The loopback content service: serves a built content pack over HTTP for the demo and tests.
//
//   globe-content-server --root build/content-pack [--port 0] [--host 127.0.0.1]
//   -> "listening on http://127.0.0.1:41234" as the first line of standard output
//
// GET and HEAD of files below the root, with Range requests (one or more ranges). Only plain
// files are served: no directory listings, no names starting with "." (the builder's .build
// folder), no path that leaves the root, whether by ".." or by a symbolic link that points
// outside it (links that stay inside are followed). It binds to loopback addresses only and
// refuses any other host. SIGTERM or SIGINT stops it (exit status 0).
//
// For tests of interrupted and damaged downloads it can misbehave on purpose:
//   --fail-after-bytes N   every body stops after N bytes and the connection is closed
//   --corrupt PATH         the file at PATH (below the root) is served with one byte changed
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace contentserver {

struct ServerOptions {
  std::string root;
  std::string host = "127.0.0.1";
  int port = 0;                   // 0: any free port
  int64_t failAfterBytes = -1;    // < 0: whole bodies
  std::set<std::string> corrupt;  // paths below the root, "/"-separated
  bool quiet = false;             // no request log on standard error
};

// Whether a host names a loopback address this service may bind to.
bool IsLoopbackHost(const std::string& host);

// The file a request path names below the root (which must be canonical), or the HTTP status
// that refuses it: 404 for what is missing, hidden or not a plain file, 403 for a path that
// would leave the root.
struct Resolved {
  std::optional<std::filesystem::path> file;
  int status = 200;
};
Resolved ResolveRequestPath(const std::filesystem::path& canonicalRoot, const std::string& requestPath);

// Runs the service until SIGTERM or SIGINT. Returns the process exit status.
int Serve(const ServerOptions& options);

}  // namespace contentserver
