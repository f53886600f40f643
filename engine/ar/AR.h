// engine::ar: the AR tracking engine layer.
//
// What the system's AR components call: a process-wide engine (initialise, its initialised and
// started events, the camera device's focus mode, asynchronous creation of a model target from a
// dataset), the camera behaviour on the scene object "ARCamera", observers (model and image
// targets) with a tracking status and a pose, and the default observer event handler that turns
// status reports into found and lost through a status filter. The backend is a simulated tracker
// (`Simulator`): tests, player script lines and keys in the window say what the camera would see.
//
// Rules the system relies on:
//   - Initialize() answers in a later frame: `initialized` is raised with the error value (None on
//     success); on success `started` follows in the same frame when a camera behaviour is alive.
//     Initialising an engine that is initialised, or whose initialisation is under way, does
//     nothing. The engine state outlives scenes.
//   - `started` is raised again in each later scene that carries an AR camera behaviour: when
//     such a behaviour starts (its Start hook) and the engine is initialised. A behaviour causes at
//     most one `started`; one raise covers every behaviour alive at that moment.
//   - While the camera behaviour is enabled and the engine initialised, the camera's picture is the
//     background of the "ARCamera" camera and tracking runs. Nothing is reported while it is off.
//   - Switching the camera behaviour on starts a tracking session: each enabled observer reports
//     its status once, changed or not (so a globe that is not in view gives a first lost). During
//     a session an observer reports whenever its status changes. A disabled observer never
//     reports; enabling one while a session runs makes it report once.
//   - The default observer event handler treats the first report of a session as a fresh start:
//     lost when the status is outside its filter, found when inside; later reports raise found or
//     lost only when the status crosses the filter.
//   - The engine subscribes its own scene-loaded handler (key `SceneLoadedAttachKey()`) to
//     SceneManager::sceneLoaded when first used; it adds a camera behaviour to the main camera's
//     object when that has none. Removing it is what the system does at start-up.
//   - A model target is created from a dataset file of the engine's dataset folder (built-in
//     resources "AR/Datasets/"); the operation fails for a missing file or an unknown target
//     name. On success the target's object is created in the active scene at completion, enabled.
//   - Everything runs on the main loop.
//
// When things happen (this backend). The engine works in one frame system early in each frame
// (FramePhase::Input, right after input sampling), so Start, Update and tasks see this frame's
// answers, reports and poses:
//   - The initialised answer comes in that pass once the delay has run out (SetInitDelayFrames).
//     A camera permission that is not granted yet is asked for first (CameraPermission); its
//     answer arrives in the same frame's main-loop drain, and a refusal fails the initialisation
//     with CameraPermissionDenied. A forced error (SetInitError) fails the next initialisation
//     only.
//   - Session-start reports (camera behaviour switched on, or initialisation done while it is
//     on) and the one report of an observer enabled during a session are delivered in the next
//     tracking pass, never inside the call that switched something on: the objects of a scene
//     being loaded, and a handler added right after its target, all hear the first report. An
//     observer switched off again before that pass does not report.
//   - A status change given to the simulator while a session runs is reported at once, inside
//     Simulator::SetTargetStatus (an observer still waiting for its first report of the session
//     reports only in the pass, with the newest status).
//   - While a session runs, each enabled observer whose status is Tracked, ExtendedTracked or
//     Limited is placed in every pass (and on each report) at the AR camera's transform applied
//     to its target's Pose; a target out of view stays where it was last seen.
//   - While tracking runs, the camera picture is the backgroundTexture of the Camera beside the
//     camera behaviour (Camera.h); it is cleared when tracking stops.
//   - A model target is created, or its operation fails, in the tracking pass once its delay has
//     run out (SetTargetCreationDelayFrames); the dataset is an XML file whose <ModelTarget
//     name="..."/> elements (anywhere in the document) name its targets.
//   - Exceptions of handlers are logged at the raise; the frame goes on.
// engine::ResetProcessState() restores the engine (not initialised, no session, events cleared,
// scene-loaded attach not subscribed) and the simulator's defaults; the frame system and the
// script command stay registered.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/AsyncOperation.h"

namespace engine {
class Texture2D;
}

