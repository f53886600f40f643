// The process-wide AR engine: initialisation, the started event, tracking sessions, the
// scene-loaded camera attach and model-target creation, all driven by one frame system early in
// the frame (FramePhase::Input, after input sampling), so components see this frame's reports and
// poses in Update.
//
// The tracking pass, once per frame:
//   1. an initialisation whose delay has run out answers (the camera permission is asked first
//      when it is not granted yet; its answer comes in this frame's main-loop drain);
//   2. the tracker's own pass (engine/ar/Tracker.h; the simulator: keys F and L set every target
//      tracked or out of view);
//   3. a session whose camera was switched on since the last pass starts: each enabled observer
//      is queued to report once;
//   4. queued reports are delivered (session starts, observers enabled during a session);
//   5. tracked observers are placed at the camera's pose of their target;
//   6. model targets whose creation delay has run out are created (or their operation fails);
//   7. the camera picture is set on (or cleared from) the AR cameras.
// What the camera sees comes from the installed tracker (the simulator unless another is
// installed). Changes a tracker announces while a session runs (Tracker::TargetChanged, called by
// Simulator::SetTargetStatus) are reported at once, inside the call; everything else reports in
// the pass above.
#include <algorithm>
#include <filesystem>

#include <pugixml.hpp>

#include "engine/ar/Tracker.h"
#include "engine/ar/detail/State.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Error.h"
#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/CameraPermission.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine::ar {

Event<InitError> AREngine::initialized;
Event<> AREngine::started;

const char* ToString(InitError e) {
  switch (e) {
    case InitError::None: return "None";
    case InitError::CameraPermissionDenied: return "CameraPermissionDenied";
    case InitError::CameraUnavailable: return "CameraUnavailable";
    case InitError::LicenseInvalid: return "LicenseInvalid";
    case InitError::Internal: return "Internal";
  }
  return "Internal";
}

namespace detail {

State& S() {
  static State* s = [] {
    auto* state = new State();
    RegisterProcessReset([state] {
      *state = State{};
      AREngine::initialized.Clear();
      AREngine::started.Clear();
    });
    return state;
  }();
  return *s;
}

}  // namespace detail

namespace {

using detail::AddOnce;
using detail::Contains;
using detail::Prune;
using detail::RemoveFrom;
using detail::S;
using detail::State;

constexpr size_t kMaxDatasetBytes = 1 << 20;
const char* kDatasetFolder = "AR/Datasets/";
const char* kDefaultPicture = "AR/CameraImage";

std::vector<ARCameraBehaviour*> LiveCameras() {
  Prune(S().cameras);
  std::vector<ARCameraBehaviour*> out;
  for (auto& c : S().cameras) out.push_back(c.get());
  return out;
}

// Marks every camera behaviour alive now as covered and raises `started`.
void RaiseStarted() {
  auto cams = LiveCameras();
  if (cams.empty()) return;
  for (ARCameraBehaviour* c : cams) detail::Internals::MarkStarted(c);
  Guard("AREngine.started", "", [] { AREngine::started(); });
}

void StartSessionSoon() {
  if (AREngine::IsInitialized()) S().sessionPending = true;
}

void EndSession() {
  auto& s = S();
  s.sessionActive = false;
  s.sessionPending = false;
  s.pendingReports.clear();
}

void Answer(InitError error) {
  auto& s = S();
  if (error != InitError::None) {
    s.init = State::Init::Idle;
    Guard("AREngine.initialized", "", [&] { AREngine::initialized(error); });
    return;
  }
  s.init = State::Init::Done;
  Guard("AREngine.initialized", "", [] { AREngine::initialized(InitError::None); });
  if (S().init != State::Init::Done) return;  // a handler reset the engine
  RaiseStarted();
  if (detail::TrackingCamera()) StartSessionSoon();
  for (ARCameraBehaviour* c : LiveCameras()) detail::UpdateBackground(c);
}

void AnswerInitialisation() {
  auto& s = S();
  InitError forced = Tracker::current().Initialise();
  if (forced != InitError::None) {
    Answer(forced);
    return;
  }
  if (CameraPermission::HasUserAuthorization()) {
    Answer(InitError::None);
    return;
  }
  // As on a phone, the engine asks for the camera itself; the answer comes on the main loop.
  s.init = State::Init::AwaitingPermission;
  CameraPermission::RequestUserPermission([](bool granted) {
    if (S().init != State::Init::AwaitingPermission) return;  // reset meanwhile
    Answer(granted ? InitError::None : InitError::CameraPermissionDenied);
  });
}

// The dataset's model target names; an error text when the file cannot be used.
std::string ReadDataset(const std::string& file, std::vector<std::string>& names) {
  if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos)
    return "AR: dataset file name '" + file + "' is not a file of the dataset folder";
  std::string stem = std::filesystem::path(file).stem().string();
  std::string path = kDatasetFolder + stem;
  std::string resolved = Resources::Resolve(path, typeid(TextAsset));
  if (resolved.empty() || !EqualsOrdinalIgnoreCase(std::filesystem::path(resolved).filename().string(), file))
    return "AR: dataset '" + file + "' not found in " + kDatasetFolder;
  auto* text = Resources::Load<TextAsset>(path);
  if (!text) return "AR: dataset '" + file + "' cannot be read";
  if (text->bytes().size() > kMaxDatasetBytes) return "AR: dataset '" + file + "' is too large";
  pugi::xml_document doc;
  std::string body = text->text();
  pugi::xml_parse_result r = doc.load_buffer(body.data(), body.size(), pugi::parse_default & ~pugi::parse_doctype);
  if (!r) return "AR: dataset '" + file + "' is not valid XML: " + r.description();
  for (pugi::xpath_node n : doc.select_nodes("//ModelTarget[@name]")) names.push_back(n.node().attribute("name").value());
  return {};
}

