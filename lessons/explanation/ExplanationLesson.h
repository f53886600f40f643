// The lesson side of the animated explanation lessons: the lesson controller of the atmosphere
// lessons (UIController), the diagram controller it drives (DiagramController, one per lesson,
// see WeakeningDiagram.h and HeatPreservationDiagram.h) and the narration loader (NarrationLoader,
// the modules' AWParseData, AHPParseData, AHParseData, CACParseData).
//
// Start-up, all on the main loop: the controller's first frame starts the loader on its own
// object and binds the home button. The loader fetches, strictly one after another, each topic's
// narration "<voice folder><key>.ogg" in the panel's list order (a clip that fails adds nothing),
// then "<voice folder>click.mp3", and calls InitPanel: the panel gets the click as its click
// action and the click's length as its narration delay, and the first topic button is selected
// and shown. Until then no topic shows and a pressed topic works with the clips that arrived.
//
// A topic press (the scene binds each topic button's click to ShowChange with its own object)
// highlights the button among its siblings by their own sprite sets (selected / disabled), then
// has the diagram switch to the topic, which ends by putting the topic into the panel. Only the
// audio and home buttons sound the click. Home: the click, the home button pulses to 0.3 and back
// in 0.2 s, and the catalogue "StudentDownloadManager" loads with the plain loader.
//
// A click clip that cannot be loaded leaves the lesson usable: the click is silent, its length
// counts as 0 (narration starts at once), the first topic still shows, and home was bound from
// the start, so the lesson never keeps the user in.
//
// Registered as "ExplanationFrame.LessonController", "ExplanationFrame.UIController",
// "ExplanationFrame.DiagramController", "ExplanationFrame.NarrationLoader" (fields), and per
// module "<module>.UIController" and the module's loader name. Callable by name: UIController's
// InitPanel, ShowChange(object), ButtonHigh(object), PlayButtonAudio, ExitScene. Main loop only.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "lessons/explanation/ExplanationFamily.h"
#include "lessons/explanation/InterodutionPanel.h"

namespace globe::explanation {

// What the loader needs of a lesson controller: its panel, where the click goes, and the call at
// the end of loading.
class LessonController : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ExplanationFrame.LessonController")
  virtual const ExplanationRow& Row() const = 0;
  virtual InterodutionPanel* LessonPanel() const = 0;
  virtual void SetButtonClip(engine::AudioClip* clip) = 0;
  virtual void InitPanel() = 0;
};

// The diagram controller of a lesson ("AnimationPanelController"): switches the diagram to a
// topic and ends by setting the panel's data for it.
class DiagramController : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ExplanationFrame.DiagramController")
  engine::Ref<InterodutionPanel> interodutionPanel;
  virtual void Change(std::string key, bool isOverview) = 0;
  // Ends a running overview (the heating lesson's); nothing elsewhere.
  virtual void StopOverview() {}
  // Sets the introduction panel's data for a key.
  void InterodutionPlay(std::string key);
  static void Reflect(engine::TypeBuilder<DiagramController>& t);
};

class UIController : public LessonController {
 public:
  ENGINE_TYPE_NAME("ExplanationFrame.UIController")

  // --- fields (declaration order) ---
  engine::Ref<engine::GameObject> buttonRoot;
  engine::Ref<engine::GameObject> showPanelRoot;       // overview lessons only
  engine::Ref<engine::GameObject> overviewButtonObj;   // overview lessons only
  engine::Ref<DiagramController> animationPanelController;
  std::string lastKey;
  engine::Ref<engine::AudioClip> buttonClip;
  engine::Ref<engine::AudioSource> buttonSource;
  engine::Ref<engine::ui::Button> homeButton;

  void Start() override;

  InterodutionPanel* LessonPanel() const override;
  void SetButtonClip(engine::AudioClip* clip) override;
  void InitPanel() override;
  void ShowChange(engine::GameObject* button);
  void ButtonHigh(engine::GameObject* button);
  void PlayButtonAudio();
  void ExitScene();

  static void Reflect(engine::TypeBuilder<UIController>& t);
};

template <const ExplanationRow& R>
class UIControllerOf final : public UIController {
 public:
  const ExplanationRow& Row() const override { return R; }
};

class NarrationLoader : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ExplanationFrame.NarrationLoader")

  engine::Ref<LessonController> controller;

  virtual const ExplanationRow& Row() const = 0;

  engine::Task ParseData(LessonController* lesson);
  engine::Task LoadAsset(std::vector<TopicData> records);

  static void Reflect(engine::TypeBuilder<NarrationLoader>& t);
};

template <const ExplanationRow& R>
class NarrationLoaderOf final : public NarrationLoader {
 public:
  const ExplanationRow& Row() const override { return R; }
};

}  // namespace globe::explanation
