// CorvelARControlHandler: the 3-D viewer of a globe overlay.
//
// Sits on "ObjectTarget" beside the scene's CorvelTrackableHandler (the model-target loader adds
// it when the object has none). While the globe is not tracked, one finger that moves turns the
// content about the main camera's right and up axes (sensitivity degrees per unit of the "Mouse X"
// and "Mouse Y" axes, times -0.5), and two fingers moving against each other bring it nearer
// (spreading) or push it away (pinching) at about one unit per second, between lenMin and lenMax.
// Every step places the camera rig "ARCamera" at followLength behind TargetPosition and the
// content at the centre of the view, followLength in front of the camera.
//
// It follows the hub on its own object (else the scene's first): LoadCompleted takes the content's
// transform, OnFound stops the touches (tracked, or the first half of entering 3-D mode), OnLost
// starts them again, puts the distance back to the hub's cameraLen and turns the content to its
// starting angles (0, -90, 25) under "ARCamera". Its subscriptions end with it. Touches that start
// over the UI, touches while tracked and touches before the content has arrived do nothing; a
// pinch whose last distance is 0 starts the pinch, so no division by zero or NaN ever reaches the
// distance. The touch rules are shared with the lesson twin (ar/shared/ViewerSteps.h).
//
// Registered as "CorvelARControlHandler" with the fields lenMin, lenMax, sensitivity and
// TargetPosition. Main loop only.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class CorvelTrackableHandler;

class CorvelARControlHandler : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("CorvelARControlHandler")
  static void Reflect(engine::TypeBuilder<CorvelARControlHandler>& t);

  // The content's transform, from the hub's content.
  engine::Ref<engine::Transform> EarthTransform;
  // The camera rig "ARCamera".
  engine::Ref<engine::GameObject> FollowCamera;
  // The content is on the tracked globe (or 3-D mode is being entered): touches are ignored.
  bool trackingStatus = false;
  // Pixels between the two fingers at the last zoom step.
  float lastTouchDistance = 0;
  // The turn input of the current frame.
  float mX = 0, mY = 0;
  float lenMin = 0.3f;
  float lenMax = 1.5f;
  // Distance of the content in front of the camera.
  float followLength = 0.55f;
  // Degrees of turn per unit of turn input.
  float sensitivity = 10.0f;
  // The point about which the camera is placed.
  engine::Vector3 TargetPosition = engine::Vector3::zero();

  // One frame's touch handling (see the top of the file).
  void handleTouches();
  // Turns the content by mX, mY, then zoomView().
  void rotateView();
  // Places the camera rig and the content.
  void zoomView();

  // The hub this viewer follows, or null.
  CorvelTrackableHandler* handler() const { return handler_.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Follow(CorvelTrackableHandler* hub);

  engine::Ref<CorvelTrackableHandler> handler_;
};

}  // namespace globe
