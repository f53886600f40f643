/*
 * Plays a list of videos in a panel whose controls fade in and out by themselves. A list button
 * starts the transition, its callback opens the panel and loads the clip by the button's name, and
 * the panel then resets the player and its own state for that clip. From there taps, the slider
 * and the player's events drive short coroutines, kept from overlapping by busy flags. Whoever
 * stops such a coroutine must also clear its flag. The slider is both output and input, so
 * play-back writes to it with the listener taken off.
 */
#include "overlays/OurPlanet/OurPlanetCorvel.h"

#include "engine/scene/Codecs.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Subscribers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/ResourceManager.h"
#include "frame/common/SMFadeTransitionCorvel.h"
#include "frame/common/SceneListManagerCorvel.h"

namespace globe {

namespace {
// Together with the panel's address each tag forms a key, so the panel's subscriptions stay apart.
// kProgressTag is also the key by which ListenProgress takes its listener off again.
constexpr uintptr_t kProgressTag = 1, kSeekTag = 2, kEndTag = 3;

// The button registry on the object or the nearest ancestor.
ButtonControllerCorvel* RegistryAbove(engine::Transform* t) {
  // The walk starts at t itself, so a registry on the same object wins over one further up. A null
  // t or a chain without a registry gives null.
  for (; t; t = t->parent())
    if (auto* r = t->gameObject()->GetComponent<ButtonControllerCorvel>()) return r;
  return nullptr;
}
}  // namespace

// --- VideoPlayerPanelCorvel ---------------------------------------------------------------------

void VideoPlayerPanelCorvel::Reflect(engine::TypeBuilder<VideoPlayerPanelCorvel>& t) {
  // Only these members are bound by name. The busy flags, isReachEnd and syncing are run-time
  // state and start from the defaults in the header.
  t.Field("videoPlayer", &VideoPlayerPanelCorvel::videoPlayer)
      .Field("close", &VideoPlayerPanelCorvel::close)
      .Field("play", &VideoPlayerPanelCorvel::play)
      .Field("progress", &VideoPlayerPanelCorvel::progress)
      .Field("screen", &VideoPlayerPanelCorvel::screen)
      .Field("doubleClickCheckThreshold", &VideoPlayerPanelCorvel::doubleClickCheckThreshold);
}

void VideoPlayerPanelCorvel::Awake() {
  // The download cache keeps files as they came; there is no compression to switch off.
  lastClickTime = engine::Time::realtimeSinceStartup();
  // A target texture already set on the player is kept. One made here is 1280 by 720, the same
  // 16:9 shape that VideoSizeFitterCorvel works with.
  if (videoPlayer && !videoPlayer->targetTexture()) {
    videoPlayer->SetRenderMode(engine::VideoRenderMode::RenderTexture);
    videoPlayer->SetTargetTexture(engine::RenderTexture::Create(1280, 720, 0));
  }
  // Comes after the block above, because before it the player may have no texture to hand to the
  // screen.
  if (videoPlayer && screen) screen->SetTexture(videoPlayer->targetTexture());
  RegisterEvents();
  if (videoPlayer)
    videoPlayer->seekCompleted += engine::OwnedBy<engine::VideoPlayer*>(this, kSeekTag, [this](engine::VideoPlayer* p) {
      OnSeekCompleted(p);
    });
}

void VideoPlayerPanelCorvel::RegisterEvents() {
  // Without a registry above the panel the close and play buttons get no handler, while the slider
  // and the player's events are still connected.
  if (ButtonControllerCorvel* registry = RegistryAbove(transform())) {
    engine::Ref<VideoPlayerPanelCorvel> self(this);
    if (close) registry->RegisterListenEvent(close, [self](engine::GameObject* go) { if (self) self->OnCloseClick(go); });
    if (play) registry->RegisterListenEvent(play, [self](engine::GameObject* go) { if (self) self->OnPlayClick(go); });
  }
  ListenProgress(true);
  if (videoPlayer)
    videoPlayer->loopPointReached += engine::OwnedBy<engine::VideoPlayer*>(this, kEndTag, [this](engine::VideoPlayer* p) {
      OnVideoPlayerReachEnd(p);
    });
}

// Adds or removes the slider's listener under one fixed key, so SyncProgress can switch it off and
// on around its own write.
void VideoPlayerPanelCorvel::ListenProgress(bool on) {
  if (!progress) return;
  if (on) {
    engine::Ref<VideoPlayerPanelCorvel> self(this);
    progress->onValueChanged.AddListener([self](float v) { if (self) self->OnProgressChanged(v); },
                                         engine::HandlerKey{this, kProgressTag});
  } else {
    progress->onValueChanged.RemoveListener(engine::HandlerKey{this, kProgressTag});
  }
}

void VideoPlayerPanelCorvel::FixedUpdate() { SyncProgress(); }

void VideoPlayerPanelCorvel::HideBoth() {
  DoPlayButtonShowOrHideAnimation(false);
  DoProgressBarShowOrHideAnimation(false);
}

// Order matters here: source, clip and audio routing are set before Prepare and Play, and the
// control state is reset at the end, so nothing from the previous video carries over into the new
// one's flags.
void VideoPlayerPanelCorvel::SetVideoClip(engine::VideoClip* clip) {
  if (!videoPlayer) return;
  engine::VideoPlayer* p = videoPlayer.get();
  p->SetSource(engine::VideoSource::VideoClip);
  p->SetClip(clip);
  p->SetLooping(false);
  p->SetWaitForFirstFrame(true);
  p->SetAudioOutputMode(engine::VideoAudioOutputMode::AudioSource);
  p->SetControlledAudioTrackCount(1);
  p->EnableAudioTrack(0, true);
  // Sound goes to the AudioSource on the player's own object.
  p->SetTargetAudioSource(0, p->GetComponent<engine::AudioSource>());
  // The previous video's last picture never shows under the new one.
  if (engine::RenderTexture* rt = p->targetTexture()) {
    rt->Create();
    // The width is widened to size_t before the multiplication, so the pixel count is not computed
    // in int. For 1280 by 720 that is 921600 opaque black pixels.
    rt->WritePixels(std::vector<engine::Color32>(static_cast<size_t>(rt->width()) * rt->height(),
                                                 engine::Color32(0, 0, 0, 255)));
  }
  p->Prepare();
  p->Play();
  if (progress) progress->SetValue(0);
  // A stopped coroutine never reaches the line that clears its busy flag, so the flags are cleared
  // by hand below. A flag left true would make the next show or hide return at once.
  StopAllCoroutines();
  isPlayButtonBusy = false;
  isProgressBarBusy = false;
  isHideAllBusy = false;
  isReachEnd = false;
  HideBoth();
}

// Sorts taps by the real time since the last recorded one. A second tap inside the threshold
// pauses or resumes, and a slower one only brings up the controls and starts their countdown.
void VideoPlayerPanelCorvel::OnPointerClick(engine::ui::PointerEventData&) {
  const float t = engine::Time::realtimeSinceStartup();
  const float d = t - lastClickTime;
  engine::VideoPlayer* p = videoPlayer.get();
  // With the default 0.5, taps at 10.0 and 10.3 make a double tap and pause. As lastClickTime then
  // stays 10.0, a tap at 10.4 still counts as double and can resume, while one at 10.6 is a single
  // tap.
  if (d < doubleClickCheckThreshold && p) {
    if (p->isPlaying()) {
      p->Pause();
      StartCoroutine(ShowPlayButton());
      return;  // the pausing tap does not renew the time
    }
    // Resuming by double tap needs a prepared video whose bar has left the start. Before that the
    // tap only renews the time.
    if (p->isPrepared() && progress && progress->value() > 0) {
      p->Play();
      HideBoth();
    }
  } else {
    // While the video runs, a single tap shows just the bar. The play button appears only when
    // there is something to start.
    if (!p || !p->isPlaying()) StartCoroutine(ShowPlayButton());
    StartCoroutine(ShowProgressBar());
    ResetAndTryHideControls();
  }
  lastClickTime = t;
}

void VideoPlayerPanelCorvel::OnPlayClick(engine::GameObject*) {
  if (!videoPlayer) return;
  // After the end the player is put back to time 0 before Play, and the flag is cleared so that a
  // later pause and play continues from where it stopped.
  if (isReachEnd) {
    videoPlayer->SetTime(0);
    isReachEnd = false;
  }
  videoPlayer->Play();
  // Cleared so that a tap straight after this one can show the controls again, even within the
  // fade time of an earlier show.
  isPlayButtonBusy = false;
  isProgressBarBusy = false;
  HideBoth();
}

void VideoPlayerPanelCorvel::OnCloseClick(engine::GameObject*) {
  if (videoPlayer) {
    videoPlayer->Stop();
    videoPlayer->SetClip(nullptr);
  }
  gameObject()->SetActive(false);
}

void VideoPlayerPanelCorvel::OnProgressChanged(float value) {
  if (!videoPlayer || !videoPlayer->isPrepared()) return;  // a seek before the video is ready is ignored
  const uint64_t frames = videoPlayer->frameCount();
  if (frames == 0) return;  // a length not known (yet): no frame to seek to
  // Stops SyncProgress from pulling the handle back to the old play-back position while the seek
  // is under way.
  syncing = false;
  // The slider value is a fraction of the length: 0.25 of 3000 frames seeks to frame 750. The
  // product is taken in double because a float cannot hold large frame numbers exactly.
  videoPlayer->SetFrame(std::llround(static_cast<double>(value) * static_cast<double>(frames)));
  // Each move of the slider restarts the countdown, so the bar does not fade away during a drag.
  ResetAndTryHideControls();
}

void VideoPlayerPanelCorvel::OnSeekCompleted(engine::VideoPlayer*) {
  // A drag causes several seeks, and each one that lands replaces the waiting task. With seeks
  // landing at 0 s and 0.3 s, following resumes at 0.8 s and not at 0.5 s.
  if (syncTask_) StopCoroutine(syncTask_);
  syncTask_ = StartCoroutine(TurnOnSyncingNextFrame());
}

engine::Task VideoPlayerPanelCorvel::TurnOnSyncingNextFrame() {
  co_await engine::WaitForSeconds(kSyncPause);
  syncing = true;
  // The task is finishing, so its handle is dropped and the next seek does not try to stop it.
  syncTask_ = {};
}

void VideoPlayerPanelCorvel::OnVideoPlayerReachEnd(engine::VideoPlayer*) {
  isReachEnd = true;
  // Ends a running countdown too, which would otherwise hide the play button shown below.
  StopAllCoroutines();
  isPlayButtonBusy = isProgressBarBusy = isHideAllBusy = false;
  StartCoroutine(ShowPlayButton());
}

void VideoPlayerPanelCorvel::SyncProgress() {
  if (!syncing || !videoPlayer || !videoPlayer->isPlaying() || !progress) return;
  const uint64_t frames = videoPlayer->frameCount();
  // A zero length would divide by zero, and a negative frame number gives no position to show.
  if (frames == 0 || videoPlayer->frame() < 0) return;
  // Without taking the listener off, this write would come back through OnProgressChanged as a
  // seek and interrupt play-back. Frame 300 of 1200 sets the bar to 0.25.
  ListenProgress(false);
  progress->SetValue(static_cast<float>(static_cast<double>(videoPlayer->frame()) / static_cast<double>(frames)));
  ListenProgress(true);
}

engine::Task VideoPlayerPanelCorvel::ShowPlayButton() {
  // A second call during the 0.141 s fade does nothing, so taps in quick succession do not start
  // the fade again.
  if (isPlayButtonBusy) co_return;
  isPlayButtonBusy = true;
  DoPlayButtonShowOrHideAnimation(true);
  co_await engine::WaitForSeconds(kFadeTime);
  isPlayButtonBusy = false;
}

engine::Task VideoPlayerPanelCorvel::ShowProgressBar() {
  if (isProgressBarBusy) co_return;
  isProgressBarBusy = true;
  DoProgressBarShowOrHideAnimation(true);
  co_await engine::WaitForSeconds(kFadeTime);
  isProgressBarBusy = false;
}

engine::Task VideoPlayerPanelCorvel::HideControls() {
  if (isHideAllBusy) co_return;
  isHideAllBusy = true;
  // The flag stays true through the delay and the fade, about 5.141 s in all, unless
  // ResetAndTryHideControls cuts the task short.
  co_await engine::WaitForSeconds(kHideDelay);
  HideBoth();
  co_await engine::WaitForSeconds(kFadeTime);
  isHideAllBusy = false;
}

void VideoPlayerPanelCorvel::ResetAndTryHideControls() {
  // Stopping the old countdown leaves isHideAllBusy true. Without clearing it the new HideControls
  // would return at once and the controls would stay on screen.
  if (hideTask_) {
    StopCoroutine(hideTask_);
    isHideAllBusy = false;
  }
  hideTask_ = StartCoroutine(HideControls());
}

void VideoPlayerPanelCorvel::DoPlayButtonShowOrHideAnimation(bool show) {
  if (!play) return;
  auto* image = play->GetComponent<engine::ui::Image>();
  if (show) {
    // Activated before the fade, so that the fade is visible. Hiding goes the other way round and
    // deactivates only when the fade is complete.
    play->SetActive(true);
    if (image) engine::DOFade(image, 1, kFadeTime);
    return;
  }
  // The callback runs later, when the button may be gone, so it holds a checked reference and not
  // the panel.
  engine::Ref<engine::GameObject> button = play;
  if (!image) {
    play->SetActive(false);
    return;
  }
  engine::DOFade(image, 0, kFadeTime).OnComplete([button] {
    if (button) button->SetActive(false);
  });
}

void VideoPlayerPanelCorvel::DoProgressBarShowOrHideAnimation(bool show) {
  if (!progress) return;
  engine::GameObject* bar = progress->gameObject();
  if (show) bar->SetActive(true);
  // Inactive children are included, so a part that is switched off gets the same alpha as the
  // rest.
  auto graphics = bar->GetComponentsInChildren<engine::ui::Graphic>(true);
  if (graphics.empty()) {
    bar->SetActive(show);
    return;
  }
  engine::Ref<engine::GameObject> barRef(bar);
  for (size_t i = 0; i < graphics.size(); ++i) {
    auto tween = engine::DOFade(graphics[i], show ? 1.0f : 0.0f, kFadeTime);
    // All fades last equally long, so it is enough that the last one switches the bar off.
    if (!show && i + 1 == graphics.size())
      tween.OnComplete([barRef] {
        if (barRef) barRef->SetActive(false);
      });
  }
}

// --- OurPlanetUICorvel --------------------------------------------------------------------------

void OurPlanetUICorvel::Reflect(engine::TypeBuilder<OurPlanetUICorvel>& t) {
  t.Field("videoPlayerPanel", &OurPlanetUICorvel::videoPlayerPanel)
      .Field("backButton", &OurPlanetUICorvel::backButton)
      .Field("list", &OurPlanetUICorvel::list);
}

void OurPlanetUICorvel::Start() {
  if (videoPlayerPanel) videoPlayerPanel->gameObject()->SetActive(false);
  RegisterEvents();
}

void OurPlanetUICorvel::RegisterEvents() {
  engine::Ref<OurPlanetUICorvel> self(this);
  if (auto* registry = GetComponent<ButtonControllerCorvel>(); registry && backButton)
    registry->RegisterListenEvent(backButton, [self](engine::GameObject* go) { if (self) self->OnBackButtonClick(go); });
  if (!list) return;
  // Buttons are collected once, here. One added to the list later gets no listener.
  for (engine::ui::Button* button : list->GetComponentsInChildren<engine::ui::Button>()) {
    // The object's name doubles as the file name: a button named Reef plays
    // OurPlanetVideos/Reef.mp4. Renaming a button in the scene therefore changes which video it
    // looks for.
    const std::string name = button->gameObject()->name();
    button->onClick.AddListener([self, name] {
      if (self) self->OnItemClick(name);
    });
  }
}

void OurPlanetUICorvel::OnItemClick(const std::string& name) {
  engine::Prefab* prefab = engine::Resources::Load<engine::Prefab>("Transitions/SMFadeTransition");
  SMFadeTransitionCorvel* fade = prefab ? engine::Instantiate(prefab)->GetComponent<SMFadeTransitionCorvel>() : nullptr;
  engine::Ref<OurPlanetUICorvel> self(this);
  // Both the panel and this controller may be gone by the time the transition or the load calls
  // back, so each step checks its reference. A clip that fails to load leaves the panel open
  // without starting anything.
  auto afterIn = [self, name] {
    if (!self || !self->videoPlayerPanel) return;
    engine::Ref<VideoPlayerPanelCorvel> panel = self->videoPlayerPanel;
    panel->gameObject()->SetActive(true);
    ResourceManager::Instance()->LoadAsset<engine::VideoClip>("OurPlanetVideos/" + name + ".mp4", {}, {},
                                                              [panel](engine::VideoClip* clip) {
                                                                if (panel && clip) panel->SetVideoClip(clip);
                                                              });
  };
  if (!fade) {
    afterIn();  // without the transition's template the panel opens at once
    return;
  }
  fade->screenId.clear();
  fade->AfterIn = afterIn;
}

void OurPlanetUICorvel::OnBackButtonClick(engine::GameObject*) { SceneListManagerCorvel::SceneTo("DownloadManager"); }

// --- VideoSizeFitterCorvel ----------------------------------------------------------------------

engine::Vector2 VideoSizeFitterCorvel::Fit(engine::Vector2 canvas) {
  // The width a 16:9 box has at full canvas height. At 1000 by 720 it is 1280, too wide, so the
  // width limits and the result is 1000 by 562.5. At 2000 by 720 the height limits and the result
  // is 1280 by 720.
  const float b = canvas.y * 1280.0f / 720.0f;
  if (canvas.x < b) return {canvas.x, canvas.x * 720.0f / 1280.0f};
  return {b, canvas.y};
}

// The size is computed once at start, so a later change of the canvas is not followed. Without a
// RectTransform on both this object and the canvas the size stays as it was.
void VideoSizeFitterCorvel::Start() {
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  auto* canvas = GetComponentInParent<engine::Canvas>();
  auto* area = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
  if (!own || !area) return;
  own->SetSizeDelta(Fit(area->sizeDelta()));
}

}  // namespace globe
