#include "app/Startup.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

namespace app {

void RegisterBuiltinContent() {
  // Built-in scenes are the scene files of resources/Scenes, found by the scene-file resolver.
  engine::SceneFile::InstallSceneResolver();
}

int RunApplication(const CommandLine& cl) {
  engine::PlayerOptions options = cl.player;
  const char* display = std::getenv("DISPLAY");
  options.headless = !(cl.window && display && *display);
  if (cl.window && options.headless) engine::Log::Warning("no display: running headless");
  if (options.headless && options.frames < 0 && options.seconds < 0) options.frames = 600;

  RegisterBuiltinContent();
  engine::Player player(options);
  if (!player.Start()) return 1;
  engine::Log::Info("globe: running scene '" + engine::SceneManager::GetActiveScene().name() + "'" +
                    (options.headless ? " headless" : ""));
  int code = player.Run();
  engine::Log::Info("globe: stopped after " + std::to_string(player.framesRun()) + " frames");
  return code;
}

}  // namespace app
