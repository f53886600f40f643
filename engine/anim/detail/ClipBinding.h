// ClipBinding: a clip's curves resolved once against one animated object, so that each frame
// only evaluates curves and writes values (no path lookups, no name matching).
//
// Channels group the curves of one property (localPosition.x/y/z is one channel). Sampling fills
// one ChannelValue per channel; players blend two samplings (a transition) by channel key before
// applying. A path or component the object does not have is logged once, when the binding is
// made, and skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace detail {

struct ChannelValue {
  float v[4] = {0, 0, 0, 0};
};

class ClipBinding {
 public:
  ClipBinding(AnimationClip* clip, GameObject* root);

  AnimationClip* clip() const { return clip_.get(); }
  // True when the clip changed (or died) since the binding was made.
  bool Stale() const;
  size_t channelCount() const { return channels_.size(); }
  // "<instance id>/<property>": the same property of the same object in another binding.
  const std::string& Key(size_t i) const { return channels_[i].key; }

  // Evaluates every channel at clip-local time (already wrapped into [0, length]).
  void Sample(float time, std::vector<ChannelValue>& out) const;
  // Writes values (one per channel).
  void Apply(const std::vector<ChannelValue>& values) const;
  // Writes the blend of a (this binding's values) and b (other's) at weight w of b.
  void ApplyBlend(const std::vector<ChannelValue>& a, const ClipBinding& other, const std::vector<ChannelValue>& b,
                  float w) const;
  void SampleAndApply(float time);

 private:
  enum class Kind { Position, Rotation, Euler, Scale, Active, Enabled, Handler, Field, ObjectField };
  struct Channel {
    Kind kind = Kind::Position;
    Ref<Object> target;
    int curve[4] = {-1, -1, -1, -1};
    char letter[4] = {0, 0, 0, 0};
    unsigned mask = 0;
    bool whole = false;
    std::string base;
    const AnimationProperties::Handler* handler = nullptr;
    const struct FieldInfo* field = nullptr;
    int objectCurve = -1;
    std::string key;
    mutable int lastObjectKey = -2;
    mutable bool failed = false;
  };
  void ApplyOne(const Channel& c, const ChannelValue& v) const;
  static ChannelValue Blend(const Channel& c, const ChannelValue& a, const ChannelValue& b, float w);

  Ref<AnimationClip> clip_;
  uint64_t version_ = 0;
  std::vector<Channel> channels_;
  std::vector<Transform*> scratch_;
};

// The clip-local time of a player's running time for a wrap mode.
float WrapClipTime(double time, float length, WrapMode mode);

// Calls the events of clip met while the running time goes from `from` to `to` (either way),
// the event at `from` itself too when includeFrom; each pass over an event calls it once, in
// the order they are met. Stops early when keepGoing() turns false (an event stopped the player
// or destroyed the object).
void FireEvents(const AnimationClip& clip, GameObject& target, double from, double to, bool includeFrom, WrapMode mode,
                const std::function<bool()>& keepGoing);

}  // namespace detail
}  // namespace engine
