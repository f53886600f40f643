// Internal to frame/common: the wiring its registration call installs.
#pragma once

namespace globe::detail {

void RegisterAndroidVersionReset();
void RegisterDebugManagerReset();
void RegisterDebugerReset();
void RegisterGlobalScriptReset();
void RegisterSceneListManagerReset();
void RegisterSwitchCommand();
void RegisterWebRequestHelperReset();

}  // namespace globe::detail