namespace engine::ar {

namespace detail {
struct Internals;  // the engine's access to the behaviours' state (engine/ar/detail/State.h)
}

// Tracking status of an observer, the original's values.
enum class Status { NoPose = 0, Limited = 1, Tracked = 2, ExtendedTracked = 3 };

enum class FocusMode { Normal = 0, TriggerAuto = 1, ContinuousAuto = 2, Infinity = 3, Macro = 4 };

// Error value of the initialised event; None on success.
enum class InitError { None = 0, CameraPermissionDenied, CameraUnavailable, LicenseInvalid, Internal };
// The value's name: "None", "CameraPermissionDenied", "CameraUnavailable", "LicenseInvalid", "Internal".
const char* ToString(InitError e);

// Pose of a target relative to the AR camera: position in metres in the camera's frame, rotation
// relative to the camera.
struct Pose {
  Vector3 position{0, 0, 0.6f};
  Quaternion rotation = Quaternion::identity();
};

// The camera behaviour of the AR engine, on the scene object "ARCamera" beside its Camera.
class ARCameraBehaviour final : public Behaviour {
 public:
  ENGINE_TYPE_NAME("ARCameraBehaviour")
  static void Reflect(TypeBuilder<ARCameraBehaviour>& t);

  // Built-in resource shown as the camera picture (a path without extension) unless the
  // simulator has one (Simulator::SetCameraImage wins); empty, or a missing resource (warned
  // once), for the default resource "AR/CameraImage".
  std::string cameraImage;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Whether this behaviour has caused (or been covered by) a `started` raise.
  bool startedReported() const { return startedReported_; }

 private:
  friend class AREngine;
  friend struct detail::Internals;
  bool startedReported_ = false;
};

// A tracked target: a behaviour on its own scene object that the tracker places in the world
// while it is tracked.
class ObserverBehaviour : public Behaviour {
 public:
  ENGINE_TYPE_NAME("ObserverBehaviour")
  static void Reflect(TypeBuilder<ObserverBehaviour>& t);

  const std::string& TargetName() const { return targetName_; }
  void SetTargetName(const std::string& n) { targetName_ = n; }
  Status status() const { return status_; }
  // Raised on every report: the observer and its status.
  Event<ObserverBehaviour*, Status> OnTargetStatusChanged;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  std::string targetName_;

 private:
  friend class AREngine;
  friend class Simulator;
  friend struct detail::Internals;
  Status status_ = Status::NoPose;
};

class ModelTargetBehaviour final : public ObserverBehaviour {
 public:
  ENGINE_TYPE_NAME("ModelTargetBehaviour")
  static void Reflect(TypeBuilder<ModelTargetBehaviour>& t);
  // Dataset file the target came from ("earth.xml").
  std::string dataset;
};

// Image targets are placed in scene data with their target name ("targetName").
class ImageTargetBehaviour final : public ObserverBehaviour {
 public:
  ENGINE_TYPE_NAME("ImageTargetBehaviour")
  static void Reflect(TypeBuilder<ImageTargetBehaviour>& t);
};

// The default observer event handler: found and lost of the observer on the same object.
class DefaultObserverEventHandler final : public Behaviour {
 public:
  ENGINE_TYPE_NAME("DefaultObserverEventHandler")
  static void Reflect(TypeBuilder<DefaultObserverEventHandler>& t);

  enum class StatusFilter { Tracked = 0, Tracked_ExtendedTracked = 1, Tracked_ExtendedTracked_Limited = 2 };
  StatusFilter statusFilter = StatusFilter::Tracked_ExtendedTracked;
  // Bindable in scene data as "OnTargetFound" / "OnTargetLost".
  BoundEvent<> OnTargetFound;
  BoundEvent<> OnTargetLost;

  void Awake() override;
  void OnDestroy() override;
  bool InFilter(Status s) const;

 private:
  friend class AREngine;
  friend struct detail::Internals;
  void OnStatus(Status s);
  Ref<ObserverBehaviour> observer_;
  bool reportedInSession_ = false;
  bool found_ = false;
};

// Result of an asynchronous model-target creation.
class TargetOperation final : public AsyncOperation {
 public:
  // The new target once done and successful; null otherwise (or once it has been destroyed).
  ModelTargetBehaviour* target() const { return target_.get(); }
  Ref<ModelTargetBehaviour> target_;
};
using TargetOperationPtr = std::shared_ptr<TargetOperation>;

// The process-wide engine.
class AREngine {
 public:
  static bool IsInitialized();
  static bool IsInitializing();
  // Asks for initialisation; the answer arrives as `initialized` in a later frame.
  static void Initialize();
  static Event<InitError> initialized;
  static Event<> started;

