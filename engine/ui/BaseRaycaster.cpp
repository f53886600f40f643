/*
 * Keeps the list of enabled raycasters and finds the outermost one above a given raycaster.
 * OnEnable and OnDisable maintain the list that All reads.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

#include "engine/core/ProcessState.h"

namespace engine::ui {
namespace {

std::vector<Ref<BaseRaycaster>>& Registry() {
  static std::vector<Ref<BaseRaycaster>>* r = [] {
    RegisterProcessReset([] { Registry().clear(); });
    return new std::vector<Ref<BaseRaycaster>>();
  }();
  return *r;
}

}  // namespace

void BaseRaycaster::OnEnable() {
  auto& r = Registry();
  // Dropping this entry first rules out duplicates and moves a re-enabled raycaster to the end.
  std::erase_if(r, [&](const Ref<BaseRaycaster>& x) { return !x || x.get() == this; });
  r.push_back(this);
}

void BaseRaycaster::OnDisable() {
  std::erase_if(Registry(), [&](const Ref<BaseRaycaster>& x) { return !x || x.get() == this; });
}

std::vector<BaseRaycaster*> BaseRaycaster::All() {
  std::vector<BaseRaycaster*> out;
  for (auto& r : std::vector<Ref<BaseRaycaster>>(Registry()))
    if (r && r->isActiveAndEnabled()) out.push_back(r.get());
  return out;
}

BaseRaycaster* BaseRaycaster::rootRaycaster() const {
  BaseRaycaster* top = const_cast<BaseRaycaster*>(this);
  // The climb does not stop at a match, so the highest raycaster replaces nearer ones.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (BaseRaycaster* r = t->gameObject()->GetComponent<BaseRaycaster>()) top = r;
  return top;
}

}  // namespace engine::ui
