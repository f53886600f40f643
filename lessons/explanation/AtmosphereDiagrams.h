// The diagram controllers ("AnimationPanelController") of the atmospheric weakening and
// heat-preservation lessons: what each topic key does to the diagram's animation components
// (DiagramAnimations.h), after which the topic's text and narration go into the introduction
// panel. Every key reaches the panel, also one the diagram table does not know.
//
// Weakening, per key (reflection, scattering, absorption):
//   g2_2_2_1   reflection played, scattering and absorption reset; the sun's label after 1.5 s;
//              the short-wave ray shown, the ozone text hidden, the ozone picture reset
//   g2_2_2_2   scattering played, the others reset; as g2_2_2_1 otherwise
//   g2_2_2_3   absorption (with infrared and ultraviolet labels) played, the others reset; the
//              sun's label at once; the ray hidden, the ozone text shown, the ozone picture played
// Heat preservation, per key, each element reset (0), played (1), shown finished (2) or left:
// see kHeatPreservationTopics in the .cpp; its drifting particles are shown in every topic.
//
// Registered as "AtmosphericWeakening.AnimationPanelController" and
// "AtmosphericHeatPreservation.AnimationPanelController"; Change is reached through
// DiagramController, the panel and mode operations are callable by name. Main loop only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lessons/explanation/DiagramAnimations.h"
#include "lessons/explanation/ExplanationLesson.h"

namespace globe::explanation {

class WeakeningDiagramController final : public DiagramController {
 public:
  ENGINE_TYPE_NAME("AtmosphericWeakening.AnimationPanelController")

  engine::Ref<engine::ui::Text> ozoneLayerText;
  engine::Ref<ImageTextShortwave> ozoneLayerImage;
  engine::Ref<ImageTextShortwave> imageTextShortwave;
  std::vector<engine::Ref<FloatingAnimation>> fansheFloatingAnimations;
  std::vector<engine::Ref<FloatingAnimation>> sansheFloatingAnimations;
  std::vector<engine::Ref<FloatingAnimation>> xishouFloatingAnimations;
  engine::Ref<ImageTextShortwave> imageTextFanshe;
  engine::Ref<ImageTextShortwave> imageTextSanshe;
  engine::Ref<ImageTextShortwave> imageTextXishou;
  engine::Ref<ImageTextShortwave> imageTextHongwaixian;
  engine::Ref<ImageTextShortwave> imageTextZiwaixian;
  std::vector<engine::Ref<RadiationWave>> fansheRadiationWave;
  std::vector<engine::Ref<RadiationWave>> sansheRadiationWave;
  std::vector<engine::Ref<RadiationWave>> xishouRadiationWave;
  engine::Ref<engine::ui::Image> duanboshexian;

  void Change(std::string key, bool isOverview) override;
  void FanshePanel(bool play);
  void SanshePanel(bool play);
  void XishouPanel(bool play);
  void SunShortWaveImageText(float delay);

  static void Reflect(engine::TypeBuilder<WeakeningDiagramController>& t);
};

class HeatPreservationDiagramController final : public DiagramController {
 public:
  ENGINE_TYPE_NAME("AtmosphericHeatPreservation.AnimationPanelController")

  std::vector<engine::Ref<RadiationWave>> xishoudimianfushe;
  engine::Ref<ImageTextShortwave> dimianfusheChangboHong;
  engine::Ref<ImageTextShortwave> dimianfusheH2OCO2;
  std::vector<engine::Ref<RadiationWave>> daqinifushe;
  engine::Ref<ImageTextShortwave> daqinifusheChangboHong;
  engine::Ref<ImageTextShortwave> daqinifusheImage;
  std::vector<engine::Ref<ImageCloudGradient>> imageCloudGradient;
  engine::Ref<WarmingupAnimation> baowenxiaoguo;
  engine::Ref<ImageTextShortwave> baowenImageText;
  std::vector<engine::Ref<FloatingAnimation>> floatingAnimations;

  void Change(std::string key, bool isOverview) override;
  // Mode 0 resets, 1 resets and plays each entry in turn, 2 shows; other modes do nothing.
  void RadiationWavePlay(int mode, const std::vector<engine::Ref<RadiationWave>>& waves);
  void ImageTextPlay(int mode, ImageTextShortwave* label);
  void ImageCloudGradientPlay(int mode, const std::vector<engine::Ref<ImageCloudGradient>>& clouds);
  void WarmingupPlay(int mode, WarmingupAnimation* glow);
  void FloatingAnimationPlay(int mode, const std::vector<engine::Ref<FloatingAnimation>>& elements);

  static void Reflect(engine::TypeBuilder<HeatPreservationDiagramController>& t);
};

}  // namespace globe::explanation
