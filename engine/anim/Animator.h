// Animator: runs an AnimatorController's state machines on a scene object.
//
//   auto* animator = GetComponent<Animator>();
//   animator->Play("g2_2_2_1", 0, 0.0f);       // state by name on layer 0 from its start
//   animator->Play("Show");                    // layer -1: the first layer that has the state
//   animator->SetTrigger("Show");
//   animator->speed = 0;                       // holds
//   AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
//   if (info.IsTag("taitannike")) ... info.normalizedTime ...
//
// Each layer has one current state (and, during a blend, the next one). Every frame's animator
// step, while the component is enabled on an active object: a pending Play switches state at
// once (no blend); a layer with no state yet enters its default state; otherwise the state's time
// advances by the frame's scaled time × speed × the state's speed, its clip's events are called,
// then the layer's transitions are tried (any-state ones first, then the state's, in order), and
// the pose is written (layers in order, a later one over an earlier). On the frame a state is
// entered its pose is written at its starting time without advancing. A transition with a
// duration blends the two states' poses for that many seconds (of animator time).
//
// State behaviours: for each state, the StateMachineBehaviour types the controller names are
// created (through the type registry) for each animator, with their fields. OnStateEnter runs when
// the state is entered (by Play, by a transition's start, or as default), OnStateUpdate on every
// later step while it is current or blending, OnStateExit when it is left (Play elsewhere or the
// end of a transition), each given the animator, the state's info and the layer.
//
// Scene fields: "runtimeAnimatorController" (a controller reference: {"asset": ...} or
// {"address": ...}), "speed".
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  int tagHash = 0;
  float normalizedTime = 0.0f;  // whole passes + the fraction of the current one
  float length = 0.0f;          // seconds of one pass at the state's speed
  float speed = 1.0f;
  float speedMultiplier = 1.0f;
  bool loop = false;
  // Whether name is the state's name or "Layer.State".
  bool IsName(const std::string& name) const;
  bool IsTag(const std::string& tag) const;
};

// A behaviour attached to animator states in the controller. Derive, override, register with
// RegisterType<MyBehaviour, engine::StateMachineBehaviour>("MyBehaviour") in its library's registration call.
class StateMachineBehaviour : public Object {
 public:
  ENGINE_TYPE_NAME("StateMachineBehaviour")
  virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

class Animator final : public Behaviour {
 public:
  ENGINE_TYPE_NAME("Animator")
  static void Reflect(TypeBuilder<Animator>& t);
  Animator();
  ~Animator() override;

  // The hash the state infos carry for a name.
  static int StringToHash(const std::string& name);

  AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  void SetRuntimeAnimatorController(AnimatorController* c);
  float speed = 1.0f;

  // Plays a state by name on a layer (-1: the first layer that has it) from a normalised time
  // (the default: from the start, unless the state is already current, which then goes on).
  // A name no layer has plays nothing (a warning).
  void Play(const std::string& stateName, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());
  void Play(int stateNameHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
  bool HasState(int layer, int stateHash) const;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(const std::string& name) const;
  // The behaviours of a type on every state.
  template <typename T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (Object* o : AllBehaviours())
      if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
  }

  // Advances the animator by deltaTime seconds (before speed) now. The frame's animator step
  // calls it with the frame's scaled time.
  void Update(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Runtime;
  bool TryPlay(int hash, int layer, float normalizedTime);
  void SetParameter(const std::string& name, const std::function<void(float&, int&, bool&)>& set);
  void Bind();
  void Unbind();
  std::vector<Object*> AllBehaviours() const;

  Ref<AnimatorController> controller_;
  std::unique_ptr<Runtime> rt_;
};

}  // namespace engine
