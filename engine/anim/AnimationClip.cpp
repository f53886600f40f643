/*
 * Holds a clip's curves and events, reads them from JSON text, and finds the handlers and
 * reference hooks that other engine areas install. FromText checks the structure and each property
 * name, then fills the clip through SetCurve, SetObjectCurve and AddEvent, the same calls that
 * code uses to build a clip by hand. Helpers report a fault by throwing, and FromText turns it
 * into one failure that names the place. Property handlers and hooks live in process-wide storage,
 * and a handler must be registered before a clip that needs it is read.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/detail/AnimFile.h"
#include "engine/anim/detail/ClipBinding.h"
#include "engine/core/Strings.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

AnimationClip* AnimationClip::Create(const std::string& name) {
  auto c = std::make_unique<AnimationClip>();
  c->SetName(name);
  return ObjectRegistry::Adopt(std::move(c));
}

// The length only grows here. Replacing a curve that ended at 2 with one that ends at 1 leaves it
// at 2.
void AnimationClip::GrowTo(float t) {
  if (t > length_) length_ = t;
}

void AnimationClip::SetCurve(const std::string& path, const std::string& type, const std::string& property,
                             AnimationCurve curve) {
  // A raised version tells bindings made from the older curves that they are out of date.
  ++version_;
  // The last key has the greatest time because AnimationCurve keeps its keys sorted. It is read
  // before the curve is moved away below.
  if (curve.length() > 0) GrowTo(curve.keys().back().time);
  // Path, type and property together identify a curve, so a second call for the same three
  // replaces the first and keeps its place in the list.
  for (ClipCurve& c : curves_)
    if (c.path == path && c.type == type && c.property == property) {
      c.curve = std::move(curve);
      return;
    }
  curves_.push_back({path, type, property, std::move(curve)});
}

void AnimationClip::SetObjectCurve(const std::string& path, const std::string& type, const std::string& property,
                                   std::vector<ObjectKeyframe> keys) {
  ++version_;
  // Callers may pass keys in any order. The stable sort leaves keys of equal time in the order
  // given.
  std::stable_sort(keys.begin(), keys.end(), [](const ObjectKeyframe& a, const ObjectKeyframe& b) { return a.time < b.time; });
  if (!keys.empty()) GrowTo(keys.back().time);
  for (ClipObjectCurve& c : objectCurves_)
    if (c.path == path && c.type == type && c.property == property) {
      c.keys = std::move(keys);
      return;
    }
  objectCurves_.push_back({path, type, property, std::move(keys)});
}

void AnimationClip::AddEvent(AnimationEvent e) {
  ++version_;
  // Finds the place after all events of the same time, so events at equal times stay in the order
  // they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

void AnimationClip::SampleAnimation(GameObject* root, float time) {
  if (!root) return;
  // The binding lives for this call only, so each call resolves the paths again. No events fire,
  // and the clip's own wrap mode applies.
  detail::ClipBinding b(this, root);
  b.SampleAndApply(detail::WrapClipTime(time, length_, wrapMode));
}

// --- clip files ----------------------------------------------------------------------------------

namespace {

using detail::AnimFileError;
using detail::OnlyMembers;
[[noreturn]] void Fail(const std::string& m) { detail::FailFile(m); }

float Number(const Json& j, const std::string& what) {
  if (!j.is_number()) Fail(what + " is not a number");
  double d = j.get<double>();
  if (!std::isfinite(d)) Fail(what + " is not a finite number");
  return static_cast<float>(d);
}

// JSON has no literal for infinity, so a stepped tangent is written as a string. Any other string
// goes on to Number and is refused there.
float Tangent(const Json& j, const std::string& what) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  return Number(j, what);
}

std::string String(const Json& obj, const char* key, bool required) { return detail::TextMember(obj, key, required); }

// Refuses unknown members, naming where they are.
void OnlyKeys(const Json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
  try {
    OnlyMembers(obj, allowed);
  } catch (const AnimFileError& e) {
    Fail(where + e.message);
  }
}

bool IsTransformProperty(const std::string& p) {
  static const char* kOk[] = {"localPosition.x", "localPosition.y", "localPosition.z", "localRotation.x",
                              "localRotation.y", "localRotation.z", "localRotation.w", "localEulerAngles.x",
                              "localEulerAngles.y", "localEulerAngles.z", "localScale.x", "localScale.y",
                              "localScale.z"};
  for (const char* k : kOk)
    if (p == k) return true;
  return false;
}

// The property must exist on the type (for types the registry knows; handlers and fields).
void CheckProperty(const std::string& type, const std::string& property, bool object) {
  // Transform and GameObject have fixed lists of animatable properties and take no object curves,
  // so they are settled before the registry is asked.
  if (type == "Transform") {
    if (object || !IsTransformProperty(property)) Fail("Transform has no animatable property \"" + property + "\"");
    return;
  }
  if (type == "GameObject") {
    if (object || property != "active") Fail("GameObject has no animatable property \"" + property + "\"");
    return;
  }
  const TypeInfo* t = TypeRegistry::Find(type);
  if (!t) Fail("unknown component type \"" + type + "\"");
  // A reference has no parts, so the whole property must be the name of a field.
  if (object) {
    if (!t->FindField(property)) Fail(type + " has no field \"" + property + "\"");
    return;
  }
  if (property == "enabled") return;
  // Handlers are asked before fields, because a property such as "material._Color.a" need not be a
  // reflected field of the type.
  if (AnimationProperties::Find(type, property)) return;
  std::string base = property;
  size_t dot = property.rfind('.');
  // Drops a one-letter part after the last dot: "color.a" has its dot at 5 and size 7, so the base
  // is "color". A longer ending is left on.
  if (dot != std::string::npos && dot + 2 == property.size()) base = property.substr(0, dot);
  if (!t->FindField(base) && !t->FindField(property)) Fail(type + " has no field \"" + base + "\"");
}

AnimationCurve ReadKeys(const Json& keys, const std::string& interpolation) {
  if (!keys.is_array() || keys.empty()) Fail("\"keys\" is not a list of keys");
  std::vector<Keyframe> out;
  // Runs parallel to the key list and marks the keys whose tangents the text gave, which the
  // interpolation pass must not overwrite.
  std::vector<bool> explicitTangents;
  for (size_t i = 0; i < keys.size(); ++i) {
    const Json& k = keys[i];
    std::string where = "key " + std::to_string(i) + ": ";
    Keyframe kf;
    bool tangents = false;
    if (k.is_array()) {
      if (k.size() != 2) Fail(where + "a key is [time, value]");
      kf.time = Number(k[0], where + "time");
      kf.value = Number(k[1], where + "value");
    } else if (k.is_object()) {
      OnlyKeys(k, {"time", "value", "inTangent", "outTangent"}, where);
      // Both members are checked first because reading a missing key from a const Json object is
      // undefined.
      if (!k.contains("time") || !k.contains("value")) Fail(where + "a key needs \"time\" and \"value\"");
      kf.time = Number(k["time"], where + "time");
      kf.value = Number(k["value"], where + "value");
      // One given tangent makes the whole key explicit; the other then keeps the default of
      // Keyframe.
      if (k.contains("inTangent") || k.contains("outTangent")) {
        tangents = true;
        if (k.contains("inTangent")) kf.inTangent = Tangent(k["inTangent"], where + "inTangent");
        if (k.contains("outTangent")) kf.outTangent = Tangent(k["outTangent"], where + "outTangent");
      }
    } else {
      Fail(where + "a key is [time, value] or {\"time\": ..., \"value\": ...}");
    }
    if (kf.time < 0) Fail(where + "time is below 0");
    // Times must rise strictly. The slopes below divide by the difference of neighbouring times,
    // and AnimationCurve would drop one of two keys at the same time.
    if (!out.empty() && kf.time <= out.back().time) Fail(where + "time is not after the key before");
    out.push_back(kf);
    explicitTangents.push_back(tangents);
  }
  const float inf = std::numeric_limits<float>::infinity();
  // Tangents need the neighbour on each side, so they are worked out in a second pass, once all
  // keys are read.
  for (size_t i = 0; i < out.size(); ++i) {
    if (explicitTangents[i]) continue;
    Keyframe& k = out[i];
    if (interpolation == "Constant") {
      // Infinite tangents make the curve hold a key's value until the next key.
      k.inTangent = k.outTangent = inf;
    } else if (interpolation == "Smooth") {
      // An inner key takes the slope between its neighbours: for (0, 0), (1, 0.5), (2, 2) the
      // middle slope is 2 / 2 = 1. The end keys keep their default tangents.
      if (i > 0 && i + 1 < out.size()) {
        float s = (out[i + 1].value - out[i - 1].value) / (out[i + 1].time - out[i - 1].time);
        k.inTangent = k.outTangent = s;
      }
    } else {  // Linear
      // Each side takes the slope of its own segment, so the same middle key gets 0.5 on the left
      // and 1.5 on the right.
      if (i > 0) k.inTangent = (k.value - out[i - 1].value) / (k.time - out[i - 1].time);
      if (i + 1 < out.size()) k.outTangent = (out[i + 1].value - k.value) / (out[i + 1].time - k.time);
      // An end key has a segment on one side only and copies that slope to its outer side. A
      // single key keeps its default tangents.
      if (i == 0) k.inTangent = k.outTangent;
      if (i + 1 == out.size()) k.outTangent = k.inTangent;
    }
  }
  return AnimationCurve(std::move(out));
}

}  // namespace

Result<std::unique_ptr<AnimationClip>> AnimationClip::FromText(const std::string& text, const std::string& name,
                                                               const std::string& file) {
  using R = Result<std::unique_ptr<AnimationClip>>;
  // Parsing without exceptions returns a discarded value for bad text, which is tested next.
  // Comments are allowed because people write these files.
  Json doc = Json::parse(text, nullptr, false, /*ignore_comments=*/true);
  if (doc.is_discarded()) return R::Failure(file + ": not a JSON document");
  if (!doc.is_object()) return R::Failure(file + ": a clip file is a JSON object");
  auto clip = std::make_unique<AnimationClip>();
  clip->SetName(name);
  // Names the entry being read, for the message built in the catch below. It starts with the index
  // and gains path, type and property once they are known.
  std::string where;
  try {
    OnlyKeys(doc, {"name", "wrapMode", "length", "frameRate", "curves", "events"}, "");
    // A name in the text replaces the one passed in.
    if (doc.contains("name")) clip->SetName(String(doc, "name", false));
    if (doc.contains("wrapMode") && !ParseWrapMode(doc["wrapMode"], clip->wrapMode))
      Fail("unknown wrap mode " + doc["wrapMode"].dump());
    if (doc.contains("frameRate")) clip->frameRate = Number(doc["frameRate"], "frameRate");
    if (doc.contains("curves")) {
      const Json& curves = doc["curves"];
      if (!curves.is_array()) Fail("\"curves\" is not a list");
      for (size_t i = 0; i < curves.size(); ++i) {
        const Json& c = curves[i];
        where = "curve " + std::to_string(i) + ": ";
        if (!c.is_object()) Fail("a curve is a JSON object");
        OnlyKeys(c, {"path", "type", "property", "interpolation", "keys", "objects"}, "");
        std::string path = String(c, "path", false);
        std::string type = String(c, "type", true);
        std::string property = String(c, "property", true);
        where = "curve " + std::to_string(i) + " (" + (path.empty() ? "" : path + " ") + type + "." + property + "): ";
        bool object = c.contains("objects");
        // The two are equal when both members are present or both are missing, and each case is
        // refused.
        if (object == c.contains("keys")) Fail("a curve has either \"keys\" or \"objects\"");
        CheckProperty(type, property, object);
        if (object) {
          const Json& ks = c["objects"];
          if (!ks.is_array() || ks.empty()) Fail("\"objects\" is not a list of keys");
          std::vector<ObjectKeyframe> keys;
          for (size_t k = 0; k < ks.size(); ++k) {
            std::string kw = "key " + std::to_string(k) + ": ";
            if (!ks[k].is_object() || !ks[k].contains("time") || !ks[k].contains("value"))
              Fail(kw + "an object key is {\"time\": ..., \"value\": reference}");
            // The reference is stored as JSON and not resolved here. A null reference becomes a
            // JSON null inside a valid pointer, so the pointer itself is never null.
            ObjectKeyframe kf{Number(ks[k]["time"], kw + "time"), std::make_shared<const Json>(ks[k]["value"])};
            if (!keys.empty() && kf.time <= keys.back().time) Fail(kw + "time is not after the key before");
            keys.push_back(std::move(kf));
          }
          clip->SetObjectCurve(path, type, property, std::move(keys));
        } else {
          std::string interpolation = c.contains("interpolation") ? String(c, "interpolation", false) : "Linear";
          if (interpolation != "Linear" && interpolation != "Smooth" && interpolation != "Constant")
            Fail("unknown interpolation \"" + interpolation + "\" (Linear, Smooth or Constant)");
          clip->SetCurve(path, type, property, ReadKeys(c["keys"], interpolation));
        }
      }
    }
    if (doc.contains("events")) {
      const Json& events = doc["events"];
      if (!events.is_array()) Fail("\"events\" is not a list");
      for (size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        where = "event " + std::to_string(i) + ": ";
        if (!e.is_object()) Fail("an event is a JSON object");
        OnlyKeys(e, {"time", "function", "string", "float", "int", "object"}, "");
        AnimationEvent ev;
        if (!e.contains("time")) Fail("\"time\" is missing");
        ev.time = Number(e["time"], "time");
        ev.functionName = String(e, "function", true);
        if (ev.functionName.empty()) Fail("\"function\" is empty");
        if (e.contains("string")) ev.stringParameter = String(e, "string", false);
        if (e.contains("float")) ev.floatParameter = Number(e["float"], "float");
        if (e.contains("int")) {
          if (!e["int"].is_number_integer()) Fail("\"int\" is not a whole number");
          ev.intParameter = e["int"].get<int>();
        }
        if (e.contains("object")) {
          // The codec reports into the context and does not throw to this loop, so its first error
          // is passed on as the fault of this event.
          SerialContext ctx;
          ctx.file = file;
          FieldCodec<Ref<Object>>::Read(ev.objectReferenceParameter, e["object"], ctx);
          if (!ctx.errors.empty()) Fail(ctx.errors.front());
        }
        if (ev.time < 0) Fail("time is below 0");
        clip->AddEvent(std::move(ev));
      }
    }
    where.clear();
    // Read last, since each curve added above may grow the length. A given length wins even when
    // shorter: keys up to 2 with "length" 1.5 give 1.5.
    if (doc.contains("length")) {
      float L = Number(doc["length"], "length");
      if (L < 0) Fail("length is below 0");
      clip->SetLength(L);
    }
  } catch (const AnimFileError& e) {
    // The partly filled clip is freed on the way out, so a caller never receives half a clip.
    return R::Failure(file + ": " + where + e.message);
  }
  return clip;
}

