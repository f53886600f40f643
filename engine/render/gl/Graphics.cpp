#include "engine/render/gl/Graphics.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/detail/Backend.h"

namespace engine::gl {
namespace {

int64_t g_screenshotFailures = 0;  // main thread

// AddressSanitizer builds check for leaks after every destructor has run.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

// Keeps every library loaded now (the GL driver a new context brought in, with its shader
// compiler) loaded until the process ends. Without this the driver is gone by the time the leak
// check runs: eglTerminate unloads Mesa's DRI driver, and libEGL's destructor its vendor library.
// The check then sees what the driver keeps in its globals as leaked, from frames in no library,
// which no suppression by library name can match.
void KeepLoadedLibrariesLoaded() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& name : names)
    if (void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
}

bool WritePng(const std::vector<Color32>& pixels, int w, int h, const std::string& path, std::string& error) {
  Texture2D picture(w, h, TextureFormat::RGB24, false);
  picture.SetPixels32(pixels);
  std::string png = picture.EncodeToPNG();
  if (png.empty()) {
    error = "the picture cannot be encoded";
    return false;
  }
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (Result<void> written = WriteFileAtomically(path, png); !written) {
    error = written.Error();
    return false;
  }
  return true;
}

// The open device. What the data model reaches through RenderBackend goes through it, so that
// an on-demand device can make its context and draw the frame when a picture is first read.
class Device final : public RenderBackend {
 public:
  explicit Device(const GraphicsOptions& options) : options_(options) {}

  // The backend, made now if it is not yet (null when no context can be made; logged once).
  detail::Backend* Ensure(std::string* error = nullptr) {
    if (backend_ || failed_) {
      if (!backend_ && error) *error = why_;
      return backend_.get();
    }
    std::unique_ptr<detail::Context> context = MakeContext(why_);
    if (!context) {
      failed_ = true;
      if (error) *error = why_;
      if (options_.onDemand) Log::Warning("no graphics device (" + why_ + "): nothing is drawn and the screen reads as black");
      return nullptr;
    }
    if (kLeakChecked) KeepLoadedLibrariesLoaded();
    backend_ = std::make_unique<detail::Backend>(std::move(context));
    Log::Info("graphics: OpenGL " + backend_->description());
    return backend_.get();
  }
  detail::Backend* backend() const { return backend_.get(); }
  bool onDemand() const { return options_.onDemand && !options_.window; }
  void SetOnDemand(bool on) { options_.onDemand = on; }
  bool windowed() const { return options_.window; }

  // Draws the frame (cameras and canvases) and notes it as this frame's picture.
  void Draw() {
    if (detail::Backend* b = Ensure()) {
      b->RenderFrame();
      drawnFrame_ = Time::frameCount();
    }
    wanted_ = false;
  }
  // On demand, a read of the picture before this frame was drawn draws it first.
  void DrawIfStale() {
    if (onDemand() && drawnFrame_ != Time::frameCount()) Draw();
  }
  bool drawnThisFrame() const { return drawnFrame_ == Time::frameCount(); }

  bool wanted_ = false;                 // a picture of this frame is asked for
  std::vector<std::string> shots;       // screenshots due at the end of the frame

  // --- RenderBackend ---
  bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) override {
    DrawIfStale();
    return backend_ && backend_->ReadPixels(source, x, y, width, height, out);
  }
  void ReleaseMesh(GpuSlot& slot) override {
    if (backend_) backend_->ReleaseMesh(slot);
  }
  void ReleaseTexture(GpuSlot& slot) override {
    if (backend_) backend_->ReleaseTexture(slot);
  }
  void ReleaseRenderTexture(RenderTexture& rt) override {
    if (backend_) backend_->ReleaseRenderTexture(rt);
  }

 private:
  std::unique_ptr<detail::Context> MakeContext(std::string& why) {
    const char* env = std::getenv("GLOBE_GL");
    bool preferGles = options_.preferGles || (env && std::string(env) == "gles");
    if (!options_.window) return detail::CreateHeadlessContext(preferGles, why);
    detail::WindowSettings ws;
    ws.title = options_.title;
    ws.width = options_.windowWidth;
    ws.height = options_.windowHeight;
    ws.screenWidth = Screen::width();
    ws.screenHeight = Screen::height();
    ws.preferGles = preferGles;
    return detail::CreateWindowContext(ws, why);
  }

