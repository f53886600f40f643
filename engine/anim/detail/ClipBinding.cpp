/*
 * Animates an object tree from a clip and calls the clip's events. The constructor turns curve
 * paths, types and property names into channels. After that, Sample evaluates the curves into one
 * value set per channel, and Apply or ApplyBlend passes each set to ApplyOne, which alone touches
 * the scene. Channels hold indices into the clip's curve lists, so a binding fits only the clip
 * version it was made from; Stale tells when to make a new one. WrapClipTime folds running time
 * into clip time for sampling, while FireEvents works on the unfolded running time so that it can
 * count passes.
 */
#include "engine/anim/detail/ClipBinding.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::detail {
namespace {

// "localPosition.x" -> base "localPosition", part 0; "fillAmount" -> whole.
struct PropertyName {
  std::string base;
  // -1 means the property is taken whole; 0 to 3 picks one number of it.
  int part = -1;
  // Kept beside part because x and r are both part 0, yet a JSON object member is addressed by its
  // own letter.
  char letter = 0;
};
// Only a single known letter after the last dot counts as a part; anything else stays one whole
// name. "color.g" gives base "color", part 1, letter g, while "a.speed" stays whole.
PropertyName SplitProperty(const std::string& p) {
  PropertyName n{p, -1, 0};
  size_t dot = p.rfind('.');
  if (dot == std::string::npos || dot + 2 != p.size()) return n;
  static const std::string kLetters = "xyzwrgba";
  size_t at = kLetters.find(p[dot + 1]);
  if (at == std::string::npos) return n;
  n.base = p.substr(0, dot);
  // The two letter sets lie four apart, so g at index 5 becomes 1, the same part as y.
  n.part = static_cast<int>(at % 4);
  n.letter = p[dot + 1];
  return n;
}

// Sets info only when a registered component matches. For GameObject and Transform it stays null,
// so callers must test it before looking up handlers or fields.
Object* FindComponent(GameObject* go, const std::string& type, const TypeInfo** info) {
  if (type == "GameObject") return go;
  if (type == "Transform") return go->transform();
  const TypeInfo* want = TypeRegistry::Find(type);
  if (!want) return nullptr;
  for (Component* c : go->components()) {
    const TypeInfo* t = c ? TypeRegistry::Of(*c) : nullptr;
    // IsA lets a curve that names a base type drive a derived component; the first match in
    // component order wins. info receives the component's actual type, so fields and handlers are
    // looked up on that.
    if (t && t->IsA(*want)) {
      *info = t;
      return c;
    }
  }
  return nullptr;
}

// Lets a field value refer to an asset by path or by address. Each write makes a fresh context, so
// errors gathered for one field never count against another.
SerialContext AssetContext() {
  SerialContext ctx;
  ctx.file = "animation";
  ctx.loadAsset = [](const std::string& path, std::type_index type) { return Resources::Load(path, type); };
  ctx.resolveAddress = [](const std::string& address, std::type_index) { return ContentStore::LoadCachedAsset(address); };
  return ctx;
}

int ObjectKeyAt(const ClipObjectCurve& c, float t) {
  int k = 0;
  for (size_t i = 0; i < c.keys.size(); ++i)
    if (c.keys[i].time <= t) k = static_cast<int>(i);
  return k;
}

}  // namespace

