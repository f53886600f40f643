/*
 * Turns the arguments after the program name into one CommandLine value, and builds the --help
 * text. ParseCommandLine walks the arguments left to right; strict helpers convert numbers, file
 * names and positions, and the engine's own parsers handle devices, cameras and permissions. The
 * first problem goes into the error field and ends the walk, so a caller must look at that field
 * before using the rest. Session::Start and ApplySettings later put the values into effect.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "ar/data/ARDataDownloaderUICorvel.h"
#include "frame/common/AndroidVersionCorvel.h"
#include "frame/common/GlobalScriptCorvel.h"
#include "overlays/Weather/WeatherManagerCorvel.h"

namespace app {
namespace {

// The whole text must be one number: from_chars stops at the first character it cannot use, so the
// pointer check is what rejects "12x". Empty text, a leading space or a leading '+' fail too, and
// a value too big for 64 bits reports an error instead of wrapping.
bool ParseInt(const std::string& s, int64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Screenshots are PNG files (the script's `screenshot FILE.png` checks the same).
bool IsPngName(const std::string& s) {
  // At least one character must stand before the extension: "a.png" has five and passes, ".png"
  // alone has four and fails. The check also keeps the subtraction on the next line from going
  // below zero.
  if (s.size() < 5) return false;
  std::string ext = s.substr(s.size() - 4);
  // Folds ASCII letters by hand, so "MAP.PNG" passes whatever the locale.
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == ".png";
}

// A finite decimal number: "nan" and "inf" are no amount of anything.
bool ParseDouble(const std::string& s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

// The default addresses come from the constants of the classes that use them. The option list is
// plain text and has to be kept in step with ParseCommandLine by hand.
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
         "  --graphics always|on-demand|never   draw every frame, only the frames whose picture\n"
         "                      is asked for (screenshots), or nothing (default: on-demand;\n"
         "                      a window draws every frame)\n"
         "  --screenshot FILE   when the run ends, write its last picture as a PNG file\n"
         "  --screenshot-at N FILE   write the picture of frame N as a PNG file (repeatable)\n"
         "  --script FILE       run a script of timed input, host messages and commands\n"
         "  --host-stdio        read host messages from standard input, one a line\n"
         "                      (OBJECT METHOD [ARGUMENT], or tab-separated fields), and write\n"
         "                      the messages the application sends to standard output\n"
         "  --pace real|fast    headless frames paced by the real clock, or as fast as they\n"
         "                      run (default: real with --host-stdio, else fast)\n"
         "  --device NAME       the device to report: phone, tablet, desktop (default) or\n"
         "                      WIDTHxHEIGHT@DPI; any but desktop reports Android\n"
         "  --content DIR|URL   the content service: a content pack folder or an http(s) base URL\n"
         "  --web-service URL   the web service's base address\n"
         "                      (default: " + std::string(globe::GlobalScriptCorvel::kDefaultWebServiceBaseUrl) + ")\n"
         "  --version-service URL   the version service's base address\n"
         "                      (default: " + globe::AndroidVersionCorvel::kDefaultVersionServiceBaseUrl + ")\n"
         "  --ar-data-service URL   the AR data service's base address\n"
         "                      (default: " + globe::ARDataDownloaderUICorvel::kDefaultARDataServiceBaseUrl + ")\n"
         "  --weather-service URL   the weather service's base address\n"
         "                      (default: " + globe::WeatherManagerCorvel::kDefaultWeatherServiceBaseUrl + ")\n"
         "  --location LAT,LON|no-permission|no-fix   the device position the location service reports\n"
         "                      (default: no fix ever arrives)\n"
         "  --resources DIR     the built-in resources folder (default: the build's resources/)\n"
         "  --gallery DIR       the photo gallery's folder (default: DATA/Pictures)\n"
         "  --camera SOURCE[,front][,rotation=DEG][,mirrored]   a camera device showing a picture\n"
         "                      file or a folder of frames (repeatable: devices 0, 1, ...; default: none)\n"
         "  --camera-permission granted|refused|on-request   the user's answer (default: granted)\n"
         "  --gallery-permission granted|refused|failing     the user's answer (default: granted)\n"
         "  --help              show this text\n"
         "\n"
         "Without a display, globe runs headless; without --frames or --seconds a headless run\n"
         "stops after 600 frames, or, with --script or --host-stdio, one second after the\n"
         "script's last line and the end of standard input. Standard output carries only the\n"
         "messages to the host; everything logged goes to standard error.\n";
}

// Tries the two fixed words first, then a pair of numbers; an empty result means the text is
// neither. With two numbers the mode stays at its initial value, Fix.
std::optional<LocationOption> ParseLocationOption(const std::string& text) {
  LocationOption o;
  if (text == "no-permission" || text == "no-fix") {
    o.mode = text == "no-fix" ? LocationOption::Mode::NoFix : LocationOption::Mode::NoPermission;
    return o;
  }
  // Converts one coordinate, with the limit itself allowed: 90 is a latitude, 90.5 is not. The
  // isfinite test is needed beside the range test, because a comparison with NaN is false and
  // "nan" would otherwise get through.
  auto degrees = [](std::string_view t, float limit) -> std::optional<float> {
    float v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
    return v;
  };
  // Splits at the first comma. In "1,2,3" the longitude part is "2,3", which fails as a number; so
  // do the " 120" of "30, 120" and the empty part of "30,".
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  auto lat = degrees(std::string_view(text).substr(0, comma), 90);
  auto lon = degrees(std::string_view(text).substr(comma + 1), 180);
  if (!lat || !lon) return std::nullopt;
  o.latitude = *lat;
  o.longitude = *lon;
  return o;
}

// Options are compared whole, so "--frames=5" is unknown. For a value given twice the later one
// wins, except with --camera and --screenshot-at, which append. On an error the fields read so far
// stay filled in beside the message.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  // Fetches the value of the option at i and moves i onto it, so the loop's own increment then
  // steps past it. The value is taken whatever it looks like: "--data --window" names a folder
  // "--window". When the arguments run out it sets the error and returns null, and the callers
  // just skip the assignment.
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
        // Zero is a valid limit, distinct from no limit: Session::Start takes a count of zero or
        // more as a limit, so a negative number may not get in here.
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
    } else if (a == "--graphics") {
      if (auto* v = need(i, a)) {
        if (*v == "always") cl.player.graphics = engine::GraphicsMode::Always;
        else if (*v == "on-demand") cl.player.graphics = engine::GraphicsMode::OnDemand;
        else if (*v == "never") cl.player.graphics = engine::GraphicsMode::Never;
        else cl.error = "--graphics takes always, on-demand or never, not '" + *v + "'";
      }
    } else if (a == "--screenshot") {
      if (auto* v = need(i, a)) {
        if (!IsPngName(*v)) cl.error = "--screenshot takes a .png file name, not '" + *v + "'";
        else cl.player.screenshot = *v;
      }
    } else if (a == "--screenshot-at") {
      // This option takes two values, so it checks the count itself instead of calling need.
      // Frames count from 1. The index moves past both values once they have passed the checks; on
      // an error it may stay, as the loop ends anyway.
      int64_t n = 0;
      if (i + 2 >= args.size()) {
        cl.error = "--screenshot-at needs a frame number and a .png file name";
      } else if (!ParseInt(args[i + 1], n) || n < 1) {
        cl.error = "--screenshot-at takes a frame number (1, 2, ...), not '" + args[i + 1] + "'";
      } else if (!IsPngName(args[i + 2])) {
        cl.error = "--screenshot-at takes a .png file name, not '" + args[i + 2] + "'";
      } else {
        cl.player.screenshotsAt.push_back({n, args[i + 2]});
        i += 2;
      }
    } else if (a == "--script") {
      if (auto* v = need(i, a)) cl.script = *v;
    } else if (a == "--host-stdio") {
      cl.hostStdio = true;
    } else if (a == "--pace") {
      if (auto* v = need(i, a)) {
        // Left unset without this option, which is different from "fast": Session::Start then
        // picks the pace from --host-stdio.
        if (*v == "real") cl.realTime = true;
        else if (*v == "fast") cl.realTime = false;
        else cl.error = "--pace takes real or fast, not '" + *v + "'";
      }
    } else if (a == "--device") {
      if (auto* v = need(i, a)) {
        cl.device = engine::DisplayMetrics::Parse(*v);
        // Judged by the text and not by the parsed metrics, so a bare size such as "1080x1920@400"
        // counts as Android too.
        cl.deviceIsAndroid = *v != "desktop";
        if (!cl.device)
          cl.error = "--device takes phone, tablet, desktop or WIDTHxHEIGHT@DPI, not '" + *v + "' (a screen is at most " +
                     std::to_string(engine::Screen::kMaxSize) + " pixels a side)";
      }
    } else if (a == "--content") {
      // Taken as typed, like the folders and addresses below; ApplySettings finds out whether it
      // can be used, and a bad one is a warning there, not an error.
      if (auto* v = need(i, a)) cl.content = *v;
    } else if (a == "--web-service") {
      if (auto* v = need(i, a)) cl.webService = *v;
    } else if (a == "--version-service") {
      if (auto* v = need(i, a)) cl.versionService = *v;
    } else if (a == "--ar-data-service") {
      if (auto* v = need(i, a)) cl.arDataService = *v;
    } else if (a == "--weather-service") {
      if (auto* v = need(i, a)) cl.weatherService = *v;
    } else if (a == "--location") {
      if (auto* v = need(i, a)) {
        cl.location = ParseLocationOption(*v);
        if (!cl.location) cl.error = "--location takes LAT,LON, no-permission or no-fix, not '" + *v + "'";
      }
    } else if (a == "--resources") {
      if (auto* v = need(i, a)) cl.resources = *v;
    } else if (a == "--gallery") {
      if (auto* v = need(i, a)) cl.gallery = *v;
    } else if (a == "--camera") {
      if (auto* v = need(i, a)) {
        std::string why;
        // Order matters: a camera's place in this list is its device number, so the first --camera
        // is device 0.
        if (std::optional<engine::WebCamDevice> camera = engine::WebCam::ParseDevice(*v, &why)) cl.cameras.push_back(*camera);
        else cl.error = "--camera " + *v + ": " + why;
      }
    } else if (a == "--camera-permission") {
      if (auto* v = need(i, a)) {
        cl.cameraPermission = engine::ParsePermissionSetting(*v);
        if (!cl.cameraPermission) cl.error = "--camera-permission takes granted, refused or on-request, not '" + *v + "'";
      }
    } else if (a == "--gallery-permission") {
      if (auto* v = need(i, a)) {
        cl.galleryPermission = engine::ParseGalleryPermission(*v);
        if (!cl.galleryPermission) cl.error = "--gallery-permission takes granted, refused or failing, not '" + *v + "'";
      }
    } else {
      // Also reached by a bare word, since there are no positional arguments.
      cl.error = "unknown option '" + a + "' (see --help)";
    }
  }
  return cl;
}

}  // namespace app
