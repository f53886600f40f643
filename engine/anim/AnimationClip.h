// AnimationClip: keyed curves over the properties of an object and its descendants, with events.
//
// A clip is an asset. Each curve names an object by its path below the animated object ("" for
// the object itself, "Arm/Hand" for a grandchild), the type of the component that holds the
// property ("Transform", "GameObject", "Image", "MeshRenderer", ...) and the property:
//   Transform         localPosition.x|y|z, localRotation.x|y|z|w, localEulerAngles.x|y|z,
//                     localScale.x|y|z
//   GameObject        active (value > 0.5: active)
//   any Behaviour     enabled (value > 0.5: enabled)
//   any Renderer      material.<shader property>[.r|g|b|a|x|y|z|w] (the renderer's own copy of its
//                     material; engine/render adds this through AnimationProperties::Register)
//   any other type    a reflected field: "fillAmount", "alpha", "color.a", "anchoredPosition.x"
// Object curves (a sprite, an image's sprite, any reflected reference field) hold their value
// from one key to the next. Curves of one property's parts (x, y, z) are applied together.
//
// A clip has a length (the last key's time unless given) and a wrap mode: Once (= Clamp) plays
// to the end and stops there, Loop repeats, PingPong runs back and forth, ClampForever plays on
// holding the end. Events call a method, by name, of the components on the animated object
// (only methods their type registers: the reflection allow-list), with the event's argument.
// While a clip plays, every event fires once for each pass over its time, also when a frame
// skips over it, in time order.
//
// Clip files (".anim", JSON, written by people; loaded by Resources and the content store as
// "AnimationClip"):
//   {
//     "wrapMode": "Loop",                  // Once, Clamp, Loop, PingPong, ClampForever (Once)
//     "length": 2,                         // seconds (default: the last key's time)
//     "curves": [
//       {"path": "Arm", "type": "Transform", "property": "localPosition.y",
//        "interpolation": "Linear",        // Linear (default), Smooth or Constant
//        "keys": [[0, 0], [1, 0.5], {"time": 2, "value": 0, "inTangent": 0, "outTangent": 0}]},
//       {"path": "", "type": "Image", "property": "sprite",
//        "objects": [{"time": 0, "value": {"asset": "Sprites/A"}}, {"time": 1, "value": null}]}
//     ],
//     "events": [{"time": 1, "function": "OnAnimationComplete", "string": "done"}]
//                                          // one of "string", "float", "int", "object" (a reference)
//   }
// A file with an error loads nothing: one error line names the file, the curve and the fault.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Result.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;

// A method call at a time of a clip.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
  Ref<Object> objectReferenceParameter;
};

// One keyed property.
struct ClipCurve {
  std::string path;      // below the animated object; "" for itself
  std::string type;      // registered component type name, or "GameObject"
  std::string property;  // "localPosition.x", "enabled", "material._Color.a", "fillAmount"
  AnimationCurve curve;
};

// One keyed reference (held from a key to the next).
struct ObjectKeyframe {
  float time = 0.0f;
  // As a scene file writes the reference: {"asset": ...}, {"address": ...}, null. Never null.
  std::shared_ptr<const Json> value;
};
struct ClipObjectCurve {
  std::string path;
  std::string type;
  std::string property;
  std::vector<ObjectKeyframe> keys;
};

class AnimationClip final : public Object {
 public:
  ENGINE_TYPE_NAME("AnimationClip")
  std::string TypeName() const override { return "AnimationClip"; }

  // A new, empty clip owned by the engine.
  static AnimationClip* Create(const std::string& name = {});
  // Reads a clip file's text; null and one error naming file and curve on failure.
  static Result<std::unique_ptr<AnimationClip>> FromText(const std::string& text, const std::string& name,
                                                         const std::string& file);

  // Seconds; 0 for an empty clip.
  float length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds; }
  WrapMode wrapMode = WrapMode::Once;
  float frameRate = 60.0f;
  // Whether the wrap mode repeats the clip (Loop, PingPong).
  bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

  // Adds or replaces the curve of one property; the length grows to the curve's last key.
  void SetCurve(const std::string& path, const std::string& type, const std::string& property, AnimationCurve curve);
  void SetObjectCurve(const std::string& path, const std::string& type, const std::string& property,
                      std::vector<ObjectKeyframe> keys);
  // Adds an event (kept sorted by time).
  void AddEvent(AnimationEvent e);

  const std::vector<ClipCurve>& curves() const { return curves_; }
  const std::vector<ClipObjectCurve>& objectCurves() const { return objectCurves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }
  // Bumped on every change; bindings made for an older version are made again.
  uint64_t version() const { return version_; }

  // Applies the clip at time (seconds, wrapped by the clip's wrap mode) to root and below, once,
  // outside any player: a path or property that does not resolve is skipped.
  void SampleAnimation(class GameObject* root, float time);

 private:
  void GrowTo(float t);
  float length_ = 0.0f;
  std::vector<ClipCurve> curves_;
  std::vector<ClipObjectCurve> objectCurves_;
  std::vector<AnimationEvent> events_;
  uint64_t version_ = 1;
};

// Properties that higher engine areas animate on their own component types (a renderer's
// material). A property handler is chosen when a component is of type `type` (or derived) and
// the property starts with `prefix`.
class AnimationProperties {
 public:
  struct Handler {
    std::string type;    // registered type name: "Renderer"
    std::string prefix;  // "material."
    // Sets the parts `mask` (bit i: part i, x/r = 0 ... w/a = 3; a plain number is part 0 with
    // whole = true) of property `base` ("material._Color") to values.
    std::function<void(Component& c, const std::string& base, const float* values, unsigned mask, bool whole)> set;
  };
  static void Register(Handler h);
  // The handler for a property of a component type, or null.
  static const Handler* Find(const std::string& type, const std::string& property);
};

// Clip references read {"asset": ...}, {"address": ...} and, for clips inside a model,
// {"subasset": "<model>#animations/<i>"} (through the hooks the model importer's area installs).
template <>
struct FieldCodec<Ref<AnimationClip>> {
  static void Read(Ref<AnimationClip>& v, const Json& j, SerialContext& ctx);
  static Json Write(const Ref<AnimationClip>& v, SerialContext& ctx);
};

namespace detail {
using ClipRefReader = std::function<void(const Json&, SerialContext&, std::type_index, const std::function<bool(Object*)>&,
                                         const std::function<void()>&)>;
using ClipRefWriter = std::function<Json(const Object*, SerialContext&)>;
void SetClipRefHooks(ClipRefReader read, ClipRefWriter write);
}  // namespace detail

}  // namespace engine
