// The knowledge-panel lessons' click and narration, addressed by the active scene's name:
// "click.mp3" and "<ID>.ogg" of the group "<scene name>Audio/", played through the audio service
// (a play of the same click replaces the follow-up still pending; stopping all clips cancels it).
//
// A lesson whose content has no click clip would otherwise never run what waits for the click
// (the audio service calls nothing back for a clip it cannot load), leaving every topic unshown:
// when the content's catalogue has no "click.mp3" in the scene's group, the follow-up runs at once
// and one warning says so (warned is the caller's flag, so each component warns once).
#pragma once

#include <functional>
#include <string>

namespace globe::knowledgepanel {

// "<active scene name>Audio/".
std::string SceneAudioGroup();
// Plays the scene's click; then (may be empty) runs when it has sounded, or at once without a click.
void PlaySceneClick(std::function<void()> then, bool& warned);

}  // namespace globe::knowledgepanel