// A null clip or root leaves a binding without channels, for which sampling and applying do
// nothing.
ClipBinding::ClipBinding(AnimationClip* clip, GameObject* root) : clip_(clip) {
  if (!clip || !root) return;
  version_ = clip->version();
  std::set<std::string> reported;
  // Repeated messages are dropped, so three curves on the same missing path give one warning
  // instead of three.
  auto report = [&](const std::string& what) {
    if (reported.insert(what).second)
      Log::Warning("Animation: clip '" + clip->name() + "' on '" + root->name() + "': " + what + "; skipped");
  };
  auto resolve = [&](const std::string& path, const std::string& type, const std::string& property,
                     const TypeInfo** info) -> Object* {
    Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
    if (!t) {
      report("no object at path '" + path + "'");
      return nullptr;
    }
    Object* target = FindComponent(t->gameObject(), type, info);
    if (!target) report("no " + type + " on '" + (path.empty() ? root->name() : path) + "' for " + property);
    return target;
  };
  // Finds or adds the channel for one property of one object; this is how localPosition.x, .y and
  // .z come together. The returned reference holds only until the next channel is added, as the
  // vector may move its elements.
  auto channelFor = [&](Object* target, Kind kind, const std::string& base) -> Channel& {
    std::string key = std::to_string(target->GetInstanceID()) + "/" + base;
    for (Channel& c : channels_)
      if (c.key == key) return c;
    Channel c;
    c.kind = kind;
    c.target = Ref<Object>(target);
    c.base = base;
    c.key = key;
    channels_.push_back(std::move(c));
    return channels_.back();
  };

  const auto& curves = clip->curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    const ClipCurve& cc = curves[i];
    const TypeInfo* info = nullptr;
    Object* target = resolve(cc.path, cc.type, cc.property, &info);
    if (!target) continue;
    PropertyName pn = SplitProperty(cc.property);
    // The order of the tests below decides the winner: built-in Transform and GameObject
    // properties, then enabled, then a registered handler, then a reflected field.
    Kind kind;
    const AnimationProperties::Handler* handler = nullptr;
    const FieldInfo* field = nullptr;
    if (cc.type == "Transform") {
      if (pn.base == "localPosition") kind = Kind::Position;
      else if (pn.base == "localRotation") kind = Kind::Rotation;
      else if (pn.base == "localEulerAngles") kind = Kind::Euler;
      else if (pn.base == "localScale") kind = Kind::Scale;
      else {
        report("Transform has no property '" + cc.property + "'");
        continue;
      }
      // Transform properties must name a part, and only a rotation has a fourth, so
      // "localPosition" and "localPosition.w" are both refused.
      if (pn.part < 0 || (kind != Kind::Rotation && pn.part > 2)) {
        report("Transform has no property '" + cc.property + "'");
        continue;
      }
    } else if (cc.type == "GameObject") {
      if (cc.property != "active") {
        report("GameObject has no property '" + cc.property + "'");
        continue;
      }
      kind = Kind::Active;
      pn = {"active", -1, 0};
    } else if (cc.property == "enabled" && dynamic_cast<Behaviour*>(target)) {
      kind = Kind::Enabled;
    } else if (info && (handler = AnimationProperties::Find(info->name, cc.property))) {
      kind = Kind::Handler;
    } else if (info && (field = info->FindField(pn.base))) {
      kind = Kind::Field;
    } else if (info && (field = info->FindField(cc.property))) {
      // Reached when the split base is no field: the full name, dot included, may itself be one,
      // and is then animated whole.
      kind = Kind::Field;
      pn = {cc.property, -1, 0};
    } else {
      report(cc.type + " has no property '" + cc.property + "'");
      continue;
    }
    Channel& c = channelFor(target, kind, pn.base);
    c.handler = handler;
    c.field = field;
    int part = pn.part < 0 ? 0 : pn.part;
    c.whole = pn.part < 0;
    c.curve[part] = static_cast<int>(i);
    c.letter[part] = pn.letter;
    // One bit for each driven part: curves for x and z give mask 5, and the write then leaves y as
    // it is.
    c.mask |= 1u << part;
  }
  const auto& objects = clip->objectCurves();
  for (size_t i = 0; i < objects.size(); ++i) {
    const ClipObjectCurve& oc = objects[i];
    const TypeInfo* info = nullptr;
    Object* target = resolve(oc.path, oc.type, oc.property, &info);
    if (!target) continue;
    // Object curves go through reflected fields only, so a target without type info is reported as
    // lacking the property.
    const FieldInfo* field = info ? info->FindField(oc.property) : nullptr;
    if (!field) {
      report(oc.type + " has no property '" + oc.property + "'");
      continue;
    }
    Channel& c = channelFor(target, Kind::ObjectField, oc.property);
    c.field = field;
    c.objectCurve = static_cast<int>(i);
    c.whole = true;
    c.mask = 1;
  }
}

// A destroyed clip counts as stale too.
bool ClipBinding::Stale() const {
  AnimationClip* c = clip_.get();
  return !c || c->version() != version_;
}

// Fills only the parts that have a curve. Other parts keep what a reused buffer held before, so
// readers must go by the channel's mask.
void ClipBinding::Sample(float time, std::vector<ChannelValue>& out) const {
  out.resize(channels_.size());
  AnimationClip* clip = clip_.get();
  if (!clip) return;
  const auto& curves = clip->curves();
  for (size_t i = 0; i < channels_.size(); ++i) {
    const Channel& c = channels_[i];
    ChannelValue& v = out[i];
    if (c.kind == Kind::ObjectField) {
      // Carries the key's index, not a value; ApplyOne turns it back into an index and reads that
      // key.
      v.v[0] = static_cast<float>(ObjectKeyAt(clip->objectCurves()[static_cast<size_t>(c.objectCurve)], time));
      continue;
    }
    for (int p = 0; p < 4; ++p)
      if (c.curve[p] >= 0) v.v[p] = curves[static_cast<size_t>(c.curve[p])].curve.Evaluate(time);
  }
}

