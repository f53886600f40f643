/*
 * Runs the state machines of an AnimatorController on one game object: a state per layer, timed
 * transitions between states, and the clip poses, events and behaviour hooks that go with them.
 * Bind builds the Runtime from the controller when it is first needed, and Unbind throws it away
 * together with the behaviours it created. Play and the parameter setters merely record what is
 * wanted in the Runtime; Update acts on it, layer by layer. Hooks and events run in the middle of
 * Update and may destroy the animator or swap its controller, so Update checks after them that its
 * Runtime is still the current one.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/detail/ClipBinding.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Matches the short name or the full path. The comparison is by hash, so two names with the same
// hash cannot be told apart.
bool AnimatorStateInfo::IsName(const std::string& name) const {
  int h = Animator::StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const { return Animator::StringToHash(tag) == tagHash; }

int Animator::StringToHash(const std::string& name) {
  // FNV-1a: stable across runs and builds, as the hashes scene code compares must be.
  uint32_t h = 2166136261u;
  // The bytes are taken as unsigned: a signed char of 0x80 or more would sign-extend and change
  // the hash of non-ASCII names.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  // Keeps the bit pattern, so about half of all hashes are negative; a negative value does not
  // mean "not found".
  return static_cast<int>(h);
}

// Playback state for one bound controller. The layers and their per-state vectors use the same
// indices as the controller's layers and states.
struct Animator::Runtime {
  struct Layer {
    // Index into the layer's states; -1 until the first Update picks a Play target or the default
    // state.
    int current = -1;
    double time = 0;  // seconds in the current state (not wrapped)
    // The current state has been chosen but its pose, first events and OnStateEnter are still to
    // come.
    bool enterPending = false;
    int next = -1;  // the state blended towards, or -1
    double nextTime = 0;
    // Seconds, scaled by the animator's speed but not by a state's. Their quotient is the weight
    // of the next state.
    float blendElapsed = 0, blendDuration = 0;
    // The request TryPlay leaves for the next Update; a later request on the same layer overwrites
    // it.
    bool hasPlay = false;
    int playState = -1;
    float playNormalized = 0;
    bool playFromDefault = false;
    // One slot per state, filled when the state is first posed.
    std::vector<std::unique_ptr<detail::ClipBinding>> bindings;
    std::vector<std::vector<Ref<StateMachineBehaviour>>> behaviours;
    std::vector<detail::ChannelValue> a, b;
  };
  // Holds all three kinds of value side by side; type decides which one a numeric condition reads.
  // Bools and triggers both live in b.
  struct Param {
    AnimatorControllerParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  Ref<AnimatorController> bound;
  std::vector<Layer> layers;
  std::map<std::string, Param> params;
};

namespace {

// Length in seconds, always above zero so that callers can divide by it: a state with no clip, or
// with one of length 0, counts as 1 second long.
float StateLength(const AnimatorState& s) {
  AnimationClip* c = s.motion.get();
  float L = c ? c->length() : 0.0f;
  return L > 0 ? L : 1.0f;
}

// A clip that does not loop becomes ClampForever whatever its own wrapMode says, and a state
// without a clip loops. Update's event code relies on this to recognise states that play once.
WrapMode StateWrap(const AnimatorState& s) {
  AnimationClip* c = s.motion.get();
  if (!c) return WrapMode::Loop;
  return c->isLooping() ? c->wrapMode : WrapMode::ClampForever;
}

// normalizedTime is not wrapped: 3 s into a 2 s clip gives 1.5. length is the playing time at the
// state's speed, so the same clip at speed 0.5 reports 4 s; speed 0 reports the plain length to
// avoid dividing by zero.
AnimatorStateInfo InfoOf(const AnimatorState& s, double time) {
  AnimatorStateInfo info;
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.nameHash;
  info.tagHash = s.tagHash;
  float L = StateLength(s);
  info.normalizedTime = static_cast<float>(time / L);
  info.speed = s.speed;
  info.length = s.speed != 0 ? L / std::fabs(s.speed) : L;
  info.loop = s.motion && s.motion->isLooping();
  return info;
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("runtimeAnimatorController", &Animator::controller_).Field("speed", &Animator::speed);
}

Animator::Animator() = default;
// Defined here because destroying rt_ needs the complete Runtime type.
Animator::~Animator() = default;

// Setting the same controller again keeps the playback going. A different one drops states,
// parameter values and pending Play requests; the new Runtime is built at the next call that
// binds.
void Animator::SetRuntimeAnimatorController(AnimatorController* c) {
  if (controller_.get() == c) return;
  controller_ = Ref<AnimatorController>(c);
  Unbind();
}

void Animator::Unbind() {
  if (!rt_) return;
  // rt_ is emptied before the behaviours are destroyed, so code that runs during their destruction
  // finds the animator unbound, and an Update in progress sees that its Runtime is gone.
  auto rt = std::move(rt_);
  for (auto& l : rt->layers)
    for (auto& list : l.behaviours)
      for (auto& b : list)
        if (b) Object::DestroyImmediate(b.get());
}

// Makes rt_ match controller_, and returns at once if it already does. Play, the parameter setters
// and Update call it first, so they work in any order after a controller is set.
void Animator::Bind() {
  AnimatorController* c = controller_.get();
  // The final test on c keeps two null pointers from passing as a match: with no controller the
  // old Runtime must still be torn down.
  if (rt_ && rt_->bound.get() == c && c) return;
  Unbind();
  if (!c) return;
  auto rt = std::make_unique<Runtime>();
  rt->bound = Ref<AnimatorController>(c);
  for (const auto& p : c->parameters()) {
    Runtime::Param v;
    v.type = p.type;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    rt->params[p.name] = v;
  }
  for (const auto& layer : c->layers()) {
    Runtime::Layer l;
    l.bindings.resize(layer.states.size());
    l.behaviours.resize(layer.states.size());
    for (size_t si = 0; si < layer.states.size(); ++si)
      for (const StateBehaviourSpec& spec : layer.states[si].behaviours) {
        const TypeInfo* t = TypeRegistry::Find(spec.type);
        // A behaviour type that is unknown or cannot be created is left out without a message.
        if (!t || !t->create) continue;
        std::unique_ptr<Object> o = t->create();
        SerialContext ctx;
        ctx.file = c->name();
        ctx.componentName = spec.type;
        ctx.loadAsset = [](const std::string& path, std::type_index type) { return Resources::Load(path, type); };
        ctx.resolveAddress = [](const std::string& a, std::type_index) { return ContentStore::LoadCachedAsset(a); };
        // Goes by the members present in the data: those the type has no field for are ignored,
        // and fields the data omits keep their defaults.
        for (auto it = spec.fields->begin(); it != spec.fields->end(); ++it)
          if (const FieldInfo* f = t->FindField(it.key())) f->read(*o, *it, ctx);
        // Runs before the errors are logged, so that errors a fixup adds are reported too.
        ctx.RunFixups();
        for (const std::string& e : ctx.errors) Log::Error(e);
        // The registry takes over the object and the layer keeps just a Ref, which is why Unbind
        // has to destroy behaviours explicitly.
        auto* b = dynamic_cast<StateMachineBehaviour*>(ObjectRegistry::Adopt(std::move(o)));
        if (b) l.behaviours[si].push_back(Ref<StateMachineBehaviour>(b));
      }
    rt->layers.push_back(std::move(l));
  }
  rt_ = std::move(rt);
}

// Empty until something has bound the controller, as this does not bind by itself.
std::vector<Object*> Animator::AllBehaviours() const {
  std::vector<Object*> out;
  if (!rt_) return out;
  for (auto& l : rt_->layers)
    for (auto& list : l.behaviours)
      for (auto& b : list)
        if (b) out.push_back(b.get());
  return out;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (!TryPlay(StringToHash(stateName), layer, normalizedTime))
    Log::Warning("Animator.Play: no state '" + stateName + "' on " +
                 (layer >= 0 ? "layer " + std::to_string(layer) : std::string("any layer")) + " of '" + name() + "'");
}

void Animator::Play(int hash, int layer, float normalizedTime) {
  if (!TryPlay(hash, layer, normalizedTime))
    Log::Warning("Animator.Play: no state of hash " + std::to_string(hash) + " on '" + name() + "'");
}

// Records the request without entering the state. A negative layer searches all layers and the
// first match wins; a match is by short name or full path hash. False means no such state or no
// controller.
bool Animator::TryPlay(int hash, int layer, float normalizedTime) {
  Bind();
  AnimatorController* c = controller_.get();
  if (!c || !rt_) return false;
  const auto& layers = c->layers();
  for (size_t li = 0; li < layers.size(); ++li) {
    if (layer >= 0 && static_cast<int>(li) != layer) continue;
    for (size_t si = 0; si < layers[li].states.size(); ++si) {
      const AnimatorState& s = layers[li].states[si];
      if (s.nameHash != hash && s.fullPathHash != hash) continue;
      Runtime::Layer& L = rt_->layers[li];
      L.hasPlay = true;
      L.playState = static_cast<int>(si);
      // Negative infinity stands for "no start time given": a state already playing then carries
      // on, and another one starts at 0.
      L.playFromDefault = std::isinf(normalizedTime) && normalizedTime < 0;
      L.playNormalized = L.playFromDefault ? 0.0f : normalizedTime;
      return true;
    }
  }
  return false;
}

// Asks the controller directly, so it works before binding. Unlike in TryPlay, a negative layer is
// simply false.
bool Animator::HasState(int layer, int stateHash) const {
  AnimatorController* c = controller_.get();
  if (!c || layer < 0 || layer >= static_cast<int>(c->layers().size())) return false;
  for (const auto& s : c->layers()[static_cast<size_t>(layer)].states)
    if (s.nameHash == stateHash || s.fullPathHash == stateHash) return true;
  return false;
}

// Binds first, so a value set before the first Update is written over the default and kept. The
// setter gets all three slots and the parameter's type is not checked; an unknown name is logged
// and not added.
void Animator::SetParameter(const std::string& n, const std::function<void(float&, int&, bool&)>& set) {
  Bind();
  if (!rt_) return;
  auto it = rt_->params.find(n);
  if (it == rt_->params.end()) {
    Log::Warning("Animator: '" + name() + "' has no parameter '" + n + "'");
    return;
  }
  set(it->second.f, it->second.i, it->second.b);
}

// Stays set until a transition that has it as a condition is taken, or until ResetTrigger.
void Animator::SetTrigger(const std::string& n) { SetParameter(n, [](float&, int&, bool& b) { b = true; }); }
void Animator::ResetTrigger(const std::string& n) { SetParameter(n, [](float&, int&, bool& b) { b = false; }); }
void Animator::SetBool(const std::string& n, bool v) { SetParameter(n, [v](float&, int&, bool& b) { b = v; }); }
void Animator::SetFloat(const std::string& n, float v) { SetParameter(n, [v](float& f, int&, bool&) { f = v; }); }
void Animator::SetInteger(const std::string& n, int v) { SetParameter(n, [v](float&, int& i, bool&) { i = v; }); }

// The getters do not bind: before that they give false or 0, not the controller's default. An
// unknown name gives the same, without a warning.
bool Animator::GetBool(const std::string& n) const {
  if (!rt_) return false;
  auto it = rt_->params.find(n);
  return it != rt_->params.end() && it->second.b;
}
float Animator::GetFloat(const std::string& n) const {
  if (!rt_) return 0;
  auto it = rt_->params.find(n);
  return it != rt_->params.end() ? it->second.f : 0.0f;
}
int Animator::GetInteger(const std::string& n) const {
  if (!rt_) return 0;
  auto it = rt_->params.find(n);
  return it != rt_->params.end() ? it->second.i : 0;
}

// During a blend this is still the state being left. A bad layer, or one that has not entered a
// state yet, gives a default-constructed info.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorController* c = controller_.get();
  if (!c || !rt_ || layer < 0 || layer >= static_cast<int>(rt_->layers.size())) return {};
  const auto& L = rt_->layers[static_cast<size_t>(layer)];
  if (L.current < 0) return {};
  return InfoOf(c->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(L.current)], L.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  AnimatorController* c = controller_.get();
  if (!c || !rt_ || layer < 0 || layer >= static_cast<int>(rt_->layers.size())) return {};
  const auto& L = rt_->layers[static_cast<size_t>(layer)];
  if (L.next < 0) return {};
  return InfoOf(c->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(L.next)], L.nextTime);
}

bool Animator::IsInTransition(int layer) const {
  return rt_ && layer >= 0 && layer < static_cast<int>(rt_->layers.size()) && rt_->layers[static_cast<size_t>(layer)].next >= 0;
}

int Animator::layerCount() const {
  AnimatorController* c = controller_.get();
  return c ? static_cast<int>(c->layers().size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
  AnimatorController* c = controller_.get();
  if (!c || layer < 0 || layer >= static_cast<int>(c->layers().size())) return {};
  return c->layers()[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(const std::string& n) const {
  AnimatorController* c = controller_.get();
  if (!c) return -1;
  for (size_t i = 0; i < c->layers().size(); ++i)
    if (c->layers()[i].name == n) return static_cast<int>(i);
  return -1;
}

void Animator::OnEnable() { EnabledList<Animator>::Instance().Add(this); }
void Animator::OnDisable() { EnabledList<Animator>::Instance().Remove(this); }
// Disabling keeps the Runtime, so playback resumes where it stopped; destruction must unbind, or
// the behaviours would outlive the animator.
void Animator::OnDestroy() { Unbind(); }

// Takes each layer through one of three paths: enter a state (from Play or the default), advance a
// running blend, or advance the current state and look for a transition. Layers run in order and
// share the parameters.
void Animator::Update(float deltaTime) {
  Bind();
  if (!rt_) return;
  AnimatorController* controller = rt_->bound.get();
  Runtime* rt = rt_.get();
  Ref<Animator> self(this);
  // A behaviour or event may destroy the animator or change its controller: stop then.
  auto valid = [&] { return self && rt_.get() == rt && rt->bound.get() == controller; };
  // May be negative or zero; each state's own speed is multiplied in later.
  const float step = deltaTime * speed;

  for (size_t li = 0; li < rt->layers.size(); ++li) {
    const AnimatorControllerLayer& layer = controller->layers()[li];
    Runtime::Layer& L = rt->layers[li];
    const int layerIndex = static_cast<int>(li);

    // Gets the state's binding, building it on first use and again once it is stale; null for a
    // state without a clip.
    auto binding = [&](int s) -> detail::ClipBinding* {
      AnimationClip* clip = layer.states[static_cast<size_t>(s)].motion.get();
      if (!clip) return nullptr;
      auto& b = L.bindings[static_cast<size_t>(s)];
      if (!b || b->Stale()) b = std::make_unique<detail::ClipBinding>(clip, gameObject());
      return b.get();
    };
    // Only the sampling time is wrapped. The layer's time keeps running, since exit times and
    // events depend on how many passes have gone by.
    auto clipTime = [&](int s, double t) {
      const AnimatorState& st = layer.states[static_cast<size_t>(s)];
      return detail::WrapClipTime(t, StateLength(st), StateWrap(st));
    };
    auto pose = [&](int s, double t) {
      if (detail::ClipBinding* b = binding(s)) b->SampleAndApply(clipTime(s, t));
    };
    // w is the share of s1. If one of the two states has no clip, the other is applied at full
    // strength.
    auto blendPose = [&](int s0, double t0, int s1, double t1, float w) {
      detail::ClipBinding* b0 = binding(s0);
      detail::ClipBinding* b1 = binding(s1);
      if (b0 && b1) {
        b0->Sample(clipTime(s0, t0), L.a);
        b1->Sample(clipTime(s1, t1), L.b);
        b0->ApplyBlend(L.a, *b1, L.b, w);
      } else if (b0) {
        b0->SampleAndApply(clipTime(s0, t0));
      } else if (b1) {
        b1->SampleAndApply(clipTime(s1, t1));
      }
    };
    auto events = [&](int s, double from, double to, bool includeFrom) {
      const AnimatorState& st = layer.states[static_cast<size_t>(s)];
      AnimationClip* clip = st.motion.get();
      if (!clip || clip->events().empty()) return;
      // A state that does not repeat meets its events on its first pass only.
      double L0 = StateLength(st);
      WrapMode mode = StateWrap(st);
      // With a 1 s clip, a step from 0.9 to 1.1 becomes 0.9 to 1.0, and the next one collapses to
      // 1.0 to 1.0 and fires nothing. An entry also has from equal to to, but includeFrom lets it
      // through.
      if (mode == WrapMode::ClampForever) {
        from = std::clamp(from, 0.0, L0);
        to = std::clamp(to, 0.0, L0);
        if (from == to && !includeFrom) return;
      }
      detail::FireEvents(*clip, *gameObject(), from, to, includeFrom, mode, valid);
    };
    // which is 0 for enter, 1 for update, 2 for exit. All behaviours of the state get the same
    // info, and the rest are skipped once a hook has invalidated the Runtime.
    auto call = [&](int s, double t, int which) {
      const AnimatorState& st = layer.states[static_cast<size_t>(s)];
      AnimatorStateInfo info = InfoOf(st, t);
      auto list = L.behaviours[static_cast<size_t>(s)];  // a callback may rebind
      for (auto& ref : list) {
        if (!valid()) return;
        StateMachineBehaviour* b = ref.get();
        if (!b) continue;
        static const char* const kHooks[] = {".OnStateEnter", ".OnStateUpdate", ".OnStateExit"};
        Guard([&] { return b->TypeName() + kHooks[which]; }, [&] { return name(); }, [&] {
          if (which == 0) b->OnStateEnter(this, info, layerIndex);
          else if (which == 1) b->OnStateUpdate(this, info, layerIndex);
          else b->OnStateExit(this, info, layerIndex);
        });
      }
    };
    auto enter = [&](int s, double t) { call(s, t, 0); };
    auto update = [&](int s, double t) { call(s, t, 1); };
    auto exit = [&](int s, double t) { call(s, t, 2); };

    if (L.hasPlay) {
      // Cleared before any hook runs, so that a Play made inside one counts as a new request for
      // the next Update.
      L.hasPlay = false;
      int target = L.playState;
      bool sameGoesOn = L.playFromDefault && L.current == target && L.next < 0;
      if (!sameGoesOn) {
        // Both states of a blend have had their enter hook, so both get an exit, the incoming one
        // first.
        if (L.next >= 0) {
          int n = L.next;
          L.next = -1;
          exit(n, L.nextTime);
          if (!valid()) return;
        }
        if (L.current >= 0 && !L.enterPending) {
          exit(L.current, L.time);
          if (!valid()) return;
        }
        L.current = target;
        // From normalized time to seconds: 0.5 in a 2 s state starts at 1.0.
        L.time = static_cast<double>(L.playNormalized) * StateLength(layer.states[static_cast<size_t>(target)]);
        L.enterPending = true;
      }
    }
    if (L.current < 0) {
      L.current = layer.defaultState;
      L.time = 0;
      L.enterPending = true;
    }
    // Entering uses up this layer's frame: time does not advance, so the state is shown at its
    // exact start time. Events sitting at that time fire before OnStateEnter.
    if (L.enterPending) {
      L.enterPending = false;
      pose(L.current, L.time);
      events(L.current, L.time, L.time, true);
      if (!valid()) return;
      enter(L.current, L.time);
      if (!valid()) return;
      continue;
    }

    const AnimatorState& cur = layer.states[static_cast<size_t>(L.current)];
    // Transitions are not examined while a blend runs, so nothing but Play can cut it short.
    if (L.next >= 0) {
      const AnimatorState& nxt = layer.states[static_cast<size_t>(L.next)];
      double a0 = L.time, b0 = L.nextTime;
      L.time += static_cast<double>(step) * cur.speed;
      L.nextTime += static_cast<double>(step) * nxt.speed;
      // The absolute value lets a blend finish even when the animator runs backwards.
      L.blendElapsed += std::fabs(step);
      int c0 = L.current, n0 = L.next;
      events(c0, a0, L.time, false);
      if (!valid()) return;
      events(n0, b0, L.nextTime, false);
      if (!valid()) return;
      if (L.current != c0 || L.next != n0) continue;  // an event played another state
      // 0.1 s into a 0.25 s blend gives 0.4.
      float w = L.blendDuration > 0 ? L.blendElapsed / L.blendDuration : 1.0f;
      if (w >= 1.0f) {
        // The incoming state becomes current before the hooks run, so they see the blend as
        // finished. It gets no enter hook here because it had one when the blend began.
        L.next = -1;
        double left = L.time;
        L.current = n0;
        L.time = L.nextTime;
        pose(L.current, L.time);
        exit(c0, left);
        if (!valid()) return;
        update(L.current, L.time);
      } else {
        blendPose(c0, L.time, n0, L.nextTime, w);
        update(c0, L.time);
        if (!valid()) return;
        update(n0, L.nextTime);
      }
      if (!valid()) return;
      continue;
    }

    double prev = L.time;
    L.time += static_cast<double>(step) * cur.speed;
    int c0 = L.current;
    events(c0, prev, L.time, false);
    if (!valid()) return;
    // An event asked for another state: show this frame's pose, but skip transitions and the
    // update hook. The request is handled next Update.
    if (L.current != c0 || L.hasPlay) {
      pose(L.current, L.time);
      continue;
    }

    // Transitions: any-state ones first, then the current state's.
    float len = StateLength(cur);
    // Counted in passes and not wrapped: 2.5 is halfway through the third pass.
    double prevN = prev / len, curN = L.time / len;
    // All conditions must hold; an empty list holds, and a condition on an unknown parameter
    // fails.
    auto conditionsHold = [&](const AnimatorStateTransition& tr) {
      for (const AnimatorCondition& cnd : tr.conditions) {
        auto it = rt->params.find(cnd.parameter);
        if (it == rt->params.end()) return false;
        const Runtime::Param& p = it->second;
        float value = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
        switch (cnd.mode) {
          case AnimatorConditionMode::If: if (!p.b) return false; break;
          case AnimatorConditionMode::IfNot: if (p.b) return false; break;
          case AnimatorConditionMode::Greater: if (!(value > cnd.threshold)) return false; break;
          case AnimatorConditionMode::Less: if (!(value < cnd.threshold)) return false; break;
          case AnimatorConditionMode::Equals: if (value != cnd.threshold) return false; break;
          case AnimatorConditionMode::NotEqual: if (value == cnd.threshold) return false; break;
        }
      }
      return true;
    };
    auto exitReached = [&](const AnimatorStateTransition& tr) {
      if (!tr.hasExitTime) return true;
      double e = tr.exitTime;
      // True in the frame that crosses e, once per pass. With e = 0.75, going from 1.7 to 1.8
      // gives floors 0 and 1, so it is reached; from 1.8 to 1.9 both are 1, so it is not. The
      // conditions must therefore hold in that very frame.
      if (e < 1.0) return std::floor(curN - e) > std::floor(prevN - e);
      // From 1 up, the exit time counts from the start of the state and stays reached, so the
      // conditions may come true later.
      return curN >= e;
    };
    const AnimatorStateTransition* taken = nullptr;
    // The current state is ruled out as a destination; otherwise a condition that stays true would
    // restart it every frame. The first match in list order wins.
    for (const auto& tr : layer.anyStateTransitions)
      if (tr.destination != L.current && exitReached(tr) && conditionsHold(tr)) {
        taken = &tr;
        break;
      }
    // A state's own transitions, in contrast, may lead back to itself.
    if (!taken)
      for (const auto& tr : cur.transitions)
        if (exitReached(tr) && conditionsHold(tr)) {
          taken = &tr;
          break;
        }
    if (!taken) {
      pose(L.current, L.time);
      update(L.current, L.time);
      if (!valid()) return;
      continue;
    }
    // Uses up the triggers of the taken transition alone, before any hook runs, so a trigger set
    // by a hook survives. Later layers already see these as false.
    for (const AnimatorCondition& cnd : taken->conditions) {
      auto it = rt->params.find(cnd.parameter);
      if (it != rt->params.end() && it->second.type == AnimatorControllerParameterType::Trigger) it->second.b = false;
    }
    int dest = taken->destination;
    // offset is a fraction of the destination's length: 0.25 of a 2 s state starts it at 0.5 s.
    double destTime = static_cast<double>(taken->offset) * StateLength(layer.states[static_cast<size_t>(dest)]);
    // No blend: the switch is complete within this frame, with the exit hook before the enter
    // hook.
    if (taken->duration <= 0) {
      int left = L.current;
      double leftTime = L.time;
      L.current = dest;
      L.time = destTime;
      exit(left, leftTime);
      if (!valid()) return;
      pose(dest, destTime);
      events(dest, destTime, destTime, true);
      if (!valid()) return;
      enter(dest, destTime);
    } else {
      // The old state stays current until the blend ends and gets its exit hook then. The weight
      // is still 0, so this frame shows its pose alone.
      L.next = dest;
      L.nextTime = destTime;
      L.blendElapsed = 0;
      L.blendDuration = taken->duration;
      pose(L.current, L.time);
      enter(dest, destTime);
      if (!valid()) return;
      update(L.current, L.time);
    }
    if (!valid()) return;
  }
}

}  // namespace engine

