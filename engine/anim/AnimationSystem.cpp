// The animation area's place in the frame and its asset loaders.
//
// The frame's animator step ("anim.animators", Animation phase, order 10: after the tweens) advances
// every enabled Animator, then every enabled Animation, by the frame's scaled time, over a
// snapshot of the enabled components (a callback may enable, disable or destroy others).
//
// Clip files (".anim") and controller files (".controller") load from the built-in resources
// (Resources::Load<AnimationClip>("Animations/Bob")) and from the content store by the catalogue
// types "AnimationClip" and "AnimatorController". A controller's clip references load the same
// way: {"asset": path} through Resources, {"address": key} from the content store (list the clips
// as the controller's dependencies).
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/detail/Registration.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/scene/EnabledList.h"

namespace engine {

void anim_detail::StepAnimators() {
  float dt = Time::deltaTime();
  for (Animator* a : EnabledList<Animator>::Instance().Live())
    if (a->alive() && a->isActiveAndEnabled()) a->Update(dt);
  for (Animation* a : EnabledList<Animation>::Instance().Live())
    if (a->alive() && a->isActiveAndEnabled()) a->Step(dt);
}

namespace {

std::unique_ptr<Object> LoadClip(const std::string& file, const std::string& name, const std::string& shownAs) {
  Result<std::string> text = ReadFile(file);
  if (!text) {
    Log::Error("cannot read animation clip '" + shownAs + "': " + text.Error());
    return nullptr;
  }
  auto clip = AnimationClip::FromText(*text, name, shownAs);
  if (!clip) {
    Log::Error(clip.Error());
    return nullptr;
  }
  return std::move(*clip);
}

std::unique_ptr<Object> LoadController(const std::string& file, const std::string& name, const std::string& shownAs,
                                       bool fromContent) {
  Result<std::string> text = ReadFile(file);
  if (!text) {
    Log::Error("cannot read animator controller '" + shownAs + "': " + text.Error());
    return nullptr;
  }
  SerialContext ctx;
  ctx.file = shownAs;
  ctx.loadAsset = [](const std::string& path, std::type_index type) { return Resources::Load(path, type); };
  if (fromContent)
    ctx.resolveAddress = [](const std::string& address, std::type_index) { return ContentStore::LoadCachedAsset(address); };
  auto c = AnimatorController::FromText(*text, name, ctx);
  if (!c) {
    Log::Error(c.Error());
    return nullptr;
  }
  return std::move(*c);
}

}  // namespace

void anim_detail::RegisterAnimationLoaders() {
  Resources::RegisterLoader(typeid(AnimationClip), {".anim"}, [](const std::string& file, const std::string& name) {
    return LoadClip(file, name, file);
  });
  Resources::RegisterLoader(typeid(AnimatorController), {".controller"},
                            [](const std::string& file, const std::string& name) {
                              return LoadController(file, name, file, false);
                            });
  ContentStore::RegisterLoader("AnimationClip", [](const std::string& file, const std::string& name) {
    return LoadClip(file, name, name);
  });
  ContentStore::RegisterLoader("AnimatorController", [](const std::string& file, const std::string& name) {
    return LoadController(file, name, name, true);
  });
}

}  // namespace engine
