// The `globe` command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CameraPermission.h"
#include "engine/platform/DisplayMetrics.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/WebCam.h"
#include "engine/player/Player.h"

namespace app {

// --location: what the device's location service reports once started.
struct LocationOption {
  enum class Mode { Fix, NoPermission, NoFix };
  Mode mode = Mode::Fix;
  float latitude = 0, longitude = 0;  // degrees, for Fix
};
// "LAT,LON" (latitude in [-90, 90], longitude in [-180, 180]), "no-permission" or "no-fix".
std::optional<LocationOption> ParseLocationOption(const std::string& text);

struct CommandLine {
  engine::PlayerOptions player;
  bool help = false;
  bool window = false;        // --window: ask for a window even where headless would be chosen
  std::string script;         // --script FILE: timed input, host messages and commands
  bool hostStdio = false;     // --host-stdio: host messages in on stdin, out on stdout
  // --pace real|fast: headless frames paced by the real clock, or as fast as they run; unset:
  // real with --host-stdio, fast otherwise (a window is always paced)
  std::optional<bool> realTime;
  // --device NAME: the display metrics the device reports; every device but "desktop" makes
  // the application report the Android platform
  std::optional<engine::DisplayMetrics> device;
  bool deviceIsAndroid = false;
  std::string gallery;        // --gallery DIR: the gallery's folder
  std::vector<engine::WebCamDevice> cameras;  // --camera SOURCE[,front][,rotation=DEG][,mirrored], in order
  std::string resources;      // --resources DIR: the built-in resources folder
  std::string content;        // --content DIR|URL: the content service (a pack folder or base URL)
  // The outside services' base addresses; empty: the built-in default
  std::string webService;     // --web-service URL (its path ends in "/p/index.php/")
  std::string versionService; // --version-service URL (ends in "/")
  std::string arDataService;  // --ar-data-service URL (its path ends in "/Vesko/Data")
  std::string weatherService; // --weather-service URL (scheme and host)
  std::optional<LocationOption> location;                        // --location
  std::optional<engine::PermissionSetting> cameraPermission;     // --camera-permission
  std::optional<engine::GalleryPermission> galleryPermission;    // --gallery-permission
  std::string error;          // set when the arguments cannot be used
};

// Parses argv (without the program name).
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string HelpText();

}  // namespace app
