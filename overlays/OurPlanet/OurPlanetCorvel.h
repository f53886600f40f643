// The video gallery (scene "OurPlanet"): a list of video buttons; a tap covers the screen with the
// fade, opens the video panel and plays "OurPlanetVideos/<button name>.mp4" from the content
// store. The panel (VideoPlayerPanelCorvel) shows its play button and progress bar for 5 s after a
// tap (fading in and out in 0.141 s), pauses and resumes on a double tap (two taps within 0.5 s of
// real time), seeks when the bar is dragged (the bar stops following play-back until 0.5 s after
// the seek has landed) and restarts an ended video from its start; close stops it and goes back to
// the list. VideoSizeFitterCorvel keeps the video area the largest 16:9 box inside the canvas.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/video/VideoPlayer.h"

namespace globe {

class VideoPlayerPanelCorvel : public engine::MonoBehaviour, public engine::ui::IPointerClickHandler {
 public:
  ENGINE_TYPE_NAME("VideoPlayerPanelCorvel")
  static void Reflect(engine::TypeBuilder<VideoPlayerPanelCorvel>& t);

  static constexpr float kFadeTime = 0.141f;
  static constexpr float kHideDelay = 5.0f;
  static constexpr float kSyncPause = 0.5f;

  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::GameObject> close;
  engine::Ref<engine::GameObject> play;
  engine::Ref<engine::ui::Slider> progress;
  // The picture on the panel; without a target texture of the player, one is made for it.
  engine::Ref<engine::ui::RawImage> screen;
  bool isPlayButtonBusy = false;
  bool isProgressBarBusy = false;
  bool isHideAllBusy = false;
  bool isReachEnd = false;
  float lastClickTime = 0;
  float doubleClickCheckThreshold = 0.5f;
  bool syncing = true;

  void Awake() override;
  void FixedUpdate() override;

  void SetVideoClip(engine::VideoClip* clip);
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  void OnPlayClick(engine::GameObject* sender);
  void OnCloseClick(engine::GameObject* sender);
  void OnProgressChanged(float value);
  void OnSeekCompleted(engine::VideoPlayer* player);
  void OnVideoPlayerReachEnd(engine::VideoPlayer* player);
  void SyncProgress();

  engine::Task ShowPlayButton();
  engine::Task ShowProgressBar();
  engine::Task HideControls();
  engine::Task TurnOnSyncingNextFrame();
  void ResetAndTryHideControls();
  void DoPlayButtonShowOrHideAnimation(bool show);
  void DoProgressBarShowOrHideAnimation(bool show);

 private:
  void RegisterEvents();
  void HideBoth();
  void ListenProgress(bool on);

  engine::TaskHandle hideTask_;
  engine::TaskHandle syncTask_;
};

class OurPlanetUICorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("OurPlanetUICorvel")
  static void Reflect(engine::TypeBuilder<OurPlanetUICorvel>& t);

  engine::Ref<VideoPlayerPanelCorvel> videoPlayerPanel;
  engine::Ref<engine::GameObject> backButton;
  engine::Ref<engine::GameObject> list;

  void Start() override;
  void RegisterEvents();
  void OnItemClick(const std::string& name);
  void OnBackButtonClick(engine::GameObject* sender);
};

class VideoSizeFitterCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("VideoSizeFitterCorvel")
  // The largest 16:9 size inside a canvas of this size.
  static engine::Vector2 Fit(engine::Vector2 canvas);
  void Start() override;
};

}  // namespace globe
