/*
 * Turns the text of a controller file into an AnimatorController, or into one error message that
 * says where reading stopped. FromText reads the parameters first and then the layers, because
 * conditions are checked against the parameter list. Each layer is read in two passes, state names
 * before state contents, so that a transition's target name can be turned into an index. The small
 * helpers check one JSON member each and leave through Fail; the catch at the end of FromText puts
 * the file and the current position in front of the message. ComputeHashes runs last, once all
 * names are final.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/detail/AnimFile.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
namespace {

using detail::AnimFileError;
[[noreturn]] void Fail(const std::string& m) { detail::FailFile(m); }
void OnlyKeys(const Json& obj, std::initializer_list<const char*> allowed) { detail::OnlyMembers(obj, allowed); }
std::string Text(const Json& obj, const char* key, bool required) { return detail::TextMember(obj, key, required); }

// A missing key gives the fallback, but a key that is present must hold a finite number; null or
// text fails the load instead of falling back.
float Number(const Json& obj, const char* key, float fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number() || !std::isfinite(it->get<double>())) Fail(std::string("\"") + key + "\" is not a number");
  return it->get<float>();
}

bool Flag(const Json& obj, const char* key, bool fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) Fail(std::string("\"") + key + "\" is not true or false");
  return it->get<bool>();
}

// The shared empty list lets callers loop over a missing member as if it were []. It is static
// because the function returns a reference, which must outlive the call.
const Json& List(const Json& obj, const char* key) {
  static const Json kEmpty = Json::array();
  auto it = obj.find(key);
  if (it == obj.end()) return kEmpty;
  if (!it->is_array()) Fail(std::string("\"") + key + "\" is not a list");
  return *it;
}

}  // namespace

Result<std::unique_ptr<AnimatorController>> AnimatorController::FromText(const std::string& text, const std::string& name,
                                                                         SerialContext& ctx) {
  using R = Result<std::unique_ptr<AnimatorController>>;
  // The label in front of every message: the path from the context if it has one, else the asset's
  // name.
  const std::string file = ctx.file.empty() ? name : ctx.file;
  // With exceptions turned off, a syntax error comes back as a discarded value, so it is tested
  // for here and doesn't reach the catch below.
  Json doc = Json::parse(text, nullptr, false, /*ignore_comments=*/true);
  if (doc.is_discarded()) return R::Failure(file + ": not a JSON document");
  if (!doc.is_object()) return R::Failure(file + ": a controller file is a JSON object");
  auto c = std::make_unique<AnimatorController>();
  c->SetName(name);
  // The position within the file, kept up to date as reading moves on. It is declared outside the
  // try so that the catch can still read it.
  std::string where;
  // Null if the base type isn't registered; the check further down then turns away every
  // behaviour.
  const TypeInfo* behaviourBase = TypeRegistry::Of(typeid(StateMachineBehaviour));
  // A field reader's message starts with the file, which the error line names already.
  auto withoutFile = [&file](std::string m) { return m.rfind(file + ": ", 0) == 0 ? m.substr(file.size() + 2) : m; };
  try {
    OnlyKeys(doc, {"parameters", "layers"});
    std::set<std::string> paramNames;
    const Json& params = List(doc, "parameters");
    for (size_t i = 0; i < params.size(); ++i) {
      where = "parameter " + std::to_string(i) + ": ";
      const Json& p = params[i];
      if (!p.is_object()) Fail("a parameter is a JSON object");
      OnlyKeys(p, {"name", "type", "default"});
      AnimatorControllerParameter param;
      param.name = Text(p, "name", true);
      std::string type = Text(p, "type", true);
      if (type == "Float") param.type = AnimatorControllerParameterType::Float;
      else if (type == "Int") param.type = AnimatorControllerParameterType::Int;
      else if (type == "Bool") param.type = AnimatorControllerParameterType::Bool;
      else if (type == "Trigger") param.type = AnimatorControllerParameterType::Trigger;
      else Fail("unknown parameter type \"" + type + "\" (Float, Int, Bool or Trigger)");
      // The default must match the declared type. An Int takes 3 but not 3.0, which JSON holds as
      // a floating-point number, and a Trigger may start out set.
      if (p.contains("default")) {
        const Json& d = p["default"];
        if (param.type == AnimatorControllerParameterType::Bool || param.type == AnimatorControllerParameterType::Trigger) {
          if (!d.is_boolean()) Fail("\"default\" is not true or false");
          param.defaultBool = d.get<bool>();
        } else if (param.type == AnimatorControllerParameterType::Int) {
          if (!d.is_number_integer()) Fail("\"default\" is not a whole number");
          param.defaultInt = d.get<int>();
        } else {
          param.defaultFloat = Number(p, "default", 0);
        }
      }
      // Conditions refer to parameters by name alone, so a name has to be unique.
      if (!paramNames.insert(param.name).second) Fail("a second parameter \"" + param.name + "\"");
      c->parameters_.push_back(param);
    }
    // Gives the type a condition's mode is checked against. It searches the finished parameter
    // list, so it may only be used after the loop above.
    auto paramType = [&](const std::string& n) -> AnimatorControllerParameterType {
      for (auto& p : c->parameters_)
        if (p.name == n) return p.type;
      Fail("condition on \"" + n + "\", which is not a parameter");
    };

    const Json& layers = List(doc, "layers");
    if (layers.empty()) Fail("a controller needs at least one layer");
    for (size_t li = 0; li < layers.size(); ++li) {
      const Json& l = layers[li];
      where = "layer " + std::to_string(li) + ": ";
      if (!l.is_object()) Fail("a layer is a JSON object");
      OnlyKeys(l, {"name", "defaultState", "states", "anyStateTransitions"});
      AnimatorControllerLayer layer;
      // Unnamed layers are named by position: index 0 becomes "Base Layer", index 1 "Layer 1". The
      // name also goes into the full path hashes.
      layer.name = l.contains("name") ? Text(l, "name", false) : (li == 0 ? "Base Layer" : "Layer " + std::to_string(li));
      where = "layer \"" + layer.name + "\": ";
      const Json& states = List(l, "states");
      if (states.empty()) Fail("a layer needs at least one state");
      // Names first: transitions name states that may come later.
      for (size_t si = 0; si < states.size(); ++si) {
        if (!states[si].is_object()) Fail("a state is a JSON object");
        AnimatorState s;
        s.name = Text(states[si], "name", true);
        for (auto& other : layer.states)
          if (other.name == s.name) Fail("a second state \"" + s.name + "\"");
        layer.states.push_back(std::move(s));
      }
      // Looks only in the layer being read, so a transition can't lead to another layer. It holds
      // layer by reference and must not be called once layer has been moved into the controller.
      auto stateIndex = [&](const std::string& n) {
        for (size_t i = 0; i < layer.states.size(); ++i)
          if (layer.states[i].name == n) return static_cast<int>(i);
        Fail("no state \"" + n + "\"");
      };
      // Used for a state's own transitions and for the any-state ones. The inner catch adds the
      // transition's index to the message, and the outer one adds the rest, giving for example:
      // layer "Base Layer": state "Idle": transition 0: "duration" is below 0.
      auto readTransitions = [&](const Json& list, std::vector<AnimatorStateTransition>& out) {
        for (size_t ti = 0; ti < list.size(); ++ti) {
          const Json& t = list[ti];
          std::string at = "transition " + std::to_string(ti) + ": ";
          try {
            if (!t.is_object()) Fail("a transition is a JSON object");
            OnlyKeys(t, {"to", "conditions", "hasExitTime", "exitTime", "duration", "offset"});
            AnimatorStateTransition tr;
            tr.destination = stateIndex(Text(t, "to", true));
            tr.hasExitTime = Flag(t, "hasExitTime", false);
            tr.exitTime = Number(t, "exitTime", 1.0f);
            tr.duration = Number(t, "duration", 0.0f);
            tr.offset = Number(t, "offset", 0.0f);
            if (tr.duration < 0) Fail("\"duration\" is below 0");
            for (const Json& cj : List(t, "conditions")) {
              if (!cj.is_object()) Fail("a condition is a JSON object");
              OnlyKeys(cj, {"parameter", "mode", "threshold"});
              AnimatorCondition cond;
              cond.parameter = Text(cj, "parameter", true);
              auto type = paramType(cond.parameter);
              // The default "If" suits only Bool and Trigger parameters, so a condition on a Float
              // or Int has to name its mode.
              std::string mode = cj.contains("mode") ? Text(cj, "mode", false) : "If";
              bool flag = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
              if (mode == "If") cond.mode = AnimatorConditionMode::If;
              else if (mode == "IfNot") cond.mode = AnimatorConditionMode::IfNot;
              else if (mode == "Greater") cond.mode = AnimatorConditionMode::Greater;
              else if (mode == "Less") cond.mode = AnimatorConditionMode::Less;
              else if (mode == "Equals") cond.mode = AnimatorConditionMode::Equals;
              else if (mode == "NotEqual") cond.mode = AnimatorConditionMode::NotEqual;
              else Fail("unknown condition mode \"" + mode + "\"");
              bool modeFlag = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
              // Both sides must be flags or both numbers. "Greater" on a Trigger gives flag true
              // and modeFlag false, and the load fails.
              if (flag != modeFlag) Fail("condition mode " + mode + " does not fit parameter \"" + cond.parameter + "\"");
              cond.threshold = Number(cj, "threshold", 0.0f);
              tr.conditions.push_back(cond);
            }
            // With no conditions and no exit time there would be nothing to wait for, and the
            // transition could be taken at once.
            if (!tr.hasExitTime && tr.conditions.empty()) Fail("a transition needs conditions or an exit time");
            out.push_back(std::move(tr));
          } catch (const AnimFileError& e) {
            Fail(at + e.message);
          }
        }
      };
      for (size_t si = 0; si < states.size(); ++si) {
        const Json& sj = states[si];
        // This reference stays valid because the first pass has already added every state; adding
        // to layer.states in this loop could move them.
        AnimatorState& s = layer.states[si];
        // Put back at the end of the loop body. When something throws, it isn't put back, so the
        // message still names the state.
        std::string saved = where;
        where += "state \"" + s.name + "\": ";
        OnlyKeys(sj, {"name", "clip", "speed", "tag", "behaviours", "transitions"});
        // A null clip counts as no clip: the state simply has no motion.
        if (sj.contains("clip") && !sj["clip"].is_null()) {
          SerialContext::FieldScope scope(ctx, "clip");
          // The context belongs to the caller and may already hold errors, so only a growth in
          // their number counts as a failure of this clip.
          size_t errors = ctx.errors.size();
          FieldCodec<Ref<AnimationClip>>::Read(s.motion, sj["clip"], ctx);
          if (ctx.errors.size() > errors) Fail(withoutFile(ctx.errors.back()));
          // A reference can also stay empty without an error being recorded; that fails the load
          // too.
          if (!s.motion) Fail("clip " + sj["clip"].dump() + " is not an animation clip that loads");
        }
        s.speed = Number(sj, "speed", 1.0f);
        s.tag = Text(sj, "tag", false);
        for (const Json& bj : List(sj, "behaviours")) {
          if (!bj.is_object()) Fail("a behaviour is a JSON object");
          OnlyKeys(bj, {"type", "fields"});
          StateBehaviourSpec spec;
          spec.type = Text(bj, "type", true);
          const TypeInfo* t = TypeRegistry::Find(spec.type);
          if (!t) Fail("unknown behaviour type \"" + spec.type + "\"");
          // The type must derive from StateMachineBehaviour and have a create function, since an
          // instance is made from it below.
          if (!behaviourBase || !t->IsA(*behaviourBase) || !t->create)
            Fail("\"" + spec.type + "\" is not a state machine behaviour");
          // Copied out of doc, which is gone when this function returns. Copies of the spec share
          // this one JSON value, hence the const.
          spec.fields = std::make_shared<const Json>(bj.contains("fields") ? bj["fields"] : Json::object());
          const Json& fields = *spec.fields;
          if (!fields.is_object()) Fail("\"fields\" is not a JSON object");
          // Read the fields once into a scratch behaviour, so a bad value fails the load.
          std::unique_ptr<Object> scratch = t->create();
          // A fresh context, so that its error list holds only what these fields report. Asset
          // loading still goes through the caller's functions.
          SerialContext fctx;
          fctx.file = file;
          fctx.componentName = spec.type;
          fctx.loadAsset = ctx.loadAsset;
          fctx.resolveAddress = ctx.resolveAddress;
          for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* f = t->FindField(it.key());
            if (!f) Fail(spec.type + " has no field \"" + it.key() + "\"");
            SerialContext::FieldScope scope(fctx, it.key());
            f->read(*scratch, *it, fctx);
          }
          // All fields have been read by now, but only the first error is reported. On success the
          // scratch object is dropped and only the spec is kept.
          if (!fctx.errors.empty()) Fail(withoutFile(fctx.errors.front()));
          s.behaviours.push_back(std::move(spec));
        }
        readTransitions(List(sj, "transitions"), s.transitions);
        where = saved;
      }
      // By now where is back to the layer alone, so errors here and in defaultState name no state.
      readTransitions(List(l, "anyStateTransitions"), layer.anyStateTransitions);
      layer.defaultState = l.contains("defaultState") ? stateIndex(Text(l, "defaultState", false)) : 0;
      c->layers_.push_back(std::move(layer));
    }
  } catch (const AnimFileError& e) {
    // The half-built controller is dropped with c, so a caller never receives part of a file.
    return R::Failure(file + ": " + where + e.message);
  }
  c->ComputeHashes();
  return c;
}

// The full path hash covers layer and state name joined by a dot, as in "Base Layer.Idle". Hashes
// don't follow later changes: after renaming a layer or state, or changing a tag, through
// mutableLayers, call this again.
void AnimatorController::ComputeHashes() {
  for (auto& l : layers_)
    for (auto& s : l.states) {
      s.nameHash = Animator::StringToHash(s.name);
      s.fullPathHash = Animator::StringToHash(l.name + "." + s.name);
      s.tagHash = Animator::StringToHash(s.tag);
    }
}

// States without a clip are skipped, and a clip used by two states is listed twice. The pointers
// are borrowed from the states' references.
std::vector<AnimationClip*> AnimatorController::animationClips() const {
  std::vector<AnimationClip*> out;
  for (auto& l : layers_)
    for (auto& s : l.states)
      if (AnimationClip* c = s.motion.get()) out.push_back(c);
  return out;
}

}  // namespace engine

