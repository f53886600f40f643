// TouchHandlerCorvel: the base of the overlay touch handlers, one per overlay scene on the
// follower camera (the camera that shows a picked item's detail model).
//
// Touches become three things: a tap (a finger lifted within GlobalScriptCorvel::TouchCheckSpan of
// its touch-down) picks an item through SelectGameObject and opens its detail view (ShowTarget);
// one finger moving orbits the camera around tragetObject (4 degrees per axis unit, yaw clamped
// to [-30, 30], pitch to [0, 90]); two fingers pinch the distance within [lenMin, lenMax]. While a
// detail is shown the right 40 % of the screen takes no gestures. Each overlay derives its own
// handler and overrides how an item is picked and what opening and closing do; the gestures, the
// orbit camera and the ray test stay here.
//
// The pinch step divides by the finger distance of the previous step; two fingers that went down
// on the same pixel give a distance of 0, so such a step only records the new distance, and the
// camera pose is never given a value that is not finite.
//
// FitDetailModel is the detail-model fit the model-showing overlays share: the model is centred
// on its parent, the orbit distances follow its size by the overlay's factors, and a box collider
// is added unless it has one. LoadDetailModel and DestroyDetailModel load the detail model into the
// look target's model loader and clear it again; a model that arrives after the view closed is
// destroyed unseen, and clearing cancels the loads still running, so the stage never holds a
// model of a view that has closed or of an earlier pick.
//
// Registered as "TouchHandlerCorvel" with the scene fields tragetObject and touchEnable.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class TouchHandlerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("TouchHandlerCorvel")
  static void Reflect(engine::TypeBuilder<TouchHandlerCorvel>& t);
  using Action = std::function<void()>;

  // --- fields (declaration order) ---
  engine::Ref<engine::Transform> tragetObject;  // look target; carries the detail-model loader
  bool touchEnable = true;
  engine::Ref<engine::Transform> selectedTransform;  // the picked item
  bool showView = false;                              // a detail view is shown

  // The factors of the detail-model fit, each times the model's size a.
  struct FitFactors {
    float lookLength, lookHeight, lenMin, lenMax;
  };

  void Awake() override {}
  void Update() override;

  // Opens the detail view of the picked item. The base discards the follower camera's picture.
  virtual void ShowTarget(Action func);
  // Closes the detail view: showView off, func when given, the selection cleared.
  virtual void HideTarget(Action func);
  // Restores the camera's start pose.
  virtual void resetView();
  // Places the camera from the orbit state.
  virtual void CameraView();
  // Tries to pick an item under a screen point (see the base form in the .cpp).
  virtual bool SelectGameObject(engine::Vector2 point, const std::string& tagName, Action func);
  // One frame of touch gestures.
  virtual void handleTouches();
  // The mouse twin of handleTouches (nothing calls it each frame).
  virtual void handleClicks();

  // Discards the follower camera's target texture contents, when it renders into one.
  void ReleaseRenderTexture();
  // Enables or disables every renderer and collider under target, inactive ones included.
  static void enableTarget(engine::GameObject* target, bool enable);
  static float ClampAngleX(float angle) { return engine::Mathf::Clamp(angle, -30.0f, 30.0f); }
  static float ClampAngleY(float angle) { return engine::Mathf::Clamp(angle, 0.0f, 90.0f); }

  // Orbit state (read by tests and subclasses).
  float lookLength = 20;
  float lookHeight = 0.5f;
  float lenMin = 17;
  float lenMax = 25;
  float mX = 0;
  float mY = 0;

 protected:
  engine::Ref<engine::Transform> followCameraTransform;
  engine::Ref<engine::Transform> targetParent;
  int id = -1;
  engine::RaycastHit mHit;
  engine::Quaternion followRotation;
  float lastScrollWheel = 0;
  float mLastTouchDistance = 0;
  float waitTime = 0;
  float lenghtValue = 100;
  float lookLengthInLocalConfig = 20;
  float preMX = -1;
  float preMY = 30;

  // A hit collider on the layer "UI" under the point (false while a detail is shown).
  bool isHitUI(engine::Vector2 point);
  // The base's pick: selectedTransform = the hit collider's parent, func, the log line.
  void selectGameObjctAction(Action func);
  // Casts the pick ray through point against the layer mask -255 into mHit.
  bool CastPickRay(engine::Vector2 point);
  // The first child of item's first child, whose name is the detail-model id in the overlays
  // that keep it two levels down; null when there is none.
  static engine::GameObject* GrandchildOf(engine::Transform* item);
  // Loads the detail model of the id named by idObject (none: nothing) from group + id + groupEnd
  // into tragetObject's model loader; arrived runs with the model unless the view has closed by
  // then, in which case the model is destroyed unseen. Set showView before: a template already
  // loaded can arrive within the call.
  void LoadDetailModel(engine::GameObject* idObject, const std::string& group, const std::string& groupEnd,
                       std::function<void(engine::GameObject*)> arrived);
  // Destroys the detail model under tragetObject and cancels its loads still running.
  void DestroyDetailModel();
  // Fits the orbit to model (see the file comment); addCollider false leaves colliders alone.
  void FitDetailModel(engine::GameObject* model, const FitFactors& factors, bool addCollider = true);
};

}  // namespace globe