void ClipBinding::SampleAndApply(float time) {
  // The buffer is kept between calls to save an allocation, and is shared by all bindings on the
  // thread.
  thread_local std::vector<ChannelValue> values;
  Sample(time, values);
  Apply(values);
}

void ClipBinding::Apply(const std::vector<ChannelValue>& values) const {
  for (size_t i = 0; i < channels_.size() && i < values.size(); ++i) ApplyOne(channels_[i], values[i]);
}

ChannelValue ClipBinding::Blend(const Channel& c, const ChannelValue& a, const ChannelValue& b, float w) {
  ChannelValue out;
  switch (c.kind) {
    case Kind::Active:
    case Kind::Enabled:
    case Kind::ObjectField:
      // On/off states and object keys have no middle, so one side is taken whole: a below weight
      // 0.5, b from 0.5 on.
      return w < 0.5f ? a : b;
    case Kind::Rotation: {
      float dot = a.v[0] * b.v[0] + a.v[1] * b.v[1] + a.v[2] * b.v[2] + a.v[3] * b.v[3];
      // q and -q are the same rotation. Flipping b when the dot product is negative makes the
      // blend take the shorter way round. The result is not unit length; ApplyOne normalises it.
      float s = dot < 0 ? -1.0f : 1.0f;
      for (int p = 0; p < 4; ++p) out.v[p] = a.v[p] + (s * b.v[p] - a.v[p]) * w;
      return out;
    }
    default:
      // Each number is mixed on its own: from 2 to 6 at w = 0.25 gives 3.
      for (int p = 0; p < 4; ++p) out.v[p] = a.v[p] + (b.v[p] - a.v[p]) * w;
      return out;
  }
}

void ClipBinding::ApplyBlend(const std::vector<ChannelValue>& a, const ClipBinding& other,
                             const std::vector<ChannelValue>& b, float w) const {
  // Channels of both clips blend; a channel of only one clip takes that clip's value.
  std::vector<bool> used(other.channels_.size(), false);
  for (size_t i = 0; i < channels_.size() && i < a.size(); ++i) {
    const Channel& c = channels_[i];
    size_t j = 0;
    // The masks must match as well as the keys, so that a blend mixes parts driven on both sides.
    for (; j < other.channels_.size(); ++j)
      if (!used[j] && other.channels_[j].key == c.key && other.channels_[j].mask == c.mask) break;
    if (j < other.channels_.size() && j < b.size()) {
      // Marks the partner as written, so the last loop applies only the channels left over.
      used[j] = true;
      ApplyOne(c, Blend(c, a[i], b[j], w));
    } else {
      ApplyOne(c, a[i]);
    }
  }
  for (size_t j = 0; j < other.channels_.size() && j < b.size(); ++j)
    if (!used[j]) other.ApplyOne(other.channels_[j], b[j]);
}

