// Internal to engine/anim: its frame step and the wiring its registration call installs.
#pragma once

namespace engine::anim_detail {

// The player's frame system "anim.animators" (see AnimationSystem.cpp).
void StepAnimators();
// Clip and controller files from the built-in resources and the content store.
void RegisterAnimationLoaders();

}  // namespace engine::anim_detail
