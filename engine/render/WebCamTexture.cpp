/*
 * Plays a camera device's picture files as a texture, looping a folder of them at the requested
 * rate. Play lists the device's frames, puts the texture on a shared list and shows a frame at
 * once. AdvanceAll then walks that list, turns elapsed time into whole frame steps and hands the
 * new index to ShowFrame, which decodes the file into a picture texture that the backend draws.
 * Stop and destruction take the texture off the list, while pausing leaves it there and merely
 * halts its clock.
 */
#include "engine/render/WebCamTexture.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kStartSize = 16;
constexpr float kDefaultFPS = 30;
// Limit handed to ReadFile for one frame file: 64 << 20 is 67,108,864 bytes, or 64 MiB.
constexpr size_t kMaxFrameBytes = 64u << 20;

std::vector<Ref<WebCamTexture>>& Playing() {
  static std::vector<Ref<WebCamTexture>> playing;
  return playing;
}

bool IsFrameFile(const fs::path& p) {
  std::string ext = p.extension().string();
  // Lower-casing lets ".PNG" match too. The unsigned char parameter matters because std::tolower
  // is undefined for negative char values.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// The frames of a source: the picture itself, or the folder's pictures in name order.
std::vector<std::string> ListFrames(const std::string& source) {
  std::vector<std::string> frames;
  std::error_code ec;
  // Whatever is not a directory, even a path that does not exist, counts as a single frame; a bad
  // path only shows up when ShowFrame tries to read it.
  if (!fs::is_directory(source, ec)) {
    frames.push_back(source);
    return frames;
  }
  // With the error code a folder that cannot be opened yields no entries instead of throwing, and
  // Play warns about the empty list.
  for (const auto& entry : fs::directory_iterator(source, ec))
    if (entry.is_regular_file(ec) && IsFrameFile(entry.path())) frames.push_back(entry.path().string());
  // Directory iteration has no defined order. The comparison is by character, so "10.png" plays
  // before "2.png" unless numbers are zero-padded.
  std::sort(frames.begin(), frames.end());
  return frames;
}

}  // namespace

WebCamTexture* WebCamTexture::Create(const std::string& deviceName, int requestedWidth, int requestedHeight,
                                     int requestedFPS) {
  auto t = std::make_unique<WebCamTexture>(deviceName, requestedWidth, requestedHeight, requestedFPS);
  return ObjectRegistry::Adopt(std::move(t));
}

// A requested rate of zero or less becomes 30, which keeps the division by requestedFPS_ in
// AdvanceAll valid.
WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS)
    : Texture(kStartSize, kStartSize),
      deviceName_(std::move(deviceName)),
      requestedWidth_(requestedWidth),
      requestedHeight_(requestedHeight),
      requestedFPS_(requestedFPS > 0 ? static_cast<float>(requestedFPS) : kDefaultFPS) {}

const WebCamDevice* WebCamTexture::Device() const {
  if (deviceName_.empty()) return WebCam::devices().empty() ? nullptr : &WebCam::devices().front();
  return WebCam::Find(deviceName_);
}

// Play looks the device up only when it starts, so a running texture has to be stopped and started
// to switch. A paused one counts as playing and comes back unpaused.
void WebCamTexture::SetDeviceName(const std::string& name) {
  if (name == deviceName_) return;
  bool wasPlaying = playing_;
  if (wasPlaying) Stop();
  deviceName_ = name;
  if (wasPlaying) Play();
}

void WebCamTexture::Play() {
  if (playing_ && !paused_) return;
  // Resuming keeps the clock, the frame and the list entry, so playback goes on from the middle of
  // the frame.
  if (paused_) {
    paused_ = false;
    return;
  }
  const WebCamDevice* device = Device();
  if (!device) {
    Log::Warning(deviceName_.empty() ? std::string("WebCamTexture: there is no camera device")
                                     : "WebCamTexture: no camera device '" + deviceName_ + "'");
    return;
  }
  playing_ = true;
  // The folder is listed again only for a new source or an empty list. Otherwise Play after Stop
  // goes on from the frame last shown, without noticing files added since.
  if (device->source != playingSource_ || frames_.empty()) {
    playingSource_ = device->source;
    frames_ = ListFrames(device->source);
    frameIndex_ = -1;
  }
  clock_ = 0;
  // Reached only while stopped, and Stop removes the entry, so a texture is never listed twice.
  Playing().push_back(Ref<WebCamTexture>(this));
  if (frames_.empty()) Log::Warning("WebCamTexture: the camera '" + device->name + "' has no frames in " + device->source);
  else ShowFrame(frameIndex_ < 0 ? 0 : frameIndex_);
}