  // The camera behaviour of the loaded scenes (the first alive one, in the order they awoke),
  // enabled or not; null if none.
  static ARCameraBehaviour* cameraBehaviour();
  // Whether tracking runs now: initialised and an enabled camera behaviour.
  static bool IsTracking();

  // The camera device's focus mode; false (and unchanged) while not initialised.
  static bool SetFocusMode(FocusMode mode);
  static FocusMode focusMode();

  // Key under which the engine's own scene-loaded camera attach is subscribed to
  // SceneManager::sceneLoaded. Subscribed by EnsureSceneLoadedAttach (first use of the engine).
  static HandlerKey SceneLoadedAttachKey();
  static void EnsureSceneLoadedAttach();
  static bool SceneLoadedAttachSubscribed();

  // Creates a model target from a dataset file of the engine's dataset folder ("earth.xml") and a
  // target name, completing in a later frame on the main loop.
  static TargetOperationPtr CreateModelTargetAsync(const std::string& datasetFile, const std::string& targetName);

  // The tracking pass of a frame: the player's frame system "ar.tracking".
  static void RunTrackingPass();

  // Internal hooks of the behaviours.
  static void CameraStarted(ARCameraBehaviour* cam);
  static void CameraEnabledChanged(ARCameraBehaviour* cam, bool enabled);
  static void ObserverEnabledChanged(ObserverBehaviour* obs, bool enabled);
};

// The simulated tracker: what the camera would see. Test API, script lines and keys use it.
//
// Script line (player script, engine/player/Script.h):
//   WHEN ar TARGET STATUS [X Y Z [RX RY RZ]]
//     TARGET  target name ("earth"), or * for every target
//     STATUS  tracked | extended | limited | nopose (also: found = tracked, lost = nopose)
//     X Y Z   position in metres relative to the camera; RX RY RZ Euler degrees
//   WHEN ar init-error NAME     the next initialisation fails with NAME (none clears it): none,
//                               camera-permission-denied, camera-unavailable, license-invalid,
//                               internal (or the ToString names, any letter case)
// Keys (window or injected): F the targets are in view (tracked), L out of view (nopose).
class Simulator {
 public:
  // Sets what the camera sees of a target (by name; "*" for every known and future name). When a
  // session runs, observers of that name report a change at once.
  static void SetTargetStatus(const std::string& targetName, Status status, std::optional<Pose> pose = std::nullopt);
  static Status TargetStatus(const std::string& targetName);
  static Pose TargetPose(const std::string& targetName);
  // The next initialisation fails with this error (None clears it).
  static void SetInitError(InitError e);
  // Frames before the initialised answer (default 1) and before a created target arrives (default 2).
  static void SetInitDelayFrames(int frames);
  static void SetTargetCreationDelayFrames(int frames);
  // The camera picture (null for the default resource).
  static void SetCameraImage(Texture2D* image);
  static Texture2D* CameraImage();
  // Parses one script line's arguments (after "ar"); "" when good, with the action to run.
  static std::string ParseScriptArguments(std::string_view arguments, std::function<void()>& action);
};

}  // namespace engine::ar

ENGINE_ENUM_NAMES(engine::ar::Status, {engine::ar::Status::NoPose, "NO_POSE"}, {engine::ar::Status::Limited, "LIMITED"},
                  {engine::ar::Status::Tracked, "TRACKED"}, {engine::ar::Status::ExtendedTracked, "EXTENDED_TRACKED"})
ENGINE_ENUM_NAMES(engine::ar::DefaultObserverEventHandler::StatusFilter,
                  {engine::ar::DefaultObserverEventHandler::StatusFilter::Tracked, "Tracked"},
                  {engine::ar::DefaultObserverEventHandler::StatusFilter::Tracked_ExtendedTracked, "Tracked_ExtendedTracked"},
                  {engine::ar::DefaultObserverEventHandler::StatusFilter::Tracked_ExtendedTracked_Limited,
                   "Tracked_ExtendedTracked_Limited"})
