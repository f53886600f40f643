// Internal to engine/platform: the wiring its registration call installs.
#pragma once

namespace engine::detail {

void RegisterHostChannelReset();

}  // namespace engine::detail
