/*
 * Keeps lists of calls to named methods on target objects: reads them from JSON, checks them,
 * writes them back and makes them. Read fills calls_ and defers a step that picks the target's
 * component and runs Validate once references are resolved; Add builds a call in code and
 * validates it at once. Validate finds the method in the type registry and sets the call's info
 * only when method and argument fit. Invoke skips calls without info or without a live target, so
 * a rejected call stays in the list, and Write still puts it out, but it does nothing.
 */
#include "engine/scene/BoundEvent.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Names the object by its actual type, not by Object. It reads through the pointer, which must not
// be null.
std::string Describe(const Object* o) { return detail::TypeLabel(typeid(*o)) + " '" + o->name() + "'"; }

// Words an argument kind for the messages in Validate, with the article that suits it.
std::string KindPhrase(MethodArg::Kind k) {
  if (k == MethodArg::Kind::None) return "no argument";
  return std::string(k == MethodArg::Kind::Int || k == MethodArg::Kind::Object ? "an " : "a ") + MethodArgKindName(k) +
         " argument";
}

// The fixed argument as written: {"float": 0.5}. Returns false (after reporting) on a bad one.
bool ReadStaticArgument(const Json& j, PersistentCall& call, SerialContext& ctx) {
  // The single key names the kind, so an empty object or one with two keys is refused.
  if (!j.is_object() || j.size() != 1) {
    ctx.Error("expected \"argument\": {\"string\" | \"int\" | \"float\" | \"bool\" | \"object\": value} or \"dynamic\"");
    return false;
  }
  const std::string& kind = j.begin().key();
  const Json& v = j.begin().value();
  SerialContext::FieldScope scope(ctx, ".argument." + kind);
  // The codecs report problems to ctx rather than returning them, so success is judged by whether
  // the number of errors has grown.
  size_t before = ctx.errors.size();
  if (kind == "string") {
    std::string s;
    FieldCodec<std::string>::Read(s, v, ctx);
    call.argument = MethodArg::String(s);
  } else if (kind == "int") {
    int i = 0;
    FieldCodec<int>::Read(i, v, ctx);
    call.argument = MethodArg::Int(i);
  } else if (kind == "float") {
    float f = 0;
    FieldCodec<float>::Read(f, v, ctx);
    call.argument = MethodArg::Float(f);
  } else if (kind == "bool") {
    bool b = false;
    FieldCodec<bool>::Read(b, v, ctx);
    call.argument = MethodArg::Bool(b);
  } else if (kind == "object") {
    // Just the kind is set here. The object may not be resolved yet, so it goes into
    // argumentObject, and Invoke builds the real argument from that.
    call.argument = MethodArg::ObjectArg(nullptr);
    FieldCodec<Ref<Object>>::Read(call.argumentObject, v, ctx);
  } else {
    ctx.Error("unknown argument kind '" + kind + "'");
    return false;
  }
  return ctx.errors.size() == before;
}

}  // namespace

// Decides whether a call can be made, and records the answer in call.info. The caller supplies
// report, so the same checks serve both loading and code.
void PersistentCalls::Validate(PersistentCall& call, MethodArg::Kind dynamicKind,
                               const std::function<void(const std::string&)>& report) {
  // Cleared first, so that each early return below leaves the call switched off.
  call.info = nullptr;
  Object* target = call.target.get();
  // No report here: a missing target is reported by the callers.
  if (!target) return;
  const TypeInfo* type = TypeRegistry::Of(*target);
  const MethodInfo* m = type ? type->FindMethod(call.method) : nullptr;
  if (!m) {
    report("method '" + call.method + "' is not registered on " + Describe(target) + "; the call is skipped");
    return;
  }
  std::string bad;
  switch (call.mode) {
    case PersistentCall::Mode::Void:
      if (m->arg != MethodArg::Kind::None) bad = "method '" + call.method + "' takes " + KindPhrase(m->arg) + ": give an \"argument\"";
      break;
    case PersistentCall::Mode::Static:
      // The kinds must be equal; nothing is converted. {"int": 1} for a method that takes a float
      // is rejected.
      if (m->arg != call.argument.kind)
        bad = "method '" + call.method + "' takes " + KindPhrase(m->arg) + ", not " + KindPhrase(call.argument.kind);
      break;
    case PersistentCall::Mode::Dynamic:
      // The event must pass something on, and its kind must be the one the method takes.
      if (dynamicKind == MethodArg::Kind::None)
        bad = "this event has no argument that can be passed on to '" + call.method + "'";
      else if (m->arg != dynamicKind)
        bad = "method '" + call.method + "' takes " + KindPhrase(m->arg) + ", but the event passes " + KindPhrase(dynamicKind);
      break;
  }
  if (!bad.empty()) {
    report(bad + "; the call is skipped");
    return;
  }
  call.info = m;
}

