// The player: starts the engine, loads the first scene and runs one frame after another.
//
// Headless (no window) the player runs at a fixed frame time, as fast as the machine allows, for
// a given number of frames or seconds of game time; that is how tests, scripts and CI run the
// application. A windowed player (when a display exists) paces frames by the real clock, and so
// does a headless one with realTime set (a host talking to it in real time).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// When the player draws (see engine/player/PlayerGraphics.h): every frame, only the frames whose
// picture is asked for (screenshots, read-back; a window draws every frame anyway), or never (no
// graphics device at all).
enum class GraphicsMode { Always, OnDemand, Never };

struct PlayerOptions {
  std::string dataDir;                  // application data folder ("" = the default)
  std::string firstScene = "DownloadManager";
  int64_t frames = -1;                  // stop after this many frames (-1: no limit)
  double seconds = -1;                  // stop after this much game time (-1: no limit)
  double frameTime = 1.0 / 60.0;        // fixed frame time when headless
  bool headless = true;
  bool realTime = false;                // pace frames by the real clock even when headless
  LogType logLevel = LogType::Log;      // lowest level written to standard error
  // --- pictures (engine/render/gl, see engine/player/PlayerGraphics.h) ---
  GraphicsMode graphics = GraphicsMode::OnDemand;  // headless EGL, or the window
  std::string screenshot;               // PNG of the last frame, written when Run ends ("" = none)
  std::vector<std::pair<int64_t, std::string>> screenshotsAt;  // (N, PNG): the picture of frame N
};

class Player {
 public:
  explicit Player(PlayerOptions options);
  ~Player();

  // Prepares the engine and loads the first scene. False (with an error logged) if the first
  // scene is unknown.
  bool Start();
  // Runs one frame.
  void Step();
  // Runs frames until the limits are reached or the application quits; returns exitCode().
  int Run();
  // The exit code of the run so far: the application's quit code when it is not 0; else 1 when
  // something the run was asked to do failed (a screenshot that was not written, a script line
  // that failed: see ReportFailure), else 0.
  int exitCode() const;
  // Counts a failure of something the run was asked to do (already logged by the caller).
  void ReportFailure() { failures_ += 1; }
  // Failures so far: those reported and the screenshots not written since Start.
  int64_t failures() const;
  // Whether Run would stop now.
  bool Finished() const;

  const PlayerOptions& options() const { return options_; }
  int64_t framesRun() const { return framesRun_; }
  // Game time at the start of the next frame: the sum of the frame times run so far.
  double gameTime() const { return gameTime_; }

  // Hooks run before each frame (scripts, host input) with the frame number about to run.
  void AddFrameHook(std::function<void(int64_t frame)> fn) { hooks_.push_back(std::move(fn)); }
  // Conditions checked by Finished() besides the limits: the run stops once any answers true
  // (the end of a script, the end of the host's input).
  void AddStopCondition(std::function<bool()> fn) { stops_.push_back(std::move(fn)); }

 private:
  PlayerOptions options_;
  int64_t framesRun_ = 0;
  double gameTime_ = 0;
  std::vector<std::function<void(int64_t)>> hooks_;
  std::vector<std::function<bool()>> stops_;
  bool ownsGraphics_ = false;  // Start opened the graphics device; the destructor closes it
  int64_t failures_ = 0;
  int64_t screenshotFailuresAtStart_ = 0;
};

}  // namespace engine
