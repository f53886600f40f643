// The `globe` command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/player/Player.h"

namespace app {

struct CommandLine {
  engine::PlayerOptions player;
  bool help = false;
  bool window = false;        // --window: ask for a window even where headless would be chosen
  std::string error;          // set when the arguments cannot be used
};

// Parses argv (without the program name).
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string HelpText();

}  // namespace app
