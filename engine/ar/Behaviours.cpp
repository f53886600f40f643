// The AR engine's scene components: the camera behaviour, the observers and the default observer
// event handler. Their hooks tell the engine (AREngine.cpp) what exists and what is switched on;
// the engine's tracking pass does the rest.
#include "engine/ar/detail/State.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscribers.h"

namespace engine::ar {
namespace {

using detail::AddOnce;
using detail::RemoveFrom;
using detail::S;

// OnDestroy and Attach unsubscribe with this key, and Attach subscribes with the same owner and
// tag, so a removal hits exactly this handler's own subscription.
HandlerKey HandlerKeyOf(const DefaultObserverEventHandler* h) { return HandlerKey{h, 0x444f4548}; }

}  // namespace

// --- ARCameraBehaviour ---------------------------------------------------------------------------

void ARCameraBehaviour::Reflect(TypeBuilder<ARCameraBehaviour>& t) { t.Field("cameraImage", &ARCameraBehaviour::cameraImage); }

// Being listed is not enough to track: TrackingCamera also requires the camera to be active and
// enabled. OnEnable adds it again through AddOnce, which leaves one entry.
void ARCameraBehaviour::Awake() {
  AREngine::EnsureSceneLoadedAttach();
  AddOnce(S().cameras, this);
}

// If the engine is not initialised yet this does nothing, and the later successful answer raises
// the started event for the cameras alive then.
void ARCameraBehaviour::Start() { AREngine::CameraStarted(this); }

void ARCameraBehaviour::OnEnable() { AREngine::CameraEnabledChanged(this, true); }

// The camera stays listed. The session ends only if no other listed camera is active and enabled.
void ARCameraBehaviour::OnDisable() { AREngine::CameraEnabledChanged(this, false); }

void ARCameraBehaviour::OnDestroy() { RemoveFrom(S().cameras, this); }

// --- observers -----------------------------------------------------------------------------------

void ObserverBehaviour::Reflect(TypeBuilder<ObserverBehaviour>& t) { t.Field("targetName", &ObserverBehaviour::targetName_); }

void ObserverBehaviour::Awake() {
  AddOnce(S().observers, this);
  // A handler that was on the object before its observer takes this one.
  for (auto* h : GetComponents<DefaultObserverEventHandler>()) detail::Internals::Attach(h, this);
}

// During a session this queues one report for the next pass. Otherwise the start of the session
// queues it.
void ObserverBehaviour::OnEnable() { AREngine::ObserverEnabledChanged(this, true); }

void ObserverBehaviour::OnDisable() { AREngine::ObserverEnabledChanged(this, false); }

void ObserverBehaviour::OnDestroy() { RemoveFrom(S().observers, this); }

void ModelTargetBehaviour::Reflect(TypeBuilder<ModelTargetBehaviour>& t) { t.Field("dataset", &ModelTargetBehaviour::dataset); }

void ImageTargetBehaviour::Reflect(TypeBuilder<ImageTargetBehaviour>&) {}

// --- DefaultObserverEventHandler -----------------------------------------------------------------

void DefaultObserverEventHandler::Reflect(TypeBuilder<DefaultObserverEventHandler>& t) {
  t.Field("statusFilter", &DefaultObserverEventHandler::statusFilter)
      .Field("OnTargetFound", &DefaultObserverEventHandler::OnTargetFound)
      .Field("OnTargetLost", &DefaultObserverEventHandler::OnTargetLost);
}

// Covers the observer that woke first, as ObserverBehaviour::Awake covers the reverse order. When
// both run, the second Attach finds the same observer and returns, so there is no double
// subscription.
void DefaultObserverEventHandler::Awake() {
  if (auto* obs = GetComponent<ObserverBehaviour>()) detail::Internals::Attach(this, obs);
}

void DefaultObserverEventHandler::OnDestroy() {
  if (ObserverBehaviour* obs = observer_.get()) obs->OnTargetStatusChanged -= HandlerKeyOf(this);
  observer_.reset();
}

// NoPose is outside every filter, so it always counts as lost.
bool DefaultObserverEventHandler::InFilter(Status s) const {
  switch (statusFilter) {
    case StatusFilter::Tracked: return s == Status::Tracked;
    case StatusFilter::Tracked_ExtendedTracked: return s == Status::Tracked || s == Status::ExtendedTracked;
    case StatusFilter::Tracked_ExtendedTracked_Limited:
      return s == Status::Tracked || s == Status::ExtendedTracked || s == Status::Limited;
  }
  return false;
}

// Raises an event only when the filter result flips, except for the first report, which always
// raises one. With Tracked_ExtendedTracked, the reports NoPose, Tracked, ExtendedTracked, Limited
// give lost, found, nothing, lost.
void DefaultObserverEventHandler::OnStatus(Status s) {
  bool in = InFilter(s);
  if (reportedInSession_ && in == found_) return;
  // Both fields are set before the event is raised, because a listener may change the target's
  // status and re-enter here.
  reportedInSession_ = true;
  found_ = in;
  if (in) OnTargetFound.Invoke();
  else OnTargetLost.Invoke();
}

// A handler follows one observer at a time: moving to another drops the old subscription first.
// Clearing the flag makes the new observer's first report raise an event even if the result is
// unchanged.
void detail::Internals::Attach(DefaultObserverEventHandler* h, ObserverBehaviour* o) {
  if (!h || !o || h->observer_.get() == o) return;
  if (ObserverBehaviour* old = h->observer_.get()) old->OnTargetStatusChanged -= HandlerKeyOf(h);
  h->observer_ = Ref<ObserverBehaviour>(o);
  h->reportedInSession_ = false;
  HandlerKey key = HandlerKeyOf(h);
  o->OnTargetStatusChanged += OwnedBy<ObserverBehaviour*, Status>(h, key.tag, [h](ObserverBehaviour*, Status s) {
    h->OnStatus(s);  // skipped once h is gone
  });
}

}  // namespace engine::ar
