// The AR engine's process-wide state, shared by the engine, the behaviours and the simulator.
// Internal to engine/ar. Reset by engine::ResetProcessState() (see S() in AREngine.cpp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ar/AR.h"
#include "engine/scene/Ref.h"

namespace engine::ar {
class Tracker;
}  // namespace engine::ar

namespace engine::ar::detail {

// What the simulated camera sees of one target name.
struct TargetView {
  Status status = Status::NoPose;
  Pose pose;
};

struct Creation {
  TargetOperationPtr op;
  std::string dataset;
  std::string targetName;
  int framesLeft = 0;
  int64_t requestedInFrame = 0;  // counting starts in the frame after the request
};

struct State {
  // --- initialisation ---
  enum class Init { Idle, Counting, AwaitingPermission, Done };
  Init init = Init::Idle;
  int initFramesLeft = 0;
  int64_t initRequestedInFrame = 0;  // counting starts in the frame after the request
  FocusMode focusMode = FocusMode::Normal;

  // --- what the engine knows of the scene ---
  std::vector<Ref<ARCameraBehaviour>> cameras;     // awoken, not destroyed
  std::vector<Ref<ObserverBehaviour>> observers;   // awoken, not destroyed
  std::vector<Ref<ObserverBehaviour>> pendingReports;  // report once in the next tracking pass
  bool sessionActive = false;
  bool sessionPending = false;  // a session starts at the next tracking pass

  // --- the scene-loaded attach ---
  bool attachEverSubscribed = false;
  std::weak_ptr<int> attachToken;  // expires once the subscriber has left the event

  // --- model-target creations under way ---
  std::vector<Creation> creations;

  // --- the camera pictures loaded from resources, by path ---
  std::map<std::string, Ref<Object>> pictures;
  std::vector<std::string> missingPictures;  // reported once each

  // --- the simulator ---
  std::map<std::string, TargetView> targets;
  TargetView wildcard;  // for names not set one by one ("*")
  InitError nextInitError = InitError::None;
  int initDelayFrames = 1;
  int creationDelayFrames = 2;
  Ref<Object> cameraImage;
};

State& S();

// The simulator as a tracker (Simulator.cpp): in place while no other tracker is installed.
Tracker& SimulatedTracker();

// The engine's lists hold weak entries: a destroyed behaviour drops out at the next prune.
template <typename T>
void Prune(std::vector<Ref<T>>& v) {
  std::erase_if(v, [](const Ref<T>& r) { return !r; });
}
template <typename T>
bool Contains(const std::vector<Ref<T>>& v, const T* p) {
  return std::any_of(v.begin(), v.end(), [&](const Ref<T>& r) { return r.get() == p; });
}
template <typename T>
void AddOnce(std::vector<Ref<T>>& v, T* p) {
  Prune(v);
  if (!Contains(v, p)) v.emplace_back(p);
}
template <typename T>
void RemoveFrom(std::vector<Ref<T>>& v, const T* p) {
  std::erase_if(v, [&](const Ref<T>& r) { return !r || r.get() == p; });
}

// The engine's access to the behaviours' private state.
struct Internals {
  static void MarkStarted(ARCameraBehaviour* c) { c->startedReported_ = true; }
  static void SetStatus(ObserverBehaviour* o, Status s) { o->status_ = s; }
  static void BeginSession(DefaultObserverEventHandler* h) { h->reportedInSession_ = false; }
  static void Attach(DefaultObserverEventHandler* h, ObserverBehaviour* o);
};

// Delivers one status report of an observer (sets its status, places it, raises its event).
void Report(ObserverBehaviour* obs, Status status);
// Puts a tracked observer where the camera sees its target.
void Place(ObserverBehaviour* obs);
// The tracking pass: initialisation answers, keys, session start, reports, placement.
void TrackingPass();
// Sets or clears the picture on the camera behaviour's Camera as the tracking state says.
void UpdateBackground(ARCameraBehaviour* cam);
// The enabled camera behaviour that tracks, or null.
ARCameraBehaviour* TrackingCamera();
// Whether a status places its observer in the world.
inline bool IsPosed(Status s) { return s == Status::Tracked || s == Status::ExtendedTracked || s == Status::Limited; }

}  // namespace engine::ar::detail
