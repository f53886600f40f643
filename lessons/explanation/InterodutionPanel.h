// InterodutionPanel: the sliding introduction panel of the animated explanation lessons (keyed
// form): the chosen topic's text, its narration, an audio button that replays it after the click
// and an arrow that slides the panel out of view and back.
//
//   panel->SetInterodutionData("g2_2_2_1");   // text, height, back into view, narration
//
// The topics' texts are scene data (datas: key and text per topic); the narration clips arrive
// from the lesson's loader one by one (audioClips), and the controller hands over the click
// (buttonClipAction) and its length (buttonClipLen), by which every narration start is delayed so
// the click is heard first. A key without a text changes nothing; a key without a clip leaves a
// running narration alone. The panel's height follows its text's line count by its module's row
// (ExplanationFamily.h), measured by laying the text out at once.
//
// The arrow's slide: in view at anchored x -294 with the arrow at (0, 0, 0), out of view at 193
// with the arrow turned (0, 0, 180), in the row's slideSeconds with the library's default ease. A
// new slide kills the running one. The panel starts wherever the scene put it.
//
// Registered as "ExplanationFrame.InterodutionPanel" (fields) and, per module,
// "<module>.InterodutionPanel"; callable by name: SetInterodutionData(string), CalcSize, Show,
// PlayAudio(string), AudioPlay. Main loop only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/explanation/ExplanationFamily.h"

namespace globe::explanation {

// One topic of the panel's scene list (the modules' AWData, AHData, CACData).
struct TopicData {
  std::string name;          // for the scene's editor only
  std::string key;           // the topic key: the button's name and the narration clip's stem
  std::string interodution;  // the explanation text
  static void Reflect(engine::StructBuilder<TopicData>& s);
};

class InterodutionPanel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ExplanationFrame.InterodutionPanel")

  // The anchored x of the panel in and out of view.
  static constexpr float kInViewX = -294;
  static constexpr float kOutOfViewX = 193;

  // --- fields (declaration order) ---
  engine::Ref<engine::ui::Text> interodutionText;
  engine::Ref<engine::ui::Button> audioButton;
  engine::Ref<engine::ui::Button> arrowButton;
  engine::Ref<engine::AudioSource> audioSource;
  bool isShow = true;
  engine::Vector2 initPos;
  engine::Vector2 initSize;
  engine::Vector2 initTextSize;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::RectTransform> textRectTransform;
  std::vector<TopicData> datas;
  std::function<void()> buttonClipAction;
  float buttonClipLen = 0;
  std::map<std::string, std::string> interodutionDic;
  std::map<std::string, engine::Ref<engine::AudioClip>> audioClips;
  std::string curKey;

  virtual const ExplanationRow& Row() const = 0;

  void Start() override;

  void SetInterodutionData(std::string key);
  void CalcSize();
  void Show();
  void PlayAudio(std::string key);
  void AudioPlay();

  static void Reflect(engine::TypeBuilder<InterodutionPanel>& t);
};

template <const ExplanationRow& R>
class InterodutionPanelOf final : public InterodutionPanel {
 public:
  const ExplanationRow& Row() const override { return R; }
};

// The plain form of the panel (the front lessons): its text and its one narration clip are set in
// the scene. The arrow slides it between its starting anchored y and that less the row's
// hideDistance in 0.35 s; the audio button sounds the click and restarts the clip after the
// click's length, with the same pulse as the keyed panel's.
//
// Registered as "ExplanationFrame.PlainInterodutionPanel" (fields) and "<module>.InterodutionPanel";
// callable by name: Show, PlayAudio, AudioPlay.
class PlainInterodutionPanel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ExplanationFrame.PlainInterodutionPanel")

  static constexpr float kSlideSeconds = 0.35f;

  // --- fields (declaration order) ---
  engine::Ref<engine::ui::Text> interodutionText;
  engine::Ref<engine::ui::Button> audioButton;
  engine::Ref<engine::ui::Button> arrowButton;
  engine::Ref<engine::AudioSource> audioSource;
  bool isShow = true;
  engine::Ref<engine::RectTransform> rectTransform;
  std::function<void()> buttonClipAction;
  float buttonClipLen = 0;
  float initY = 0;
  float targetY = 0;

  virtual const PlainPanelRow& Row() const = 0;

  void Start() override;
  void Show();
  void PlayAudio();
  void AudioPlay();

  static void Reflect(engine::TypeBuilder<PlainInterodutionPanel>& t);
};

template <const PlainPanelRow& R>
class PlainInterodutionPanelOf final : public PlainInterodutionPanel {
 public:
  const PlainPanelRow& Row() const override { return R; }
};

// The audio button's pulse: to a fifth of its x scale in 0.2 s, back in 0.1 s.
void PulseAudioButton(engine::Transform* button);

}  // namespace globe::explanation
