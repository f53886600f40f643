// BGMPlayerCorvel: a random playlist of background tracks from one content label.
//
//   BGMPlayerCorvel bgm("ExercisesAudios/BGM/", 4);
//   bgm.SetVolumne(1);
//   bgm.RandomLoopPlay();     // "bgm1.ogg" .. "bgm4.ogg" of the label, one after another, at random
//   ...
//   bgm.Stop();
//
// Each track plays once as content-store music; when its length has passed a new random track
// (possibly the same one) starts. The playlist runs in the audio service, so it goes on after the
// player object itself is gone, until Stop (or any StopBGM), or until its music goes with its
// scene. Copies of a player share one playlist.
#pragma once

#include <memory>
#include <string>

namespace globe {

class BGMPlayerCorvel {
 public:
  BGMPlayerCorvel(std::string assetBundle, int bgmCount);

  // The label that holds the tracks, the number of tracks, the volume (0 until set).
  const std::string& assetBundle() const { return state_->assetBundle; }
  int bgmCount() const { return state_->bgmCount; }
  float volume() const { return state_->volume; }

  // Stores the volume and applies it to the current background source (if any).
  void SetVolumne(float volume);
  // Plays a random track "bgm{0}.ogg" with {0} from 1 to bgmCount, then the next, and so on.
  void RandomLoopPlay();
  // Stops the music and the playlist (AudioManagerCorvel::StopBGM).
  void Stop();

 private:
  struct Playlist {
    std::string assetBundle;
    int bgmCount = 0;
    float volume = 0;
  };
  static void PlayRandomTrack(const std::shared_ptr<Playlist>& playlist);

  std::shared_ptr<Playlist> state_;
};

}  // namespace globe
