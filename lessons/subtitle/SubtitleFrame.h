// The caption lesson frame: CanvasControl, CTController, CTButton, CTDataParse, SubTitle and
// CTIntroductionText, once for the caption lessons, each module a row of
// lessons/subtitle/SubtitleRow.h.
//
// A lesson scene places the lesson skeleton (its "Canvas" with the registry and "TopBg/BtnHome")
// and adds "<Module>.CanvasControl" to the canvas, a "<Module>.CTController" object with the
// caption list `subTitles` and `buttonRoot` (one child per caption key, named by the key, each
// with a "<Module>.CTButton" and a Button whose click calls CTButton.OnClick with its key), and,
// among the controller's descendants, one "<Module>.CTIntroductionText" panel.
//
// The road of a visit, the row's columns in brackets:
//   first frame  the controller enters the buttons in child order, adds its loader, creates
//                "ButtonClickSource" and loads, one clip at a time and in list order, every
//                caption's narration [audioFolder + ID + ".ogg"], then the click
//                [audioFolder + "click.mp3"]; a clip that fails is passed over. The panel
//                creates "AudioSource" and places itself for the text it holds
//   loaded       every button gets its key and the controller's Change; the first is pressed
//   a press      Change(K): the caption of K ([overview] keys none) into the panel, narration
//                after buttonAudioLength, the click at once, a collapsed panel expands; the
//                previous button's label returns to scale 1 and spacing 0 [selectionImage: its
//                image hides]; then [perKey] lights or the map's animator state K; then
//                [selectionImage] K's image shows
//   panel        the panel's height follows the caption's laid-out lines n: -150 for n = 0,
//                start - 35 for 1, start + 54 (n - 2) - 15 for more; the arrow collapses it to
//                [retractHeight] with the arrow mirrored, and expands it again
//   home         after the press animation, the lesson catalogue
// [hasCaptions] false: no loader, no panel; only the click is loaded, and a press resets the
// previous button, plays the click and the map's state.
//
// The AR caption lessons ([arGlobe]) place the AR frame's "<Module>.ARControl", "<Module>.BtnCanvas"
// and "<Module>.CanvasControl" beside these classes, and their captions live on the globe model:
//   start        [start] the caption set runs on every found of the hub on "ObjectTarget" (the
//                entry into 3-D mode raises one) and, for FoundAndPlainAR, on every entry into
//                3-D mode as well, not when loading ends; so the frame in which the globe arrives
//                shows the first key, and every found or 3-D entry returns to it
//   a key        [perKey] EffectChild: "Earth/Earth_effects/<lastKey>" hides, then "<key>" shows;
//                ButtonEffect: the button's "Earth/Earth_good/<earthEffectName>" shows with its
//                selection and hides with Disable; EffectsAnimator: the animator of the globe's
//                [effectsGroup], taken when the hub reports the globe loaded, plays state K
//   delay        [delayByClick] a start with the click loaded sets the narration delay to the
//                click's length; [homeButton] the controller's homeButton clicks, pulses and
//                loads the lesson catalogue without the fade
//   panel        [panel] SequenceAtTop: every caption, an empty one too, at y 0; [retractsOnScan]
//                the hub's scan mode collapses an expanded panel
//   own buttons  [ownButtons] the module's own "<Module>.CTController" and "<Module>.CTButton"
//                (lessons/<Module>): the ordered start also starts the module's effects load and
//                waits for it after the globe's; a press shows the button's own effects between
//                its change and its selection image
// The controller drops its found and plain-AR subscriptions when disabled, the panel its scan-mode
// subscription.
//
// A press before loading ends finds no `change` on its button and does nothing. A click clip that
// cannot be loaded leaves the click silent and holds nothing up: loading still ends, the first
// key is still selected and every press still shows its caption and narration.
//
// Registered per module as "<Module>.CanvasControl", "<Module>.CTController" (buttonRoot,
// subTitles; methods InitData, Change, DisableLast, AudioClick), "<Module>.CTButton" (methods
// OnClick, Disable) and "<Module>.CTIntroductionText" (rectTransform, arrow, audioButton, text,
// buttonAudioLength; methods SetData is code only, IntroductionTextAdaptive, ArrowClick,
// AudioClick); CTDataParse is added by the controller. Main loop only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/subtitle/SubtitleRow.h"

