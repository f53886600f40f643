// AudioControllerCorvel: the process-wide audio service behind AudioManagerCorvel.
//
// Clips. Narration, clicks and effects play on a pool of sources, one per clip key, each on its
// own child object of the controller; the children's order is the order of last use, least
// recently used first. A built-in clip is keyed by its resource path ("Voice/music/click"), a
// content-store clip by "{0}_{1}" of its label and asset name. Every use of a key moves its
// child last; when the pool holds more than MaxAudioCount (5) sources, the least recently used
// is stopped and destroyed, and its pending end notification cancelled. A play starts the clip
// from its beginning and schedules the caller's action for when the clip's length has passed in
// scaled time (pausing in between does not delay it); one pending notification per key, so a
// replay replaces the earlier one.
//
// Content-store clips load on first use (UtilitiesCorvel::LoadAssetAsyncFromAssetBundle, which
// logs a failure). While a key loads, further requests for it wait for that same load and the
// latest request is the one served when the clip arrives, as if it had been played right after
// the earlier ones; no second source is made. A load that fails destroys the child made for it:
// nothing plays, no action runs, no source is left behind. A clip that arrives counts as used
// then (its child moves last).
//
// Music. Background music has a source of its own, outside the pool, and an end notification
// of its own, outside the clip table: StopAllClips stops every pooled source, cancels every
// clip notification and drops the plays still waiting for their load, but leaves the music and
// its notification (a playlist's next track) running; only StopBGM (also through PlayBGM and
// StopAllSound) cancels them. Built-in music ("Audio/" + name) sits on a child "BGM_<name>" of
// the controller and survives scene changes; content-store music sits on an object at the root
// of the current scene, named after its key, and goes with that scene. Its end notification runs
// on the controller all the same, so a playlist's next track starts on time in the next scene
// (on a new object there) and the playlist goes on until StopBGM.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "frame/common/MonoSingleton.h"

namespace globe {

class AudioControllerCorvel : public MonoSingleton<AudioControllerCorvel> {
 public:
  ENGINE_TYPE_NAME("AudioControllerCorvel")
  // Scene fields: BGMPath, ClipPath.
  static void Reflect(engine::TypeBuilder<AudioControllerCorvel>& t);

  using Action = std::function<void()>;

  // Folder of the built-in background music, and of the built-in clips.
  std::string BGMPath = "Audio/";
  std::string ClipPath = "Voice/music/";
  // The pool limit.
  static constexpr int MaxAudioCount = 5;

  // --- clips --------------------------------------------------------------------------------
  // Plays the built-in clip at clipPath (its key) on the pooled source "Clip" + clipName; the
  // action runs once the clip has had time to play. A missing clip plays nothing and calls
  // nothing back. volume has no effect: a new source plays at 1, a pooled one keeps its volume.
  void PlayClip(const std::string& clipName, const std::string& clipPath, float volume, Action action);
  // Plays the content-store clip assetBundleName + clipName (a new source at volume).
  void PlayClipInAssetBundle(const std::string& assetBundleName, const std::string& clipName, float volume, Action action);
  // Pause or stop the pooled source of a key (its notification stays pending).
  void PauseClip(const std::string& path);
  void StopClip(const std::string& path);
  void PauseAllClips();
  // Stops every pooled source and cancels every clip notification; the music plays on.
  void StopAllClips();

  // --- music --------------------------------------------------------------------------------
  // Volume of the current background source.
  void SetBMGVolume(float volume);
  // Plays content-store music once at volume (no loop); the action runs after its length.
  void PlayBGMFromAssetBunle(const std::string& assetBundleName, const std::string& bgmName, float volume, Action action);
  // Replaces the music by the built-in clip at path ("Audio/" + bgmName); an empty bgmName or a
  // path without a clip stops the music and plays nothing.
  void PlayBGM(const std::string& bgmName, const std::string& path, float volume, Action action, bool loop);
  void PauseBGM();
  void UnPauseBGM();
  // Stops the music, cancels its end notification and removes its source.
  void StopBGM();

  // PauseAllClips and PauseBGM; StopAllClips and StopBGM.
  void PauseAllSound();
  void StopAllSound();

  // The current background source (null without music).
  engine::AudioSource* backgroundSource() const { return BGMAudioSource.get(); }

 private:
  // A content-store clip still loading: the play to run when it arrives.
  struct PendingLoad {
    std::function<void(engine::AudioSource*)> then;
    bool music = false;  // the waiting play is music (StopAllClips leaves it)
    engine::Ref<engine::GameObject> holder;
  };
  // A pending end notification; id tells a registration from a later one of the same key.
  struct Notification {
    engine::TaskHandle task;
    uint64_t id = 0;
  };

  engine::AudioSource* PooledSource(const std::string& key);
  engine::AudioSource* AcquireBuiltIn(const std::string& clipName, const std::string& clipPath);
  void AcquireFromAssetBundle(const std::string& assetBundleName, const std::string& clipName, float volume, bool music,
                              std::function<void(engine::AudioSource*)> then);
  engine::Task LoadPooledClip(std::string key, std::string assetBundleName, std::string clipName);
  void Evict();
  void RemoveFromPool(const std::string& key);
  engine::AudioSource* AddSourceChild(const std::string& name, bool underController);

  void RegisterCallback(const std::string& key, float wait, Action action);
  void CancelCallback(const std::string& key);
  void CancelAllCallbacks();
  engine::Task ClipEnd(std::string key, uint64_t id, float wait, Action action);

  void RegisterBGMCallback(float wait, Action action);
  void CancelBGMCallback();
  engine::Task BGMEnd(uint64_t id, float wait, Action action);

  static void PlayFromStart(engine::AudioSource* source);

  std::map<std::string, engine::Ref<engine::AudioSource>> AudiosPool;
  std::map<std::string, Notification> Callbacks;
  engine::Ref<engine::AudioSource> BGMAudioSource;
  engine::Ref<engine::GameObject> bgmGO;
  // The music's end notification, apart from the clip table.
  Notification BGMCallback;
  std::map<std::string, PendingLoad> loading_;
  uint64_t nextNotificationId_ = 0;
};

}  // namespace globe
