// Internal to engine/video: the wiring its registration call installs.
#pragma once

namespace engine::detail {

void RegisterVideoClipLoaders();

}  // namespace engine::detail
