// globe-content-server: serves a content pack on loopback (ContentServer.h).
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "tools/content-server/ContentServer.h"

namespace {

// Reads the command line into ServerOptions and passes them to contentserver::Serve, whose result
// is the exit status. Numbers are checked here, while the host, the root and the --corrupt paths
// are left for Serve to judge. Bad usage returns 2 before anything is served.
const char* kUsage =
    "usage: globe-content-server --root DIR [--port N] [--host 127.0.0.1] [--quiet]\n"
    "                            [--fail-after-bytes N] [--corrupt PATH]...\n"
    "\n"
    "Serves the files below DIR over HTTP on a loopback address. Port 0 (the default) takes\n"
    "any free port; the first line of standard output says where it listens. SIGTERM or\n"
    "SIGINT stops it.\n"
    "\n"
    "  --fail-after-bytes N   cut every body after N bytes (interrupted downloads)\n"
    "  --corrupt PATH         serve the file PATH (below DIR) with one byte changed\n"
    "  --quiet                no request log on standard error\n";

// The whole text must be a number: "80x" stops at the x and fails, as do an empty text, a leading
// space or plus sign, and a value too large for 64 bits.
bool ParseInt(const std::string& s, int64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
  contentserver::ServerOptions options;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* value = nullptr;
    // The branches below dereference value without a test, so an option that takes a value has to
    // be listed here as well.
    if (a == "--root" || a == "--port" || a == "--host" || a == "--fail-after-bytes" || a == "--corrupt") {
      if (i + 1 >= args.size()) {
        std::cerr << "globe-content-server: " << a << " needs a value\n" << kUsage;
        return 2;
      }
      value = &args[++i];
    }
    int64_t n = 0;
    if (a == "--root") {
      options.root = *value;
    } else if (a == "--host") {
      options.host = *value;
    } else if (a == "--port") {
      if (!ParseInt(*value, n) || n < 0 || n > 65535) {
        std::cerr << "globe-content-server: --port needs a number 0..65535\n";
        return 2;
      }
      options.port = static_cast<int>(n);
    } else if (a == "--fail-after-bytes") {
      // Negative numbers are refused because a negative failAfterBytes means whole bodies; 0 is
      // allowed and cuts a body before its first byte.
      if (!ParseInt(*value, n) || n < 0) {
        std::cerr << "globe-content-server: --fail-after-bytes needs a number >= 0\n";
        return 2;
      }
      options.failAfterBytes = n;
    } else if (a == "--corrupt") {
      // Can be given several times; the set keeps a repeated path once.
      options.corrupt.insert(*value);
    } else if (a == "--quiet") {
      options.quiet = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "globe-content-server: unknown option " << a << "\n" << kUsage;
      return 2;
    }
  }
  if (options.root.empty()) {
    std::cerr << "globe-content-server: --root is required\n" << kUsage;
    return 2;
  }
  return contentserver::Serve(options);
}
