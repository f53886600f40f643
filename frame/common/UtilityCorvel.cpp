/*
 * Shows or hides objects only while they are live, and compares trimmed texts without regard to
 * case.
 */
#include "frame/common/UtilityCorvel.h"

#include "engine/core/Strings.h"

namespace globe {

void UtilityCorvel::SetObjectActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (engine::GameObject* g = go.get()) g->SetActive(active);
}

void UtilityCorvel::SetObjectActive(engine::GameObject* go, bool active) {
  // The null test must come first, as alive() is called through the pointer.
  if (go && go->alive()) go->SetActive(active);
}

bool UtilityCorvel::TrimEquals(const std::string& a, const std::string& b) {
  return engine::EqualsOrdinalIgnoreCase(engine::Trim(a), engine::Trim(b));
}

}  // namespace globe
