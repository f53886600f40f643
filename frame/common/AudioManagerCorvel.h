// AudioManagerCorvel: the static facade of the audio service. Every call goes to
// AudioControllerCorvel::Instance(), which creates the controller on first use.
//
//   AudioManagerCorvel::StopAllClips();                                  // before narration
//   AudioManagerCorvel::PlayAudioClipInAssetBunle("DinosaurAudios/cn/", "trex.ogg", [] { Next(); });
//   AudioManagerCorvel::PlayClickAudio();                                // built-in "Voice/music/click"
//
// Built-in clips are "Voice/music/" + name and built-in music "Audio/" + name (resources/); a
// content-store clip is the asset at the address label + asset name. See AudioControllerCorvel.h
// for the pool, the end actions and the music.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Ref.h"

namespace globe {

class AudioManagerCorvel {
 public:
  using Action = std::function<void()>;

  // The built-in clip "Voice/music/" + name; the action (if any) runs once it has played.
  static void PlayAudioClip(const std::string& name);
  static void PlayAudioClip(const std::string& name, Action action);
  // The content-store clip assetBundleName + assetName at volume 1.
  static void PlayAudioClipInAssetBunle(const std::string& assetBundleName, const std::string& assetName);
  static void PlayAudioClipInAssetBunle(const std::string& assetBundleName, const std::string& assetName, Action action);
  // PlayAudioClip(name) only while the start-up object exists and its sound switch is on.
  static void PlayAudioClipBaseOnSettings(const std::string& name);
  // "click", "message", "toggle" (both toggle calls).
  static void PlayClickAudio();
  static void PlayMessageAudio();
  static void PlayMenuToggleAudio();
  static void PlayToggleAudio();

  // Pause or stop the built-in clip "Voice/music/" + name.
  static void PauseAudioClip(const std::string& name);
  static void StopAudioClip(const std::string& name);
  static void PauseAllClips();
  // Stops every clip and cancels every pending clip action; background music keeps playing.
  static void StopAllClips();

  // The built-in music "Audio/" + name, looping, at volume 1.
  static void PlayBGM(const std::string& name);
  // Content-store music, once, with an end action.
  static void PlayBGMFromAssetBundle(const std::string& assetbundleName, const std::string& bgmName, float volume,
                                     Action callback);
  static void SetBGMVolume(float volume);
  static void PauseBGM();
  static void UnPauseBGM();
  static void StopBGM();
  // StopAllClips and StopBGM.
  static void StopAllSound();

  // The start-up object's sound switch, for PlayAudioClipBaseOnSettings: the start-up object
  // hands itself and its IsAudioEnabled reader over when it registers. While owner is gone (or
  // was never set) the start-up object counts as absent.
  static void SetSoundSwitch(engine::Ref<engine::Object> owner, std::function<bool()> isAudioEnabled);
};

}  // namespace globe
