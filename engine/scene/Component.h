// Component and Behaviour: what hangs on a scene object.
//
// Component is the base of everything attached to a GameObject (Transform included). Behaviour
// adds the enabled switch and the lifecycle hooks the engine calls; system code derives its scene
// components from MonoBehaviour (the same class under the name the system's developers know).
//
// Hooks are virtual and do not chain to a base class automatically: a derived class calls the
// base hook itself where it wants it. The engine calls:
//   Awake      once, when the component exists on an object that is active in the hierarchy
//              (at creation, or when the object first becomes active), enabled or not;
//   OnEnable   each time it becomes enabled and active in the hierarchy (after Awake);
//   Start      once, before its first Update, only while enabled and active;
//   FixedUpdate / Update / LateUpdate / OnGUI   every step or frame while enabled and active;
//   OnDisable  each time it stops being enabled and active (also before OnDestroy);
//   OnDestroy  once, when it is destroyed, if Awake ran.
// An exception escaping a hook is caught, logged with the object's name, and the frame goes on.
// Tasks started on a behaviour stop when it is destroyed or its object is deactivated (not when
// it is merely disabled), as in the original platform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {

class GameObject;
class Transform;
class Behaviour;

namespace detail {
void SetHookMask(Behaviour& b, uint8_t mask);
}  // namespace detail

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // The scene object this component is attached to (null once detached by destruction).
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const override;
  void SetName(const std::string& n) override;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  template <typename T> T* GetComponent() const;
  template <typename T> std::vector<T*> GetComponents() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent(bool includeInactive = false) const;

  std::string ToString() const override;

  // Bits an engine area sets on its own kinds of component, so that its hot loops tell them
  // apart without a cast (the UI layer marks RectTransform and its UI behaviours).
  uint8_t engineRoles() const { return engineRoles_; }

 protected:
  uint8_t engineRoles_ = 0;
  // Engine-internal notifications for components that track activation (colliders, renderers,
  // canvases). Called after the Behaviour hooks of the same event.
  virtual void OnBecameActive() {}
  virtual void OnBecameInactive() {}

 private:
  friend class GameObject;
  friend struct SceneInternals;
  GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
 public:
  // The enabled switch: a disabled behaviour gets no Start, Update or OnGUI.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks (see the top of this file).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Starts a task owned by this behaviour; its first step runs now. An inactive object refuses
  // (logs an error and returns an empty handle), as the original does.
  TaskHandle StartCoroutine(Task task);
  // Stops one task of this behaviour, or all of them.
  void StopCoroutine(const TaskHandle& handle);
  void StopAllCoroutines();

  // Calls the registered method `method` of this behaviour after `time` seconds of scaled time.
  // An unknown method name is logged and nothing is scheduled.
  void Invoke(const std::string& method, float time);
  // The same, then every repeatRate seconds until cancelled.
  void InvokeRepeating(const std::string& method, float time, float repeatRate);
  // Cancels every pending invocation, or those of one method.
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

  // Lifecycle state, for the engine and tests.
  bool awakeCalled() const { return awoken_; }
  bool startCalled() const { return started_; }

 private:
  friend struct SceneInternals;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
  int slots_[4] = {-1, -1, -1, -1};  // index in each per-frame hook list while enabled and active
  // Which per-frame hooks the type overrides (bit i: FixedUpdate, Update, LateUpdate, OnGUI); set
  // by detail::MakeComponent. All bits for a behaviour made otherwise, which costs only calls to
  // the empty base hooks.
  uint8_t hookMask_ = 0x0F;
  friend void detail::SetHookMask(Behaviour& b, uint8_t mask);
  struct PendingInvoke { std::string method; TaskHandle task; };
  std::vector<PendingInvoke> invokes_;
  int invokeOwnerTag_ = 0;     // address used as the owner key of invocation tasks
};

// The name the system's scene components derive from.
using MonoBehaviour = Behaviour;

namespace detail {
inline void SetHookMask(Behaviour& b, uint8_t mask) { b.hookMask_ = mask; }

// Whether T overrides hook H, from the type of &T::H: it names Behaviour while no class between
// overrides it. A hook that cannot be named from here (declared protected or private in T) counts
// as overridden, so at worst a behaviour's empty base hook gets called.
#define ENGINE_OVERRIDES_HOOK(T, H) \
  (!requires { requires std::is_same_v<decltype(&T::H), void (Behaviour::*)()>; })
template <typename T>
constexpr uint8_t HookMaskOf() {
  return static_cast<uint8_t>((ENGINE_OVERRIDES_HOOK(T, FixedUpdate) ? 1u : 0u) |
                              (ENGINE_OVERRIDES_HOOK(T, Update) ? 2u : 0u) |
                              (ENGINE_OVERRIDES_HOOK(T, LateUpdate) ? 4u : 0u) |
                              (ENGINE_OVERRIDES_HOOK(T, OnGUI) ? 8u : 0u));
}
#undef ENGINE_OVERRIDES_HOOK

// Every component the engine adds is made here, so a behaviour joins only the per-frame hook
// lists of the hooks its type has.
template <typename T>
std::unique_ptr<T> MakeComponent() {
  auto c = std::make_unique<T>();
  if constexpr (std::is_base_of_v<Behaviour, T>) SetHookMask(*c, HookMaskOf<T>());
  return c;
}
}  // namespace detail

}  // namespace engine
