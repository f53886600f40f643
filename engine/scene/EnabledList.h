// EnabledList<T>: the components of one type that are enabled now, in the order they were
// enabled — what a renderer walks for its cameras, lights and renderers each frame.
//
//   void Light::OnEnable() { EnabledList<Light>::Instance().Add(this); }
//   void Light::OnDisable() { EnabledList<Light>::Instance().Remove(this); }
//   for (Light* l : EnabledList<Light>::Instance().Live()) ...
//
// Entries are weak: a destroyed component drops out. One list per type for the process, emptied
// by the process reset.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/scene/Ref.h"

namespace engine {

template <typename T>
class EnabledList {
 public:
  static EnabledList& Instance() {
    static EnabledList list;
    static bool registered = [] {
      RegisterProcessReset([] { Instance().items_.clear(); });
      return true;
    }();
    (void)registered;
    return list;
  }

  // Puts t last (moving it there if it is listed already).
  void Add(T* t) {
    Remove(t);
    items_.push_back(Ref<T>(t));
  }
  void Remove(T* t) {
    std::erase_if(items_, [t](const Ref<T>& r) { return !r || r.get() == t; });
  }
  // The live entries that are active and enabled, in order.
  std::vector<T*> Live() const {
    std::vector<T*> out;
    for (auto& r : items_)
      if (T* t = r.get(); t && t->isActiveAndEnabled()) out.push_back(t);
    return out;
  }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace engine