void WebCamTexture::Pause() {
  if (playing_) paused_ = true;
}

void WebCamTexture::Stop() {
  playing_ = false;
  paused_ = false;
  auto& playing = Playing();
  playing.erase(std::remove_if(playing.begin(), playing.end(),
                               [this](const Ref<WebCamTexture>& r) { return !r || r.get() == this; }),
                playing.end());
}

int WebCamTexture::videoRotationAngle() const {
  const WebCamDevice* device = playing_ ? Device() : nullptr;
  return device ? device->rotationAngle : 0;
}

bool WebCamTexture::videoVerticallyMirrored() const {
  const WebCamDevice* device = playing_ ? Device() : nullptr;
  return device && device->verticallyMirrored;
}

bool WebCamTexture::didUpdateThisFrame() const { return updatedFrame_ == Time::frameCount(); }

Texture* WebCamTexture::drawnTexture() {
  if (picture_) return picture_.get();
  return Texture2D::blackTexture();
}

void WebCamTexture::ShowFrame(int index) {
  if (frames_.empty()) return;
  // Wraps past the end to loop: with 5 frames, index 6 shows frame 1.
  index %= static_cast<int>(frames_.size());
  Result<std::string> bytes = ReadFile(frames_[index], kMaxFrameBytes);
  Result<std::unique_ptr<Texture2D>> decoded =
      bytes ? Texture2D::DecodeUnowned(*bytes, frames_[index]) : Result<std::unique_ptr<Texture2D>>::Failure(bytes.Error());
  if (!decoded) {
    // A broken frame is skipped, once: the picture keeps its last good frame.
    if (frameIndex_ != index) Log::Warning("WebCamTexture: cannot show " + frames_[index] + ": " + decoded.Error());
    // Moving the index on even after a failure lets the next step go past the broken file.
    frameIndex_ = index;
    return;
  }
  const Texture2D& frame = **decoded;
  if (!picture_) picture_ = Ref<Texture2D>(Texture2D::Create(frame.width(), frame.height(), TextureFormat::RGB24, false,
                                                              name().empty() ? "WebCamTexture" : name()));
  if (picture_->width() != frame.width() || picture_->height() != frame.height())
    picture_->Resize(frame.width(), frame.height(), TextureFormat::RGB24, false);
  picture_->SetPixels32(frame.GetPixels32());
  // Apply bumps the picture's version; without it the backend would not upload the new pixels.
  picture_->Apply(false);
  SetSize(frame.width(), frame.height());
  frameIndex_ = index;
  updatedFrame_ = Time::frameCount();
}

void WebCamTexture::AdvanceAll() {
  auto& playing = Playing();
  playing.erase(std::remove_if(playing.begin(), playing.end(), [](const Ref<WebCamTexture>& r) { return !r; }),
                playing.end());
  const double dt = Time::unscaledDeltaTime();
  // Walks a copy, so changes to the shared list during the loop cannot invalidate the iteration.
  // Single-frame sources are passed over, as they have nothing to advance to.
  for (const Ref<WebCamTexture>& ref : std::vector<Ref<WebCamTexture>>(playing)) {
    WebCamTexture* cam = ref.get();
    if (!cam || !cam->playing_ || cam->paused_ || cam->frames_.size() < 2) continue;
    cam->clock_ += dt;
    const double period = 1.0 / cam->requestedFPS_;
    int steps = 0;
    // The remainder stays on the clock, so the rate holds on average. At 30 fps a 0.05 s tick
    // gives one step and leaves about 0.0167 s; after a long tick the skipped frames are never
    // decoded.
    while (cam->clock_ >= period) {
      cam->clock_ -= period;
      ++steps;
    }
    if (steps > 0) cam->ShowFrame(cam->frameIndex_ + steps);
  }
}

// The picture was made with Texture2D::Create for this texture's use, so it is destroyed along
// with it.
void WebCamTexture::OnObjectDestroyed() {
  Stop();
  if (picture_) Object::DestroyImmediate(picture_.get());
}

}  // namespace engine
