// RNMessageEnum: the bare message strings the system sends to its host.
#pragma once

namespace globe {

struct RNMessageEnum {
  // A scene that carries an RNMessage component has started (the component was enabled).
  static constexpr const char* SCENE_LOADED = "SCENE_LOADED";
  // The scene's back button.
  static constexpr const char* GO_BACK = "GO_BACK";
  // The scene's challenge button.
  static constexpr const char* GO_CHALLENGE = "GO_CHALLENGE";
  // The step scenes' mute button muted the sound.
  static constexpr const char* MUTE_ON = "MUTE_ON";
  // It unmuted the sound.
  static constexpr const char* MUTE_OFF = "MUTE_OFF";
};

}  // namespace globe
