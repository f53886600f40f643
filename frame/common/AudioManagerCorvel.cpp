/*
 * Turns static calls into calls on the one AudioControllerCorvel, which does the playing and owns
 * the pooled sources. The state kept here is the sound switch, set by SetSoundSwitch and read by
 * PlayAudioClipBaseOnSettings; the other play calls ignore it. Built-in names get the controller's
 * folder prefix here, while content-store labels and names pass through unjoined.
 */
#include "frame/common/AudioManagerCorvel.h"

#include "engine/core/ProcessState.h"
#include "frame/common/AudioControllerCorvel.h"

namespace globe {

namespace {

struct SoundSwitch {
  engine::Ref<engine::Object> owner;
  std::function<bool()> isAudioEnabled;
};

// The reset hook is registered once, on first use, and empties the switch, so a process reset
// leaves no reader or owner from the previous run.
SoundSwitch& Switch() {
  static SoundSwitch s;
  static const bool registered = [] {
    engine::RegisterProcessReset([] { Switch() = SoundSwitch{}; });
    return true;
  }();
  (void)registered;
  return s;
}

AudioControllerCorvel* Controller() { return AudioControllerCorvel::Instance(); }

}  // namespace

void AudioManagerCorvel::PlayAudioClip(const std::string& name) { PlayAudioClip(name, nullptr); }

void AudioManagerCorvel::PlayAudioClip(const std::string& name, Action action) {
  AudioControllerCorvel* c = Controller();
  // The joined path is also the pool key, so PauseAudioClip and StopAudioClip must build it the
  // same way: with the default folder, "click" becomes "Voice/music/click" in all three.
  c->PlayClip(name, c->ClipPath + name, 1, std::move(action));
}

void AudioManagerCorvel::PlayAudioClipInAssetBunle(const std::string& assetBundleName, const std::string& assetName) {
  PlayAudioClipInAssetBunle(assetBundleName, assetName, nullptr);
}

void AudioManagerCorvel::PlayAudioClipInAssetBunle(const std::string& assetBundleName, const std::string& assetName,
                                                   Action action) {
  Controller()->PlayClipInAssetBundle(assetBundleName, assetName, 1, std::move(action));
}

void AudioManagerCorvel::PlayAudioClipBaseOnSettings(const std::string& name) {
  const SoundSwitch& s = Switch();
  // The owner is tested first because the reader may depend on it, and an empty std::function
  // would throw if called. Any failed test means silence.
  if (!s.owner || !s.isAudioEnabled || !s.isAudioEnabled()) return;
  PlayAudioClip(name);
}

void AudioManagerCorvel::PlayClickAudio() { PlayAudioClip("click"); }
void AudioManagerCorvel::PlayMessageAudio() { PlayAudioClip("message"); }
void AudioManagerCorvel::PlayMenuToggleAudio() { PlayAudioClip("toggle"); }
void AudioManagerCorvel::PlayToggleAudio() { PlayAudioClip("toggle"); }

void AudioManagerCorvel::PauseAudioClip(const std::string& name) {
  AudioControllerCorvel* c = Controller();
  c->PauseClip(c->ClipPath + name);
}

void AudioManagerCorvel::StopAudioClip(const std::string& name) {
  AudioControllerCorvel* c = Controller();
  c->StopClip(c->ClipPath + name);
}

void AudioManagerCorvel::PauseAllClips() { Controller()->PauseAllClips(); }
void AudioManagerCorvel::StopAllClips() { Controller()->StopAllClips(); }

void AudioManagerCorvel::PlayBGM(const std::string& name) {
  AudioControllerCorvel* c = Controller();
  // Looping music gets no end action; it plays until it is stopped or replaced.
  c->PlayBGM(name, c->BGMPath + name, 1, nullptr, true);
}

void AudioManagerCorvel::PlayBGMFromAssetBundle(const std::string& assetbundleName, const std::string& bgmName,
                                                float volume, Action callback) {
  Controller()->PlayBGMFromAssetBunle(assetbundleName, bgmName, volume, std::move(callback));
}

void AudioManagerCorvel::SetBGMVolume(float volume) { Controller()->SetBMGVolume(volume); }
void AudioManagerCorvel::PauseBGM() { Controller()->PauseBGM(); }
void AudioManagerCorvel::UnPauseBGM() { Controller()->UnPauseBGM(); }
void AudioManagerCorvel::StopBGM() { Controller()->StopBGM(); }
void AudioManagerCorvel::StopAllSound() { Controller()->StopAllSound(); }

void AudioManagerCorvel::SetSoundSwitch(engine::Ref<engine::Object> owner, std::function<bool()> isAudioEnabled) {
  Switch() = SoundSwitch{std::move(owner), std::move(isAudioEnabled)};
}

}  // namespace globe
