// Start-up of the application: settings from the command line, built-in scenes, then the player
// with its script and host input.
//
// A run ends when the application quits, at --frames or --seconds, or, headless with neither
// given: after 600 frames when there is no script and no host input; otherwise one second of game
// time after the script's last line has run and standard input has ended (whichever of the two
// are in use), so that what the last line started can still happen. An embedded run (app/
// Embedding.h) has no default end: the host steps it for as long as it wants.
#pragma once

#include <memory>

#include "app/CommandLine.h"

namespace engine {
class Player;
class Script;
}  // namespace engine

namespace app {

class HostStdio;

// Registers every library of the application, in layer order: the engine's
// (engine::RegisterEngine), then the frame's and the AR layer's (frame/Registration.h,
// ar/Registration.h). Once per process, from whichever thread comes first (an embedding host may
// send a message before it starts the application); Session::Start calls it.
void RegisterLibraries();

// Registers what the application builds in (scenes by name).
void RegisterBuiltinContent();

// Applies the command line's settings to the engine: the data folder (before anything that uses
// it), device metrics and platform, screen, resources, content service, gallery folder,
// permission answers.
void ApplySettings(const CommandLine& cl);

// One run of the application: the player with the script and the host input attached.
class Session {
 public:
  // Applies the settings, registers the built-in content, reads the script and starts the
  // player. Null on failure, with exitCode 2 (a bad script: every bad line is logged) or 1 (the
  // player could not start). `embedded`: no default end of the run.
  static std::unique_ptr<Session> Start(const CommandLine& cl, bool embedded, int& exitCode);
  ~Session();

  engine::Player& player() { return *player_; }
  // Runs one frame unless the run has ended; false once it has.
  bool Step();
  // Runs frames (paced by the clock when windowed) until the run ends; returns the exit code.
  int Run();
  bool Finished() const;
  // The exit code of an ended run (engine::Player::exitCode: the application's quit code, else 1
  // when a screenshot or a script line failed, else 0).
  int exitCode() const;

 private:
  Session() = default;
  std::unique_ptr<engine::Player> player_;
  std::unique_ptr<engine::Script> script_;
  std::unique_ptr<HostStdio> stdio_;
  double endedAt_ = -1;  // game time when the script and the input had both ended
};

// Runs the application as the command line asks; returns the process exit code.
int RunApplication(const CommandLine& cl);

}  // namespace app