// Replaces the list with the one in j. Bad entries are reported through ctx and keep their place,
// so an index in an error message matches the index in the list.
void PersistentCalls::Read(const Json& j, SerialContext& ctx, MethodArg::Kind dynamicKind) {
  // Cleared before the null test, so null means an empty list and not an unchanged one.
  calls_.clear();
  if (j.is_null()) return;
  if (!j.is_array()) {
    ctx.Error("expected a list of calls [{\"target\": ..., \"method\": ...}]");
    return;
  }
  // Sized once: the reference fix-ups keep the addresses of the calls.
  calls_.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    SerialContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    const Json& e = j[i];
    PersistentCall& call = calls_[i];
    if (!e.is_object()) {
      ctx.Error("expected a call {\"target\": ..., \"method\": ...}");
      continue;
    }
    bool ok = true;
    // Goes through all the keys instead of stopping at the first unknown one, so a single load
    // reports them together.
    for (auto& [k, v] : e.items()) {
      if (k != "target" && k != "component" && k != "method" && k != "argument") {
        ctx.Error("unknown key '" + k + "' in a call");
        ok = false;
      }
    }
    auto method = e.find("method");
    if (method == e.end() || !method->is_string() || method->get_ref<const std::string&>().empty()) {
      ctx.Error("a call needs \"method\": \"Name\"");
      ok = false;
    } else {
      call.method = method->get<std::string>();
    }
    auto arg = e.find("argument");
    // Three forms: absent or null calls without an argument, the string "dynamic" passes on the
    // event's own, and an object holds a fixed value.
    if (arg == e.end() || arg->is_null()) {
      call.mode = PersistentCall::Mode::Void;
    } else if (arg->is_string() && arg->get_ref<const std::string&>() == "dynamic") {
      call.mode = PersistentCall::Mode::Dynamic;
    } else {
      call.mode = PersistentCall::Mode::Static;
      // The function stands on the left of the && so that it runs, and reports its own errors,
      // even when ok is already false.
      ok = ReadStaticArgument(*arg, call, ctx) && ok;
    }
    std::string component;
    if (auto c = e.find("component"); c != e.end()) {
      if (!c->is_string()) {
        ctx.Error("expected \"component\": \"TypeName\"");
        ok = false;
      } else {
        component = c->get<std::string>();
      }
    }
    auto target = e.find("target");
    if (target == e.end() || target->is_null()) {
      ctx.Error("a call needs a \"target\"");
      continue;
    }
    {
      SerialContext::FieldScope t(ctx, ".target");
      FieldCodec<Ref<Object>>::Read(call.target, *target, ctx);
    }
    if (!ok) continue;  // reported; the call stays but is never made
    // After the target's fix-up (queued just before): pick the component, check the method.
    ctx.Defer([this, i, component, dynamicKind, &ctx] {
      PersistentCall& c = calls_[i];
      Object* t = c.target.get();
      if (!t) return;  // an unresolved reference was reported by its fix-up
      if (!component.empty()) {
        // The target may be a game object or one of its components; either way the named component
        // is looked up on the game object.
        GameObject* go = dynamic_cast<GameObject*>(t);
        if (!go)
          if (auto* comp = dynamic_cast<Component*>(t)) go = comp->gameObject();
        Component* hit = go ? go->GetComponent(component) : nullptr;
        if (!hit) {
          ctx.Error("the target " + Describe(t) + " has no component '" + component + "'");
          // Without a target the call is skipped by Invoke, rather than being made on the wrong
          // object.
          c.target.reset();
          return;
        }
        // From here the target is the component itself, which is why Write has no "component" key
        // to put out.
        c.target = Ref<Object>(hit);
      }
      Validate(c, dynamicKind, [&ctx](const std::string& m) { ctx.Error(m); });
    });
  }
}

