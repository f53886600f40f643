/*
 * Runs narrated step sequences from shared state: an index into a list of steps says which child
 * node is active, and the step control on that node plays the narration. When the sound ends, or a
 * skip stops it, the step control raises the index, and the step switcher shows the next node on
 * its next GUI pass. The components do not call each other for this; they meet in the state lists.
 * The solar-system half has one list, while the earth-home half picks a list by topic name and
 * adds topic switching and a back handler that also keeps the title.
 */
#include "stepscenes/StepControls.h"

#include <algorithm>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "frame/host/CommonSceneUtil.h"
#include "frame/host/EventTypeName.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "stepscenes/StepSceneUtil.h"

namespace globe {

namespace {

using Steps = std::vector<SolarSystem::SceneStepItem>;

engine::GameObject* Child(engine::Transform* root, const std::string& name) {
  engine::Transform* t = root->Find(name);
  return t ? t->gameObject() : nullptr;
}

// Each step's node active exactly when it is the current step's; steps without a node are passed.
void Arrange(engine::Transform* root, const Steps& steps, int index) {
  // With three steps and index 1 the nodes are set off, on, off. An index outside the list hides
  // them all.
  for (int i = 0; i < static_cast<int>(steps.size()); ++i)
    if (engine::GameObject* node = Child(root, steps[static_cast<size_t>(i)].name)) node->SetActive(i == index);
}

// Null for an empty list or an index out of range, so callers test the result. The pointer leads
// into the vector itself and holds only while the list is not changed.
const SolarSystem::SceneStepItem* Current(const Steps& steps, int index) {
  return index >= 0 && index < static_cast<int>(steps.size()) ? &steps[static_cast<size_t>(index)] : nullptr;
}

// The narration of the current step on the node's source: muted by the app-wide mute, 0.2 s late.
void Narrate(engine::Component* node, const SolarSystem::SceneStepItem& step) {
  auto* source = node->GetComponent<engine::AudioSource>();
  if (!source) return;
  auto* clip = step.audio.empty() ? nullptr : engine::Resources::Load<engine::AudioClip>(step.audio);
  // Set even when null, so a clip left from an earlier step cannot be heard under this one. A
  // muted clip is still started below.
  source->SetClip(clip);
  source->SetMute(CommonSceneUtil::Instance().mute);
  if (clip) source->PlayDelayed(0.2f);  // without a clip the source stays silent and the step ends
}

// A node without a source counts as stopped, so its step ends at once. MusicComplete asks this in
// the same pass that starts the clip, so isPlaying() has to be true during the 0.2 s delay
// already, or the step would be skipped.
bool Stopped(engine::Component* node) {
  auto* source = node->GetComponent<engine::AudioSource>();
  return !source || !source->isPlaying();
}

// Stops at the last step: with three steps, index 1 becomes 2, and 2 stays because 2 + 1 is not
// below 3. A null list is ignored.
void Advance(SolarSystem::SceneStateItem* list) {
  if (list && list->index + 1 < static_cast<int>(list->stepItems.size())) list->index += 1;
}
void Advance(EarthHome::SceneStateItem* list) {
  if (list && list->index + 1 < static_cast<int>(list->stepItems.size())) list->index += 1;
}

void ShowQuestion(engine::Component* control, const SolarSystem::SceneStepItem* step) {
  if (!step) return;
  if (auto* text = control->GetComponentInChildren<engine::ui::Text>(true)) text->SetText(step->question);
}

// Stopping the source is enough to move on: the step's own MusicComplete then finds it silent and
// raises the index. The node is looked up by name among the scene's objects, since the control
// that skips need not sit on it.
void StopNarration(const SolarSystem::SceneStepItem* step) {
  if (!step) return;
  if (engine::GameObject* node = engine::GameObject::Find(step->name))
    if (auto* source = node->GetComponent<engine::AudioSource>()) source->Stop();
}

void SendSwitchTopic(EarthHome::TopicEnum topic, engine::Component* sender) {
  ObjectEventDispatcher::dispatcher().dispatchEvent(UEvent(EventTypeName::SWITCH_TOPIC, topic),
                                                    engine::Ref<engine::Component>(sender));
}

}  // namespace

// --- solar system ------------------------------------------------------------------------------

namespace SolarSystem {

// Every enabling starts the sequence over from the first step.
void UIStepControl::OnEnable() {
  if (SceneStateItem* list = SceneStateUtil::Instance()) list->index = 0;
}

// Hides every step's node before showing the current one. A node that was already active thus goes
// off and on again, which runs its OnEnable and clears the step control's flags.
void UIStepControl::Start() {
  SceneStateItem* list = SceneStateUtil::Instance();
  if (!list) return;
  const int index = list->index;
  for (const SceneStepItem& step : list->stepItems)
    if (engine::GameObject* node = Child(transform(), step.name)) node->SetActive(false);
  if (const SceneStepItem* step = Current(list->stepItems, index))
    if (engine::GameObject* node = Child(transform(), step->name)) node->SetActive(true);
}

// The index is polled here, so whoever changes it needs no notice to this control.
void UIStepControl::OnGUI() {
  if (SceneStateItem* list = SceneStateUtil::Instance()) Arrange(transform(), list->stepItems, list->index);
}

void StepControl::Reflect(engine::TypeBuilder<StepControl>& t) { t.Method("GoToNextStep", &StepControl::GoToNextStep); }

// Both flags last for one activation of the node; showing a step again plays its narration again.
void StepControl::OnEnable() {
  played = false;
  complete = false;
}

// The order matters: MusicComplete does nothing until PlayMusic has set its flag.
void StepControl::OnGUI() {
  PlayMusic();
  MusicComplete();
}

void StepControl::PlayMusic() {
  if (played) return;
  // Set before the lookups, so a missing list or step is not retried on each pass.
  played = true;
  SceneStateItem* list = SceneStateUtil::Instance();
  if (!list) return;
  if (const SceneStepItem* step = Current(list->stepItems, list->index)) Narrate(this, *step);
}

void StepControl::MusicComplete() {
  if (complete || !played || !Stopped(this)) return;
  // Set before advancing, so one activation raises the index at most once, even on the last step,
  // where the node stays active and silent.
  complete = true;
  GoToNextStep();
}

void StepControl::GoToNextStep() { Advance(SceneStateUtil::Instance()); }

void SkipStepControl::Reflect(engine::TypeBuilder<SkipStepControl>& t) {
  t.Method("SkipStep", &SkipStepControl::SkipStep).Method("GoToNextStep", &SkipStepControl::GoToNextStep);
}

// Refreshed on every pass, so the text follows the index; with no current step the last question
// stays.
void SkipStepControl::OnGUI() {
  if (SceneStateItem* list = SceneStateUtil::Instance()) ShowQuestion(this, Current(list->stepItems, list->index));
}

void SkipStepControl::SkipStep() {
  if (SceneStateItem* list = SceneStateUtil::Instance()) StopNarration(Current(list->stepItems, list->index));
}

void SkipStepControl::GoToNextStep() { Advance(SceneStateUtil::Instance()); }

}  // namespace SolarSystem

// --- earth home --------------------------------------------------------------------------------

namespace EarthHome {

void UIStepControl::Reflect(engine::TypeBuilder<UIStepControl>& t) { t.Method("SwitchTopic", &UIStepControl::SwitchTopic); }

// Only the initial topic is rewound here. Other topics keep their index until SwitchTopic or the
// back handler sets it.
void UIStepControl::OnEnable() {
  SceneStateUtil::TopicName = SceneStateUtil::InitTopicName;
  if (SceneStateItem* topic = SceneStateUtil::getInstance(SceneStateUtil::InitTopicName)) topic->index = 0;
}

void UIStepControl::Start() {
  SceneStateItem* topic = SceneStateUtil::getInstance(SceneStateUtil::TopicName);
  if (!topic) return;
  const int index = topic->index;
  for (const SceneStepItem& step : topic->stepItems) {
    engine::Log::Info(engine::Format("------------------------- UIStepControl {0} {1}", step.name, gameObject()->name()));
    if (engine::GameObject* node = Child(transform(), step.name)) node->SetActive(false);
  }
  if (const SceneStepItem* step = Current(topic->stepItems, index))
    if (engine::GameObject* node = Child(transform(), step->name)) node->SetActive(true);
}

void UIStepControl::OnGUI() {
  if (SceneStateItem* topic = SceneStateUtil::getInstance(SceneStateUtil::TopicName))
    Arrange(transform(), topic->stepItems, topic->index);
}

// Selects the topic for all controls that read the shared name, then announces it through the
// dispatcher.
void UIStepControl::SwitchTopic(std::string newTopicName) {
  engine::Log::Info("------------ SwitchTopic: " + newTopicName);
  SceneStateUtil::TopicName = newTopicName;
  if (SceneStateItem* old = SceneStateUtil::CurrentInstance())
    for (const SceneStepItem& step : old->stepItems)
      if (engine::GameObject* node = Child(transform(), step.name)) node->SetActive(false);
  // A topic is entered at its first step, wherever it was left before.
  if (SceneStateItem* topic = SceneStateUtil::getInstance(newTopicName)) topic->index = 0;
  // Only these three names are announced: "Season" sends SEASONS, for example. Another name still
  // changes the shared topic but sends no event.
  static const std::pair<const char*, TopicEnum> kTopics[] = {
      {"SeaLand", TopicEnum::SEA_LAND}, {"DayAndNight", TopicEnum::DAY_NIGHT}, {"Season", TopicEnum::SEASONS}};
  for (const auto& [name, topic] : kTopics)
    if (newTopicName == name) SendSwitchTopic(topic, this);
}

void StepControl::Reflect(engine::TypeBuilder<StepControl>& t) { t.Method("GoToNextStep", &StepControl::GoToNextStep); }

void StepControl::OnEnable() {
  played = false;
  complete = false;
  engine::Log::Info(gameObject()->name());
}

void StepControl::OnGUI() {
  PlayMusic();
  MusicComplete();
}

// Plays once per activation, as in the solar-system half, but takes the step from the current
// topic's list.
void StepControl::PlayMusic() {
  if (played) return;
  played = true;
  SceneStateItem* topic = SceneStateUtil::CurrentInstance();
  if (!topic) return;
  const SceneStepItem* step = Current(topic->stepItems, topic->index);
  if (!step) return;
  engine::Log::Info(engine::Format("------------------------ {0} {1}", SceneStateUtil::TopicName, step->name));
  Narrate(this, *step);
}

void StepControl::MusicComplete() {
  if (complete || !played || !Stopped(this)) return;
  complete = true;
  GoToNextStep();
}

// Moves within the current topic only; the end of its list does not lead into another topic.
void StepControl::GoToNextStep() { Advance(SceneStateUtil::CurrentInstance()); }

void SkipStepControl::Reflect(engine::TypeBuilder<SkipStepControl>& t) {
  t.Method("SkipStep", &SkipStepControl::SkipStep).Method("GoToNextStep", &SkipStepControl::GoToNextStep);
}

void SkipStepControl::OnGUI() {
  if (SceneStateItem* topic = SceneStateUtil::CurrentInstance()) ShowQuestion(this, Current(topic->stepItems, topic->index));
}

void SkipStepControl::SkipStep() {
  if (SceneStateItem* topic = SceneStateUtil::CurrentInstance()) StopNarration(Current(topic->stepItems, topic->index));
}

void SkipStepControl::GoToNextStep() { Advance(SceneStateUtil::CurrentInstance()); }

void PressInnerBackHandler::Reflect(engine::TypeBuilder<PressInnerBackHandler>& t) {
  t.Field("topicName2Back", &PressInnerBackHandler::topicName2Back)
      .Field("TitleNodePath", &PressInnerBackHandler::TitleNodePath)
      .Field("DefaultTitle", &PressInnerBackHandler::DefaultTitle)
      .Method("Handle", &PressInnerBackHandler::Handle);
}

// Static copies of the enabled handler's fields, so that ResetTitle and TitleText work without an
// instance. The handler enabled last decides them.
std::string PressInnerBackHandler::_titleNodePath, PressInnerBackHandler::_defaultTitle;

namespace {

// Looked up anew on each use and not cached; null when the node or a text under it is absent, and
// callers then leave the title alone.
engine::ui::Text* TitleText() {
  engine::GameObject* node = stepscene::FindRooted(PressInnerBackHandler::_titleNodePath);
  return node ? node->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

}  // namespace

void PressInnerBackHandler::ResetTitle() {
  if (engine::ui::Text* title = TitleText()) title->SetText(_defaultTitle);
}

void PressInnerBackHandler::OnEnable() {
  // Both copies must be made before ResetTitle, which reads them.
  _titleNodePath = TitleNodePath;
  _defaultTitle = DefaultTitle;
  ResetTitle();
  ObjectEventDispatcher::dispatcher().addEventListener(EventTypeName::PANEL_ITEM_PRESSED,
                                                       {this, &PressInnerBackHandler::OnPanelItemPressed});
}

void PressInnerBackHandler::OnDisable() {
  // Must name the same object and method as the registration in OnEnable, so that no call reaches
  // a disabled handler.
  ObjectEventDispatcher::dispatcher().removeEventListener(EventTypeName::PANEL_ITEM_PRESSED,
                                                          {this, &PressInnerBackHandler::OnPanelItemPressed});
}

void PressInnerBackHandler::OnPanelItemPressed(UEvent& evt) {
  engine::ui::Text* title = TitleText();
  engine::Log::Info(engine::Format("------------------- PressInnerBackHandler: {0} {1}", _titleNodePath,
                                   title ? "False" : "True"));
  if (!title) return;
  const std::string* code = evt.paramsAs<std::string>();
  // The default title stands unless the pressed code matches a card of the current topic. A
  // payload that is no text, a topic without details or an unknown code all end here; among equal
  // codes the first card wins.
  std::string text = _defaultTitle;
  if (SceneStateItem* topic = SceneStateUtil::CurrentInstance(); topic && code)
    if (SceneDetailStateItem* details = SceneDetailStateUtil::Instance(topic->detailName); details && details->items)
      for (const SceneDetailItem& card : *details->items)
        if (card.code == *code) {
          text = card.name;
          break;
        }
  title->SetText(text);
}

// Leaves the current topic: restores the title, hides the open step, rewinds the topic and sets
// the step to return to. It does not change TopicName itself, but sends NONE as the new topic.
void PressInnerBackHandler::Handle() {
  ResetTitle();
  if (SceneStateItem* topic = SceneStateUtil::CurrentInstance()) {
    // Has to run before the index is cleared, since the index still tells which node is showing.
    if (const SceneStepItem* step = Current(topic->stepItems, topic->index))
      if (engine::GameObject* node = engine::GameObject::Find("UI/" + step->name)) node->SetActive(false);
    topic->index = 0;
  }
  // Worked through: three steps give min(1, 2) = 1, one step gives 0, and an empty list gives
  // max(0, -1) = 0. If this is also the topic just rewound, the index set here is the one that
  // stays.
  SceneStateItem* back = SceneStateUtil::getInstance(topicName2Back);
  std::string name;
  if (back) {
    // The second step, or the only one of a topic that has a single step.
    back->index = std::min(1, std::max(0, static_cast<int>(back->stepItems.size()) - 1));
    name = back->name;
  }
  engine::Log::Info(engine::Format("-------------------- InnerBack Pressed: {0} {1}", 1, name));
  SendSwitchTopic(TopicEnum::NONE, this);
}

}  // namespace EarthHome

}  // namespace globe