void ClipBinding::ApplyOne(const Channel& c, const ChannelValue& v) const {
  // A field that once refused its value is not tried again, which also keeps its warning to one
  // per channel.
  if (c.failed) return;
  Object* o = c.target.get();
  if (!o) return;
  // Starts from the current vector and replaces only the driven axes, so an axis without a curve
  // stays free for other code.
  auto merge3 = [&](Vector3 cur) {
    if (c.mask & 1u) cur.x = v.v[0];
    if (c.mask & 2u) cur.y = v.v[1];
    if (c.mask & 4u) cur.z = v.v[2];
    return cur;
  };
  switch (c.kind) {
    case Kind::Position: {
      auto* t = static_cast<Transform*>(o);
      // With all three axes driven (1 + 2 + 4 = 7) the current value need not be read.
      t->SetLocalPosition(c.mask == 7u ? Vector3(v.v[0], v.v[1], v.v[2]) : merge3(t->localPosition()));
      return;
    }
    case Kind::Scale: {
      auto* t = static_cast<Transform*>(o);
      t->SetLocalScale(c.mask == 7u ? Vector3(v.v[0], v.v[1], v.v[2]) : merge3(t->localScale()));
      return;
    }
    case Kind::Euler: {
      auto* t = static_cast<Transform*>(o);
      t->SetLocalEulerAngles(merge3(t->localEulerAngles()));
      return;
    }
    case Kind::Rotation: {
      auto* t = static_cast<Transform*>(o);
      Quaternion q = t->localRotation();
      float* parts[4] = {&q.x, &q.y, &q.z, &q.w};
      for (int p = 0; p < 4; ++p)
        if (c.mask & (1u << p)) *parts[p] = v.v[p];
      // Separately evaluated or blended parts rarely form a unit quaternion, so the result is
      // scaled to length 1. A length near zero has no direction and would divide by almost
      // nothing; the rotation then stays as it was.
      float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
      if (len < 1e-12f) return;
      t->SetLocalRotation(Quaternion(q.x / len, q.y / len, q.z / len, q.w / len));
      return;
    }
    case Kind::Active: {
      auto* go = static_cast<GameObject*>(o);
      bool on = v.v[0] > 0.5f;
      // Called only on a change, so a steady curve does not switch the object again every frame.
      if (go->activeSelf() != on) go->SetActive(on);
      return;
    }
    case Kind::Enabled: {
      auto* b = static_cast<Behaviour*>(o);
      bool on = v.v[0] > 0.5f;
      if (b->enabled() != on) b->SetEnabled(on);
      return;
    }
    case Kind::Handler:
      // The handler gets the mask and the whole flag because v.v may hold leftovers in parts that
      // no curve drives.
      c.handler->set(*static_cast<Component*>(o), c.base, v.v, c.mask, c.whole);
      return;
    case Kind::Field: {
      // Fields are changed through their JSON form: write out the current value, replace the
      // driven parts, read it back. Parts without a curve thus survive.
      SerialContext ctx = AssetContext();
      Json j = c.field->write(*o, ctx);
      // A float field may write a whole value as an integer: the value goes in as a float, and
      // as a whole number only for a field that refuses the float (an int field).
      bool integer = j.is_number_integer();
      if (c.whole) {
        if (j.is_boolean()) j = v.v[0] > 0.5f;
        else j = v.v[0];
      } else {
        for (int p = 0; p < 4; ++p) {
          if (!(c.mask & (1u << p))) continue;
          // A field stored as an array takes the part by position, one stored as an object by its
          // letter: for "color.g" that is element 1 or member "g".
          if (j.is_array() && static_cast<size_t>(p) < j.size()) j[static_cast<size_t>(p)] = v.v[p];
          else if (j.is_object()) j[std::string(1, c.letter[p])] = v.v[p];
        }
      }
      c.field->read(*o, j, ctx);
      // Second try for a field that wrote an integer and refused the float: 2.6 goes in as 3. The
      // first try's errors are cleared so that only the second decides.
      if (!ctx.errors.empty() && integer && c.whole) {
        ctx.errors.clear();
        c.field->read(*o, Json(static_cast<long long>(std::lround(v.v[0]))), ctx);
      }
      if (!ctx.errors.empty()) {
        c.failed = true;
        Log::Warning("Animation: clip '" + (clip_ ? clip_->name() : std::string()) + "' cannot animate " + c.base + ": " +
                     ctx.errors.front());
      }
      return;
    }
    case Kind::ObjectField: {
      int k = static_cast<int>(v.v[0]);
      // The key is read only when its index changes, not every frame. The initial -2 equals no
      // index, so the first key is applied.
      if (k == c.lastObjectKey) return;
      AnimationClip* clip = clip_.get();
      if (!clip) return;
      const ClipObjectCurve& oc = clip->objectCurves()[static_cast<size_t>(c.objectCurve)];
      // Also catches a curve without keys, for which ObjectKeyAt still answers 0.
      if (k < 0 || k >= static_cast<int>(oc.keys.size())) return;
      c.lastObjectKey = k;
      SerialContext ctx = AssetContext();
      c.field->read(*o, *oc.keys[static_cast<size_t>(k)].value, ctx);
      // Runs before the errors are checked, so that any it adds are counted.
      ctx.RunFixups();
      if (!ctx.errors.empty()) {
        c.failed = true;
        Log::Warning("Animation: clip '" + clip->name() + "' cannot animate " + c.base + ": " + ctx.errors.front());
      }
      return;
    }
  }
}

float WrapClipTime(double time, float length, WrapMode mode) {
  // Keeps fmod below from dividing by zero.
  if (length <= 0) return 0.0f;
  switch (mode) {
    case WrapMode::Loop: {
      double r = std::fmod(time, static_cast<double>(length));
      // fmod keeps the sign of the time, so backward play needs a shift: -0.25 in a clip of length
      // 1 becomes 0.75.
      if (r < 0) r += length;
      return static_cast<float>(r);
    }
    case WrapMode::PingPong: {
      double period = 2.0 * length;
      double r = std::fmod(time, period);
      if (r < 0) r += period;
      // The second half of the period runs backward: with length 2, time 3 gives 4 - 3 = 1.
      return static_cast<float>(r <= length ? r : period - r);
    }
    default:
      return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
  }
}

