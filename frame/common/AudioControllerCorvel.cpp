/*
 * Plays short clips from a pool of audio sources and music from one separate source, and runs an
 * action when a clip's length has passed. Pool keys are the resource path for built-in clips and
 * "bundle_clip" for bundle clips; the same key names the clip's pending load and its end
 * notification. The order of the controller's children records use, with the most recent last, and
 * Evict trims the pool from the front. Bundle clips arrive through a task, so a stop has to reach
 * requests in loading_ as well as sources already playing.
 */
#include "frame/common/AudioControllerCorvel.h"

#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

void AudioControllerCorvel::Reflect(engine::TypeBuilder<AudioControllerCorvel>& t) {
  t.Field("BGMPath", &AudioControllerCorvel::BGMPath).Field("ClipPath", &AudioControllerCorvel::ClipPath);
}

// --- the pool ---------------------------------------------------------------------------------

void AudioControllerCorvel::PlayFromStart(engine::AudioSource* source) {
  // SetTime first: Play alone would resume a paused source where it stood.
  source->SetTime(0);
  source->Play();
}

// Only creates the object and its silent source; entering it in the pool or in loading_ is up to
// the caller. Without underController the object stays outside the controller's children.
engine::AudioSource* AudioControllerCorvel::AddSourceChild(const std::string& name, bool underController) {
  engine::GameObject* go = engine::GameObject::Create(name);
  if (underController) go->transform()->SetParent(transform(), false);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetLoop(false);
  return source;
}

// A lookup that can change the pool: a dead entry is erased here together with its notification,
// so no iterator to that entry may be held across the call.
engine::AudioSource* AudioControllerCorvel::PooledSource(const std::string& key) {
  auto it = AudiosPool.find(key);
  if (it == AudiosPool.end()) return nullptr;
  if (engine::AudioSource* s = it->second.get()) return s;
  // Its object was destroyed behind the pool's back: forget it.
  AudiosPool.erase(it);
  CancelCallback(key);
  return nullptr;
}

engine::AudioSource* AudioControllerCorvel::AcquireBuiltIn(const std::string& clipName, const std::string& clipPath) {
  engine::AudioSource* source = PooledSource(clipPath);
  if (source) {
    // Moving to the end marks the source as most recently used, which is what Evict goes by.
    source->transform()->SetAsLastSibling();
  } else {
    source = AddSourceChild("Clip" + clipName, true);
    source->SetVolume(1);
    source->SetClip(engine::Resources::Load<engine::AudioClip>(clipPath));
    // Pooled even when the load gave no clip; PlayClip therefore tests the clip before playing.
    AudiosPool[clipPath] = source;
  }
  Evict();
  return source;
}

// Calls then at once for a pooled clip, or later from LoadPooledClip. The volume is applied only
// when a new source is made; a pooled or loading one keeps what it has. If the load fails, then is
// never called.
void AudioControllerCorvel::AcquireFromAssetBundle(const std::string& assetBundleName, const std::string& clipName,
                                                   float volume, bool music,
                                                   std::function<void(engine::AudioSource*)> then) {
  const std::string key = engine::Format("{0}_{1}", assetBundleName, clipName);
  if (engine::AudioSource* source = PooledSource(key)) {
    source->transform()->SetAsLastSibling();
    Evict();
    // Must come last: the music callback removes this very source from the pool and destroys it.
    then(source);
    return;
  }
  if (auto it = loading_.find(key); it != loading_.end()) {
    // The same clip is on its way: serve the latest request when it arrives.
    it->second.then = std::move(then);
    // The kind follows the latest request as well, since it decides whether StopAllClips or
    // StopBGM silences the pending load.
    it->second.music = music;
    return;
  }
  engine::AudioSource* source = AddSourceChild(key, true);
  source->SetVolume(volume);
  // Entered before the task starts, because LoadPooledClip finds its request again by key. Until
  // the clip arrives the holder is a child of the controller but not in the pool, so Evict neither
  // counts nor picks it.
  loading_[key] = PendingLoad{std::move(then), music, engine::Ref<engine::GameObject>(source->gameObject())};
  StartCoroutine(LoadPooledClip(key, assetBundleName, clipName));
}