// --- property handlers -----------------------------------------------------------------------------

namespace {
// The list is created on first use, so Register also works during static initialisation, whatever
// the order of the source units.
std::vector<AnimationProperties::Handler>& Handlers() {
  static std::vector<AnimationProperties::Handler> h;
  return h;
}
}  // namespace

void AnimationProperties::Register(Handler h) { Handlers().push_back(std::move(h)); }

// The first handler registered for a fitting type and prefix wins. The result points into the
// list, and a later Register may move the entries, so it should not be kept across one.
const AnimationProperties::Handler* AnimationProperties::Find(const std::string& type, const std::string& property) {
  const TypeInfo* t = TypeRegistry::Find(type);
  if (!t) return nullptr;
  for (const Handler& h : Handlers()) {
    const TypeInfo* ht = TypeRegistry::Find(h.type);
    // The property must be longer than the prefix: "material." alone names nothing and does not
    // match.
    if (ht && t->IsA(*ht) && property.size() > h.prefix.size() && StartsWith(property, h.prefix)) return &h;
  }
  return nullptr;
}

// --- references ------------------------------------------------------------------------------------

namespace {
struct ClipRefHooks {
  detail::ClipRefReader read;
  detail::ClipRefWriter write;
};
ClipRefHooks& Hooks() {
  static ClipRefHooks h;
  return h;
}
}  // namespace

// Replaces both hooks together. Passing empty functions brings back the plain reference codec used
// below.
void detail::SetClipRefHooks(ClipRefReader read, ClipRefWriter write) {
  Hooks().read = std::move(read);
  Hooks().write = std::move(write);
}

void FieldCodec<Ref<AnimationClip>>::Read(Ref<AnimationClip>& v, const Json& j, SerialContext& ctx) {
  // Refuses an object of another type by returning false and leaves the reference as it was.
  auto assign = [&v](Object* o) {
    auto* c = dynamic_cast<AnimationClip*>(o);
    if (c) v = Ref<AnimationClip>(c);
    return c != nullptr;
  };
  auto clear = [&v] { v = Ref<AnimationClip>(); };
  if (Hooks().read) Hooks().read(j, ctx, typeid(AnimationClip), assign, clear);
  else detail::ReadRef(j, ctx, typeid(AnimationClip), assign, clear);
}

Json FieldCodec<Ref<AnimationClip>>::Write(const Ref<AnimationClip>& v, SerialContext& ctx) {
  if (Hooks().write) return Hooks().write(v.get(), ctx);
  return detail::WriteRef(v.get(), ctx);
}

}  // namespace engine

