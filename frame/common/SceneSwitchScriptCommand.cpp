// The player script's `switch` command: a scene switch with the fade, as a screen's button would
// make it, for demonstrations and end-to-end runs of the application.
//
//   2    switch PlantAndAnimalSystem        a scene built into the application (plain fade)
//   2    switch testoverlay TestOverlay     the scene TestOverlay of the content label testoverlay
//
// The line is checked when the script is read (one or two words); the switch itself reports an
// unknown scene when it loads it.
#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/player/Script.h"
#include "frame/common/SceneListManagerCorvel.h"
#include "frame/common/detail/Registration.h"

namespace globe {
void detail::RegisterSwitchCommand() {
  engine::ScriptCommands::Register("switch", [](std::string_view arguments, std::function<void()>& action) -> std::string {
    std::vector<std::string> words = engine::SplitAny(arguments, " \t", engine::SplitOptions::RemoveEmptyEntries);
    if (words.size() == 1) {
      action = [scene = words[0]] { SceneListManagerCorvel::SceneTo(scene); };
      return {};
    }
    if (words.size() == 2) {
      action = [label = words[0], scene = words[1]] { SceneListManagerCorvel::SceneTo(label, scene); };
      return {};
    }
    return "switch: takes SCENE, or LABEL SCENE for a scene of the content store";
  });
}

}  // namespace globe
