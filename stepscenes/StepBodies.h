// The 3-D bodies of the running step scene, found by object name.
//
//   StepBodies::Add(gameObject());                        // a body component, when created
//   engine::GameObject* mars = StepBodies::Find("Mars");   // the planet, never its button
//
// The step scenes name a planet's scene object, its bottom button and its card alike (the
// planet's code), so a plain search by name may well answer with the button. The body
// components (orbits, spins, orbit circles, the earth's season positions) put their objects
// here when they are created and take them out when they are destroyed, and the scenes resolve
// a planet's name only among them. Find3D is for the few named scene objects that carry no
// body component (the earth-home scene's sun and lights): it searches the open scene, inactive
// objects included, and passes over everything on a canvas.
//
// Reset by engine::ResetProcessState(). Main thread.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"

namespace globe {

class StepBodies {
 public:
  // Adds a body (once per caller; each Add is taken back by one Remove).
  static void Add(engine::GameObject* body);
  static void Remove(engine::GameObject* body);
  // The first registered body of that name that still exists, or null.
  static engine::GameObject* Find(const std::string& name);
  // A registered body of that name, else the first object of that name in the loaded scenes
  // that is not part of a UI (no RectTransform on it or above it), inactive ones included.
  static engine::GameObject* Find3D(const std::string& name);
};

}  // namespace globe
