/*
 * Ties the component's life to the AR engine's process-wide events. Start runs InitVR, which
 * requests initialisation and subscribes; the engine answers later through the two OnArEngine
 * methods, and OnDestroy takes the subscriptions off again. The tags in Tag, paired with this,
 * identify the subscriptions on both sides.
 */
#include "ar/tracking/ARInitialization.h"

#include <string>

#include "engine/scene/Codecs.h"
#include "engine/scene/Subscribers.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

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
  // The key must equal the one given to OwnedBy in InitVR, since the stored lambdas cannot be
  // compared with each other.
  AREngine::initialized -= engine::HandlerKey{this, kInitialized};
  AREngine::started -= engine::HandlerKey{this, kStarted};
}

void ARInitialization::InitVR() {
  if (!AREngine::IsInitialized()) {
    AREngine::Initialize();
    // Scene data can also call InitVR, so it may run again before the engine is initialised; the
    // flag keeps that run from adding the handlers twice.
    if (!hasRegisteredEvents) {
      AREngine::initialized += engine::OwnedBy<engine::ar::InitError>(
          this, kInitialized, [this](engine::ar::InitError e) { OnArEngineInitialized(e); });
      AREngine::started += engine::OwnedBy<>(this, kStarted, [this] { OnArEngineStarted(); });
      hasRegisteredEvents = true;
    }
  }
  SetupScreenOrientation();
}

void ARInitialization::SetupScreenOrientation() {
  engine::Screen::SetAutorotateToPortrait(true);
  engine::Screen::SetAutorotateToPortraitUpsideDown(false);
  engine::Screen::SetAutorotateToLandscapeLeft(true);
  engine::Screen::SetAutorotateToLandscapeRight(true);
  engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
}

void ARInitialization::OnArEngineInitialized(engine::ar::InitError error) {
  if (error != engine::ar::InitError::None) {
    engine::Log::Error(std::string("AR engine initialization failed: ") + engine::ar::ToString(error), name());
    return;
  }
  engine::Log::Info("AR engine initialized successfully", name());
  // vr serves as a switch here: its presence is tested, but the object itself is not touched.
  if (vr) {
    if (engine::ar::ARCameraBehaviour* cam = AREngine::cameraBehaviour()) cam->SetEnabled(false);
  }
}

void ARInitialization::OnArEngineStarted() {
  if (AREngine::cameraBehaviour()) AREngine::SetFocusMode(engine::ar::FocusMode::ContinuousAuto);
}

}  // namespace globe
