// The player library's registration call, and the engine's: every engine library in layer order.
#include "engine/Registration.h"

#include "engine/ar/AR.h"
#include "engine/input/Input.h"
#include "engine/player/FrameSystems.h"
#include "engine/player/PlayerGraphics.h"
#include "engine/player/Script.h"
#include "engine/player/detail/Registration.h"

namespace engine {

// Both names go into the table that ParseCommand searches before it tries the input commands, so a
// name registered here wins over an input command of the same name.
void RegisterPlayerLibrary() {
  detail::RegisterHostDelivery();
  detail::RegisterScreenshotCommand();
  ScriptCommands::Register("ar", ar::Simulator::ParseScriptArguments);
  ScriptCommands::Register("gyro", ParseGyroScriptArguments);
}

void RegisterEngine() {
  // Makes later calls return at once. The flag is set before the work starts, so a call made from
  // within a library's registration returns too instead of recursing.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterPlatformLibrary();
  RegisterSceneLibrary();
  RegisterContentLibrary();
  RegisterAnimLibrary();
  RegisterTweenLibrary();
  RegisterGesturesLibrary();
  RegisterSplineLibrary();
  RegisterAudioLibrary();
  RegisterVideoLibrary();
  RegisterRenderLibrary();
  RegisterPhysicsLibrary();
  RegisterTextLibrary();
  RegisterUiLibrary();
  ar::RegisterArLibrary();
  RegisterPlayerLibrary();
  InstallFrameSystems();
}

}  // namespace engine
