// The library's one registration call (see engine/scene/TypeRegistry.h): the guided step scenes'
// step machinery and widgets, under the names scene data uses, and the reset of the earth-home
// topic name.
#include "lessons/Registration.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/TypeRegistry.h"
#include "stepscenes/StepControls.h"
#include "stepscenes/Widgets.h"

namespace globe {

void RegisterStepscenesLibrary() {
  using engine::MonoBehaviour;
  using engine::RegisterType;
  RegisterType<SolarSystem::UIStepControl, MonoBehaviour>("SolarSystem.UIStepControl");
  RegisterType<SolarSystem::StepControl, MonoBehaviour>("SolarSystem.StepControl");
  RegisterType<SolarSystem::SkipStepControl, MonoBehaviour>("SolarSystem.SkipStepControl");
  RegisterType<EarthHome::UIStepControl, MonoBehaviour>("EarthHome.UIStepControl");
  RegisterType<EarthHome::StepControl, MonoBehaviour>("EarthHome.StepControl");
  RegisterType<EarthHome::SkipStepControl, MonoBehaviour>("EarthHome.SkipStepControl");
  RegisterType<EarthHome::PressInnerBackHandler, MonoBehaviour>("EarthHome.PressInnerBackHandler");

  RegisterType<Common::Mute::InitMuteBtn, MonoBehaviour>("Common.Mute.InitMuteBtn");
  RegisterType<Common::Mute::MuteControl, MonoBehaviour>("Common.Mute.MuteControl");
  RegisterType<Common::Mute::MuteLinstener, MonoBehaviour>("Common.Mute.MuteLinstener");
  RegisterType<Common::Coins::InitCoins, MonoBehaviour>("Common.Coins.InitCoins");
  RegisterType<Common::UI::BottomPanel::PanelItemHandler, MonoBehaviour>("Common.UI.BottomPanel.PanelItemHandler");
  RegisterType<Common::UI::Card::CardHandler, MonoBehaviour>("Common.UI.Card.CardHandler");
  RegisterType<Common::UI::RadioUIGroup, MonoBehaviour>("Common.UI.RadioUIGroup");

  engine::RegisterProcessReset([] { EarthHome::SceneStateUtil::TopicName = EarthHome::SceneStateUtil::InitTopicName; });
}

}  // namespace globe
