// engine::WebCam: the camera devices of the machine, as the photo mode's camera picture sees them.
//
//   for (const WebCamDevice& d : WebCam::devices()) ...   // d.name, d.isFrontFacing
//   WebCam::SetDevices({*WebCam::ParseDevice("desk.jpg,front,rotation=90,mirrored", &why)});
//
// A phone has its back and front cameras. Here every device is virtual: it shows a still picture
// or a folder of frames (PNG or JPEG files, played in name order), with the properties a real
// camera reports: whether it faces the user, the angle by which its picture is turned and
// whether the picture arrives upside down. The --camera option adds one device per use; there
// are none by default, so code that opens "the first device" must look before it indexes.
// engine::WebCamTexture (engine/render) plays a device.
//
// Option form: SOURCE[,front][,rotation=DEG][,mirrored]. Devices are named "Camera 0",
// "Camera 1", ... in the order given.
//
// Reset to no devices by engine::ResetProcessState(). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WebCamDevice {
  std::string name;
  bool isFrontFacing = false;
  std::string source;       // a picture file, or a folder of frames
  int rotationAngle = 0;    // degrees clockwise the picture must be turned to stand upright
  bool verticallyMirrored = false;
};

class WebCam {
 public:
  static const std::vector<WebCamDevice>& devices();
  // Replaces the devices; an unnamed one is named after its place ("Camera N").
  static void SetDevices(std::vector<WebCamDevice> devices);
  // The device of that name, or null.
  static const WebCamDevice* Find(std::string_view name);
  // One device from the option form above (unnamed); nullopt with the reason when it is malformed.
  static std::optional<WebCamDevice> ParseDevice(std::string_view text, std::string* error);
};

}  // namespace engine
