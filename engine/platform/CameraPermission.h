// engine::CameraPermission: whether the user lets the application use the camera.
//
//   if (!CameraPermission::HasUserAuthorization())
//     CameraPermission::RequestUserPermission([](bool granted) { ... });
//
// A phone asks the user once and remembers the answer; here the user's answer is a setting (the
// --camera-permission option), so every path of the system's code can be run:
//   Granted           authorised from the start; a request answers granted (the default: a
//                     desktop has no camera permission to refuse)
//   Refused           not authorised; a request answers refused and nothing changes
//   GrantedOnRequest  not authorised until asked; the first request answers granted, and from
//                     then on the camera is authorised
// RequestUserPermission never answers inside the call: the answer comes exactly once, on the
// main loop (the next drain of engine/tasks/MainLoop.h), as a permission dialog's would. A
// throwing answer is logged.
//
// Reset to Granted by engine::ResetProcessState(). Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class PermissionSetting { Granted, Refused, GrantedOnRequest };
// "granted", "refused", "on-request"; nullopt for anything else.
std::optional<PermissionSetting> ParsePermissionSetting(std::string_view text);

class CameraPermission {
 public:
  // Whether the camera may be used now.
  static bool HasUserAuthorization();
  // Asks the user; answer(granted) runs once, on the main loop.
  static void RequestUserPermission(std::function<void(bool granted)> answer);
  // The user's answer, as a setting.
  static PermissionSetting setting();
  static void SetSetting(PermissionSetting setting);
};

}  // namespace engine
