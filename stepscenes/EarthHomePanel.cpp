/*
 * Turns the current topic's detail list into panel buttons and cards, and switches the cards on
 * button presses. An item's code ties it all together: it is given to the button, looked up as the
 * card's name below the box and compared with the event's parameter. The list is looked up afresh
 * at each use, so the topic must be current before these components start or are enabled.
 */
#include "stepscenes/EarthHomePanel.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "frame/host/EventTypeName.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "stepscenes/StepSceneData.h"
#include "stepscenes/StepSceneUtil.h"

namespace globe::EarthHome {

namespace {

// The current topic's cards, or null.
const std::vector<SceneDetailItem>* Cards() {
  // Null when the topic, its details or the item list is missing; callers then build or switch
  // nothing. The pointer leads into the shared state, so it is used within one call and not
  // stored.
  SceneStateItem* topic = SceneStateUtil::CurrentInstance();
  if (!topic) return nullptr;
  SceneDetailStateItem* details = SceneDetailStateUtil::Instance(topic->detailName);
  return details && details->items ? &*details->items : nullptr;
}

const char* Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

void InitPanelButtons::Reflect(engine::TypeBuilder<InitPanelButtons>& t) {
  t.Field("template", &InitPanelButtons::buttonTemplate);
}

void InitPanelButtons::Start() {
  const auto* cards = Cards();
  if (!buttonTemplate || !cards) return;
  for (const SceneDetailItem& card : *cards) stepscene::MakeButton(buttonTemplate.get(), transform(), card.code, card.name);
}

std::string DisplayCardListener::_cardBoxPath;

void DisplayCardListener::Reflect(engine::TypeBuilder<DisplayCardListener>& t) {
  t.Field("template", &DisplayCardListener::cardTemplate).Field("cardBoxPath", &DisplayCardListener::cardBoxPath);
}

void DisplayCardListener::OnEnable() {
  // Copied to the static because OnPanelItemPressed resolves the box through it; with two
  // listeners enabled, both use the path of the later one.
  _cardBoxPath = cardBoxPath;
  engine::GameObject* box = stepscene::FindRooted(_cardBoxPath);
  if (const auto* cards = Cards(); cards && cardTemplate && box)
    for (const SceneDetailItem& card : *cards)
      if (!box->transform()->Find(card.code))
        stepscene::MakeCard(cardTemplate.get(), box->transform(), card.code, card.name, card.desc, card.audio);
  // Registered even when no card could be made, since a press looks up the list and the box again.
  ObjectEventDispatcher::dispatcher().addEventListener(EventTypeName::PANEL_ITEM_PRESSED,
                                                       {this, &DisplayCardListener::OnPanelItemPressed});
}

void DisplayCardListener::OnDisable() {
  ObjectEventDispatcher::dispatcher().removeEventListener(EventTypeName::PANEL_ITEM_PRESSED,
                                                          {this, &DisplayCardListener::OnPanelItemPressed});
}

void DisplayCardListener::OnPanelItemPressed(UEvent& evt) {
  engine::GameObject* box = stepscene::FindRooted(_cardBoxPath);
  const std::string* param = evt.paramsAs<std::string>();
  const std::string pressed = param ? *param : std::string();
  engine::Log::Info("-------------------: pressedItemName: " + pressed);
  const auto* cards = Cards();
  if (!cards) return;
  for (const SceneDetailItem& item : *cards) {
    engine::Log::Info("-------------------: item: " + item.code);
    engine::Transform* card = box ? box->transform()->Find(item.code) : nullptr;
    if (!card) continue;
    // With cards "Spring" and "Summer", a press of "Summer" passes false for the first and true
    // for the second. An event without a string parameter chooses no card, so every card found is
    // hidden.
    const bool chosen = param && card->gameObject()->name() == pressed;
    engine::Log::Info(engine::Format("-------------------: cardName: {0} {1}", card->gameObject()->name(), Bool(chosen)));
    stepscene::ShowCard(card->gameObject(), chosen);
  }
}

}  // namespace globe::EarthHome
