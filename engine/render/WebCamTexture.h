// WebCamTexture: the live picture of a camera device (engine/platform/WebCam.h), as a texture
// that a RawImage or a material shows.
//
//   WebCamTexture* cam = WebCamTexture::Create(WebCamTexture::devices()[0].name, 1920, 1080, 30);
//   rawImage->SetTexture(cam);
//   cam->Play();                       // the device's picture from now on
//   cam->videoRotationAngle();         // how far the picture must be turned to stand upright
//
// The devices are virtual: a still picture, or a folder of frames (PNG or JPEG, in name order)
// played at the requested frame rate on the unscaled clock and looped, one frame system
// ("render.webcams", Animation phase) advancing every playing texture. Width and height are the
// picture's own (the requested size is only a wish, as on a phone); until the first frame has
// arrived the texture is 16 x 16 and draws black, and so does a device whose files cannot be read
// (warned once per Play) or a device name that matches no device (warned at Play). Changing the
// device while playing plays the new device.
//
// The texture is an asset: created through ObjectRegistry and gone when destroyed. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/WebCam.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Texture2D;

class WebCamTexture final : public Texture {
 public:
  ENGINE_TYPE_NAME("WebCamTexture")

  // A stopped texture of the named device; an empty name means the first device there is.
  static WebCamTexture* Create(const std::string& deviceName = {}, int requestedWidth = 0, int requestedHeight = 0,
                               int requestedFPS = 0);
  static const std::vector<WebCamDevice>& devices() { return WebCam::devices(); }

  WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS);
  std::string TypeName() const override { return "WebCamTexture"; }

  const std::string& deviceName() const { return deviceName_; }
  void SetDeviceName(const std::string& name);
  int requestedWidth() const { return requestedWidth_; }
  int requestedHeight() const { return requestedHeight_; }
  float requestedFPS() const { return requestedFPS_; }

  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return playing_; }

  // The playing device's properties (0 and false while nothing plays).
  int videoRotationAngle() const;
  bool videoVerticallyMirrored() const;
  // A new frame arrived in this frame.
  bool didUpdateThisFrame() const;
  // Index of the frame shown (0 for a still picture), -1 before the first.
  int frameIndex() const { return frameIndex_; }

  // The pixels the backend draws: the current frame, or black.
  Texture* drawnTexture() override;

  // Advances every playing texture by the frame's unscaled time (the frame system).
  static void AdvanceAll();

 protected:
  void OnObjectDestroyed() override;

 private:
  const WebCamDevice* Device() const;
  void ShowFrame(int index);

  std::string deviceName_;
  int requestedWidth_ = 0;
  int requestedHeight_ = 0;
  float requestedFPS_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  std::string playingSource_;  // the device's source when Play listed its frames
  std::vector<std::string> frames_;
  int frameIndex_ = -1;
  double clock_ = 0;           // seconds played on the current frame
  long long updatedFrame_ = -1;
  Ref<Texture2D> picture_;
};

}  // namespace engine
