// MonoSingleton<T>: a scene component that exists once for the whole run and makes itself on
// first use.
//
// Instance() answers the live registered component; failing that, the first live component of
// type T on an active object of the loaded scenes (which it registers); failing that, a new
// object "<T> (Singleton)" carrying a new T. The registered object survives scene loads. A
// second component of the same type removes its own object at the end of the frame, so the
// first copy's values stay in force. A derived type overrides OnAwake for its start-up work; it
// must not override Awake without calling MonoSingleton<T>::Awake first.
#pragma once

#include <string>

#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

// The registered type name of T ("AudioControllerCorvel"), for object names.
template <typename T>
std::string SingletonTypeName() {
  if (const engine::TypeInfo* info = engine::TypeRegistry::Of(typeid(T))) return info->name;
  std::string n = typeid(T).name();
  return n;
}

template <typename T>
class MonoSingleton : public engine::MonoBehaviour {
 public:
  // The process-wide instance; never null.
  static T* Instance() {
    if (T* live = Registered().get()) return live;
    if (T* found = engine::FindObjectOfType<T>()) {
      Registered() = found;
      return found;
    }
    engine::GameObject* go = engine::GameObject::Create(SingletonTypeName<T>() + " (Singleton)");
    T* created = go->AddComponent<T>();  // its creation step registers it
    if (!Registered()) Registered() = created;
    engine::Object::DontDestroyOnLoad(go);
    return created;
  }

  // Whether a live instance is registered (without creating one).
  static bool HasInstance() { return static_cast<bool>(Registered()); }

 protected:
  // Start-up work of the derived type; runs once, when this component registers itself.
  virtual void OnAwake() {}

  // The creation step.
  void Awake() override {
    T* self = static_cast<T*>(this);
    T* live = Registered().get();
    if (live && live != self) {
      engine::Object::Destroy(gameObject());
      return;
    }
    Registered() = self;
    engine::Object::DontDestroyOnLoad(gameObject());
    OnAwake();
  }

 private:
  static engine::Ref<T>& Registered() {
    static engine::Ref<T> instance;
    return instance;
  }
};

// SingletonCorvel<T>: a singleton that exists only when a scene carries it. The instance
// registers itself when the engine creates it and survives scene changes; a second instance
// removes its own object at once. When the registered instance is destroyed its registration
// ends with it, so a later instance can register (otherwise every later copy would remove
// itself for the rest of the run).
template <typename T>
class SingletonCorvel : public engine::MonoBehaviour {
 public:
  // The registered instance, or null.
  static T* Instance() { return Registered().get(); }

 protected:
  virtual void OnAwake() {}

  void Awake() override {
    T* self = static_cast<T*>(this);
    T* live = Registered().get();
    if (live) {
      if (live != self) engine::Object::DestroyImmediate(gameObject());
      return;
    }
    Registered() = self;
    engine::Object::DontDestroyOnLoad(gameObject());
    OnAwake();
  }

 private:
  static engine::Ref<T>& Registered() {
    static engine::Ref<T> instance;
    return instance;
  }
};

}  // namespace globe