namespace {

// Calls the method on every component that has it, not just the first, and logs an error if none
// does.
void CallEvent(const AnimationClip& clip, GameObject& go, const AnimationEvent& e) {
  bool received = false;
  for (Component* c : go.components()) {
    // An earlier receiver may have destroyed this component.
    if (!c || !c->alive()) continue;
    const TypeInfo* type = TypeRegistry::Of(*c);
    const MethodInfo* m = type ? type->FindMethod(e.functionName) : nullptr;
    if (!m) continue;
    received = true;
    MethodArg a;
    // The method's declared parameter kind picks which of the event's values is passed; a bool is
    // taken from the int parameter.
    switch (m->arg) {
      case MethodArg::Kind::None: break;
      case MethodArg::Kind::String: a = MethodArg::String(e.stringParameter); break;
      case MethodArg::Kind::Int: a = MethodArg::Int(e.intParameter); break;
      case MethodArg::Kind::Float: a = MethodArg::Float(e.floatParameter); break;
      case MethodArg::Kind::Bool: a = MethodArg::Bool(e.intParameter != 0); break;
      case MethodArg::Kind::Object: a = MethodArg::ObjectArg(e.objectReferenceParameter.get()); break;
    }
    Guard([&] { return "AnimationEvent " + e.functionName; }, [&] { return go.alive() ? go.name() : std::string(); },
          [&] { m->call(*c, a); });
    // The method may have destroyed the object, whose components and name must then not be used
    // again.
    if (!go.alive()) return;
  }
  if (!received)
    Log::Error("AnimationEvent '" + e.functionName + "' on animation '" + clip.name() + "' has no receiver on '" +
               go.name() + "'");
}

}  // namespace

void FireEvents(const AnimationClip& clip, GameObject& target, double from, double to, bool includeFrom, WrapMode mode,
                const std::function<bool()>& keepGoing) {
  const auto& events = clip.events();
  if (events.empty()) return;
  double L = clip.length();
  bool forward = to >= from;
  double lo = forward ? from : to, hi = forward ? to : from;
  // Each event's times of passage within [lo, hi]; a repeating wrap mode repeats them.
  struct Hit {
    double at;
    size_t index;
  };
  std::vector<Hit> hits;
  auto consider = [&](double at, size_t i) {
    // The start is left out and the end counted, in either direction, so an event exactly on a
    // frame boundary is called once over two adjoining frames. includeFrom adds the start for the
    // first step of a run.
    bool inside = forward ? (at > lo || (includeFrom && at == lo)) && at <= hi
                          : (at < hi || (includeFrom && at == hi)) && at >= lo;
    if (inside) hits.push_back({at, i});
  };
  bool repeats = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && L > 0;
  if (!repeats) {
    for (size_t i = 0; i < events.size(); ++i) consider(events[i].time, i);
  } else {
    double span = mode == WrapMode::PingPong ? L : L;
    // Numbers the passes covered. floor keeps this right below zero: -0.2 in a clip of length 1
    // lies in pass -1.
    long long k0 = static_cast<long long>(std::floor(lo / span)), k1 = static_cast<long long>(std::floor(hi / span));
    // A frame longer than many passes calls each event for the last passes only.
    k0 = std::max(k0, k1 - 64);
    for (long long k = k0; k <= k1; ++k)
      for (size_t i = 0; i < events.size(); ++i) {
        double e = events[i].time;
        bool back = mode == WrapMode::PingPong && (k % 2 != 0);
        // Odd ping-pong passes run backward, so the event is mirrored: with length 2, an event at
        // 0.5 is met in pass 1 at 2 + 1.5 = 3.5, where WrapClipTime also gives 0.5.
        consider(static_cast<double>(k) * span + (back ? L - e : e), i);
      }
  }
  if (hits.empty()) return;
  // Hits were gathered pass by pass in list order, so they are sorted into the order met. The
  // stable sort keeps events at the same time in the clip's order.
  std::stable_sort(hits.begin(), hits.end(),
                   [forward](const Hit& a, const Hit& b) { return forward ? a.at < b.at : a.at > b.at; });
  for (const Hit& h : hits) {
    // Asked before each call, since the event just called may have ended playback or destroyed the
    // target.
    if (!target.alive() || (keepGoing && !keepGoing())) return;
    CallEvent(clip, target, events[h.index]);
  }
}

}  // namespace engine::detail