// The strings are taken by value because the task outlives the caller's arguments.
engine::Task AudioControllerCorvel::LoadPooledClip(std::string key, std::string assetBundleName, std::string clipName) {
  engine::Ref<engine::AudioClip> clip;
  bool arrived = false;
  engine::Task load = UtilitiesCorvel::LoadAssetAsyncFromAssetBundle<engine::AudioClip>(
      assetBundleName, clipName,
      [&](engine::AudioClip* c) {
        clip = c;
        arrived = true;
      },
      true);
  co_await std::move(load);
  // Looked up only after the wait, so that a newer request or a stop made during the load is what
  // counts.
  auto it = loading_.find(key);
  if (it == loading_.end()) co_return;
  PendingLoad pending = std::move(it->second);
  // Erased before then runs, so a callback asking for the same key does not find a finished load
  // still listed as pending.
  loading_.erase(it);
  engine::GameObject* holder = pending.holder.get();
  engine::AudioSource* source = holder ? holder->GetComponent<engine::AudioSource>() : nullptr;
  if (!arrived || !clip || !source) {
    // The loader has logged why; leave nothing behind.
    if (holder) engine::Object::Destroy(holder);
    co_return;
  }
  source->SetClip(clip.get());
  // Other clips may have been used during the load; this puts the new arrival behind them again.
  holder->transform()->SetAsLastSibling();
  AudiosPool[key] = source;
  Evict();
  // An empty then means the request was stopped during the load: the clip stays pooled, silent,
  // for a later play.
  if (pending.then) pending.then(source);
}

void AudioControllerCorvel::RemoveFromPool(const std::string& key) {
  auto it = AudiosPool.find(key);
  if (it == AudiosPool.end()) return;
  engine::Ref<engine::AudioSource> source = it->second;
  AudiosPool.erase(it);
  // The entry is copied first because erasing it destroys the stored reference. Cancelling the
  // notification means the action of a removed clip does not run.
  CancelCallback(key);
  if (engine::AudioSource* s = source.get()) {
    s->Stop();
    engine::Object::Destroy(s->gameObject());
  }
}

void AudioControllerCorvel::Evict() {
  // Dead entries go first, since the loop below uses every pooled source without testing it.
  std::erase_if(AudiosPool, [](const auto& entry) { return !entry.second; });
  // Each pass removes one entry. With a limit of 2 and pooled children A, B, C in that order, A
  // goes and B and C stay; children without a pool entry, such as built-in music, are passed over.
  while (static_cast<int>(AudiosPool.size()) > MaxAudioCount) {
    // The least recently used: the first child that carries a pooled source.
    std::string victim;
    for (engine::Transform* child : transform()->children()) {
      for (const auto& [key, source] : AudiosPool) {
        if (source.get()->gameObject() == child->gameObject()) {
          victim = key;
          break;
        }
      }
      if (!victim.empty()) break;
    }
    if (victim.empty()) victim = AudiosPool.begin()->first;  // a pooled source moved elsewhere
    // Passes a copy of the key, not a reference into the map: RemoveFromPool still needs it after
    // erasing the entry.
    RemoveFromPool(victim);
  }
}

// --- clips ------------------------------------------------------------------------------------

void AudioControllerCorvel::PlayClip(const std::string& clipName, const std::string& clipPath, float volume,
                                     Action action) {
  (void)volume;
  engine::AudioSource* source = AcquireBuiltIn(clipName, clipPath);
  // With no clip nothing plays and the action is dropped.
  if (!source->clip()) return;
  PlayFromStart(source);
  // The wait is timed from here by the clip's length; PauseClip and StopClip leave it running,
  // whereas StopAllClips cancels it.
  RegisterCallback(clipPath, source->clip()->length(), std::move(action));
}

