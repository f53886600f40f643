// Display metrics: presets, the diagonal that tells tablets from phones, orientation, parsing.
#include "engine/platform/DisplayMetrics.h"

#include <cmath>

#include "PlatformFixture.h"
#include "engine/core/Error.h"

namespace engine {
namespace {
using testing_platform::PlatformFixture;

class DisplayMetricsTest : public PlatformFixture {};

// The diagonal adds the two sides in inches, each side divided by its own density. For 1080 by
// 2340 pixels it is about 2577.2 pixels, which gives 6.443 inches at 400 dpi and 5.857 at 440, so
// density alone moves the same panel across the 6 inch line. Swapping the sides changes nothing.
TEST_F(DisplayMetricsTest, TheDiagonalTellsTabletsFromPhones) {
  struct Case {
    DisplayMetrics metrics;
    float inches;
    bool tablet;  // diagonal above 6 inches
  };
  const Case cases[] = {
      {DisplayMetrics::FromPixelsAndDpi(1080, 2340, 400.0f), 6.443f, true},
      {DisplayMetrics::FromPixelsAndDpi(1080, 2340, 440.0f), 5.857f, false},
      {DisplayMetrics::FromPixelsAndDpi(2340, 1080, 400.0f), 6.443f, true},
      {DisplayMetrics::Phone(), 5.857f, false},
      {DisplayMetrics::Tablet(), 10.106f, true},
      {DisplayMetrics::Desktop(), 15.30f, true},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.metrics.DiagonalInches(), c.inches, 0.005f) << c.metrics.widthPixels << "@" << c.metrics.xdpi;
    EXPECT_EQ(c.metrics.DiagonalInches() > 6.0f, c.tablet) << c.metrics.widthPixels << "@" << c.metrics.xdpi;
  }
}

TEST_F(DisplayMetricsTest, MetricsNeverReadAreZeroAndTheirDiagonalComparesFalse) {
  DisplayMetrics unread;
  // Zero pixels over zero dpi is NaN, for which both > and <= are false. Code that branches on the
  // size therefore takes its else path whichever way the comparison is written.
  float d = unread.DiagonalInches();
  EXPECT_TRUE(std::isnan(d));
  EXPECT_FALSE(d > 6.0f);
  EXPECT_FALSE(d <= 6.0f);
}

TEST_F(DisplayMetricsTest, DensityBucketsFollowTheDpi) {
  struct Case {
    float dpi;
    int bucket;
  };
  // The dpi snaps to a fixed bucket: 224 goes to 220 and 470 to 480, while 96 and 900 land on 120
  // and 640. The density then follows from the bucket, not from the raw dpi, so 440 gives 440 /
  // 160 = 2.75, and xdpi and ydpi keep the exact input.
  const Case cases[] = {{96, 120}, {160, 160}, {224, 220}, {400, 400}, {440, 440}, {470, 480}, {900, 640}};
  for (const auto& c : cases) {
    DisplayMetrics m = DisplayMetrics::FromPixelsAndDpi(1000, 2000, c.dpi);
    EXPECT_EQ(m.densityDpi, c.bucket) << c.dpi;
    EXPECT_FLOAT_EQ(m.density, c.bucket / 160.0f) << c.dpi;
    EXPECT_FLOAT_EQ(m.scaledDensity, m.density) << c.dpi;
    EXPECT_EQ(m.xdpi, c.dpi);
    EXPECT_EQ(m.ydpi, c.dpi);
  }
  EXPECT_THROW(DisplayMetrics::FromPixelsAndDpi(0, 100, 400), ArgumentError);
  EXPECT_THROW(DisplayMetrics::FromPixelsAndDpi(100, 100, 0), ArgumentError);
  EXPECT_THROW(DisplayMetrics::FromPixelsAndDpi(100, 100, NAN), ArgumentError);
}

TEST_F(DisplayMetricsTest, TheReportedSizeTurnsWithTheOrientationAndTheDiagonalStays) {
  DisplayMetrics phone = DisplayMetrics::Phone();
  phone.ydpi = 430.0f;  // unequal densities must turn with their sides
  DisplayMetrics::SetCurrent(phone);
  struct Case {
    ScreenOrientation orientation;
    int width;
    float xdpi;
  };
  const Case cases[] = {{ScreenOrientation::Portrait, 1080, 440.0f},
                        {ScreenOrientation::PortraitUpsideDown, 1080, 440.0f},
                        {ScreenOrientation::LandscapeLeft, 2340, 430.0f},
                        {ScreenOrientation::LandscapeRight, 2340, 430.0f},
                        {ScreenOrientation::AutoRotation, 1080, 440.0f}};
  for (const auto& c : cases) {
    Screen::SetOrientation(c.orientation);
    DisplayMetrics r = DisplayMetrics::reported();
    EXPECT_EQ(r.widthPixels, c.width) << static_cast<int>(c.orientation);
    EXPECT_EQ(r.widthPixels + r.heightPixels, 1080 + 2340);
    EXPECT_EQ(r.xdpi, c.xdpi) << static_cast<int>(c.orientation);
    // Upright, the sides are 1080 / 440 = 2.455 and 2340 / 430 = 5.442 inches, a diagonal of about
    // 5.97. If the pixels turned without their densities, it would come out near 5.88 and this
    // check would fail.
    EXPECT_FLOAT_EQ(r.DiagonalInches(), phone.DiagonalInches());
  }
  // The reset also has to drop the phone set above, which is why the result is compared with the
  // desktop preset.
  ResetApp();
  EXPECT_EQ(DisplayMetrics::current(), DisplayMetrics::Desktop());
}

TEST_F(DisplayMetricsTest, DeviceNamesAndCustomSizesParse) {
  EXPECT_EQ(DisplayMetrics::Parse("phone"), DisplayMetrics::Phone());
  EXPECT_EQ(DisplayMetrics::Parse("tablet"), DisplayMetrics::Tablet());
  EXPECT_EQ(DisplayMetrics::Parse("desktop"), DisplayMetrics::Desktop());
  EXPECT_EQ(DisplayMetrics::Parse("1080x2340@400"), DisplayMetrics::FromPixelsAndDpi(1080, 2340, 400));
  EXPECT_EQ(DisplayMetrics::Parse("800x1280@213.5"), DisplayMetrics::FromPixelsAndDpi(800, 1280, 213.5f));
  EXPECT_EQ(DisplayMetrics::Parse("8192x8192@1"), DisplayMetrics::FromPixelsAndDpi(8192, 8192, 1));
  // Each side may be at most 8192 pixels, the value accepted just above, so 8193 fails on either
  // side. The whole text must match: names are case-sensitive, and exponents, units, spaces,
  // signs, nan and inf are refused even where a number parser would take them.
  for (const char* bad : {"", "Phone", "1080x2340", "1080@400", "x2340@400", "1080x@400", "1080x2340@",
                          "0x2340@400", "1080x2340@0", "1080x2340@-3", "-1080x2340@400", "1080x2340@4e2",
                          "1080x2340@400dpi", "1080 x 2340@400", "1080x2340@nan", "1080x2340@inf",
                          "100000x100000@1", "8193x100@1", "100x8193@1"}) {
    EXPECT_FALSE(DisplayMetrics::Parse(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace engine
