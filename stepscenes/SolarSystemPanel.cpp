/*
 * Fills the planet step with one button and one card per planet and switches it between the
 * overview and a single planet. A pressed button sends its planet's code; the card listener
 * records that code in the shared PlanetStateItem, asks the camera to focus and shows the matching
 * card. The buttons and the step itself are not told of a change: they read the shared state again
 * on each GUI pass. Codes double as object names, so the lookups work only while data, buttons and
 * cards agree on them.
 */
#include "stepscenes/SolarSystemPanel.h"

#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"
#include "frame/host/EventTypeName.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "stepscenes/StepSceneData.h"
#include "stepscenes/StepSceneUtil.h"

namespace globe::SolarSystem {

namespace {

// A path that leads to no child is skipped silently, so a layout may leave out optional parts.
void ShowChild(engine::Transform* t, const char* path, bool on) {
  if (engine::Transform* child = t->Find(path)) child->gameObject()->SetActive(on);
}

const char* Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

// The scene data calls the field "template", a reserved word in C++, hence the different member
// name.
void InitPlanet::Reflect(engine::TypeBuilder<InitPlanet>& t) { t.Field("template", &InitPlanet::planetTemplate); }

void InitPlanet::Start() {
  PlanetStateItem* planets = PlanetUtil::Instance();
  if (!planetTemplate || !planets) return;
  // The code comes first because PlanetSelect and PlanetPress read it back as the button's object
  // name; the display name is just the label.
  for (const PlanetItem& planet : planets->planetItems)
    stepscene::MakeButton(planetTemplate.get(), transform(), planet.code, planet.name);
}

// Clears the selection shared by all buttons, not just this one's, so showing the button row again
// starts with nothing highlighted.
void PlanetSelect::OnEnable() {
  if (PlanetStateItem* planets = PlanetUtil::Instance()) planets->planet.clear();
}

void PlanetSelect::OnGUI() {
  PlanetStateItem* planets = PlanetUtil::Instance();
  // The test for an empty code keeps "nothing chosen" from counting as a match.
  const bool selected = planets && !planets->planet.empty() && planets->planet == gameObject()->name();
  ShowChild(transform(), "Active", selected);
  ShowChild(transform(), "InActive", !selected);
}

void PlanetPress::Reflect(engine::TypeBuilder<PlanetPress>& t) { t.Method("Handle", &PlanetPress::Handle); }

void PlanetPress::Handle() { stepscene::Send(EventTypeName::INTRODUCE_PLANET, gameObject()->name(), this); }

void InitCard::Reflect(engine::TypeBuilder<InitCard>& t) { t.Field("template", &InitCard::cardTemplate); }

void InitCard::Start() {
  PlanetStateItem* planets = PlanetUtil::Instance();
  if (!cardTemplate || !planets) return;
  for (const PlanetItem& planet : planets->planetItems)
    stepscene::MakeCard(cardTemplate.get(), transform(), planet.code, planet.name, planet.desc, planet.audio);
}

void DisplayCardLinstener::Start() {
  cardBox_ = engine::Ref<engine::Transform>(transform()->Find("LeftCenter"));
  ObjectEventDispatcher::dispatcher().addEventListener(EventTypeName::INTRODUCE_PLANET,
                                                       {this, &DisplayCardLinstener::OnIntroducePlanet});
  // Remembers that Start ran, so an object destroyed before its Start does not remove a listener
  // it never added.
  listening_ = true;
}

void DisplayCardLinstener::OnDestroy() {
  if (listening_)
    ObjectEventDispatcher::dispatcher().removeEventListener(EventTypeName::INTRODUCE_PLANET,
                                                            {this, &DisplayCardLinstener::OnIntroducePlanet});
}

void DisplayCardLinstener::OnIntroducePlanet(UEvent& evt) {
  // Comes before the checks below, so the planet state opens even when the card box was not found.
  if (engine::GameObject* state2 = stepscene::FindRooted("/UI/Step3/State2")) state2->SetActive(true);
  if (!cardBox_) {
    engine::Log::Info("-------------------: lcTransform is null");
    return;
  }
  const std::string* param = evt.paramsAs<std::string>();
  // A missing parameter becomes an empty name. It equals no named card, so the loop then hides
  // each card it finds.
  const std::string planet = param ? *param : std::string();
  PlanetStateItem* planets = PlanetUtil::Instance();
  if (!planets) return;
  planets->ShowPlanet(planet);
  engine::Log::Info("-------------------: planetName: " + planet);
  for (const PlanetItem& item : planets->planetItems) {
    engine::Log::Info("-------------------: planet: " + item.code);
    engine::Transform* card = cardBox_->Find(item.code);
    if (!card) continue;
    const bool chosen = card->gameObject()->name() == planet;
    engine::Log::Info(engine::Format("-------------------: cardName: {0} {1}", card->gameObject()->name(), Bool(chosen)));
    // Sent from inside the card match, so a code without a card moves no camera from here.
    if (chosen) stepscene::Send(EventTypeName::FOCUS_PLANET, card->gameObject()->name(), this);
    stepscene::ShowCard(card->gameObject(), chosen);
  }
}

void Back2SolarPress::Reflect(engine::TypeBuilder<Back2SolarPress>& t) { t.Method("Handle", &Back2SolarPress::Handle); }

// The state goes back first, then the camera is told; its handler in turn restarts the bodies and
// shows the tracks again.
void Back2SolarPress::Handle() {
  if (PlanetStateItem* planets = PlanetUtil::Instance()) planets->Back2SolarSystem();
  stepscene::Send(EventTypeName::RECOVER_CAMERA, std::string(), this);
}

void StepStateControl::OnEnable() {
  // Rearms the latch in OnGUI, so each new showing of the step sends ENABLE_FOCUS once more.
  enableFocus = false;
  if (PlanetStateItem* planets = PlanetUtil::Instance()) planets->Back2SolarSystem();
  ShowChild(transform(), "State2/BottomRight", false);
}

void StepStateControl::OnGUI() {
  PlanetStateItem* planets = PlanetUtil::Instance();
  const bool planetShown = planets && planets->activeCode == "State2";
  ShowChild(transform(), "State1", true);
  ShowChild(transform(), "State2", planetShown);
  ShowChild(transform(), "State2/BottomRight", planetShown);
  if (gameObject()->activeInHierarchy() && !enableFocus) {
    // Set before the send, so later passes do not repeat the event.
    enableFocus = true;
    stepscene::Send(EventTypeName::ENABLE_FOCUS, std::string(), this);
  }
}

}  // namespace globe::SolarSystem
