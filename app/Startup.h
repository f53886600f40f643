// Start-up of the application: built-in scenes, then the player.
#pragma once

#include "app/CommandLine.h"

namespace app {

// Registers what the application builds in (scenes by name).
void RegisterBuiltinContent();

// Runs the application as the command line asks; returns the process exit code.
int RunApplication(const CommandLine& cl);

}  // namespace app
