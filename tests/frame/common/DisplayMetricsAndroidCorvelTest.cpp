// The screen's metrics read once through the Java bridge, the diagonal, and the tablet test.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Application.h"
#include "engine/platform/DisplayMetrics.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/DisplayMetricsAndroidCorvel.h"
#include "frame/common/UtilitiesCorvel.h"

using namespace engine;
using M = globe::DisplayMetricsAndroidCorvel;
using globe::UtilitiesCorvel;

namespace {

class DisplayMetricsAndroidCorvelTest : public engine::testing::EngineTest {
 protected:
  // Both settings must be in place before the first metrics getter is called, because the values
  // are read once and then kept.
  void OnAndroid(const DisplayMetrics& device) {
    DisplayMetrics::SetCurrent(device);
    Application::SetPlatformForTests(RuntimePlatform::Android);
  }
};

TEST_F(DisplayMetricsAndroidCorvelTest, DiagonalDecidesTheTabletTest) {
  // The width gives 960 / 160 = 6 inches and the height practically 0, so the diagonal is exactly
  // 6. This pins the limit as "more than 6", not "6 or more".
  DisplayMetrics sixInches;  // 6 inches across, a sliver high
  sixInches.widthPixels = 960;
  sixInches.xdpi = 160;
  sixInches.heightPixels = 1;
  sixInches.ydpi = 1e30f;
  struct Case {
    const char* what;
    DisplayMetrics device;
    float inches;
    bool pad;
  };
  // The diagonal of 1080x2340 is about 2577 pixels: at 400 dpi that is 6.44 inches and at 440 dpi
  // 5.86, so the same pixels fall on either side of the limit.
  const Case cases[] = {
      {"1080x2340 at 400 dpi", DisplayMetrics::FromPixelsAndDpi(1080, 2340, 400), 6.44f, true},
      {"1080x2340 at 440 dpi", DisplayMetrics::FromPixelsAndDpi(1080, 2340, 440), 5.86f, false},
      {"the tablet preset", DisplayMetrics::Tablet(), 10.1f, true},
      {"exactly 6 inches", sixInches, 6.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the reset every case would see the metrics cached by the first one. The reset comes
    // before OnAndroid so that it does not undo the device chosen there.
    engine::testing::ResetEngine();
    OnAndroid(c.device);
    // Despite its name the getter returns the diagonal, which is what the expected inches hold.
    EXPECT_NEAR(M::WidthInInches(), c.inches, 0.01f);
    EXPECT_EQ(UtilitiesCorvel::IsPad(), c.pad);
  }
  // The values of the last case are still cached here, which allows an exact comparison in place
  // of the tolerance above.
  EXPECT_EQ(M::WidthInInches(), 6.0f);
}

TEST_F(DisplayMetricsAndroidCorvelTest, ReadsEveryFieldOnceInTheCurrentOrientation) {
  // Set before the first getter, since the orientation at the time of the read decides which side
  // counts as the width.
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  OnAndroid(DisplayMetrics::FromPixelsAndDpi(1080, 2340, 400));
  EXPECT_EQ(M::WidthPixels(), 2340) << "landscape: the longer side is the width";
  EXPECT_EQ(M::HeightPixels(), 1080);
  EXPECT_EQ(M::XDPI(), 400.0f);
  EXPECT_EQ(M::YDPI(), 400.0f);
  EXPECT_EQ(M::DensityDPI(), 400);
  // Android's density is relative to 160 dpi, so 400 / 160 = 2.5.
  EXPECT_EQ(M::Density(), 2.5f);
  EXPECT_EQ(M::ScaledDensity(), 2.5f);
  EXPECT_EQ(JavaBridge::openHandles(), 0) << "every bridge object released";

  // Device and orientation both change after the first read, and the old width must still be
  // returned.
  DisplayMetrics::SetCurrent(DisplayMetrics::Tablet());
  Screen::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(M::WidthPixels(), 2340) << "read once per process";
}

TEST_F(DisplayMetricsAndroidCorvelTest, AwayFromAndroidNothingIsReadAndNothingIsATablet) {
  // A device is available, but the platform is not Android, so zeros show that it was not asked.
  DisplayMetrics::SetCurrent(DisplayMetrics::Tablet());
  EXPECT_EQ(M::WidthPixels(), 0);
  EXPECT_EQ(M::Density(), 0.0f);
  // Zero pixels over zero dpi is 0 / 0, which is NaN. Any "greater than" test on NaN is false, in
  // line with IsPad answering no.
  EXPECT_TRUE(std::isnan(M::WidthInInches()));
  EXPECT_FALSE(UtilitiesCorvel::IsPad());
}

TEST_F(DisplayMetricsAndroidCorvelTest, ARefusedBridgeCallLeavesTheRestAtZeroAndReleasesEverything) {
  // A display whose metrics carry scaledDensity with the wrong type: reading it is refused.
  JavaClassDef display;
  display.name = "android.view.Display";
  // This replaces the display's getMetrics. Like the real one it returns nothing and fills the
  // object passed as its argument.
  display.methods.push_back({"getMetrics", JavaType::Void, {JavaType::Object}, false,
                             [](JavaInstance*, const std::vector<JavaValue>& args) -> JavaValue {
                               auto& f = std::get<std::shared_ptr<JavaInstance>>(args[0])->fields;
                               f["density"] = {JavaType::Float, 2.0f};
                               f["densityDpi"] = {JavaType::Int, 320};
                               f["heightPixels"] = {JavaType::Int, 1920};
                               f["widthPixels"] = {JavaType::Int, 1080};
                               // Stored as Int where a Float is asked for. A Java field is looked
                               // up by name and type together, so this one counts as not found.
                               f["scaledDensity"] = {JavaType::Int, 2};
                               f["xdpi"] = {JavaType::Float, 320.0f};
                               f["ydpi"] = {JavaType::Float, 320.0f};
                               return {};
                             }});
  // The fake class has to be registered before the first getter, which triggers the one and only
  // read.
  JavaBridge::RegisterClass(display);
  OnAndroid(DisplayMetrics::Phone());
  EXPECT_EQ(M::Density(), 2.0f);
  EXPECT_EQ(M::DensityDPI(), 320);
  EXPECT_EQ(M::HeightPixels(), 1920);
  EXPECT_EQ(M::WidthPixels(), 1080);
  // The fields come in a fixed order, and the four read before the refusal keep their values. xdpi
  // and ydpi come after it and stay 0 although the display supplies 320 for both.
  EXPECT_EQ(M::ScaledDensity(), 0.0f);
  EXPECT_EQ(M::XDPI(), 0.0f);
  EXPECT_EQ(M::YDPI(), 0.0f);
  // The early exit must release the bridge objects as well, not just the normal path.
  EXPECT_EQ(JavaBridge::openHandles(), 0);
  EXPECT_EQ(CountLogOfType(LogType::Warning), 1);
  EXPECT_TRUE(LogContains("NoSuchFieldError")) << LogText();
}

}  // namespace
