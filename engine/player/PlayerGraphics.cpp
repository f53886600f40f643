/*
 * Connects a player to the graphics device and to screenshots. OpenPlayerGraphics either reuses an
 * open device of the right kind or opens one, and its result tells the player whether it owns the
 * device. That answer comes back to ClosePlayerGraphics, which closes an owned device or restores
 * the drawing mode remembered in FoundDevice(). Timed screenshots run as frame hooks, and script
 * ones as actions.
 */
#include "engine/player/PlayerGraphics.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/player/Player.h"
#include "engine/player/Script.h"
#include "engine/render/gl/Graphics.h"

namespace engine::detail {
namespace {

bool EndsWithPng(const std::string& s) {
  // Requires at least one character before the extension: ".png" alone is refused, "a.png" passes.
  if (s.size() < 5) return false;
  std::string ext = s.substr(s.size() - 4);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of non-ASCII text can be.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

}  // namespace

// `screenshot FILE.png`: the picture of the frame the line runs before, once it is finished.
void RegisterScreenshotCommand() {
  ScriptCommands::Register("screenshot", [](std::string_view arguments, std::function<void()>& action) -> std::string {
    std::string path(arguments);
    while (!path.empty() && std::isspace(static_cast<unsigned char>(path.front()))) path.erase(path.begin());
    if (path.empty()) return "screenshot needs a file name (screenshot FILE.png)";
    if (!EndsWithPng(path)) return "screenshot writes PNG files: '" + path + "' does not end in .png";
    // Captures the path by value, since the action runs after this parser has returned.
    action = [path] { gl::Graphics::ScreenshotAtEndOfFrame(path); };
    return "";
  });
}

// What the player found: an open device's drawing mode, given back when the player ends.
struct Found {
  bool device = false;
  bool onDemand = false;
};
Found& FoundDevice() {
  static Found f;
  return f;
}

bool OpenPlayerGraphics(const PlayerOptions& options, Player& player) {
  // Screenshots are asked for whatever the mode: without a device each is logged as an error.
  for (const auto& [frame, path] : options.screenshotsAt) {
    // Named copies, because a lambda cannot capture structured bindings before C++20.
    int64_t due = frame;
    std::string file = path;
    player.AddFrameHook([due, file](int64_t f) {
      if (f == due) gl::Graphics::ScreenshotAtEndOfFrame(file);
    });
  }
  // Cleared ahead of the early returns, so that closing does not act on a device noted by an
  // earlier player.
  FoundDevice() = {};
  if (options.graphics == GraphicsMode::Never) return false;
  bool onDemand = options.graphics == GraphicsMode::OnDemand;
  bool wantWindow = !options.headless;
  if (gl::Graphics::IsOpen() && gl::Graphics::windowed() == wantWindow) {
    // The old mode must be read before SetOnDemand replaces it. Returning false then marks the
    // device as not owned, so it stays open when the player ends.
    FoundDevice() = {true, gl::Graphics::onDemand()};
    gl::Graphics::SetOnDemand(onDemand);
    return false;
  }
  std::string why;
  gl::GraphicsOptions go;
  go.window = wantWindow;
  go.onDemand = onDemand;
  if (gl::Graphics::Open(go, &why)) return true;
  // Only a failed window gets a second attempt; a failed headless open goes straight to the last
  // warning, and the run continues without a device.
  if (wantWindow) {
    Log::Warning("no window (" + why + "): drawing headless");
    go.window = false;
    if (gl::Graphics::Open(go, &why)) return true;
  }
  Log::Warning("no graphics device (" + why + "): nothing is drawn and the screen reads as black");
  return false;
}

void RequestPlayerPicture() { gl::Graphics::RequestFrame(); }

void ClosePlayerGraphics(bool owned) {
  if (owned) gl::Graphics::Close();
  else if (FoundDevice().device) gl::Graphics::SetOnDemand(FoundDevice().onDemand);
  FoundDevice() = {};
}

void SaveFinalScreenshot(const std::string& path) { gl::Graphics::SaveScreenshot(path); }

int64_t ScreenshotFailures() { return gl::Graphics::screenshotFailures(); }

}  // namespace engine::detail