void AudioControllerCorvel::PlayClipInAssetBundle(const std::string& assetBundleName, const std::string& clipName,
                                                  float volume, Action action) {
  const std::string key = engine::Format("{0}_{1}", assetBundleName, clipName);
  AcquireFromAssetBundle(assetBundleName, clipName, volume, false,
                         [this, key, action = std::move(action)](engine::AudioSource* source) {
                           if (!source->clip()) return;
                           PlayFromStart(source);
                           RegisterCallback(key, source->clip()->length(), action);
                         });
}

void AudioControllerCorvel::PauseClip(const std::string& path) {
  if (engine::AudioSource* s = PooledSource(path)) s->Pause();
}

void AudioControllerCorvel::StopClip(const std::string& path) {
  if (engine::AudioSource* s = PooledSource(path)) s->Stop();
}

void AudioControllerCorvel::PauseAllClips() {
  for (auto& [key, source] : AudiosPool)
    if (engine::AudioSource* s = source.get()) s->Pause();
}

void AudioControllerCorvel::StopAllClips() {
  for (auto& [key, source] : AudiosPool)
    if (engine::AudioSource* s = source.get()) s->Stop();
  CancelAllCallbacks();
  // Clips still loading are pooled when they arrive, but do not start any more.
  for (auto& [key, pending] : loading_)
    if (!pending.music) pending.then = nullptr;
}

// --- end notifications ------------------------------------------------------------------------

void AudioControllerCorvel::RegisterCallback(const std::string& key, float wait, Action action) {
  // One notification per key: replaying a clip drops the earlier action and starts the wait anew.
  CancelCallback(key);
  // The id tells notifications under one key apart, so ClipEnd erases the table entry only if it
  // is still its own.
  const uint64_t id = ++nextNotificationId_;
  engine::TaskHandle task = StartCoroutine(ClipEnd(key, id, wait, std::move(action)));
  Callbacks[key] = Notification{task, id};
}

void AudioControllerCorvel::CancelCallback(const std::string& key) {
  auto it = Callbacks.find(key);
  if (it == Callbacks.end()) return;
  engine::TaskHandle task = it->second.task;
  Callbacks.erase(it);
  StopCoroutine(task);
}

void AudioControllerCorvel::CancelAllCallbacks() {
  // The handles are copied out and the table emptied first, so stopping tasks never happens while
  // the table is being walked.
  std::vector<engine::TaskHandle> tasks;
  for (auto& [key, n] : Callbacks) tasks.push_back(n.task);
  Callbacks.clear();
  for (auto& t : tasks) StopCoroutine(t);
}

engine::Task AudioControllerCorvel::ClipEnd(std::string key, uint64_t id, float wait, Action action) {
  co_await engine::WaitForSeconds(wait);
  // Out of the table before the action runs: an action that plays the same clip again registers
  // a notification that must stay in the table (and so stay cancellable).
  if (auto it = Callbacks.find(key); it != Callbacks.end() && it->second.id == id) Callbacks.erase(it);
  if (action) action();
}

// Music has a single slot instead of a table entry, so a new track replaces the notification of
// the one before. Ids come from the same counter as those of clips.
void AudioControllerCorvel::RegisterBGMCallback(float wait, Action action) {
  CancelBGMCallback();
  const uint64_t id = ++nextNotificationId_;
  engine::TaskHandle task = StartCoroutine(BGMEnd(id, wait, std::move(action)));
  BGMCallback = Notification{task, id};
}

void AudioControllerCorvel::CancelBGMCallback() {
  engine::TaskHandle task = BGMCallback.task;
  BGMCallback = Notification{};
  if (task.valid()) StopCoroutine(task);
}

engine::Task AudioControllerCorvel::BGMEnd(uint64_t id, float wait, Action action) {
  co_await engine::WaitForSeconds(wait);
  if (BGMCallback.id == id) BGMCallback = Notification{};
  // Music whose object went with its scene still ends on time: a playlist's next track then
  // starts in the scene that is current, until StopBGM cancels this notification.
  if (action) action();
}