  GraphicsOptions options_;
  std::unique_ptr<detail::Backend> backend_;
  bool failed_ = false;
  std::string why_;
  int64_t drawnFrame_ = -1;
};

std::shared_ptr<Device>& D() {
  static std::shared_ptr<Device> d;
  return d;
}

detail::Backend* BackendNow() { return D() ? D()->backend() : nullptr; }

}  // namespace

void Graphics::FrameEvents() {
  if (detail::Backend* b = BackendNow()) b->context().PollEvents(Screen::width(), Screen::height());
}

void Graphics::FrameRender() {
  if (!D()) return;
  Device& d = *D();
  if (!d.onDemand() || d.wanted_ || !d.shots.empty()) d.Draw();
}

void Graphics::FramePresent() {
  if (!D()) return;
  Device& d = *D();
  // A screenshot asked for after the Render phase (an end-of-frame task) still gets this frame.
  if (!d.shots.empty()) d.DrawIfStale();
  d.wanted_ = false;
  detail::Backend* b = d.backend();
  if (!b) {
    d.shots.clear();
    return;
  }
  if (!d.drawnThisFrame()) return;
  b->FinishScreen();
  auto shots = std::move(d.shots);
  d.shots.clear();
  for (const std::string& path : shots) Graphics::SaveScreenshot(path);
  b->Present();
}

bool Graphics::Open(const GraphicsOptions& options, std::string* error) {
  Close();
  auto device = std::make_shared<Device>(options);
  // On demand headless, the context waits for the first picture; otherwise it is made now.
  if (!device->onDemand()) {
    std::string why;
    if (!device->Ensure(&why)) {
      if (error) *error = why;
      return false;
    }
  }
  D() = device;
  RenderBackend::Install(device);
  return true;
}

void Graphics::Close() {
  auto& d = D();
  if (!d) return;
  if (RenderBackend::current() == d.get()) RenderBackend::Install(nullptr);
  d.reset();
}

bool Graphics::IsOpen() { return D() != nullptr; }
bool Graphics::windowed() { return D() && D()->windowed(); }
bool Graphics::onDemand() { return D() && D()->onDemand(); }
void Graphics::SetOnDemand(bool on) {
  if (D()) D()->SetOnDemand(on);
}
bool Graphics::contextMade() { return BackendNow() != nullptr; }
bool Graphics::gles() { return BackendNow() && BackendNow()->gles(); }
std::string Graphics::description() { return BackendNow() ? BackendNow()->description() : std::string(); }
int64_t Graphics::framesDrawn() { return BackendNow() ? BackendNow()->framesDrawn() : 0; }
int64_t Graphics::geometryUploads() { return BackendNow() ? BackendNow()->streamUploads() : 0; }

void Graphics::RenderFrame() {
  if (D()) D()->Draw();
}

void Graphics::RequestFrame() {
  if (D()) D()->wanted_ = true;
}

bool Graphics::ReadScreen(std::vector<Color32>& pixels, int& width, int& height) {
  if (!D()) return false;
  D()->DrawIfStale();
  detail::Backend* b = BackendNow();
  return b && b->ReadScreen(pixels, width, height);
}

bool Graphics::SaveScreenshot(const std::string& path, std::string* error) {
  std::string why;
  std::vector<Color32> px;
  int w = 0, h = 0;
  bool ok = false;
  if (!IsOpen()) why = "no graphics device is open";
  else if (!ReadScreen(px, w, h)) why = "the screen cannot be read";
  else ok = WritePng(px, w, h, path, why);
  if (!ok) {
    g_screenshotFailures += 1;
    Log::Error("screenshot " + path + ": " + why);
    if (error) *error = why;
  } else {
    Log::Info("screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  }
  return ok;
}

void Graphics::ScreenshotAtEndOfFrame(const std::string& path) {
  if (!IsOpen()) {
    g_screenshotFailures += 1;
    Log::Error("screenshot " + path + ": no graphics device is open");
    return;
  }
  D()->shots.push_back(path);
}

int64_t Graphics::screenshotFailures() { return g_screenshotFailures; }

}  // namespace engine::gl
