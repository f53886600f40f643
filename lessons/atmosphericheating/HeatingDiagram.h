// The heating lesson's diagram controller ("AtmosphericHeating.AnimationPanelController"): six
// topics that build on each other (what earlier topics showed stays finished, the topic's own parts
// play, later ones are hidden), four radiation chains that repeat until another topic is chosen,
// and the overview that plays every topic in a row without text or narration.
//
// A topic key applies its row of kHeatingTopics at once (reset, play, show, on or off per part);
// the chain flags are cleared first, so a chain armed in the topic before never runs in the new
// one, and the row then arms the topic's own chain. Each frame the first armed chain (sun, weakening,
// ground, atmosphere, in that order) runs its first step and disarms itself: its waves travel, the
// first wave's arrival fades its pictures, the first picture's fade re-arms the chain. In overview
// mode the last wave stage's first arrival lets the overview go on instead.
//
// The overview (key "Overview") is a task: for each of Keys it waits until it may go on, pauses
// 1 s (not before "g2_2_1_1"), and applies the key in overview mode; the two topics without a
// chain hold 4 s. A topic press stops it (the lesson controller calls StopOverview first); another
// "Overview" press starts it again. Overview mode (the components' class-wide flag) stays on after
// the last key until the next press, with the introduction panel hidden.
//
// Registered as "AtmosphericHeating.AnimationPanelController"; Change reaches it through
// DiagramController, and TaiYangFushe, Xueruozuoyong, Dimainfushe, Daqifushe are callable by name.
// Main loop only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lessons/explanation/DiagramAnimations.h"
#include "lessons/explanation/ExplanationLesson.h"

namespace globe::heating {

using explanation::BaseAnimation;
using explanation::FloatingAnimation;
using explanation::ImageCloudGradient;
using explanation::ImageFadeOut;
using explanation::ImageTextShortwave;
using explanation::RadiationWave;
using explanation::WarmingupAnimation;

class HeatingDiagramController final : public explanation::DiagramController {
 public:
  ENGINE_TYPE_NAME("AtmosphericHeating.AnimationPanelController")
  static constexpr const char* kOverviewKey = "Overview";

  // --- fields (declaration order) ---
  engine::Ref<engine::ui::Text> ozoneLayerText;
  engine::Ref<ImageTextShortwave> ozoneLayerImage;
  engine::Ref<ImageTextShortwave> imageTextShortwave;
  engine::Ref<ImageTextShortwave> imageTextWeaken;
  engine::Ref<ImageTextShortwave> imageTextDimainChangbo;
  engine::Ref<ImageTextShortwave> imageTextDimainZengwen;
  engine::Ref<WarmingupAnimation> dimainfusheWarmingup;
  engine::Ref<ImageTextShortwave> imageTextDaqixishoudimianfushe;
  std::vector<engine::Ref<ImageCloudGradient>> imageCloudGradients;
  engine::Ref<ImageTextShortwave> imageTextDaqifushechangbofushe;
  engine::Ref<ImageTextShortwave> imageTextBaowenzuoyong;
  engine::Ref<WarmingupAnimation> baowenzuoyongWarmingup;
  std::vector<engine::Ref<FloatingAnimation>> weakenFloatingAnimations;
  std::vector<std::string> Keys;
  std::vector<engine::Ref<RadiationWave>> taiyangfusheWaves;
  std::vector<engine::Ref<ImageFadeOut>> taiyangfusheImages;
  std::vector<engine::Ref<RadiationWave>> xueruozuoyongWaves;
  std::vector<engine::Ref<ImageFadeOut>> xueruozuoyongImages;
  std::vector<engine::Ref<engine::ui::Image>> xueruozuoyongFixedWaves;
  std::vector<engine::Ref<RadiationWave>> xueruozuoyongSecWaves;
  std::vector<engine::Ref<ImageFadeOut>> xueruozuoyongSecImages;
  engine::Ref<engine::ui::Image> xueruozuoyongSecXishou;
  std::vector<engine::Ref<RadiationWave>> dimianfusheWaves;
  std::vector<engine::Ref<ImageFadeOut>> dimianfusheImages;
  std::vector<engine::Ref<RadiationWave>> daqifusheWaves;
  std::vector<engine::Ref<ImageFadeOut>> daqifusheImages;
  bool OverviewNext = false;
  bool isTaiYangFushePlay = false;
  bool isXueruozuoyong = false;
  bool isDimainfushe = false;
  bool isDaqifushe = false;
  engine::TaskHandle allAnimationTask;

  void Update() override;
  void Change(std::string key, bool isOverview) override;
  void StopOverview() override;
  void InterodutionPlay(std::string key);
  // Mode 0 resets every entry, 1 resets and plays each in turn (the first one's end runs playEnd),
  // 2 shows every entry; other modes do nothing.
  void RadiationWavePlay(int mode, const std::vector<engine::Ref<RadiationWave>>& waves, std::function<void()> playEnd = {});
  void ImageFadeOutPlay(int mode, const std::vector<engine::Ref<ImageFadeOut>>& pictures, std::function<void()> playEnd = {});
  void TaiYangFushe();
  void Xueruozuoyong();
  void Dimainfushe();
  void Daqifushe();
  engine::Task AllAnimation();

  static void Reflect(engine::TypeBuilder<HeatingDiagramController>& t);
};

}  // namespace globe::heating