void FinishCreation(const detail::Creation& c) {
  std::vector<std::string> names;
  std::string error = ReadDataset(c.dataset, names);
  if (error.empty() && std::find(names.begin(), names.end(), c.targetName) == names.end())
    error = "AR: dataset '" + c.dataset + "' has no model target '" + c.targetName + "'";
  if (!error.empty()) {
    Guard("AREngine.CreateModelTargetAsync", "", [&] { c.op->Fail(error); });
    return;
  }
  GameObject* go = GameObject::Create("ModelTarget_" + c.targetName);
  auto* target = go->AddComponent<ModelTargetBehaviour>();
  target->SetTargetName(c.targetName);
  target->dataset = c.dataset;
  c.op->target_ = Ref<ModelTargetBehaviour>(target);
  Guard("AREngine.CreateModelTargetAsync", "", [&] { c.op->Complete(); });
}

void RunCreations() {
  auto& s = S();
  if (s.creations.empty()) return;
  std::vector<detail::Creation> due;
  for (auto& c : s.creations)
    if (Time::frameCount() != c.requestedInFrame && --c.framesLeft <= 0) due.push_back(c);
  std::erase_if(s.creations, [](const detail::Creation& c) { return c.framesLeft <= 0; });
  for (auto& c : due) FinishCreation(c);
}

HandlerKey AttachKey() {
  static const int owner = 0;
  return HandlerKey{&owner, 0x41525343};
}

void OnSceneLoaded() {
  Camera* main = Camera::main();
  if (!main || !main->gameObject()) return;
  if (main->GetComponent<ARCameraBehaviour>()) return;
  main->gameObject()->AddComponent<ARCameraBehaviour>();
}

}  // namespace

