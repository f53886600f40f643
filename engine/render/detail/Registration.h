// Internal to engine/render: the wiring its registration call installs.
#pragma once

namespace engine::detail {

// Textures, sprites, materials and models as built-in resources.
void RegisterRenderResourceLoaders();
// The renderer's animatable properties ("material.<property>") and clip sub-assets.
void RegisterRenderAnimationProperties();

}  // namespace engine::detail
