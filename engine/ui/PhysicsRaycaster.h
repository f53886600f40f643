// PhysicsRaycaster: lets pointer events reach 3-D objects that have colliders.
//
// Put it on an object with a Camera (without one it uses Camera::main()). For each pointer it casts
// the camera's ray through the pointer position against the colliders on the layers the camera
// draws and that eventMask lets through, as far as the far clip plane, and reports every hit
// (nearest first; at most maxRayIntersections of them when that is above 0) with the collider's
// object, the distance, the hit point and normal. A pointer outside the camera's viewport hits
// nothing. Triggers count as Physics::queriesHitTriggers says.
//
// This file also drives the physics mouse messages (IMouseHandler in engine/physics/Physics.h):
// once per frame, in FramePhase::Input after input sampling (the player's frame system
// "physics.mouse-messages"), SendMouseMessages hands the mouse position and button 0 to
// Physics::SendMouseEvents (the UI library is the layer that sees both input and physics).
#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class PhysicsRaycaster : public BaseRaycaster {
 public:
  ENGINE_TYPE_NAME("PhysicsRaycaster")
  static void Reflect(TypeBuilder<PhysicsRaycaster>& t);
  // This frame's physics mouse messages (see the top of this file).
  static void SendMouseMessages();

  // Layers the raycaster may hit, together with the camera's culling mask (-1: all).
  int eventMask = -1;
  // At most this many hits per pointer; 0 for all of them.
  int maxRayIntersections = 0;

  // The Camera on this object, else the main camera (null if neither exists).
  Camera* eventCamera() const override;
  // The camera's culling mask and eventMask together (eventMask alone without a camera).
  int finalEventMask() const;
  // The camera's depth (0 without a camera).
  int depth() const;
  void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;

 private:
  Camera* camera() const;
};

}  // namespace engine::ui
