#include "ar/tracking/ARInitialization.h"

#include <functional>
#include <string>

#include "ar/tracking/detail/TrackingSteps.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

ENGINE_REGISTER_TYPE(globe::ARInitialization, engine::MonoBehaviour, "ARInitialization")

namespace globe {

using engine::ar::AREngine;

namespace {
enum Tag : uintptr_t { kInitialized = 1, kStarted };
}

void ARInitialization::Reflect(engine::TypeBuilder<ARInitialization>& t) {
  t.Field("hasRegisteredEvents", &ARInitialization::hasRegisteredEvents)
      .Field("vr", &ARInitialization::vr)
      .Method("InitVR", &ARInitialization::InitVR);
}

void ARInitialization::Start() { InitVR(); }

void ARInitialization::OnDestroy() {
  AREngine::initialized -= engine::HandlerKey{this, kInitialized};
  AREngine::started -= engine::HandlerKey{this, kStarted};
}

void ARInitialization::InitVR() {
  if (!AREngine::IsInitialized()) {
    AREngine::Initialize();
    if (!hasRegisteredEvents) {
      engine::Ref<ARInitialization> self(this);
      AREngine::initialized += trackingdetail::OwnedBy<engine::ar::InitError>(
          this, kInitialized, std::function<void(engine::ar::InitError)>([self](engine::ar::InitError e) {
            if (ARInitialization* a = self.get()) a->OnArEngineInitialized(e);
          }));
      AREngine::started += trackingdetail::OwnedBy<>(this, kStarted, std::function<void()>([self] {
        if (ARInitialization* a = self.get()) a->OnArEngineStarted();
      }));
      hasRegisteredEvents = true;
    }
  }
  SetupScreenOrientation();
}

void ARInitialization::SetupScreenOrientation() {
  // Portrait, landscape left and landscape right may be turned to; upside down may not. The
  // engine's screen records the orientation request only, so auto-rotation is all it is told.
  engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
}

void ARInitialization::OnArEngineInitialized(engine::ar::InitError error) {
  if (error != engine::ar::InitError::None) {
    engine::Log::Error(std::string("AR engine initialization failed: ") + engine::ar::ToString(error), name());
    return;
  }
  engine::Log::Info("AR engine initialized successfully", name());
  if (vr) {
    if (engine::ar::ARCameraBehaviour* cam = AREngine::cameraBehaviour()) cam->SetEnabled(false);
  }
}

void ARInitialization::OnArEngineStarted() {
  if (AREngine::cameraBehaviour()) AREngine::SetFocusMode(engine::ar::FocusMode::ContinuousAuto);
}

}  // namespace globe
