// BottomTabCtrlCorvel: the country-name narration several overlays share. Each operation plays a
// clip of the country named clipName through the audio service and calls callback when it has
// played; none stops other clips.
//   PlayCountryCn   "StateAudios/cn/" + clipName + ".ogg"
//   PlayCountryEn   "StateAudios/en/" + clipName + ".wav"
//   PlayCountryPs   "StateAudios/ps/" + clipName + ".ogg"
#pragma once

#include <functional>
#include <string>

namespace globe {

class BottomTabCtrlCorvel {
 public:
  using Action = std::function<void()>;
  static void PlayCountryCn(const std::string& clipName, Action callback);
  static void PlayCountryEn(const std::string& clipName, Action callback);
  static void PlayCountryPs(const std::string& clipName, Action callback);
};

}  // namespace globe
