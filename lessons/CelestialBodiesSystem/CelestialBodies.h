// The celestial bodies lesson: a caption lesson without the globe whose buttons each own a picture
// of their body. Choosing a button zooms its picture back to its resting size with a trail of
// fading copies (afterimages), fades the previous picture out over it, swells the button's label
// and shows the body's caption with its narration after the click.
//
// Scene ("CelestialBodiesSystem", on the lesson skeleton):
//   "CelestialBodiesSystem.CBSController"  homeButton, subTitles (ID = a button's object name and
//                        the narration's file name, subTitle = the caption), bodyButtonsList (the
//                        buttons in display order), dataParse, cbsIntroductionText
//   "CelestialBodiesSystem.CBSButton"      image (the body's picture; each child image of it
//                        becomes an afterimage) and text (the label); its Button calls OnClick
//   "CelestialBodiesSystem.CBSDataParse"   the loader
//   "CelestialBodiesSystem.CBSIntroductionText"  the caption frame's panel with this lesson's row
//                        (lessons/subtitle/SubtitleRow.h): one or two lines at its start height,
//                        54 higher for each line beyond, folded to -130
// The pictures of all buttons share one parent whose first child, the first body's picture, is
// laid out enlarged (3x its resting scale): its first zoom shrinks it into place.
//
// The road of a visit:
//   first frame  the controller keys the buttons by their object names, gives the panel its click
//                action and creates "ButtonClickSource"; the loader takes every caption, loads
//                its narration "celestialbodiessystem_voice/" + ID + ".ogg", one at a time in list
//                order, then the click "celestialbodiessystem_voice/click.mp3"
//   loaded       every button gets its key and the controller's Change (its picture's children
//                become afterimages beside it); the first is pressed; the narration delay
//                becomes the click's length and the first caption is set once more
//   a press      ignored while no key is set, on the selected button, and while any button's zoom
//                runs; otherwise the label swells to 1.6 and spreads its letters to 2.7 over 0.3 s,
//                the zoom starts, Change shows the caption and the previous button fades out
//   the zoom     from 3x (the first picture's first zoom; otherwise 3x or 0.3x, 0.3x for a draw of
//                0..500 of 0..999), the picture opaque and its afterimages at alpha 0.75, 0.5,
//                0.25, 0...; each scales back to rest over 1.5 s, one start every 0.08 s (the
//                picture last when it shrinks, first when it grows); the lesson is busy until the
//                last tween ends, (afterimages + 1) x 0.08 + 1.42 s after the press
//   home         the controller's homeButton: click, pulse, then the lesson catalogue, no fade
// The busy flag is shared by all buttons and is cleared whenever a zoom ends, however it ends:
// stopped, failed, or with its button, its scene or the whole lesson gone, so a lesson left in the
// middle of a zoom never begins its next visit busy. Main loop only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/subtitle/SubtitleFrame.h"

namespace globe::celestial {

// The lesson's caption-frame row: its narration folder, its panel's height rule and fold height.
inline constexpr const subtitle::SubtitleRow& kRow = subtitle::rows::kCelestialBodiesSystem;

class CBSButton : public engine::MonoBehaviour {
 public:
  static constexpr float minScaleRatio = 0.3f;
  static constexpr float maxScaleRatio = 3.0f;
  static constexpr float ScaleTime = 1.5f;     // seconds of each picture's scale tween
  static constexpr float ScaleSpacing = 0.08f;  // seconds between the tweens' starts

  // --- scene data ---
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Text> text;

  // --- run time ---
  engine::Ref<engine::RectTransform> rectTransform;
  float initScale = 1;
  std::string key;
  std::function<void(const std::string&)> change;
  bool isSelected = false;
  std::vector<engine::Ref<engine::ui::Image>> afterimages;
  std::vector<engine::Ref<engine::RectTransform>> afterimagesRT;
  // Seeded when the button is created from the engine's random source, so a walk-through's seed
  // makes its zooms repeatable; tests put a seeded one in its place.
  engine::SystemRandom cbsRand;
  engine::Tweener textSelectTween;
  engine::Tweener textDisableTween;

  // True while a zoom of any button runs.
  static bool isAfterimageFade;

  void Awake() override;
  void OnInit(const std::string& key, std::function<void(const std::string&)> change);
  // The picture's children become its afterimages, moved beside it where they stand.
  void CopyAfterimage();
  void OnClick();
  // Kills, without completing them, the label's, the picture's and the afterimages' tweens.
  void KillAllTween();
  // The zoom (a task on the button).
  engine::Task AfterimageFade();
  // Deselects: the label back to scale 1 and spacing 0, the pictures fade out on top.
  void Disable();
  // The zoom's starting scale as a ratio of the resting one.
  float ZoomRatio();

  static void Reflect(engine::TypeBuilder<CBSButton>& t);

 private:
  engine::TaskHandle zoom_;
};

class CBSController;

class CBSDataParse : public engine::MonoBehaviour {
 public:
  engine::Ref<CBSController> controller;

  // Task: every caption and its narration in list order, then the click; then the buttons start.
  engine::Task ParseData(CBSController* controller);
  engine::Task LoadAsset(std::vector<subtitle::SubTitle> subTitles);

  static void Reflect(engine::TypeBuilder<CBSDataParse>& t);
};

class CBSController : public engine::MonoBehaviour {
 public:
  // --- scene data ---
  engine::Ref<engine::ui::Button> homeButton;
  std::vector<subtitle::SubTitle> subTitles;
  std::vector<engine::Ref<CBSButton>> bodyButtonsList;
  engine::Ref<CBSDataParse> dataParse;
  engine::Ref<subtitle::CTIntroductionText> cbsIntroductionText;

  // --- run time ---
  std::vector<std::pair<std::string, engine::Ref<CBSButton>>> bodyButtons;  // list order
  std::map<std::string, std::string> bodyIntroductions;
  std::map<std::string, engine::Ref<engine::AudioClip>> bodyAudioClips;
  engine::Ref<engine::AudioClip> buttonClick;
  engine::Ref<engine::AudioSource> buttonClickSource;
  std::string lastKey;
  std::string firstKey;

  void Start() override;
  void ButtonInit();
  void ButtonFirst();
  void InitPanel();
  void Change(const std::string& key);
  void DisableLast(const std::string& curKey);
  void PlayButtonAudio();
  void ExitToHome();
  // The click clip has arrived.
  void SetClick(engine::AudioClip* clip);
  // The button of a key, or null.
  CBSButton* ButtonOf(const std::string& key) const;

  static void Reflect(engine::TypeBuilder<CBSController>& t);

 private:
  // The key's caption and narration into the panel (none when the key has none).
  void ShowCaption(const std::string& key);
};

}  // namespace globe::celestial
