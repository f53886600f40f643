// engine::Screen: the size and manner of the display the application draws on.
//
// The player's window (or the headless frame buffer) reports its size here with SetResolution;
// the system's code reads width() and height() to lay out and to convert touch positions. The
// rest is what a phone build would ask the device for: dots per inch, the orientation, whether
// the screen may dim and sleep, full screen, and which orientations auto-rotation may turn to.
// On the desktop these are recorded and read back only: the desktop does not rotate or sleep
// because of them.
//
// Every value is reset by engine::ResetProcessState() (1280x720, 96 dpi, Portrait, every
// auto-rotation orientation allowed, system sleep setting, windowed). Main thread only.
#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Reserved values of Screen::sleepTimeout(); a positive value is seconds of inactivity.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  // Size of the drawing surface in pixels (default 1280x720).
  static int width();
  static int height();
  // The largest width and height a drawing surface may have: 8K and a little more, and a
  // picture that every OpenGL driver can make (one screen read-back is at most 256 MiB).
  static constexpr int kMaxSize = 8192;
  // Records the drawing surface's size; both must be from 1 to kMaxSize (argument error
  // otherwise).
  static void SetResolution(int width, int height);
  static void SetResolution(int width, int height, bool fullScreen);
  // Dots per inch of the display (default 96); 0 means unknown. Negative or non-finite values
  // are an argument error.
  static float dpi();
  static void SetDpi(float dpi);
  // The orientation the application asks for (default Portrait).
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation orientation);
  // The orientations that AutoRotation may turn the screen to (each allowed by default).
  static bool autorotateToPortrait();
  static void SetAutorotateToPortrait(bool allowed);
  static bool autorotateToPortraitUpsideDown();
  static void SetAutorotateToPortraitUpsideDown(bool allowed);
  static bool autorotateToLandscapeLeft();
  static void SetAutorotateToLandscapeLeft(bool allowed);
  static bool autorotateToLandscapeRight();
  static void SetAutorotateToLandscapeRight(bool allowed);
  // Seconds of inactivity before the screen may sleep, or a SleepTimeout constant
  // (default SystemSetting).
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  // Whether the application fills the screen (default false).
  static bool fullScreen();
};

}  // namespace engine
