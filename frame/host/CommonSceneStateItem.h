// CommonSceneStateItem: the app-wide scene state that the host sets and the scenes read.
//
// One record for the whole run, held by CommonSceneUtil. The host writes it through SceneManage
// (mute, coins, whether the AR scan mode may be offered); the AR mode masks read `enableVR`, the
// guided step scenes read `mute` and `coins`, and their mute button flips `mute`. Nothing of it
// is stored: every run starts with the defaults below.
#pragma once

#include <optional>
#include <string>

namespace globe {

struct CommonSceneStateItem {
  // Sound is muted.
  bool mute = false;
  // The user's points, as text, exactly as the host sent them; absent until the host sends them.
  std::optional<std::string> coins;
  // The AR scan mode may be offered; a mode mask created while this is off switches itself off.
  bool enableVR = true;
};

}  // namespace globe
