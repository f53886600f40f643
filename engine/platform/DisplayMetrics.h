// engine::DisplayMetrics: the physical metrics of the display, as an Android device reports them.
//
//   DisplayMetrics::SetCurrent(DisplayMetrics::Phone());     // what --device phone does
//   float inches = DisplayMetrics::current().DiagonalInches();
//
// A phone build learns these from the device (the system's code reads them through the Java
// bridge, engine/platform/JavaBridge.h, whose emulated display fills an "android.util.
// DisplayMetrics" from here). On this machine they are a setting: a named preset or any pixel
// size and density. The fields carry Android's names and meanings:
//   widthPixels, heightPixels   the display's size in pixels in its natural orientation
//   xdpi, ydpi                  physical pixels per inch along x and y
//   densityDpi                  the density bucket (120, 160, 240, 320, 400, 440, 480, ...)
//   density                     densityDpi / 160, the logical density factor
//   scaledDensity               density times the user's font scale (1 here)
//
// Orientation. A device reports the pixel size of its current orientation: reported() gives the
// current metrics turned to Screen::orientation() (landscape: the longer side is the width), so
// width and height swap with the orientation while the diagonal stays the same.
//
// Presets (portrait, natural orientation):
//   phone    1080 x 2340 at 440 dpi (bucket 440): a 5.86-inch phone, not a tablet (<= 6 inches)
//   tablet   1200 x 1920 at 224 dpi (bucket 220): a 10.1-inch tablet
//   desktop  1280 x 720 at 96 dpi (bucket 120), the desktop screen's defaults (the default)
//
// The current metrics are reset to the desktop preset by engine::ResetProcessState().
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Screen.h"

namespace engine {

struct DisplayMetrics {
  float density = 0.0f;
  int densityDpi = 0;
  int heightPixels = 0;
  int widthPixels = 0;
  float scaledDensity = 0.0f;
  float xdpi = 0.0f;
  float ydpi = 0.0f;

  // The diagonal in inches: sqrt((width / xdpi)^2 + (height / ydpi)^2). Not a number when the
  // densities are 0 (metrics never read), so every comparison with it is false.
  float DiagonalInches() const;
  // These metrics turned to an orientation: landscape puts the longer side along x, portrait
  // the shorter; AutoRotation leaves them as they are. The dpi values swap with the sides.
  DisplayMetrics ForOrientation(ScreenOrientation orientation) const;

  // Metrics of a display of this size and density (the same dpi both ways, the nearest
  // Android density bucket, font scale 1). Sizes must be at least 1 and dpi positive and
  // finite (argument error otherwise).
  static DisplayMetrics FromPixelsAndDpi(int widthPixels, int heightPixels, float dpi);
  static DisplayMetrics Phone();
  static DisplayMetrics Tablet();
  static DisplayMetrics Desktop();
  // "phone", "tablet", "desktop", or "WIDTHxHEIGHT@DPI" ("1080x2340@400") with each side at most
  // Screen::kMaxSize; nullopt otherwise.
  static std::optional<DisplayMetrics> Parse(std::string_view text);

  // The device's metrics in its natural orientation (default: Desktop()).
  static const DisplayMetrics& current();
  static void SetCurrent(const DisplayMetrics& metrics);
  // current() as the device reports it now: turned to Screen::orientation().
  static DisplayMetrics reported();

  bool operator==(const DisplayMetrics&) const = default;
};

}  // namespace engine
