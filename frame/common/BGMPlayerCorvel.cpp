/*
 * Chains random tracks by making each track's end action start the next one, with the settings in
 * a shared Playlist.
 */
#include "frame/common/BGMPlayerCorvel.h"

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "frame/common/AudioManagerCorvel.h"

namespace globe {

BGMPlayerCorvel::BGMPlayerCorvel(std::string assetBundle, int bgmCount)
    : state_(std::make_shared<Playlist>(Playlist{std::move(assetBundle), bgmCount, 0})) {}

void BGMPlayerCorvel::SetVolumne(float volume) {
  state_->volume = volume;
  AudioManagerCorvel::SetBGMVolume(volume);
}

void BGMPlayerCorvel::RandomLoopPlay() { PlayRandomTrack(state_); }

void BGMPlayerCorvel::PlayRandomTrack(const std::shared_ptr<Playlist>& playlist) {
  // The upper bound is exclusive: a bgmCount of 4 gives Range(1, 5), so 1 to 4. Volume is read
  // afresh for each track.
  const int n = engine::Random::Range(1, playlist->bgmCount + 1);
  AudioManagerCorvel::PlayBGMFromAssetBundle(playlist->assetBundle, engine::Format("bgm{0}.ogg", n), playlist->volume,
                                             [playlist] { PlayRandomTrack(playlist); });
}

void BGMPlayerCorvel::Stop() { AudioManagerCorvel::StopBGM(); }

}  // namespace globe
