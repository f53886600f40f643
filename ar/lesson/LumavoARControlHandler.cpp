/*
 * Connects the viewer to its hub and passes the frame, touch, turn and zoom steps to shared
 * functions that work on this object's own fields. Awake tries to subscribe, Start retries once,
 * and OnDestroy undoes it.
 */
#include "ar/lesson/LumavoARControlHandler.h"

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/shared/ViewerSteps.h"
#include "engine/scene/Codecs.h"

namespace globe {

void LumavoARControlHandler::Reflect(engine::TypeBuilder<LumavoARControlHandler>& t) {
  t.Field("EarthTransform", &LumavoARControlHandler::EarthTransform)
      .Field("FollowCamera", &LumavoARControlHandler::FollowCamera)
      .Field("trackingStatus", &LumavoARControlHandler::trackingStatus)
      .Field("lastTouchDistance", &LumavoARControlHandler::lastTouchDistance)
      .Field("mX", &LumavoARControlHandler::mX)
      .Field("mY", &LumavoARControlHandler::mY)
      .Field("lenMin", &LumavoARControlHandler::lenMin)
      .Field("lenMax", &LumavoARControlHandler::lenMax)
      .Field("followLength", &LumavoARControlHandler::followLength)
      .Field("sensitivity", &LumavoARControlHandler::sensitivity)
      .Field("TargetPosition", &LumavoARControlHandler::TargetPosition);
}

void LumavoARControlHandler::Awake() {
  // Looked up before subscribing, since the hub's content may be taken during that call.
  FollowCamera = engine::GameObject::Find("ARCamera");
  Subscribe();
}

// A viewer added before its hub existed subscribes once it has a first frame.
void LumavoARControlHandler::Start() {
  // An empty hub_ means Awake found none; the check prevents a second subscription.
  if (!hub_) Subscribe();
}

void LumavoARControlHandler::Subscribe() {
  auto* hub = ardetail::FindHub<LumavoModelTrackableHandler>(this);
  if (!hub) return;
  hub_ = hub;
  // The distance callback ignores the hub it is given and returns the constant.
  ardetail::ViewerFollow(this, hub,
                         [](const LumavoModelTrackableHandler&) { return LumavoModelTrackableHandler::kCameraLen; });
}

// hub_ may be empty here, so null can be passed on.
void LumavoARControlHandler::OnDestroy() { ardetail::ViewerUnfollow(this, hub_.get()); }

void LumavoARControlHandler::Update() { ardetail::ViewerUpdate(*this); }
void LumavoARControlHandler::handleTouches() { ardetail::ViewerHandleTouches(*this); }
void LumavoARControlHandler::rotateView() { ardetail::ViewerRotate(*this); }
void LumavoARControlHandler::zoomView() { ardetail::ViewerZoom(*this); }

}  // namespace globe
