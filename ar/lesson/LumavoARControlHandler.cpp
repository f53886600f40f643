#include "ar/lesson/LumavoARControlHandler.h"

#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/detail/ARTwinShared.h"
#include "ar/lesson/detail/ViewerTouch.h"
#include "engine/scene/Find.h"

ENGINE_REGISTER_TYPE(globe::LumavoARControlHandler, engine::MonoBehaviour, "LumavoARControlHandler")

namespace globe {

namespace {
constexpr float kStartLength = 0.55f;
enum Tag : uintptr_t { kLoadCompleted = 1, kFound, kLost };
}  // namespace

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
  FollowCamera = engine::GameObject::Find("ARCamera");
  Subscribe();
}

// A viewer added before its hub existed subscribes once it has a first frame.
void LumavoARControlHandler::Start() {
  if (!hub_) Subscribe();
}

void LumavoARControlHandler::Subscribe() {
  auto* hub = engine::FindObjectOfType<LumavoModelTrackableHandler>();
  if (!hub) return;
  hub_ = hub;
  hub->LoadCompleted += ardetail::OwnedBy<>(this, kLoadCompleted, [this] {
    if (LumavoModelTrackableHandler* h = hub_.get())
      if (engine::GameObject* content = h->ModelContent()) EarthTransform = content->transform();
  });
  hub->OnFound += ardetail::OwnedBy<std::string>(this, kFound, [this](std::string) { trackingStatus = true; });
  hub->OnLost += ardetail::OwnedBy<std::string>(this, kLost, [this](std::string) {
    trackingStatus = false;
    followLength = kStartLength;
    if (LumavoModelTrackableHandler* h = hub_.get())
      if (engine::GameObject* content = h->ModelContent())
        content->transform()->SetLocalEulerAngles(engine::Vector3(0, -90, 25));
  });
}

void LumavoARControlHandler::OnDestroy() {
  if (LumavoModelTrackableHandler* h = hub_.get()) {
    h->LoadCompleted -= engine::HandlerKey{this, kLoadCompleted};
    h->OnFound -= engine::HandlerKey{this, kFound};
    h->OnLost -= engine::HandlerKey{this, kLost};
  }
}

void LumavoARControlHandler::Update() { ardetail::ViewerUpdate(*this); }
void LumavoARControlHandler::handleTouches() { ardetail::ViewerHandleTouches(*this); }
void LumavoARControlHandler::rotateView() { ardetail::ViewerRotate(*this); }
void LumavoARControlHandler::zoomView() { ardetail::ViewerZoom(*this); }

}  // namespace globe
