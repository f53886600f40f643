// Graphics: the GPU backend of engine/render — OpenGL 3.3 core (or OpenGL ES 3.0) on Mesa,
// headless through EGL or in an SDL2 window.
//
//   std::string why;
//   if (!gl::Graphics::Open({}, &why)) ...;          // headless: EGL, Mesa's software driver is enough
//   Frame::Run(dt);                                  // the Render phase draws, PostFrame presents
//   gl::Graphics::SaveScreenshot("shot.png");        // the screen as it is now, as PNG
//   gl::Graphics::ScreenshotAtEndOfFrame("end.png"); // the finished picture of this frame
//
// One device per process. Open makes the context, installs itself as the RenderBackend (so
// Texture2D::ReadPixels reads real pixels of the screen or of RenderTexture::active()); three of
// the player's frame systems (engine/player/FrameSystems.cpp) drive it and do nothing while no
// device is open (below).
//
// Drawing on demand (GraphicsOptions::onDemand, headless only): software rasterising is nearly
// all the time a headless run takes, so such a device draws only the frames whose picture is
// asked for: a screenshot due this frame, RequestFrame, or a read of the screen or of a render
// texture (ReadScreen, Texture2D::ReadPixels), which draws the frame as it stands when the
// Render phase has not drawn it. The context itself is made when the first picture is needed.
// Nothing outside the backend depends on drawing (particles, trails, animation, UI layout and
// the OnGUI hooks run the same), so a run's behaviour is the same drawn or not; only renderer
// visibility (Renderer::isVisible) is left as it was in frames that are not drawn.
//
// The frame systems:
//   Input phase, before input sampling  "gl.events", FrameEvents: window events into
//                                       engine::Input (the mouse as the desktop mouse and touch 0,
//                                       keys, Escape as back, closing the window quits)
//   Render phase, after the UI pass     "gl.render", FrameRender: cameras by depth (clear flags,
//                                       skybox, culling mask, viewport, target texture), their
//                                       renderers opaque then transparent, camera and world
//                                       canvases with them, then the overlay canvases
//   PostFrame                           "gl.present", FramePresent: the immediate-mode GUI that
//                                       OnGUI drew, screenshots asked for this frame, then the
//                                       window shows
// The screen is an offscreen picture of Screen::width() x Screen::height(): read-back gives the
// same pixels with and without a window, and a window shows the picture scaled to fit.
//
// The context: headless tries Mesa's surfaceless platform, then an EGL device, then the default
// display with a pbuffer, asking for OpenGL 3.3 core and falling back to OpenGL ES 3.0 when the
// driver has no core profile; GLOBE_GL=gles (or preferGles) asks for ES first. The GL functions
// are loaded through eglGetProcAddress / SDL_GL_GetProcAddress (no GL library is linked).
//
// Closing (or opening another device) drops every GPU copy; assets upload again on next use.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine::gl {

struct GraphicsOptions {
  bool window = false;          // an SDL2 window (needs a display) instead of headless EGL
  std::string title = "globe";
  int windowWidth = 0;          // the window's client size; 0: the screen's, shrunk to fit the display
  int windowHeight = 0;
  bool preferGles = false;      // OpenGL ES 3.0 before desktop OpenGL (also GLOBE_GL=gles)
  bool onDemand = false;        // headless: draw only the frames whose picture is asked for
};

class Graphics {
 public:
  // Opens the device (closing one that is open). False, with the reason in error, when no
  // context can be made (no EGL device, no display for a window). On demand, the context is
  // made at the first picture (a failure then is logged once and the screen reads as black).
  static bool Open(const GraphicsOptions& options = {}, std::string* error = nullptr);
  // Closes the device: removes the backend and the frame systems; a window closes.
  static void Close();
  static bool IsOpen();
  static bool windowed();
  // Whether the device draws only the frames whose picture is asked for; switching it.
  static bool onDemand();
  static void SetOnDemand(bool on);
  // Whether the GL context exists yet (an on-demand device makes it at its first picture).
  static bool contextMade();
  // Whether the context is OpenGL ES rather than desktop OpenGL.
  static bool gles();
  // "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe (LLVM 15.0.6, 256 bits) via EGL surfaceless".
  static std::string description();
  // Frames drawn since Open.
  static int64_t framesDrawn();
  // Uploads of CPU-built geometry since Open (a canvas is one, whatever it holds).
  static int64_t geometryUploads();

  // Draws the frame now, as the Render system does (cameras and canvases; the GUI follows on
  // the next read of the screen or at presenting).
  static void RenderFrame();
  // Asks for the picture of the current frame (outside a frame: of the next one); on demand,
  // the Render phase then draws it.
  static void RequestFrame();

  // The frame systems (see the top of this file).
  static void FrameEvents();
  static void FrameRender();
  static void FramePresent();
  // The screen's pixels as they are now (this frame's GUI included): RGBA, bottom row first,
  // opaque. False when no device is open.
  static bool ReadScreen(std::vector<Color32>& pixels, int& width, int& height);
  // Writes the screen as it is now as a PNG file. False (error set, logged) when no device is
  // open or the file cannot be written.
  static bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
  // Writes the screen as PNG once the current frame is finished (at PostFrame; outside a frame:
  // at the end of the next one). Failures are logged.
  static void ScreenshotAtEndOfFrame(const std::string& path);
  // Screenshots of this process that failed (not written, or asked for with no device open).
  static int64_t screenshotFailures();
};

}  // namespace engine::gl
