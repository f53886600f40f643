/*
 * Connects the shared viewer templates to one hub. Awake or Start picks the hub, whose callbacks
 * then set the content, the tracking flag and the distance. Each Update runs through the
 * templates, which call back into handleTouches, rotateView and zoomView here, so a change to one
 * of these members changes the shared path too.
 */
#include "ar/tracking/CorvelARControlHandler.h"

#include "ar/shared/ViewerSteps.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "engine/scene/Codecs.h"

namespace globe {

void CorvelARControlHandler::Reflect(engine::TypeBuilder<CorvelARControlHandler>& t) {
  t.Field("lenMin", &CorvelARControlHandler::lenMin)
      .Field("lenMax", &CorvelARControlHandler::lenMax)
      .Field("sensitivity", &CorvelARControlHandler::sensitivity)
      .Field("TargetPosition", &CorvelARControlHandler::TargetPosition);
}

void CorvelARControlHandler::Awake() {
  FollowCamera = engine::GameObject::Find("ARCamera");
  Follow(ardetail::FindHub<CorvelTrackableHandler>(this));
}

void CorvelARControlHandler::Start() {
  // The hub may have joined the scene after this viewer woke.
  if (!handler_) Follow(ardetail::FindHub<CorvelTrackableHandler>(this));
}

void CorvelARControlHandler::OnDestroy() { ardetail::ViewerUnfollow(this, handler_.get()); }

void CorvelARControlHandler::Follow(CorvelTrackableHandler* hub) {
  // With no hub yet, handler_ stays empty and Start tries again; once it is set, Start does not
  // subscribe a second time.
  if (!hub) return;
  handler_ = hub;
  ardetail::ViewerFollow(this, hub, [](const CorvelTrackableHandler& h) { return h.cameraLen(); });
  // ViewerFollow sets the distance only on a lost, so the starting value is taken here.
  followLength = hub->cameraLen();
}

void CorvelARControlHandler::Update() { ardetail::ViewerUpdate(*this); }
void CorvelARControlHandler::handleTouches() { ardetail::ViewerHandleTouches(*this); }
void CorvelARControlHandler::rotateView() { ardetail::ViewerRotate(*this); }
void CorvelARControlHandler::zoomView() { ardetail::ViewerZoom(*this); }

}  // namespace globe