namespace globe {
class LumavoModelTrackableHandler;
}

namespace globe::subtitle {

// One caption of the scene's list.
struct SubTitle {
  std::string ID;        // the caption key and the narration's file name
  std::string subTitle;  // the caption text
  bool hasPanel = false;  // the row's detailPanel: the caption shows in the detail panel
  static void Reflect(engine::StructBuilder<SubTitle>& s);
};

class CTController;

// The home button of a caption lesson.
class CanvasControl : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void RegisterEventListener();
  // The action after the home button's press animation: the lesson catalogue.
  static void GoHome();
};

class CTButton : public engine::MonoBehaviour {
 public:
  virtual const SubtitleRow& Row() const = 0;

  std::string earthEffectName;  // scene data, PerKey::ButtonEffect: the effect below "Earth/Earth_good"

  bool isSelected = false;
  std::string key;
  std::function<void(const std::string&)> change;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> selectedImage;
  engine::Ref<engine::GameObject> earthEffect;

  void OnInit(const std::string& key, std::function<void(const std::string&)> change);
  // Shows the key (the row's storedKey: the key given by OnInit, whatever the argument).
  void OnClick(const std::string& key);
  // Returns the label to scale 1 and character spacing 0 over 0.3 s and hides the selection image.
  void Disable();

  static void Reflect(engine::TypeBuilder<CTButton>& t);

 protected:
  // The row's ownButtons: what the module's button shows when pressed, after its change.
  virtual void ShowOwnEffects() {}
};

class CTIntroductionText : public engine::MonoBehaviour {
 public:
  virtual const SubtitleRow& Row() const = 0;

  // --- scene data ---
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::RectTransform> arrow;
  engine::Ref<engine::ui::Button> audioButton;
  engine::Ref<engine::ui::Text> text;
  float buttonAudioLength = 0;

  // --- run time ---
  engine::Ref<engine::AudioSource> audioSource;
  std::function<void()> buttonClickAction;
  bool isRetract = false;
  float initTextHeight = 0;
  float targetTextHeight = 0;
  engine::Vector3 arrowInitScale{1, 1, 1};
  // The row's panelClip: the panel's own click player and its loads' end.
  engine::Ref<engine::AudioSource> buttonClickSource;
  engine::Event<> dataLoadComplete;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // The row's retractsOnScan: the hub entered scan mode; an expanded panel collapses.
  void HandleScanMode();
  // The row's panelClip: loads the narration, then the click, then raises dataLoadComplete.
  engine::Task ParseData();
  // The row's panelClip: places the panel for its text, starts narration and click together.
  void SetData();
  // Shows a caption (empty introduction and no clip: none).
  void SetData(const std::string& introduction, engine::AudioClip* audioClip);
  void IntroductionTextAdaptive();
  void ArrowClick();
  void AudioClick();
  void PlayIntroductionAudio();
  void PlayButtonAudio();
  // The panel's vertical position for a caption of n laid-out lines.
  float PanelPosition(int lines) const;
  // The label's laid-out line count, its layout refreshed.
  int LaidOutLines();
  // The sequence form's collapse or expansion, a frame after the arrow's press.
  engine::Task CreateTweenSequence(bool retract);

  static void Reflect(engine::TypeBuilder<CTIntroductionText>& t);

 private:
  engine::Ref<LumavoModelTrackableHandler> scanHub_;
};

class CTDataParse : public engine::MonoBehaviour {
 public:
  engine::Ref<CTController> controller;
  engine::Event<> dataLoadComplete;

  // Task: loads every narration clip in list order, then the click; then dataLoadComplete.
  engine::Task ParseData(CTController* controller);
  engine::Task LoadAsset(std::vector<SubTitle> subTitles);
};

class CTController : public engine::MonoBehaviour {
 public:
  virtual const SubtitleRow& Row() const = 0;

