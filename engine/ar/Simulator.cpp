// The simulated tracker: what the camera would see of each target, the next initialisation's
// error, the delays of the engine's answers and the camera picture; the tracker the engine reads
// them through (engine/ar/Tracker.h); and the player script's `ar` command that drives it
// (format in AR.h).
#include <charconv>
#include <cmath>

#include "engine/ar/Tracker.h"
#include "engine/ar/detail/State.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"

namespace engine::ar {
namespace {

using detail::S;

// A name that was never set reads the wildcard view, and looking it up adds no entry, so later
// wildcard changes still apply to it.
const detail::TargetView& ViewOf(const std::string& name) {
  auto& s = S();
  auto it = s.targets.find(name);
  return it != s.targets.end() ? it->second : s.wildcard;
}

std::optional<Status> ParseStatus(std::string_view word) {
  std::string w = ToLowerInvariant(word);
  if (w == "tracked" || w == "found") return Status::Tracked;
  if (w == "extended") return Status::ExtendedTracked;
  if (w == "limited") return Status::Limited;
  if (w == "nopose" || w == "lost") return Status::NoPose;
  return std::nullopt;
}

// Takes the kebab form or the enumerator's own name, in any case: "CameraUnavailable" becomes
// "cameraunavailable" and matches through ToString.
std::optional<InitError> ParseInitError(std::string_view word) {
  std::string w = ToLowerInvariant(word);
  struct Name { const char* kebab; InitError value; };
  static const Name names[] = {{"none", InitError::None},
                               {"camera-permission-denied", InitError::CameraPermissionDenied},
                               {"camera-unavailable", InitError::CameraUnavailable},
                               {"license-invalid", InitError::LicenseInvalid},
                               {"internal", InitError::Internal}};
  for (const Name& n : names)
    if (w == n.kebab || w == ToLowerInvariant(ToString(n.value))) return n.value;
  return std::nullopt;
}

// The whole word must be a finite number. "1.5x" fails because parsing stops before the end, and
// "inf" parses but fails the finite check.
std::optional<float> ParseNumber(const std::string& word) {
  float v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The simulator's answers, from the process-wide state the Simulator calls set.
class Simulated final : public Tracker {
 public:
  // Runs before the pass starts a session or delivers queued reports. With a session already
  // running, a key press reports inside the call; otherwise the status is stored and read by the
  // first report.
  void BeginPass() override {
    // Keys in the window (or injected).
    if (Input::GetKeyDown(KeyCode::F)) Simulator::SetTargetStatus("*", Status::Tracked);
    // Checked second, so pressing both keys in one frame leaves the targets at NoPose.
    if (Input::GetKeyDown(KeyCode::L)) Simulator::SetTargetStatus("*", Status::NoPose);
  }
  int InitialisationFrames() override { return S().initDelayFrames; }
  int TargetCreationFrames() override { return S().creationDelayFrames; }
  // Reading the error clears it, so a forced failure hits one attempt and the next Initialize call
  // can succeed.
  InitError Initialise() override {
    InitError e = S().nextInitError;
    S().nextInitError = InitError::None;  // "the next initialisation" only
    return e;
  }
  Status TargetStatus(const std::string& targetName) override { return ViewOf(targetName).status; }
  Pose TargetPose(const std::string& targetName) override { return ViewOf(targetName).pose; }
  // Null when no image is set, which makes UpdateBackground fall back to the camera's own image
  // path.
  Texture* CameraPicture() override { return dynamic_cast<Texture*>(S().cameraImage.get()); }
};

const char* kUsage = "ar: takes TARGET STATUS [X Y Z [RX RY RZ]], or init-error NAME";

}  // namespace

// The tracker object holds no data of its own. Its answers come from the shared state, so a
// process reset also resets what it reports.
Tracker& detail::SimulatedTracker() {
  static Simulated simulated;
  return simulated;
}

// The state is written before TargetChanged is called, because that call reads the status back
// through the tracker. Without a pose argument the stored pose is kept.
void Simulator::SetTargetStatus(const std::string& targetName, Status status, std::optional<Pose> pose) {
  auto& s = S();
  bool all = targetName == "*";
  if (all) {
    s.wildcard.status = status;
    if (pose) s.wildcard.pose = *pose;
    // Named targets hold their own copies, so "*" has to overwrite each of them as well as the
    // wildcard.
    for (auto& [name, view] : s.targets) {
      view.status = status;
      if (pose) view.pose = *pose;
    }
  } else {
    // The first time a name is set, its view starts as a copy of the wildcard, so it inherits that
    // pose. Later calls find the existing entry and keep what it holds.
    detail::TargetView& view = s.targets.try_emplace(targetName, s.wildcard).first->second;
    view.status = status;
    if (pose) view.pose = *pose;
  }
  // Only while the simulator is the tracker does what it is told reach the observers at once.
  if (&Tracker::current() == &detail::SimulatedTracker()) Tracker::TargetChanged(targetName);
}

Status Simulator::TargetStatus(const std::string& targetName) { return ViewOf(targetName).status; }

Pose Simulator::TargetPose(const std::string& targetName) { return ViewOf(targetName).pose; }

void Simulator::SetInitError(InitError e) { S().nextInitError = e; }

// Initialize copies the delay when it is called, so a change here does not affect a countdown
// already running.
void Simulator::SetInitDelayFrames(int frames) { S().initDelayFrames = std::max(1, frames); }

// Each queued creation keeps the delay it was given at the request, so this affects later requests
// only.
void Simulator::SetTargetCreationDelayFrames(int frames) { S().creationDelayFrames = std::max(1, frames); }

void Simulator::SetCameraImage(Texture2D* image) { S().cameraImage = Ref<Object>(image); }

Texture2D* Simulator::CameraImage() { return dynamic_cast<Texture2D*>(S().cameraImage.get()); }

// Only parses: on success it fills the action and returns an empty string, and nothing changes
// until the action runs. On an error it returns the message and leaves the action untouched.
std::string Simulator::ParseScriptArguments(std::string_view arguments, std::function<void()>& action) {
  std::vector<std::string> words = SplitAny(arguments, " \t", SplitOptions::RemoveEmptyEntries);
  if (words.size() == 2 && ToLowerInvariant(words[0]) == "init-error") {
    auto e = ParseInitError(words[1]);
    if (!e) {
      return "ar: unknown init error '" + words[1] +
             "' (none, camera-permission-denied, camera-unavailable, license-invalid, internal)";
    }
    action = [err = *e] { SetInitError(err); };
    return {};
  }
  // Two words give no pose, five add a position, and eight add a rotation as well.
  if (words.size() != 2 && words.size() != 5 && words.size() != 8) return kUsage;
  auto status = ParseStatus(words[1]);
  if (!status) return "ar: unknown status '" + words[1] + "' (tracked, extended, limited, nopose, found, lost)";
  float v[6] = {0, 0, 0, 0, 0, 0};
  // Numbers start at the third word, hence the offset of 2. For "A tracked 0 0.5 2 0 90 0" the
  // position is (0, 0.5, 2) and the Euler angles are (0, 90, 0).
  for (size_t i = 2; i < words.size(); ++i) {
    auto n = ParseNumber(words[i]);
    if (!n) return "ar: '" + words[i] + "' is not a number";
    v[i - 2] = *n;
  }
  // Left empty for the two-word form, so the target keeps its earlier pose. The five-word form
  // replaces the whole pose, so an earlier rotation is not kept.
  std::optional<Pose> pose;
  if (words.size() >= 5) {
    Pose p;
    p.position = Vector3(v[0], v[1], v[2]);
    if (words.size() == 8) p.rotation = Quaternion::Euler(v[3], v[4], v[5]);
    pose = p;
  }
  // Captures by value, since the parsed words are gone by the time the action runs.
  action = [target = words[0], st = *status, pose] { SetTargetStatus(target, st, pose); };
  return {};
}

}  // namespace engine::ar
