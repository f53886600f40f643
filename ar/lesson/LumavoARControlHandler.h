// LumavoARControlHandler: turns and zooms an AR lesson's content while the globe is not tracked.
//
// The lesson twin of the overlay viewer (ar/tracking/CorvelARControlHandler.h), on the scene
// object of the lesson hub (the target loader adds it there when it is missing). One finger turns
// the content about the main camera's axes; two fingers moving apart draw it nearer, together
// push it away, between 0.25 and 1.5. While the hub reports the globe found, touches do nothing.
//
// It subscribes to the lesson hub on its own object (else the scene's first, by type) when it is
// created, and takes the hub's content at once when there is one:
//   LoadCompleted   EarthTransform becomes the hub's content
//   OnFound         trackingStatus on (touches ignored)
//   OnLost          trackingStatus off, followLength back to 0.55 and the content's local Euler
//                   angles (0, -90, 25) under "ARCamera"
// Unlike the overlay viewer it never takes its distance from the hub: 0.55 in every scene. Its
// subscriptions end with it. The touch rules are shared with the overlay viewer
// (ar/shared/ViewerSteps.h).
//
// Registered as "LumavoARControlHandler" with its fields. Main loop only.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class LumavoModelTrackableHandler;

class LumavoARControlHandler : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("LumavoARControlHandler")

  // --- fields (declaration order) ---
  engine::Ref<engine::Transform> EarthTransform;   // the content, from the hub's LoadCompleted
  engine::Ref<engine::GameObject> FollowCamera;    // "ARCamera"
  bool trackingStatus = false;                     // the content is on the tracked globe
  float lastTouchDistance = 0;                     // pixels between the fingers at the last step
  float mX = 0, mY = 0;                            // this frame's turn input
  float lenMin = 0.25f;
  float lenMax = 1.5f;
  float followLength = 0.55f;                      // distance of the content in front of the camera
  float sensitivity = 10;                          // degrees per unit of turn input
  engine::Vector3 TargetPosition;                  // the point the camera is placed about

  // The per-frame touch step.
  void handleTouches();
  // Turns the content by mX, mY, then zoomView.
  void rotateView();
  // Places the camera object and the content at followLength.
  void zoomView();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<LumavoARControlHandler>& t);

 private:
  void Subscribe();
  engine::Ref<LumavoModelTrackableHandler> hub_;
};

}  // namespace globe
