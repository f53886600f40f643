#include "engine/render/gl/Graphics.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/detail/Backend.h"
#include "engine/scene/Frame.h"

namespace engine::gl {
namespace {

constexpr const char* kEvents = "gl.Events";
constexpr const char* kRender = "gl.Render";
constexpr const char* kPresent = "gl.Present";

struct DeviceState {
  std::shared_ptr<detail::Backend> backend;
  std::vector<std::string> shots;  // screenshots due at the end of the frame
};

DeviceState& D() {
  static DeviceState d;
  return d;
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
  std::string tmp = path + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    if (!out) {
      error = "cannot write " + path;
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot write " + path + ": " + ec.message();
    return false;
  }
  return true;
}

void EndOfFrame() {
  auto& d = D();
  if (!d.backend) return;
  d.backend->FinishScreen();
  auto shots = std::move(d.shots);
  d.shots.clear();
  for (const std::string& path : shots) Graphics::SaveScreenshot(path);
  d.backend->Present();
}

}  // namespace

bool Graphics::Open(const GraphicsOptions& options, std::string* error) {
  Close();
  std::string why;
  const char* env = std::getenv("GLOBE_GL");
  bool preferGles = options.preferGles || (env && std::string(env) == "gles");
  std::unique_ptr<detail::Context> context;
  if (options.window) {
    detail::WindowSettings ws;
    ws.title = options.title;
    ws.width = options.windowWidth;
    ws.height = options.windowHeight;
    ws.screenWidth = Screen::width();
    ws.screenHeight = Screen::height();
    ws.preferGles = preferGles;
    context = detail::CreateWindowContext(ws, why);
  } else {
    context = detail::CreateHeadlessContext(preferGles, why);
  }
  if (!context) {
    if (error) *error = why;
    return false;
  }
  auto backend = std::make_shared<detail::Backend>(std::move(context));
  D().backend = backend;
  RenderBackend::Install(backend);
  Frame::AddSystem(FramePhase::Input, kEvents, [] {
    if (auto& b = D().backend) b->context().PollEvents(Screen::width(), Screen::height());
  }, -100);
  Frame::AddSystem(FramePhase::Render, kRender, [] { RenderFrame(); }, 100);
  Frame::AddSystem(FramePhase::PostFrame, kPresent, [] { EndOfFrame(); }, 100);
  Log::Info("graphics: OpenGL " + backend->description());
  return true;
}

void Graphics::Close() {
  auto& d = D();
  if (!d.backend) return;
  Frame::RemoveSystem(kEvents);
  Frame::RemoveSystem(kRender);
  Frame::RemoveSystem(kPresent);
  if (RenderBackend::current() == d.backend.get()) RenderBackend::Install(nullptr);
  d.backend.reset();
  d.shots.clear();
}

bool Graphics::IsOpen() { return D().backend != nullptr; }
bool Graphics::windowed() { return D().backend && D().backend->context().windowed(); }
bool Graphics::gles() { return D().backend && D().backend->gles(); }
std::string Graphics::description() { return D().backend ? D().backend->description() : std::string(); }
int64_t Graphics::framesDrawn() { return D().backend ? D().backend->framesDrawn() : 0; }

void Graphics::RenderFrame() {
  if (auto& b = D().backend) b->RenderFrame();
}

bool Graphics::ReadScreen(std::vector<Color32>& pixels, int& width, int& height) {
  auto& b = D().backend;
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
    Log::Error("screenshot " + path + ": " + why);
    if (error) *error = why;
  } else {
    Log::Info("screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  }
  return ok;
}

void Graphics::ScreenshotAtEndOfFrame(const std::string& path) {
  if (!IsOpen()) {
    Log::Error("screenshot " + path + ": no graphics device is open");
    return;
  }
  D().shots.push_back(path);
}

}  // namespace engine::gl