// --- music ------------------------------------------------------------------------------------

void AudioControllerCorvel::SetBMGVolume(float volume) {
  if (engine::AudioSource* s = BGMAudioSource.get()) s->SetVolume(volume);
}

void AudioControllerCorvel::PlayBGMFromAssetBunle(const std::string& assetBundleName, const std::string& bgmName,
                                                  float volume, Action action) {
  // The pool serves only as the loader here. Music already playing goes on until the new clip has
  // arrived, and the callback then hands the clip to the music source.
  const std::string key = engine::Format("{0}_{1}", assetBundleName, bgmName);
  AcquireFromAssetBundle(
      assetBundleName, bgmName, volume, true, [this, key, volume, action = std::move(action)](engine::AudioSource* pooled) {
        engine::AudioClip* clip = pooled->clip();
        if (!clip) return;
        engine::Log::Info("获取到BGM");
        // Built-in music on its own source would otherwise play on unseen.
        if (BGMAudioSource && BGMAudioSource.get()->gameObject() != bgmGO.get()) StopBGM();
        // bgmGO is set only for bundle music. It is empty at first, after StopBGM, or once its
        // object is destroyed, and a new object is made; an object that lost only its source gets
        // a new one; otherwise the source is reused for the next track.
        if (!bgmGO) {
          engine::AudioSource* source = AddSourceChild("BGM", false);
          bgmGO = source->gameObject();
          BGMAudioSource = source;
        } else if (!BGMAudioSource) {
          BGMAudioSource = bgmGO.get()->AddComponent<engine::AudioSource>();
          BGMAudioSource.get()->SetPlayOnAwake(false);
        }
        engine::AudioSource* source = BGMAudioSource.get();
        source->SetClip(clip);
        source->SetVolume(volume);
        source->SetLoop(false);
        source->SetPitch(1);
        PlayFromStart(source);
        RegisterBGMCallback(clip->length(), action);
        bgmGO.get()->SetName(key);
        // Comes after the clip has been handed over, as it destroys the pooled source. The next
        // request for this track therefore loads it again.
        RemoveFromPool(key);
      });
}

void AudioControllerCorvel::PlayBGM(const std::string& bgmName, const std::string& path, float volume, Action action,
                                    bool loop) {
  // Stopping comes before the checks, so an empty name or a path that does not load leaves
  // silence.
  StopBGM();
  if (bgmName.empty()) return;
  engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(path);
  if (!clip) return;
  engine::AudioSource* source = AddSourceChild("BGM_" + bgmName, true);
  source->SetClip(clip);
  source->SetVolume(volume);
  source->SetLoop(loop);
  source->SetPitch(1);
  source->Play();
  // Fires once, after the first pass, even when the music loops.
  RegisterBGMCallback(clip->length(), std::move(action));
  BGMAudioSource = source;
}

void AudioControllerCorvel::PauseBGM() {
  if (engine::AudioSource* s = BGMAudioSource.get()) s->Pause();
}

void AudioControllerCorvel::UnPauseBGM() {
  if (engine::AudioSource* s = BGMAudioSource.get()) s->UnPause();
}

void AudioControllerCorvel::StopBGM() {
  // Cancelled first, so that stopping the music does not let a playlist's action start the next
  // track.
  CancelBGMCallback();
  for (auto& [key, pending] : loading_)
    if (pending.music) pending.then = nullptr;
  if (engine::AudioSource* s = BGMAudioSource.get()) {
    s->Stop();
    engine::Object::Destroy(s->gameObject());
  }
  // Both references are cleared so that the next bundle track builds a new object instead of
  // reusing the one just destroyed.
  BGMAudioSource.reset();
  bgmGO.reset();
}

void AudioControllerCorvel::PauseAllSound() {
  PauseAllClips();
  PauseBGM();
}

void AudioControllerCorvel::StopAllSound() {
  // Together the two calls also silence every pending load: this one those for clips, StopBGM
  // those for music.
  StopAllClips();
  StopBGM();
}

}  // namespace globe
