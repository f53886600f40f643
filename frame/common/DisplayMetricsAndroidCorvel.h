// DisplayMetricsAndroidCorvel: the physical metrics of the device's screen as Android reports
// them, and the screen diagonal in inches that tells tablets from phones.
//
//   bool tablet = DisplayMetricsAndroidCorvel::WidthInInches() > 6;   // UtilitiesCorvel::IsPad
//
// The values are read once per process, on the first read of any of them, through the Java
// bridge (engine/platform/JavaBridge.h): the player's current activity, its window manager's
// default display, and a new android.util.DisplayMetrics filled by that display. Away from
// Android nothing is read: every value stays 0 and WidthInInches is not a number, so every
// comparison with it is false. When the platform refuses a bridge call the refusal is logged as a
// warning and the values not yet read stay 0. Every bridge object taken or created is released,
// also when a call fails. The values are process-wide and reset with engine::ResetProcessState().
#pragma once

namespace globe {

class DisplayMetricsAndroidCorvel {
 public:
  // Android's "density": the logical density factor.
  static float Density();
  // "densityDpi": the dots-per-inch bucket.
  static int DensityDPI();
  // "heightPixels" and "widthPixels" of the default display in its current orientation.
  static int HeightPixels();
  static int WidthPixels();
  // "scaledDensity": the density with the user's font scale.
  static float ScaledDensity();
  // "xdpi" and "ydpi": physical pixels per inch along x and y.
  static float XDPI();
  static float YDPI();
  // Despite its name, the diagonal: sqrt((WidthPixels / XDPI)^2 + (HeightPixels / YDPI)^2).
  static float WidthInInches();

 protected:
  static void SetDensity(float v);
  static void SetDensityDPI(int v);
  static void SetHeightPixels(int v);
  static void SetWidthPixels(int v);
  static void SetScaledDensity(float v);
  static void SetXDPI(float v);
  static void SetYDPI(float v);

 private:
  // Reads the metrics the first time any value is asked for.
  static void EnsureRead();
};

}  // namespace globe
