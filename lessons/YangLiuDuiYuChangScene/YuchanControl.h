// The ocean currents and fisheries lesson (module YangLiuDuiYuChangScene): its text panel with two
// fishery choices, and the double blink of its map sprites. The lesson has no knowledge list; its
// texts are built in here, its two narration clips and the click are clips set in the scene.
//
// YuchanControl, when it starts, makes its narration player (child "AudioSource", the Peru
// narration as its clip), lays the scene's text out, plays that narration and the click, and binds
// the choice toggles below `togs` (a toggle turning on switches layer, text and narration and
// narrates from the start; a toggle named "bilu" is the Peru fishery, any other the fishery where
// warm and cold currents meet), the fold arrow's button and the replay button. The layout moves the
// panel (anchored Y) for the text's laid-out line count n: −150 for none, the base less 35 for one
// (the first layout of one line leaves the panel where it is), base + 54n − 108 − 35 for more;
// unfolding uses − 15 instead of − 35 for more than one line; folding goes to −85 and mirrors the
// arrow. Moves take 0.3 s and start from where the panel is.
//
// AnDubleFadeIn, each time its object is enabled, hides its sprite renderer, shows it again after
// 1 s and blinks it twice (alpha to 0 and back, 0.3 s each way, 1.2 s in all), ending opaque.
// Disabling it during the wait cancels the blink (the sprite stays hidden until the next enable);
// a blink that has started finishes.
//
// Registered as "YuchanControl" and "AnDubleFadeIn". Main loop only.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace globe {

class YuchanControl : public engine::MonoBehaviour {
 public:
  static const char* const kPeruText;
  static const char* const kMeetingText;

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::RectTransform> arrow;
  engine::Ref<engine::ui::Button> audioButton;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> togs;
  engine::Ref<engine::AudioSource> buttonClickSource;
  bool isRetract = false;
  float retractHeight = -85;
  float initTextHeight = 0;
  float targetTextHeight = 0;
  engine::Vector3 arrowInitScale{1, 1, 1};
  engine::Ref<engine::AudioClip> audioPath1;
  engine::Ref<engine::AudioClip> audioPath2;
  engine::Ref<engine::GameObject> bilu;
  engine::Ref<engine::GameObject> beihai;

  void Start() override;
  void SetData();
  void IntroductionTextAdaptive();
  void OnToggleChanged(engine::ui::Toggle* toggle, bool isOn);
  void ArrowClick();
  void AudioClick();
  void PlayIntroductionAudio();
  void PlayButtonAudio();
  // The text's line count, laid out now.
  int LineCount();

  static void Reflect(engine::TypeBuilder<YuchanControl>& t);
};

class AnDubleFadeIn : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::SpriteRenderer> targetImages;

  void OnEnable() override;
  void Blink();
  engine::Task PlayAnimationsWithDelay();

  static void Reflect(engine::TypeBuilder<AnDubleFadeIn>& t);
};

}  // namespace globe