  // --- scene data ---
  engine::Ref<engine::GameObject> buttonRoot;
  std::vector<SubTitle> subTitles;
  engine::Ref<engine::ui::Button> homeButton;  // the row's homeButton: the controller's own way home

  // --- run time ---
  std::map<std::string, std::string> bodyIntroductions;
  std::map<std::string, engine::Ref<engine::AudioClip>> bodyAudioClips;
  std::vector<std::pair<std::string, engine::Ref<CTButton>>> bodyButtons;  // child order
  engine::Ref<engine::AudioClip> buttonClick;
  engine::Ref<engine::AudioSource> buttonClickSource;
  std::string lastKey;
  engine::Ref<CTDataParse> dataParse;
  engine::Ref<CTIntroductionText> ctIntroductionText;
  engine::Ref<engine::Animator> animator;  // the child "Map"'s, where the row plays map states
  engine::Event<> dataLoadComplete;        // lessons without captions: their one load has ended
  engine::Ref<engine::GameObject> earthEffects;  // PerKey::EffectsAnimator: the globe's effects group
  std::map<std::string, bool> bodyPanels;         // the row's detailPanel: hasPanel by key
  engine::Ref<engine::ui::Button> audioButton;    // the row's detailPanel: "Panel/Audio"

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void InitData();
  // A found of the hub (the name is ignored): the caption set starts again.
  void HandleFound(const std::string& name);
  // The controller's home button: click, pulse, then the lesson catalogue without the fade.
  void ExitToHome();
  void Change(const std::string& key);
  void DisableLast(const std::string& curKey);
  void PlayButtonAudio();
  void AudioClick(engine::GameObject* button);

  // The click clip has arrived (or not); loading is over once this has run.
  void SetClick(engine::AudioClip* clip);
  // The button of a key, or null.
  CTButton* ButtonOf(const std::string& key) const;

  static void Reflect(engine::TypeBuilder<CTController>& t);

 protected:
  // The row's ownButtons: starts the module's effects load beside the globe's; the ordered start
  // waits for its end after the globe's. None by default.
  virtual engine::TaskHandle StartEffectsLoad() { return {}; }

 private:
  engine::Task LoadClickOnly();
  // The AR frame rows whose controller orders the start: captions and globe load side by side,
  // and 3-D mode is entered once both have ended.
  engine::Task OrderedStart(engine::TaskHandle data);
  void PlayMapState(const std::string& key);
  void SetLight(const std::string& key, bool on);
  void SetGlobeEffect(const std::string& key, bool on);
  void ChangeWithPanel(const std::string& key);
  void ShowAllEffects(bool on);
  engine::Ref<LumavoModelTrackableHandler> foundHub_;
};

// Gives every 3-D label below its object that is active on its first frame an outline of 0.1.
class FontOutline : public engine::MonoBehaviour {
 public:
  void Start() override;
};

// Scales a control down to 0.2 over 0.2 s and back to 1 over 0.1 s.
void Pulse(engine::Transform* button);

// A new child of parent, its last, with an audio source that does not loop, does not play on
// creation and has volume 1.
engine::AudioSource* MakeAudioSource(engine::Transform* parent, const std::string& name);

// The way home of a lesson's own home button: the click, the button to 0.3 and back to 1 over
// 0.1 s each, then the lesson catalogue, loaded directly (no fade).
void ExitToHome(engine::AudioSource* click, engine::Transform* homeButton);

// A module's classes: the frame with the module's row.
template <const SubtitleRow& R>
class CanvasControlOf : public CanvasControl {};
template <const SubtitleRow& R>
class CTButtonOf : public CTButton {
 public:
  const SubtitleRow& Row() const override { return R; }
};
template <const SubtitleRow& R>
class CTIntroductionTextOf : public CTIntroductionText {
 public:
  const SubtitleRow& Row() const override { return R; }
};
template <const SubtitleRow& R>
class CTControllerOf : public CTController {
 public:
  const SubtitleRow& Row() const override { return R; }
};

}  // namespace globe::subtitle