// Puts out the form that Read takes. A call without an argument gets no "argument" key, which Read
// turns back into the Void mode.
Json PersistentCalls::Write(SerialContext& ctx) const {
  Json out = Json::array();
  for (size_t i = 0; i < calls_.size(); ++i) {
    SerialContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    const PersistentCall& c = calls_[i];
    Json e = Json::object();
    e["target"] = detail::WriteRef(c.target.get_obj(), ctx);
    e["method"] = c.method;
    if (c.mode == PersistentCall::Mode::Dynamic) {
      e["argument"] = "dynamic";
    } else if (c.mode == PersistentCall::Mode::Static) {
      const MethodArg& a = c.argument;
      switch (a.kind) {
        case MethodArg::Kind::String: e["argument"] = {{"string", a.s}}; break;
        case MethodArg::Kind::Int: e["argument"] = {{"int", a.i}}; break;
        case MethodArg::Kind::Float: e["argument"] = {{"float", detail::FloatJson(a.f)}}; break;
        case MethodArg::Kind::Bool: e["argument"] = {{"bool", a.b}}; break;
        case MethodArg::Kind::Object:
          e["argument"] = {{"object", detail::WriteRef(c.argumentObject.get_obj(), ctx)}};
          break;
        case MethodArg::Kind::None: break;
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Adds a call from code, where the target is already known and nothing needs deferring. The
// argument is kept for the Static mode alone; dynamicKind is what the event passes on.
void PersistentCalls::Add(Object* target, const std::string& method, PersistentCall::Mode mode, MethodArg argument,
                          MethodArg::Kind dynamicKind) {
  PersistentCall call;
  call.target = Ref<Object>(target);
  call.method = method;
  call.mode = mode;
  if (mode == PersistentCall::Mode::Static) {
    if (argument.kind == MethodArg::Kind::Object) call.argumentObject = Ref<Object>(argument.obj);
    argument.obj = nullptr;  // the Ref above keeps it; a raw pointer must not outlive the call
    call.argument = std::move(argument);
  }
  // The call is added all the same, and Invoke skips it. Validate is silent about a missing
  // target, so it is logged here.
  if (!target) Log::Error("A persistent call to '" + method + "' has no target");
  // The target's name goes with the message when there is one.
  Validate(call, dynamicKind, [target](const std::string& m) { Log::Error(m, target ? target->name() : std::string()); });
  calls_.push_back(std::move(call));
}

// Makes the calls in list order. dynamicArg is the event's own argument and may be null; it is
// read by the calls in Dynamic mode.
void PersistentCalls::Invoke(const MethodArg* dynamicArg) const {
  // By index: a call may run code that reads this list; it must not find a dangling iterator.
  for (size_t i = 0; i < calls_.size(); ++i) {
    const PersistentCall& c = calls_[i];
    // Validate left this empty for a call that does not fit its method, and reported it then, so
    // it is passed over quietly here.
    if (!c.info) continue;
    // Asked for again at each invocation, as the target may have gone since the check.
    Object* target = c.target.get();
    if (!target) continue;
    const MethodInfo* m = c.info;
    switch (c.mode) {
      case PersistentCall::Mode::Void: m->call(*target, MethodArg::None()); break;
      case PersistentCall::Mode::Dynamic: m->call(*target, dynamicArg ? *dynamicArg : MethodArg::None()); break;
      case PersistentCall::Mode::Static:
        // The object is taken from the reference at the time of the call, because the stored
        // argument holds no object pointer.
        if (c.argument.kind == MethodArg::Kind::Object) m->call(*target, MethodArg::ObjectArg(c.argumentObject.get_obj()));
        else m->call(*target, c.argument);
        break;
    }
  }
}

// Throws on a negative or too large index instead of reading outside the list. The test comes
// before the cast, which would turn -1 into a huge number.
const PersistentCall& PersistentCalls::At(int index) const {
  if (index < 0 || index >= Count()) throw OutOfRangeError("persistent call index out of range");
  return calls_[static_cast<size_t>(index)];
}

}  // namespace engine
