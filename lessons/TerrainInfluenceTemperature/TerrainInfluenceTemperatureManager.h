// The terrain and temperature lesson (scene "TerrainInfluenceTemperature"): a thermometer climbs
// the mountain diagram in animationDuration seconds (linear), and with its climb the masks move:
// the liquid's window slides down while the liquid counter-moves up (so its column shrinks in
// place on the screen), the background band's and the temperature arrow's windows rise while
// their contents counter-move down (so the band grows and the arrow is revealed in place). After
// delayDuration seconds (real time) every moving rectangle is put back exactly where it was when
// the lesson started, and the climb repeats for as long as the scene is shown.
//
// The narration is the clip set on contentAudioSource in the scene and starts at once; the sound
// image replays it from its beginning. The arrow image folds the content panel down to a strip of
// 70 units and back. The three images work once the click "terraininfluencetemperature_voice/
// click.mp3" has arrived, each sounding it; a click that does not load leaves them bound and
// silent, so the home image always leaves. No topics.
//
// Registered as "TerrainInfluenceTemperatureManager"; callable by name: PlayContentAudio,
// StartThermometerAnimation, ShowContent. Main loop only.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace globe {

class TerrainInfluenceTemperatureManager : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("TerrainInfluenceTemperatureManager")

  static constexpr float kFoldedStrip = 70;

  engine::Ref<engine::RectTransform> contentPanelTransform;
  engine::Ref<engine::RectTransform> thermometerRectTransform;
  engine::Ref<engine::RectTransform> liquidMaskRectTransform;
  engine::Ref<engine::RectTransform> liquidRectTransform;
  engine::Ref<engine::RectTransform> temperatureArrowBackGroundMaskRectTransform;
  engine::Ref<engine::RectTransform> temperatureArrowBackGroundRectTransform;
  engine::Ref<engine::RectTransform> temperatureArrowMaskRectTransform;
  engine::Ref<engine::RectTransform> temperatureArrowRectTransform;
  engine::Ref<engine::ui::Image> imageArrow;
  engine::Ref<engine::ui::Image> imageContentSound;
  engine::Ref<engine::ui::Image> imageHome;
  engine::Ref<engine::AudioSource> contentAudioSource;
  engine::Ref<engine::AudioClip> clickAudio;
  bool isContentHide = false;
  float animationDuration = 10;
  float delayDuration = 1;
  float thermometerTargetPositionHeight = 650;
  float temperatureArrowBackGroundMaskYMin = 30;
  float temperatureArrowBackGroundMaskYMax = 1210;
  float liquidMaskYMin = -30;
  float liquidMaskYMax = 140;
  engine::Vector2 thermometerStartPosition;
  engine::Vector2 liquidMaskStartPosition;
  engine::Vector2 liquidStartPosition;
  engine::Vector2 temperatureArrowMaskStartPosition;
  engine::Vector2 temperatureArrowStartPosition;
  engine::Vector2 temperatureArrowBackGroundMaskStartPosition;
  engine::Vector2 temperatureArrowBackGroundStartPosition;

  void Start() override;
  void PlayContentAudio();
  void StartThermometerAnimation();
  void ShowContent();

  static void Reflect(engine::TypeBuilder<TerrainInfluenceTemperatureManager>& t);

 private:
  // Places the masks and their contents for a climb fraction t in [0, 1].
  void ApplyClimb(float t);
  void ResetPositions();
};

}  // namespace globe