namespace detail {

// Asked for every placement and every pass: walks the list in place rather than a snapshot.
ARCameraBehaviour* TrackingCamera() {
  for (const Ref<ARCameraBehaviour>& r : S().cameras)
    if (ARCameraBehaviour* c = r.get(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

void Place(ObserverBehaviour* obs) {
  ARCameraBehaviour* cam = TrackingCamera();
  if (!cam || !obs->transform()) return;
  Pose pose = Tracker::current().TargetPose(obs->TargetName());
  Transform* ct = cam->transform();
  obs->transform()->SetPositionAndRotation(ct->TransformPoint(pose.position), ct->rotation() * pose.rotation);
}

void Report(ObserverBehaviour* obs, Status status) {
  Internals::SetStatus(obs, status);
  if (IsPosed(status)) Place(obs);
  Guard("ObserverBehaviour.OnTargetStatusChanged", "", [&] { obs->OnTargetStatusChanged(obs, status); });
}

void UpdateBackground(ARCameraBehaviour* cam) {
  if (!cam || !cam->alive()) return;
  Camera* c = cam->GetComponent<Camera>();
  if (!c) return;
  bool shows = AREngine::IsInitialized() && cam->isActiveAndEnabled();
  if (!shows) {
    if (c->backgroundTexture()) c->SetBackgroundTexture(nullptr);
    return;
  }
  auto& s = S();
  Texture* picture = Tracker::current().CameraPicture();
  if (!picture) {
    std::string path = cam->cameraImage.empty() ? kDefaultPicture : cam->cameraImage;
    Ref<Object>& cached = s.pictures[path];
    if (!cached) {
      Object* loaded = Resources::Load<Texture2D>(path);
      if (!loaded && path != kDefaultPicture) {
        if (std::find(s.missingPictures.begin(), s.missingPictures.end(), path) == s.missingPictures.end()) {
          s.missingPictures.push_back(path);
          Log::Warning("AR: camera image '" + path + "' not found; showing '" + kDefaultPicture + "'", cam->name());
        }
        loaded = Resources::Load<Texture2D>(kDefaultPicture);
      }
      cached = Ref<Object>(loaded);
    }
    picture = dynamic_cast<Texture*>(cached.get());
  }
  if (c->backgroundTexture() != picture) c->SetBackgroundTexture(picture);
}

void TrackingPass() {
  auto& s = S();
  // 1. Initialisation.
  // (A request made earlier in this frame's input phase, by a UI click, counts from the next.)
  if (s.init == State::Init::Counting && Time::frameCount() != s.initRequestedInFrame && --s.initFramesLeft <= 0)
    AnswerInitialisation();

  // 2. The tracker's pass.
  Tracker::current().BeginPass();

  // 3. Session start.
  if (!AREngine::IsTracking()) {
    if (s.sessionActive) EndSession();
  } else if (s.sessionPending) {
    s.sessionPending = false;
    s.sessionActive = true;
    Prune(s.observers);
    s.pendingReports.clear();
    for (auto& o : s.observers) {
      // Each handler takes the session's first report as a fresh start.
      for (auto* h : o->GetComponents<DefaultObserverEventHandler>()) Internals::BeginSession(h);
      if (o->isActiveAndEnabled()) s.pendingReports.push_back(o);
    }
  }

  // 4. Queued reports.
  if (s.sessionActive && !s.pendingReports.empty()) {
    auto due = std::move(s.pendingReports);
    s.pendingReports.clear();
    for (auto& r : due) {
      ObserverBehaviour* o = r.get();
      if (!o || !o->isActiveAndEnabled() || !S().sessionActive) continue;
      Report(o, Tracker::current().TargetStatus(o->TargetName()));
    }
  }

  // 5. Placement.
  if (S().sessionActive) {
    Prune(S().observers);
    for (auto& r : std::vector<Ref<ObserverBehaviour>>(S().observers)) {
      ObserverBehaviour* o = r.get();
      if (o && o->isActiveAndEnabled() && IsPosed(o->status())) Place(o);
    }
  }

  // 6. Model targets.
  RunCreations();

  // 7. The camera picture.
  for (ARCameraBehaviour* c : LiveCameras()) UpdateBackground(c);
}

}  // namespace detail

// --- AREngine --------------------------------------------------------------------------------

bool AREngine::IsInitialized() { return S().init == State::Init::Done; }

bool AREngine::IsInitializing() {
  return S().init == State::Init::Counting || S().init == State::Init::AwaitingPermission;
}

void AREngine::Initialize() {
  EnsureSceneLoadedAttach();
  auto& s = S();
  if (s.init != State::Init::Idle) return;
  s.init = State::Init::Counting;
  s.initFramesLeft = std::max(1, Tracker::current().InitialisationFrames());
  s.initRequestedInFrame = Time::frameCount();
}

ARCameraBehaviour* AREngine::cameraBehaviour() {
  auto cams = LiveCameras();
  if (!cams.empty()) return cams.front();
  // One on an object that has never been active has not awoken yet.
  return FindObjectOfType<ARCameraBehaviour>(true);
}

bool AREngine::IsTracking() { return IsInitialized() && detail::TrackingCamera() != nullptr; }

bool AREngine::SetFocusMode(FocusMode mode) {
  if (!IsInitialized()) return false;
  S().focusMode = mode;
  return true;
}

FocusMode AREngine::focusMode() { return S().focusMode; }

HandlerKey AREngine::SceneLoadedAttachKey() {
  // Asking for the key is a use of the engine: the attach is subscribed first, so removing it
  // under this key always takes effect.
  EnsureSceneLoadedAttach();
  return AttachKey();
}

void AREngine::EnsureSceneLoadedAttach() {
  auto& s = S();
  if (s.attachEverSubscribed) return;
  s.attachEverSubscribed = true;
  auto token = std::make_shared<int>(0);
  s.attachToken = token;
  SceneManager::sceneLoaded += Keyed<Scene, LoadSceneMode>(
      AttachKey(), std::function<void(Scene, LoadSceneMode)>([token](Scene, LoadSceneMode) { OnSceneLoaded(); }));
}

bool AREngine::SceneLoadedAttachSubscribed() { return !S().attachToken.expired(); }

TargetOperationPtr AREngine::CreateModelTargetAsync(const std::string& datasetFile, const std::string& targetName) {
  EnsureSceneLoadedAttach();
  auto op = std::make_shared<TargetOperation>();
  S().creations.push_back(
      {op, datasetFile, targetName, std::max(1, Tracker::current().TargetCreationFrames()), Time::frameCount()});
  return op;
}

void AREngine::CameraStarted(ARCameraBehaviour* cam) {
  if (!cam || cam->startedReported_ || !IsInitialized()) return;
  RaiseStarted();
}

void AREngine::CameraEnabledChanged(ARCameraBehaviour* cam, bool enabled) {
  if (!cam) return;
  auto& s = S();
  if (enabled) {
    AddOnce(s.cameras, cam);
    StartSessionSoon();
  } else if (!detail::TrackingCamera()) {
    EndSession();
  }
  detail::UpdateBackground(cam);
}

void AREngine::RunTrackingPass() { detail::TrackingPass(); }

void AREngine::ObserverEnabledChanged(ObserverBehaviour* obs, bool enabled) {
  if (!obs) return;
  auto& s = S();
  if (enabled) {
    AddOnce(s.observers, obs);
    if (s.sessionActive) AddOnce(s.pendingReports, obs);
  } else {
    RemoveFrom(s.pendingReports, obs);
  }
}

// --- Tracker ---------------------------------------------------------------------------------

namespace {
std::shared_ptr<Tracker>& InstalledTracker() {
  static std::shared_ptr<Tracker> t;
  return t;
}
}  // namespace

Tracker& Tracker::current() {
  Tracker* t = InstalledTracker().get();
  return t ? *t : detail::SimulatedTracker();
}

void Tracker::Install(std::shared_ptr<Tracker> tracker) { InstalledTracker() = std::move(tracker); }

void Tracker::TargetChanged(const std::string& targetName) {
  if (!S().sessionActive) return;
  bool all = targetName == "*";
  // Observers that are waiting for their first report of the session report in the pass.
  std::vector<Ref<ObserverBehaviour>> observers = S().observers;
  for (auto& r : observers) {
    ObserverBehaviour* o = r.get();
    if (!o || !o->isActiveAndEnabled() || (!all && o->TargetName() != targetName)) continue;
    if (detail::Contains(S().pendingReports, o) || !S().sessionActive) continue;
    Status status = current().TargetStatus(o->TargetName());
    if (o->status() != status) detail::Report(o, status);
    else if (detail::IsPosed(status)) detail::Place(o);
  }
}

}  // namespace engine::ar
