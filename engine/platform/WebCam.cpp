/*
 * Holds the process's list of virtual cameras and turns option text into entries for it.
 * ParseDevice builds one device and leaves the list alone; SetDevices puts a whole list in place,
 * and devices() and Find read it. Both give access into the list itself, so a pointer from Find
 * must not be kept across SetDevices or a process reset.
 */
#include "engine/platform/WebCam.h"

#include <charconv>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

std::vector<WebCamDevice>& S() {
  static std::vector<WebCamDevice> devices;
  static bool registered = [] {
    RegisterProcessReset([] { S().clear(); });
    return true;
  }();
  (void)registered;
  return devices;
}

}  // namespace

const std::vector<WebCamDevice>& WebCam::devices() { return S(); }

void WebCam::SetDevices(std::vector<WebCamDevice> devices) {
  // The number is the place in the whole list: with "desk" first and an unnamed device second, the
  // second becomes "Camera 1".
  for (size_t i = 0; i < devices.size(); ++i)
    if (devices[i].name.empty()) devices[i].name = "Camera " + std::to_string(i);
  S() = std::move(devices);
}

const WebCamDevice* WebCam::Find(std::string_view name) {
  for (const WebCamDevice& d : S())
    if (d.name == name) return &d;
  return nullptr;
}

std::optional<WebCamDevice> WebCam::ParseDevice(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<WebCamDevice> {
    if (error) *error = why;
    return std::nullopt;
  };
  WebCamDevice device;
  size_t comma = text.find(',');
  // Without a comma, substr takes the whole text and the loop below is skipped.
  device.source = std::string(text.substr(0, comma));
  if (device.source.empty()) return fail("a camera needs a picture file or a folder of frames");
  while (comma != std::string_view::npos) {
    size_t next = text.find(',', comma + 1);
    std::string_view flag = text.substr(comma + 1, next == std::string_view::npos ? next : next - comma - 1);
    comma = next;
    constexpr std::string_view kRotation = "rotation=";
    if (flag == "front") {
      device.isFrontFacing = true;
    } else if (flag == "mirrored") {
      device.verticallyMirrored = true;
    } else if (flag.substr(0, kRotation.size()) == kRotation) {
      std::string_view number = flag.substr(kRotation.size());
      int angle = 0;
      auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), angle);
      // from_chars stops at the first character it cannot use, so end must reach the end of the
      // text: "90x" yields 90 but is refused.
      if (ec != std::errc() || end != number.data() + number.size() || angle < 0 || angle >= 360 || angle % 90 != 0)
        return fail("rotation takes 0, 90, 180 or 270, not '" + std::string(number) + "'");
      device.rotationAngle = angle;
    } else {
      return fail("unknown camera property '" + std::string(flag) + "' (front, rotation=DEG, mirrored)");
    }
  }
  return device;
}

}  // namespace engine
