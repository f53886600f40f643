// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "frame/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "frame/common/AndroidVersionCorvel.h"
#include "frame/common/AnimationUtilityCorvel.h"
#include "frame/common/AntiAddictionCorvel.h"
#include "frame/common/AudioControllerCorvel.h"
#include "frame/common/BubbleAnimationCorvel.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/common/ChineseTextAjusterCorvel.h"
#include "frame/common/DebugManagerCorvel.h"
#include "frame/common/DelayExecutorCorvel.h"
#include "frame/common/EventTriggerListenerCorvel.h"
#include "frame/common/GlobalScriptCorvel.h"
#include "frame/common/LoadTexCorvel.h"
#include "frame/common/ModelLoaderCorvel.h"
#include "frame/common/ResourceManager.h"
#include "frame/common/SMFadeTransitionABCorvel.h"
#include "frame/common/SMFadeTransitionCorvel.h"
#include "frame/common/SMTransitionCorvel.h"
#include "frame/common/ScaleParticesCorvel.h"
#include "frame/common/TextAdjusterCorvel.h"
#include "frame/common/VersionUpdateCorvel.h"
#include "frame/common/detail/Registration.h"

namespace globe {

void RegisterFrameCommonLibrary() {
  engine::RegisterType<AndroidVersionCorvel, engine::MonoBehaviour>("AndroidVersionCorvel");
  engine::RegisterType<AnimationUtilityCorvel, engine::MonoBehaviour>("AnimationUtilityCorvel");
  engine::RegisterType<AntiAddictionCorvel, engine::MonoBehaviour>("AntiAddictionCorvel");
  engine::RegisterType<AudioControllerCorvel, engine::MonoBehaviour>("AudioControllerCorvel");
  engine::RegisterType<BubbleAnimationCorvel, engine::MonoBehaviour>("BubbleAnimationCorvel");
  engine::RegisterType<ButtonControllerCorvel, engine::MonoBehaviour>("ButtonControllerCorvel");
  engine::RegisterType<ChineseTextAjusterCorvel, TextAdjusterCorvel>("ChineseTextAjusterCorvel");
  engine::RegisterType<DebugManagerCorvel, engine::MonoBehaviour>("DebugManagerCorvel");
  engine::RegisterType<DelayExecutorCorvel, engine::MonoBehaviour>("DelayExecutorCorvel");
  engine::RegisterType<EventTriggerListenerCorvel, engine::ui::EventTrigger>("EventTriggerListenerCorvel");
  engine::RegisterType<GlobalScriptCorvel, engine::MonoBehaviour>("GlobalScriptCorvel");
  engine::RegisterType<LoadTexCorvel, engine::MonoBehaviour>("LoadTexCorvel");
  engine::RegisterType<ModelLoaderCorvel, engine::MonoBehaviour>("ModelLoaderCorvel");
  engine::RegisterType<ResourceManager, engine::MonoBehaviour>("ResourceManager");
  engine::RegisterType<SMFadeTransitionABCorvel, SMTransitionCorvel>("SMFadeTransitionABCorvel");
  engine::RegisterType<SMFadeTransitionCorvel, SMTransitionCorvel>("SMFadeTransitionCorvel");
  engine::RegisterType<SMTransitionCorvel, engine::MonoBehaviour>("SMTransitionCorvel");
  engine::RegisterType<ScaleParticesCorvel, engine::MonoBehaviour>("ScaleParticesCorvel");
  engine::RegisterType<TextAdjusterCorvel, engine::MonoBehaviour>("TextAdjusterCorvel");
  engine::RegisterType<VersionUpdateCorvel, engine::MonoBehaviour>("VersionUpdateCorvel");
  detail::RegisterAndroidVersionReset();
  detail::RegisterDebugManagerReset();
  detail::RegisterDebugerReset();
  detail::RegisterGlobalScriptReset();
  detail::RegisterSceneListManagerReset();
  detail::RegisterSwitchCommand();
  detail::RegisterWebRequestHelperReset();
}

}  // namespace globe
