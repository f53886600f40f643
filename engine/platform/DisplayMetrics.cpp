/*
 * Builds screen descriptions from a pixel size and a dpi, and keeps one process-wide current
 * description that starts as the desktop preset. Presets and parsed text both end in
 * FromPixelsAndDpi, which derives the densities. The current description is stored as given;
 * reported() turns a copy to suit the screen's orientation on each call.
 */
#include "engine/platform/DisplayMetrics.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/Error.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// Android's density buckets (DisplayMetrics.DENSITY_*).
constexpr int kBuckets[] = {120, 140, 160, 180, 200, 213, 220, 240, 260, 280, 300, 320, 340,
                            360, 400, 420, 440, 450, 480, 560, 600, 640};

// The strict comparison keeps the smaller bucket on a tie: 130 is 10 away from both 120 and 140
// and gives 120. Values beyond the table land on its ends, so 96 gives 120.
int NearestBucket(float dpi) {
  int best = kBuckets[0];
  for (int b : kBuckets) {
    if (std::fabs(static_cast<float>(b) - dpi) < std::fabs(static_cast<float>(best) - dpi)) best = b;
  }
  return best;
}

DisplayMetrics& Current() {
  static DisplayMetrics metrics = DisplayMetrics::Desktop();
  static bool registered = [] {
    RegisterProcessReset([] { Current() = DisplayMetrics::Desktop(); });
    return true;
  }();
  (void)registered;
  return metrics;
}

bool ParseWhole(std::string_view s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The whole text must be consumed. With the fixed format an exponent is left over, so "1e2" fails,
// but "inf" and "nan" still parse, which is why Parse tests for a finite value.
bool ParseNumber(std::string_view s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::fixed);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

float DisplayMetrics::DiagonalInches() const {
  float w = static_cast<float>(widthPixels) / xdpi;
  float h = static_cast<float>(heightPixels) / ydpi;
  return std::sqrt(w * w + h * h);
}

// Swaps only when the shape contradicts the orientation; a square, or an orientation in neither
// group, comes back unchanged. The dpi values move with their axes, so the physical size stays the
// same.
DisplayMetrics DisplayMetrics::ForOrientation(ScreenOrientation orientation) const {
  bool landscape = orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
  bool portrait = orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
  DisplayMetrics m = *this;
  if ((landscape && m.widthPixels < m.heightPixels) || (portrait && m.widthPixels > m.heightPixels)) {
    std::swap(m.widthPixels, m.heightPixels);
    std::swap(m.xdpi, m.ydpi);
  }
  return m;
}

DisplayMetrics DisplayMetrics::FromPixelsAndDpi(int widthPixels, int heightPixels, float dpi) {
  if (widthPixels < 1 || heightPixels < 1 || !std::isfinite(dpi) || !(dpi > 0.0f)) {
    throw ArgumentError("display metrics need a positive size and density, got " + std::to_string(widthPixels) +
                        "x" + std::to_string(heightPixels) + " at " + std::to_string(dpi) + " dpi");
  }
  DisplayMetrics m;
  m.widthPixels = widthPixels;
  m.heightPixels = heightPixels;
  m.xdpi = dpi;
  m.ydpi = dpi;
  // Only the bucket is rounded; xdpi and ydpi keep the exact value. The tablet's 224 gives bucket
  // 220 and density 220 / 160 = 1.375, while DiagonalInches still divides by 224.
  m.densityDpi = NearestBucket(dpi);
  m.density = static_cast<float>(m.densityDpi) / 160.0f;
  m.scaledDensity = m.density;
  return m;
}

DisplayMetrics DisplayMetrics::Phone() { return FromPixelsAndDpi(1080, 2340, 440.0f); }
DisplayMetrics DisplayMetrics::Tablet() { return FromPixelsAndDpi(1200, 1920, 224.0f); }
DisplayMetrics DisplayMetrics::Desktop() { return FromPixelsAndDpi(1280, 720, 96.0f); }

std::optional<DisplayMetrics> DisplayMetrics::Parse(std::string_view text) {
  if (text == "phone") return Phone();
  if (text == "tablet") return Tablet();
  if (text == "desktop") return Desktop();
  size_t x = text.find('x');
  size_t at = text.find('@');
  if (x == std::string_view::npos || at == std::string_view::npos || at < x) return std::nullopt;
  int w = 0, h = 0;
  float dpi = 0.0f;
  // For "1080x2340@440", x is 4 and at is 9, so the parts are "1080", "2340" and "440".
  if (!ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1, at - x - 1), h) ||
      !ParseNumber(text.substr(at + 1), dpi)) {
    return std::nullopt;
  }
  // Covers every condition FromPixelsAndDpi throws on, so bad text yields nullopt and not an
  // ArgumentError. The upper size limit applies to parsed text alone.
  if (w < 1 || h < 1 || !std::isfinite(dpi) || !(dpi > 0.0f) || w > Screen::kMaxSize || h > Screen::kMaxSize) return std::nullopt;
  return FromPixelsAndDpi(w, h, dpi);
}

const DisplayMetrics& DisplayMetrics::current() { return Current(); }

void DisplayMetrics::SetCurrent(const DisplayMetrics& metrics) { Current() = metrics; }

DisplayMetrics DisplayMetrics::reported() { return Current().ForOrientation(Screen::orientation()); }

}  // namespace engine
