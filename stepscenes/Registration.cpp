// The library's one registration call (see engine/scene/TypeRegistry.h): the guided step scenes'
// step machinery and widgets, under the names scene data uses, and the reset of the earth-home
// topic name.
#include "lessons/Registration.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/TypeRegistry.h"
#include "stepscenes/EarthHomePanel.h"
#include "stepscenes/EarthHomeScene.h"
#include "stepscenes/SolarSystemPanel.h"
#include "stepscenes/SolarSystemScene.h"
#include "stepscenes/StepControls.h"
#include "stepscenes/Widgets.h"

namespace globe {

// Ties each component class to the string by which scene data asks for it. Where a class also
// states its name in ENGINE_TYPE_NAME, as the planet panel and earth-home scene classes do, both
// strings have to stay equal, so a rename touches the class, this list and the scene data
// together.
void RegisterStepscenesLibrary() {
  using engine::MonoBehaviour;
  using engine::RegisterType;
  RegisterType<SolarSystem::UIStepControl, MonoBehaviour>("SolarSystem.UIStepControl");
  RegisterType<SolarSystem::StepControl, MonoBehaviour>("SolarSystem.StepControl");
  RegisterType<SolarSystem::SkipStepControl, MonoBehaviour>("SolarSystem.SkipStepControl");
  RegisterType<SolarSystem::CameraController, MonoBehaviour>("SolarSystem.CameraController");
  RegisterType<SolarSystem::Revolution, MonoBehaviour>("SolarSystem.Revolution");
  RegisterType<SolarSystem::SelfRotation, MonoBehaviour>("SolarSystem.SelfRotation");
  RegisterType<SolarSystem::Ring, MonoBehaviour>("SolarSystem.Ring");
  RegisterType<SolarSystem::PlanetLabel, MonoBehaviour>("SolarSystem.PlanetLabel");
  // Registered without a prefix because the class sits directly in globe, not in SolarSystem. It
  // is a different type from EarthHome::CircleLineRenderer below: this one measures its radius
  // from its own position, while the other has a revolution centre and listens for topic changes.
  RegisterType<CircleLineRenderer, MonoBehaviour>("CircleLineRenderer");
  RegisterType<SolarSystem::InitPlanet, MonoBehaviour>("SolarSystem.InitPlanet");
  RegisterType<SolarSystem::PlanetSelect, MonoBehaviour>("SolarSystem.PlanetSelect");
  RegisterType<SolarSystem::PlanetPress, MonoBehaviour>("SolarSystem.PlanetPress");
  RegisterType<SolarSystem::InitCard, MonoBehaviour>("SolarSystem.InitCard");
  // The spelling matches the class and its ENGINE_TYPE_NAME. Changing it here alone would leave
  // objects that refer to the old string without their component.
  RegisterType<SolarSystem::DisplayCardLinstener, MonoBehaviour>("SolarSystem.DisplayCardLinstener");
  RegisterType<SolarSystem::Back2SolarPress, MonoBehaviour>("SolarSystem.Back2SolarPress");
  RegisterType<SolarSystem::StepStateControl, MonoBehaviour>("SolarSystem.StepStateControl");
  // Several class names recur in both scenes, CameraController and Revolution among them. The
  // namespace prefix in the string is what keeps the two sets apart.
  RegisterType<EarthHome::UIStepControl, MonoBehaviour>("EarthHome.UIStepControl");
  RegisterType<EarthHome::StepControl, MonoBehaviour>("EarthHome.StepControl");
  RegisterType<EarthHome::SkipStepControl, MonoBehaviour>("EarthHome.SkipStepControl");
  RegisterType<EarthHome::PressInnerBackHandler, MonoBehaviour>("EarthHome.PressInnerBackHandler");
  RegisterType<EarthHome::CameraController, MonoBehaviour>("EarthHome.CameraController");
  RegisterType<EarthHome::EarthPositionController, MonoBehaviour>("EarthHome.EarthPositionController");
  RegisterType<EarthHome::ChangeMaterial, MonoBehaviour>("EarthHome.ChangeMaterial");
  RegisterType<EarthHome::CircleLineRenderer, MonoBehaviour>("EarthHome.CircleLineRenderer");
  RegisterType<EarthHome::Revolution, MonoBehaviour>("EarthHome.Revolution");
  RegisterType<EarthHome::SelfRotation, MonoBehaviour>("EarthHome.SelfRotation");
  RegisterType<EarthHome::InitPanelButtons, MonoBehaviour>("EarthHome.InitPanelButtons");
  RegisterType<EarthHome::DisplayCardListener, MonoBehaviour>("EarthHome.DisplayCardListener");

  RegisterType<Common::Mute::InitMuteBtn, MonoBehaviour>("Common.Mute.InitMuteBtn");
  RegisterType<Common::Mute::MuteControl, MonoBehaviour>("Common.Mute.MuteControl");
  RegisterType<Common::Mute::MuteLinstener, MonoBehaviour>("Common.Mute.MuteLinstener");
  RegisterType<Common::Coins::InitCoins, MonoBehaviour>("Common.Coins.InitCoins");
  RegisterType<Common::UI::BottomPanel::PanelItemHandler, MonoBehaviour>("Common.UI.BottomPanel.PanelItemHandler");
  RegisterType<Common::UI::Card::CardHandler, MonoBehaviour>("Common.UI.Card.CardHandler");
  RegisterType<Common::UI::RadioUIGroup, MonoBehaviour>("Common.UI.RadioUIGroup");

  // The topic name has static lifetime, so a value set in one session would carry over into the
  // next unless it is put back. The lambda captures nothing and reads InitTopicName when it runs,
  // so it can be called at any later time.
  engine::RegisterProcessReset([] { EarthHome::SceneStateUtil::TopicName = EarthHome::SceneStateUtil::InitTopicName; });
}

}  // namespace globe
