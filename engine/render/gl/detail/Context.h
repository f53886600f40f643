// The GL context and the surface it presents to: headless through EGL, or an SDL2 window.
//
// The backend always draws the screen into an offscreen framebuffer of Screen's size (so
// read-back and screenshots are the same with and without a window); a window context then
// shows that picture scaled into its drawable and turns the window's events into engine input.
#pragma once

#include <memory>
#include <string>

namespace engine::gl::detail {

class Context {
 public:
  virtual ~Context() = default;
  // OpenGL ES 3.0 rather than desktop OpenGL 3.3 core (shader dialect, a few entry points).
  virtual bool gles() const = 0;
  virtual bool windowed() const = 0;
  // "EGL surfaceless" / "SDL window" and the like, for the log.
  virtual std::string kind() const = 0;
  // The window's drawable in pixels (0 x 0 headless).
  virtual void DrawableSize(int& width, int& height) const {
    width = 0;
    height = 0;
  }
  // Shows the default framebuffer (windows).
  virtual void Swap() {}
  // Turns pending window events into engine input; screenWidth/Height map the mouse from the
  // window onto the screen picture.
  virtual void PollEvents(int /*screenWidth*/, int /*screenHeight*/) {}
  // Makes the context current on this thread.
  virtual bool MakeCurrent() = 0;
};

// A headless context (Mesa's surfaceless platform, else an EGL device, else the default display
// with a pbuffer): OpenGL 3.3 core, or OpenGL ES 3.0 when core GL is unavailable or preferGles.
std::unique_ptr<Context> CreateHeadlessContext(bool preferGles, std::string& error);

struct WindowSettings {
  std::string title = "globe";
  int width = 0, height = 0;  // client area (0: the screen's size, shrunk to fit the display)
  int screenWidth = 1, screenHeight = 1;  // the picture shown in it
  bool preferGles = false;
};
// An SDL2 window with a GL 3.3 core context (ES 3.0 as fallback); null without a display.
std::unique_ptr<Context> CreateWindowContext(const WindowSettings& settings, std::string& error);

}  // namespace engine::gl::detail
