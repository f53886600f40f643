// engine::Application: what the running program knows about itself and its host.
//
// Folders. persistentDataPath() is where the application keeps what it writes and must find again
// (preferences, the content cache): `$XDG_DATA_HOME/globe`, or `$HOME/.local/share/globe` when
// XDG_DATA_HOME is unset or not absolute; the --data option and every test set it instead. The
// folder is created when it is asked for, so callers can write into it at once; a failure to
// create it is logged (once per folder) and the path is still returned. streamingAssetsPath() is
// the read-only data shipped with the program: `<executable's folder>/../share/globe` when that
// folder exists (an installed build), else the source tree's resources/ (a build tree).
// dataPath() is the executable's folder. temporaryCachePath() is for files that may be thrown away:
// `<persistentDataPath>/cache` when the data folder was set explicitly (so a test or a --data run
// keeps everything in one place), else `$XDG_CACHE_HOME/globe` or `$HOME/.cache/globe`.
//
// Identity. version(), identifier() (dotted, "com.corvel.globe"), productName() and companyName()
// (the identifier's second part) come from the build; tests may override version and identifier.
// platform() answers LinuxPlayer here; tests may pretend to be another platform to reach code that
// differs per platform.
//
// Quitting. Quit() only records the request and raises `quitting` once; the player ends the frame
// loop when it sees quitRequested(). OpenURL() hands an http(s) address to the desktop's browser
// through `xdg-open`, started directly (never through a shell) with the address as one argument,
// its standard input and output detached from ours (the host bridge speaks over them). Anything
// that is not a plain http(s) address is refused with a warning. Tests install their own opener.
//
// Everything kept here is reset by engine::ResetProcessState(). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer, LinuxEditor };

class Application {
 public:
  // --- folders ------------------------------------------------------------------------------
  // The folder for data the application writes and keeps (created on use).
  static std::string persistentDataPath();
  // Sets the data folder (made absolute now); an empty path restores the default.
  static void SetPersistentDataPath(const std::string& path);
  // The folder of data shipped with the program (read-only).
  static std::string streamingAssetsPath();
  // Sets the shipped-data folder (made absolute now); an empty path restores the default.
  static void SetStreamingAssetsPath(const std::string& path);
  // The folder holding the executable.
  static std::string dataPath();
  // The folder for throw-away files (created on use).
  static std::string temporaryCachePath();

  // --- identity -----------------------------------------------------------------------------
  // The application's version text ("1.0.0").
  static std::string version();
  static void SetVersion(const std::string& version);  // empty restores the built-in one
  // The dotted application identifier ("com.corvel.globe").
  static std::string identifier();
  static void SetIdentifier(const std::string& identifier);  // empty restores the built-in one
  // The product name ("globe"), also the name of the data and cache folders.
  static std::string productName();
  // The identifier's second dotted part ("corvel"); empty when it has fewer than two parts.
  static std::string companyName();

  // --- platform -----------------------------------------------------------------------------
  // The platform the program runs on: LinuxPlayer.
  static RuntimePlatform platform();
  static void SetPlatformForTests(RuntimePlatform platform);
  // True on Android and iPhone.
  static bool isMobilePlatform();
  // True only when pretending to be LinuxEditor; a built program is never the editor.
  static bool isEditor();

  // --- frame rate ---------------------------------------------------------------------------
  // Frames per second the player aims for; -1 (default) means the platform's default pace.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // --- quitting -----------------------------------------------------------------------------
  // Asks the player to stop after the current frame; raises `quitting` on the first request.
  static void Quit(int exitCode = 0);
  // Whether Quit() has been called.
  static bool quitRequested();
  // The exit code passed to the first Quit().
  static int exitCode();
  // Forgets a quit request so the next Quit() raises `quitting` again.
  static void ClearQuitForTests();
  // Raised once, inside the first Quit(). A throwing handler is logged, the quit still stands.
  static Event<> quitting;

  // --- outside world ------------------------------------------------------------------------
  // Opens an http:// or https:// address in the desktop's browser. Refuses (logs a warning,
  // does nothing) an address with another scheme, no host, control characters or white space,
  // a leading '-', or bytes that are not UTF-8.
  static void OpenURL(const std::string& url);
  // Whether OpenURL would pass this address on.
  static bool IsOpenableUrl(const std::string& url);
  // Replaces what OpenURL calls with an accepted address; an empty function restores the
  // default, which starts `xdg-open <url>` (a warning is logged when it cannot be started).
  using UrlOpener = std::function<void(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);
  // Blocks until every `xdg-open` the default opener started has exited (tests of the opener).
  static void WaitForUrlOpenersForTests();
};

}  // namespace engine
