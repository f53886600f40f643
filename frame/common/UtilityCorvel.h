// Presence tests, safe show and hide, trimmed text comparison.
//
// "Present" is a reference that is set; "live" is present and not destroyed. The plain tests
// (IsNull/IsNotNull on a Ref's identity) count a destroyed object as present, as the original
// reference tests did; IsNullObject asks whether the object is live.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"

namespace globe {

class UtilityCorvel {
 public:
  // Plain reference tests: a destroyed engine object still counts as present.
  template <typename T>
  static bool IsNull(const engine::Ref<T>& obj) { return !obj.everSet(); }
  template <typename T>
  static bool IsNotNull(const engine::Ref<T>& obj) { return obj.everSet(); }
  static bool IsNull(const void* obj) { return obj == nullptr; }
  static bool IsNotNull(const void* obj) { return obj != nullptr; }
  // True when the engine object is missing or destroyed.
  template <typename T>
  static bool IsNullObject(const engine::Ref<T>& obj) { return !obj; }
  static bool IsNullObject(const engine::Object* obj) { return !obj || !obj->alive(); }

  // Shows or hides the object when it is live; otherwise nothing.
  static void SetObjectActive(const engine::Ref<engine::GameObject>& go, bool active);
  static void SetObjectActive(engine::GameObject* go, bool active);

  // Both texts trimmed, then compared ordinally ignoring case.
  static bool TrimEquals(const std::string& a, const std::string& b);
};

}  // namespace globe
