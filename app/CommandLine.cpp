#include "app/CommandLine.h"

#include <charconv>

namespace app {
namespace {

bool ParseInt(const std::string& s, int64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::string HelpText() {
  return "usage: globe [options]\n"
         "\n"
         "Runs the AR globe companion application on its built-in content.\n"
         "\n"
         "options:\n"
         "  --data DIR          application data folder (default: $XDG_DATA_HOME/globe)\n"
         "  --scene NAME        first scene (default: DownloadManager)\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --frame-time S      fixed frame time when headless (default: 0.016667)\n"
         "  --log-level LEVEL   lowest level printed: info, warning, error (default: info)\n"
         "  --window            open a window (needs a display)\n"
         "  --help              show this text\n"
         "\n"
         "Without a display, globe runs headless; without --frames or --seconds a headless run\n"
         "stops after 600 frames.\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  auto need = [&](size_t& i, const std::string& opt) -> const std::string* {
    if (i + 1 >= args.size()) {
      cl.error = opt + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--data") {
      if (auto* v = need(i, a)) cl.player.dataDir = *v;
    } else if (a == "--scene") {
      if (auto* v = need(i, a)) cl.player.firstScene = *v;
    } else if (a == "--frames") {
      if (auto* v = need(i, a)) {
        int64_t n = 0;
        if (!ParseInt(*v, n) || n < 0) cl.error = "--frames takes a whole number of frames, not '" + *v + "'";
        else cl.player.frames = n;
      }
    } else if (a == "--seconds") {
      if (auto* v = need(i, a)) {
        double s = 0;
        if (!ParseDouble(*v, s) || s < 0) cl.error = "--seconds takes a number of seconds, not '" + *v + "'";
        else cl.player.seconds = s;
      }
    } else if (a == "--frame-time") {
      if (auto* v = need(i, a)) {
        double s = 0;
        if (!ParseDouble(*v, s) || !(s > 0) || s > 1) cl.error = "--frame-time takes seconds between 0 and 1, not '" + *v + "'";
        else cl.player.frameTime = s;
      }
    } else if (a == "--log-level") {
      if (auto* v = need(i, a)) {
        if (*v == "info") cl.player.logLevel = engine::LogType::Log;
        else if (*v == "warning") cl.player.logLevel = engine::LogType::Warning;
        else if (*v == "error") cl.player.logLevel = engine::LogType::Error;
        else cl.error = "--log-level takes info, warning or error, not '" + *v + "'";
      }
    } else if (a == "--window") {
      cl.window = true;
    } else {
      cl.error = "unknown option '" + a + "' (see --help)";
    }
  }
  return cl;
}

}  // namespace app
