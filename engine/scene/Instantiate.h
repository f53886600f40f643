// Instantiate: copies of scene objects and of templates.
//
//   GameObject* copy = Instantiate(original);                        // same world pose, a root
//   GameObject* item = Instantiate(rowTemplate, list->transform());  // local pose under a parent
//   Tile* tile = Instantiate(tilePrefabComponent, grid);             // the copy's matching component
//   GameObject* fade = Instantiate(Resources::Load<Prefab>("Transitions/SMFadeTransition"));
//
// A copy is made through the scene-file serialization: the original tree is written and read
// back as new objects, so a copy carries exactly what scene data can carry (declared fields,
// persistent event calls), never runtime listeners or undeclared state. References that point
// inside the copied tree are remapped to the copies; references to anything outside (other
// objects, assets) still point at the same things. The copy's root is named as on the original
// platform: name + "(Clone)", without a space; objects below it keep their names.
//
// Placement: without a parent the copy is a root of the active scene (of the scene being built,
// inside a scene builder) at the original's world position and rotation; with a parent it keeps
// the original's local pose under it, or its world pose when worldPositionStays is true. The
// position/rotation forms set the world pose. A template's root pose counts as local.
//
// Awake and OnEnable of the copy run inside the call, after every field and reference of the
// copy is set, when the copy ends up active in the hierarchy; Start waits for the next frame as
// usual. A null or destroyed original raises ArgumentError, as the original platform does.
#pragma once

#include <type_traits>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies the component's whole scene object; returns the copy's component at the same place.
Component* Instantiate(Component* original, Transform* parent = nullptr, bool worldPositionStays = false);
Component* Instantiate(Component* original, const Vector3& position, const Quaternion& rotation,
                       Transform* parent = nullptr);
GameObject* Instantiate(Prefab* prefab, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The typed forms: Instantiate(myButton) gives the copy's Button.
template <typename T>
  requires(std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>)
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
  return static_cast<T*>(Instantiate(static_cast<Component*>(original), parent, worldPositionStays));
}
template <typename T>
  requires(std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>)
T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  return static_cast<T*>(Instantiate(static_cast<Component*>(original), position, rotation, parent));
}

}  // namespace engine
