/*
 * Answers camera permission questions from one process-wide setting plus a flag that a request can
 * raise. A request only queues work on the main loop, and the flag changes when that work runs, so
 * HasUserAuthorization still gives the old answer right after RequestUserPermission returns.
 */
#include "engine/platform/CameraPermission.h"

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/tasks/MainLoop.h"

namespace engine {
namespace {

struct State {
  PermissionSetting setting = PermissionSetting::Granted;
  // Counts only under GrantedOnRequest. SetSetting clears it, so choosing that setting again makes
  // the user's consent needed anew.
  bool grantedByRequest = false;
};

State& S() {
  static State s;
  static bool registered = [] {
    RegisterProcessReset([] { S() = State{}; });
    return true;
  }();
  (void)registered;
  return s;
}

}  // namespace

std::optional<PermissionSetting> ParsePermissionSetting(std::string_view text) {
  if (text == "granted") return PermissionSetting::Granted;
  if (text == "refused") return PermissionSetting::Refused;
  if (text == "on-request") return PermissionSetting::GrantedOnRequest;
  return std::nullopt;
}

bool CameraPermission::HasUserAuthorization() {
  const State& s = S();
  return s.setting == PermissionSetting::Granted ||
         (s.setting == PermissionSetting::GrantedOnRequest && s.grantedByRequest);
}

void CameraPermission::RequestUserPermission(std::function<void(bool granted)> answer) {
  S();  // registers the reset before anything is queued
  MainLoop::Post([answer = std::move(answer)] {
    State& s = S();
    // The dialog answers with the setting as it stands when it closes.
    if (s.setting == PermissionSetting::GrantedOnRequest) s.grantedByRequest = true;
    // By this point GrantedOnRequest has raised its flag, so Refused is the one setting that
    // answers false, and HasUserAuthorization already agrees with the answer when the callback
    // runs.
    bool granted = s.setting != PermissionSetting::Refused;
    Log::Info(std::string("camera permission ") + (granted ? "granted" : "refused"));
    if (!answer) return;
    Guard("camera permission answer", "", [&] { answer(granted); });
  });
}

PermissionSetting CameraPermission::setting() { return S().setting; }

void CameraPermission::SetSetting(PermissionSetting setting) {
  S().setting = setting;
  S().grantedByRequest = false;
}

}  // namespace engine
