#include "frame/common/DisplayMetricsAndroidCorvel.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"

namespace globe {

namespace {

struct Metrics {
  bool read = false;
  float density = 0;
  int densityDpi = 0;
  int heightPixels = 0;
  int widthPixels = 0;
  float scaledDensity = 0;
  float xdpi = 0;
  float ydpi = 0;
};

Metrics& M() {
  static Metrics m;
  static const bool registered = [] {
    engine::RegisterProcessReset([] { M() = Metrics{}; });
    return true;
  }();
  (void)registered;
  return m;
}

}  // namespace

void DisplayMetricsAndroidCorvel::EnsureRead() {
  Metrics& m = M();
  if (m.read) return;
  m.read = true;
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  try {
    // Each handle releases its bridge object when it goes out of scope, thrown or not.
    engine::AndroidJavaClass player(engine::JavaBridge::activityClassName());
    engine::AndroidJavaObject activity = player.GetStatic<engine::AndroidJavaObject>("currentActivity");
    engine::AndroidJavaObject windowManager = activity.Call<engine::AndroidJavaObject>("getWindowManager");
    engine::AndroidJavaObject display = windowManager.Call<engine::AndroidJavaObject>("getDefaultDisplay");
    engine::AndroidJavaObject metrics("android.util.DisplayMetrics");
    display.Call("getMetrics", metrics);
    SetDensity(metrics.Get<float>("density"));
    SetDensityDPI(metrics.Get<int>("densityDpi"));
    SetHeightPixels(metrics.Get<int>("heightPixels"));
    SetWidthPixels(metrics.Get<int>("widthPixels"));
    SetScaledDensity(metrics.Get<float>("scaledDensity"));
    SetXDPI(metrics.Get<float>("xdpi"));
    SetYDPI(metrics.Get<float>("ydpi"));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("DisplayMetricsAndroidCorvel: the display metrics could not be read: ") + e.what());
  }
}

float DisplayMetricsAndroidCorvel::Density() { EnsureRead(); return M().density; }
int DisplayMetricsAndroidCorvel::DensityDPI() { EnsureRead(); return M().densityDpi; }
int DisplayMetricsAndroidCorvel::HeightPixels() { EnsureRead(); return M().heightPixels; }
int DisplayMetricsAndroidCorvel::WidthPixels() { EnsureRead(); return M().widthPixels; }
float DisplayMetricsAndroidCorvel::ScaledDensity() { EnsureRead(); return M().scaledDensity; }
float DisplayMetricsAndroidCorvel::XDPI() { EnsureRead(); return M().xdpi; }
float DisplayMetricsAndroidCorvel::YDPI() { EnsureRead(); return M().ydpi; }

float DisplayMetricsAndroidCorvel::WidthInInches() {
  const float w = static_cast<float>(WidthPixels()) / XDPI();
  const float h = static_cast<float>(HeightPixels()) / YDPI();
  return std::sqrt(w * w + h * h);
}

void DisplayMetricsAndroidCorvel::SetDensity(float v) { M().density = v; }
void DisplayMetricsAndroidCorvel::SetDensityDPI(int v) { M().densityDpi = v; }
void DisplayMetricsAndroidCorvel::SetHeightPixels(int v) { M().heightPixels = v; }
void DisplayMetricsAndroidCorvel::SetWidthPixels(int v) { M().widthPixels = v; }
void DisplayMetricsAndroidCorvel::SetScaledDensity(float v) { M().scaledDensity = v; }
void DisplayMetricsAndroidCorvel::SetXDPI(float v) { M().xdpi = v; }
void DisplayMetricsAndroidCorvel::SetYDPI(float v) { M().ydpi = v; }

}  // namespace globe
