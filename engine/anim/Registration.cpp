// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "engine/Registration.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/detail/Registration.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAnimLibrary() {
  RegisterType<Animation, Behaviour>("Animation");
  RegisterType<AnimationClip, Object>("AnimationClip");
  RegisterType<StateMachineBehaviour, Object>("StateMachineBehaviour");
  RegisterType<Animator, Behaviour>("Animator");
  RegisterType<AnimatorController, Object>("AnimatorController");
  anim_detail::RegisterAnimationLoaders();
}

}  // namespace engine
