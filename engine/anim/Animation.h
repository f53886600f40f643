// Animation: the model animation component of the older kind — clips played by name.
//
//   auto* anim = model->GetComponent<Animation>();
//   anim->SetEnabled(true);              // with playAutomatically, plays its default clip
//   anim->Play("sun");                   // the state "sun" (the clip of that name)
//   (*anim)["sun"]->speed = 0.03f;       // slow motion
//   for (AnimationState* s : anim->states()) s->speed = 0.5f;
//   anim->Stop();
//
// Each clip of `clips` (and the default `clip`) is one AnimationState under the clip's name,
// with its own time, speed and wrap mode (the component's wrapMode when set, else the clip's).
// Play(name) stops the other states and plays that one from where it is (a stopped state from its
// start). A state that plays once stops at its end holding the last pose. While the component is
// enabled on an active object, the frame's animator step advances every playing state by the
// frame's scaled time × its speed, calls the clip's events and writes the pose; a speed of 0
// holds. Enabling the component with playAutomatically plays the default clip unless a state
// already plays. Scene fields: "clip", "clips", "playAutomatically", "wrapMode".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
class ClipBinding;
}

class AnimationState {
 public:
  std::string name;
  float speed = 1.0f;
  float time = 0.0f;  // seconds since the start of the play (not wrapped)
  float weight = 1.0f;
  WrapMode wrapMode = WrapMode::Default;
  bool enabled = false;  // playing

  AnimationClip* clip() const { return clip_.get(); }
  float length() const;
  // time / length.
  float normalizedTime() const;
  void SetNormalizedTime(float t);

 private:
  friend class Animation;
  Ref<AnimationClip> clip_;
  std::unique_ptr<detail::ClipBinding> binding_;
  bool fresh_ = false;  // just started: the next step samples its start without advancing
  uint64_t generation_ = 0;
};

class Animation final : public Behaviour {
 public:
  ENGINE_TYPE_NAME("Animation")
  static void Reflect(TypeBuilder<Animation>& t);
  Animation();
  ~Animation() override;

  // The default clip, played by Play() and by playAutomatically.
  AnimationClip* clip() const { return clip_.get(); }
  void SetClip(AnimationClip* c);
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;

  // Plays the default clip / the named state. False when there is none.
  bool Play();
  bool Play(const std::string& name);
  // Stops (and rewinds) every state / the named state.
  void Stop();
  void Stop(const std::string& name);
  void Rewind();
  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;
  // The state of a name, or null.
  AnimationState* operator[](const std::string& name);
  AnimationState* GetState(const std::string& name);
  std::vector<AnimationState*> states();
  // Adds a clip as a state of a name (replacing a state of that name).
  void AddClip(AnimationClip* clip, const std::string& name);
  // Writes the pose of every playing state at its time, now.
  void Sample();

  // The frame's animator step for this component.
  void Step(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BuildStates();
  AnimationState* Find(const std::string& name);
  void SampleState(AnimationState& s, float time);

  Ref<AnimationClip> clip_;
  std::vector<Ref<AnimationClip>> clips_;
  std::vector<std::unique_ptr<AnimationState>> states_;
  bool built_ = false;
};

}  // namespace engine
