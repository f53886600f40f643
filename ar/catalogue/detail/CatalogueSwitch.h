// The scene switch of a catalogue item, shared by both catalogues.
//
// A catalogue leaves itself through the content fade of SceneListManagerCorvel. While a scene
// transition is already running (a tap or a finished download started one a moment ago, or the
// catalogue's own fade-in has not ended), a second switch would put a second cover into the scene
// and load a second scene behind the first, so it is refused: the first switch decides. The
// transition destroys itself once it has uncovered the new scene (or the old one, when the load
// failed), so a later switch is possible again.
#pragma once

#include <string>

namespace globe::catalogue {

// Whether a scene transition object is live in the loaded scenes.
bool SceneSwitchRunning();

// SceneListManagerCorvel::SceneTo(label, scene) unless a transition runs; true when it switched.
bool SwitchToItemScene(const std::string& label, const std::string& scene);

}  // namespace globe::catalogue
