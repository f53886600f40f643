/*
 * Carries a lesson from loading to exit: it fetches the narration, then hands topic presses to the
 * diagram and, through it, to the introduction panel. UIController starts the loader's coroutine,
 * which fills the panel's clip table and finishes by calling InitPanel back on the controller;
 * that call opens the first topic through ShowChange, as a press would. The button's name is the
 * link: it picks the overview panel and is the key given to the diagram. Callbacks that touch
 * lesson objects test a Ref first, since a load, click or tween may end after its object is gone.
 */
#include "lessons/explanation/ExplanationLesson.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "frame/lessonkit/StudentConstants.h"
#include "frame/lessonkit/Util.h"

using namespace engine;

namespace globe::explanation {

void DiagramController::InterodutionPlay(std::string key) {
  if (interodutionPanel) interodutionPanel->SetInterodutionData(std::move(key));
}

void DiagramController::Reflect(TypeBuilder<DiagramController>& t) {
  t.Field("interodutionPanel", &DiagramController::interodutionPanel)
      .Method("InterodutionPlay", &DiagramController::InterodutionPlay);
}

void UIController::Reflect(TypeBuilder<UIController>& t) {
  t.Field("buttonRoot", &UIController::buttonRoot)
      .Field("showPanelRoot", &UIController::showPanelRoot)
      .Field("overviewButtonObj", &UIController::overviewButtonObj)
      .Field("animationPanelController", &UIController::animationPanelController)
      .Field("buttonSource", &UIController::buttonSource)
      .Field("homeButton", &UIController::homeButton)
      .Method("InitPanel", &UIController::InitPanel)
      .Method("ShowChange", &UIController::ShowChange)
      .Method("ButtonHigh", &UIController::ButtonHigh)
      .Method("PlayButtonAudio", &UIController::PlayButtonAudio)
      .Method("ExitScene", &UIController::ExitScene);
}

void UIController::Start() {
  if (auto* loader = GetComponent<NarrationLoader>()) StartCoroutine(loader->ParseData(this));
  else Log::Warning(std::string(Row().module) + ": no narration loader beside the lesson controller");
  Ref<UIController> self(this);
  if (homeButton) homeButton->onClick.AddListener([self] { if (self) self->ExitScene(); });
}

InterodutionPanel* UIController::LessonPanel() const {
  return animationPanelController ? animationPanelController->interodutionPanel.get() : nullptr;
}

// Keeps the clip twice: the source plays it, while InitPanel reads the length from buttonClip. It
// therefore has to run before InitPanel, as LoadAsset's order ensures.
void UIController::SetButtonClip(AudioClip* clip) {
  buttonClip = Ref<AudioClip>(clip);
  if (buttonSource) buttonSource->SetClip(clip);
}

void UIController::InitPanel() {
  InterodutionPanel* panel = LessonPanel();
  if (panel) {
    Ref<UIController> self(this);
    panel->buttonClipAction = [self] { if (self) self->PlayButtonAudio(); };
    // Without a click clip the narration starts at once.
    panel->buttonClipLen = buttonClip ? buttonClip->length() : 0.0f;
  }
  if (!buttonRoot || buttonRoot->transform()->childCount() == 0) {
    Log::Warning(std::string(Row().module) + ": no topic buttons under buttonRoot");
    return;
  }
  GameObject* first = buttonRoot->transform()->GetChild(0)->gameObject();
  if (auto* events = ui::EventSystem::current()) events->SetSelectedGameObject(first);
  ShowChange(first);
}

void UIController::ShowChange(GameObject* button) {
  if (!button) return;
  if (Row().overview && showPanelRoot) {
    // The old panel goes off before the new one comes on, so pressing the current topic again
    // leaves its panel visible; the reverse order would hide it. lastKey is empty on the first
    // call, when there is nothing to hide.
    if (!lastKey.empty())
      if (Transform* last = showPanelRoot->transform()->Find(lastKey)) last->gameObject()->SetActive(false);
    if (Transform* shown = showPanelRoot->transform()->Find(button->name())) shown->gameObject()->SetActive(true);
    lastKey = button->name();
  }
  ButtonHigh(button);
  if (!animationPanelController) return;
  if (Row().overview) animationPanelController->StopOverview();
  animationPanelController->Change(button->name(), false);
}

namespace {
// The sprite of a button's own set that shows it chosen or not.
void ShowChosen(GameObject* go, bool chosen) {
  auto* image = go->GetComponent<ui::Image>();
  auto* button = go->GetComponent<ui::Button>();
  if (!image || !button) return;
  const ui::SpriteState& sprites = button->spriteState();
  // The disabled sprite serves as the look of a button that is not chosen; the button's own state
  // is not changed here.
  image->SetSprite(chosen ? sprites.selectedSprite.get() : sprites.disabledSprite.get());
}
}  // namespace

void UIController::ButtonHigh(GameObject* button) {
  if (!button || !buttonRoot) return;
  Transform* root = buttonRoot->transform();
  for (int i = 0; i < root->childCount(); ++i) {
    GameObject* child = root->GetChild(i)->gameObject();
    ShowChosen(child, child->name() == button->name());
  }
  // The overview button is matched by the fixed name "Overview" and handled apart from the
  // siblings, so choosing a topic also puts its highlight out.
  if (Row().overview && overviewButtonObj) ShowChosen(overviewButtonObj.get(), button->name() == "Overview");
}

void UIController::PlayButtonAudio() {
  if (buttonSource) buttonSource->Play();
}

void UIController::ExitScene() {
  if (buttonSource) buttonSource->Play();
  if (!homeButton) return;
  Ref<Transform> home(homeButton->transform());
  // The scene load hangs on the second tween's completion, so the pulse is seen in full before the
  // lesson goes. Without a home button the method ends after the click sound.
  DOScale(home.get(), 0.3f, 0.1f).OnComplete([home] {
    if (!home) return;
    DOScale(home.get(), 1.0f, 0.1f).OnComplete([] { SceneManager::LoadScene(StudentConstants::STUDENT_DOWNLOAD_MANAGER); });
  });
}

void NarrationLoader::Reflect(TypeBuilder<NarrationLoader>& t) { t.Field("controller", &NarrationLoader::controller); }

Task NarrationLoader::ParseData(LessonController* lesson) {
  // Set before LoadAsset starts, because its callbacks and its closing InitPanel call reach the
  // lesson through this field.
  controller = Ref<LessonController>(lesson);
  InterodutionPanel* panel = lesson ? lesson->LessonPanel() : nullptr;
  if (!panel) {
    Log::Warning(std::string(Row().module) + ": the lesson has no introduction panel to load narration for");
    co_return;
  }
  // The records are passed by value, so the loop in LoadAsset walks its own copy across the waits,
  // whatever happens to the panel's list meanwhile.
  Task load = LoadAsset(panel->datas);
  co_await std::move(load);
}

Task NarrationLoader::LoadAsset(std::vector<TopicData> records) {
  const std::string folder = Row().voiceFolder;
  Ref<NarrationLoader> self(this);
  for (const TopicData& record : records) {
    const std::string key = record.key;
    Task clip = Util::LoadFileFromAddress<AudioClip>(folder + key + ".ogg", [self, key](AudioClip* loaded) {
      if (!self || !self->controller) return;
      if (InterodutionPanel* panel = self->controller->LessonPanel()) panel->audioClips[key] = Ref<AudioClip>(loaded);
    });
    co_await std::move(clip);
  }
  // Tells whether the callback ran at all. It is captured by reference, which relies on the
  // callback running before the co_await below finishes.
  bool clicked = false;
  Task click = Util::LoadFileFromAddress<AudioClip>(folder + "click.mp3", [self, &clicked](AudioClip* loaded) {
    clicked = true;
    if (self && self->controller) self->controller->SetButtonClip(loaded);
  });
  co_await std::move(click);
  // The lesson may have closed during the waits, so the controller is tested again. InitPanel
  // comes last because it copies the click's length into the panel and then starts the first
  // narration.
  if (!controller) co_return;
  if (!clicked) Log::Warning(folder + "click.mp3 did not load: the lesson's buttons stay silent");
  controller->InitPanel();
}

}  // namespace globe::explanation
