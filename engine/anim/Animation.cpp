/*
 * Plays named clips on one object by keeping a list of states and moving each playing one forward
 * in Step. The list is filled from the default clip and the clip list when first needed; after
 * that Play and Stop only switch states on and off. Step works out a state's new time, writes the
 * pose through a cached binding and then fires the events passed on the way. Event handlers may
 * call back into the component, so each start or stop raises the state's generation, which lets
 * Step notice the change.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/detail/ClipBinding.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/GameObject.h"

namespace engine {

float AnimationState::length() const {
  AnimationClip* c = clip_.get();
  return c ? c->length() : 0.0f;
}

float AnimationState::normalizedTime() const {
  float L = length();
  return L > 0 ? time / L : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { time = t * length(); }

void Animation::Reflect(TypeBuilder<Animation>& t) {
  t.Field("clip", &Animation::clip_)
      .Field("clips", &Animation::clips_)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("wrapMode", &Animation::wrapMode);
}

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::SetClip(AnimationClip* c) {
  clip_ = Ref<AnimationClip>(c);
  if (c && !Find(c->name())) AddClip(c, c->name());
}

// Fills the list once. A name already taken is skipped, so a state put in by AddClip or SetClip
// before the first build wins over a listed clip of the same name.
void Animation::BuildStates() {
  if (built_) return;
  built_ = true;
  auto add = [this](AnimationClip* c) {
    if (c && !Find(c->name())) AddClip(c, c->name());
  };
  add(clip_.get());
  for (auto& c : clips_) add(c.get());
}

AnimationState* Animation::Find(const std::string& name) {
  for (auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

void Animation::AddClip(AnimationClip* clip, const std::string& name) {
  if (!clip) return;
  auto s = std::make_unique<AnimationState>();
  s->name = name;
  s->clip_ = Ref<AnimationClip>(clip);
  // A state of the same name is replaced in its slot. The old state is destroyed, so pointers to
  // it from GetState or states() must not be used afterwards.
  for (auto& existing : states_)
    if (existing->name == name) {
      existing = std::move(s);
      return;
    }
  states_.push_back(std::move(s));
}

AnimationState* Animation::GetState(const std::string& name) {
  BuildStates();
  return Find(name);
}

AnimationState* Animation::operator[](const std::string& name) { return GetState(name); }

std::vector<AnimationState*> Animation::states() {
  BuildStates();
  std::vector<AnimationState*> out;
  for (auto& s : states_) out.push_back(s.get());
  return out;
}

bool Animation::Play() {
  AnimationClip* c = clip_.get();
  return c ? Play(c->name()) : false;
}

bool Animation::Play(const std::string& name) {
  BuildStates();
  AnimationState* s = Find(name);
  if (!s) return false;
  for (auto& other : states_)
    if (other.get() != s && other->enabled) {
      other->enabled = false;
      other->time = 0;
      ++other->generation_;
    }
  // A state that is already playing is left as it is, so repeated calls do not restart it.
  if (!s->enabled) {
    s->enabled = true;
    s->fresh_ = true;
    ++s->generation_;
  }
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0;
    ++s->generation_;
  }
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0;
    ++s->generation_;
  }
}

// Changes the time alone: a playing state stays enabled under the same generation and goes on from
// 0.
void Animation::Rewind() {
  for (auto& s : states_) s->time = 0;
}

bool Animation::isPlaying() const {
  for (auto& s : states_)
    if (s->enabled) return true;
  return false;
}

bool Animation::IsPlaying(const std::string& name) const {
  for (auto& s : states_)
    if (s->name == name) return s->enabled;
  return false;
}

void Animation::Awake() { BuildStates(); }

void Animation::OnEnable() {
  EnabledList<Animation>::Instance().Add(this);
  if (playAutomatically && !isPlaying()) Play();
}

void Animation::OnDisable() { EnabledList<Animation>::Instance().Remove(this); }

void Animation::SampleState(AnimationState& s, float time) {
  AnimationClip* c = s.clip_.get();
  if (!c) return;
  if (!s.binding_ || s.binding_->Stale()) s.binding_ = std::make_unique<detail::ClipBinding>(c, gameObject());
  WrapMode mode = s.wrapMode != WrapMode::Default ? s.wrapMode
                  : wrapMode != WrapMode::Default  ? wrapMode
                                                   : c->wrapMode;
  s.binding_->SampleAndApply(detail::WrapClipTime(time, c->length(), mode));
}

void Animation::Sample() {
  for (auto& s : states_)
    if (s->enabled) SampleState(*s, s->time);
}

void Animation::Step(float deltaTime) {
  BuildStates();
  // An event handler may destroy this component. The reference then tests false, and the loop ends
  // before it touches a member again.
  Ref<Animation> self(this);
  // A state list snapshot: an event may add clips or play another state.
  std::vector<AnimationState*> playing;
  for (auto& s : states_)
    if (s->enabled) playing.push_back(s.get());
  for (AnimationState* s : playing) {
    if (!self || !s->enabled) continue;
    AnimationClip* c = s->clip_.get();
    if (!c) continue;
    WrapMode mode = s->wrapMode != WrapMode::Default ? s->wrapMode
                    : wrapMode != WrapMode::Default  ? wrapMode
                                                     : c->wrapMode;
    double from = s->time;
    bool fresh = s->fresh_;
    s->fresh_ = false;
    // The first step after a start shows the start pose without advancing. Later, time 1.0 with a
    // delta of 0.1 and speed 0.5 gives 1.05; a negative speed runs backwards.
    double to = fresh ? from : from + static_cast<double>(deltaTime) * s->speed;
    bool once = mode == WrapMode::Once || mode == WrapMode::Default;
    // With length 2, a step from 1.95 to 2.05 is cut to 2.0, so the last pose is shown exactly and
    // the end test below succeeds. Looping times stay unwrapped here; SampleState wraps them.
    if (once) to = std::clamp(to, 0.0, static_cast<double>(c->length()));
    s->time = static_cast<float>(to);
    SampleState(*s, s->time);
    // Taken before the events, so a handler that stops or restarts this state ends the event loop
    // and skips the end handling below.
    uint64_t generation = s->generation_;
    detail::FireEvents(*c, *gameObject(), from, to, fresh, mode,
                       [&] { return self && s->generation_ == generation; });
    if (!self) return;
    // A once-played state stops at its end, holding the end pose.
    if (once && s->generation_ == generation && s->enabled && s->speed != 0 &&
        (s->speed > 0 ? to >= c->length() : to <= 0)) {
      s->enabled = false;
      s->time = 0;
      ++s->generation_;
    }
  }
}

}  // namespace engine

