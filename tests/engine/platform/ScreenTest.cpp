/*
 * Checks the process-wide screen settings: their defaults after a reset, the independence of the
 * rotation flags, and the limits on size and density. The settings are static, so the cases rely
 * on the fixture's reset to start from 1280 by 720 at 96 dots per inch. Rejected values must throw
 * and leave the earlier setting in place, which is why the limits case reads the defaults again
 * after its failing calls.
 */
#include "engine/platform/Screen.h"

#include <cmath>
#include <limits>

#include "PlatformFixture.h"
#include "engine/core/Error.h"

namespace engine {
namespace {
using testing_platform::PlatformFixture;

class ScreenTest : public PlatformFixture {};

TEST_F(ScreenTest, ResetRestoresTheDesktopDefaults) {
  // Every setting is first moved away from its default; one left alone would pass the later checks
  // even if the reset missed it.
  Screen::SetResolution(800, 600, true);
  Screen::SetDpi(326.0f);
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  Screen::SetAutorotateToPortrait(false);
  Screen::SetAutorotateToPortraitUpsideDown(false);
  Screen::SetAutorotateToLandscapeLeft(false);
  Screen::SetAutorotateToLandscapeRight(false);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  EXPECT_TRUE(Screen::fullScreen());

  ResetApp();
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::dpi(), 96.0f);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_TRUE(Screen::autorotateToPortrait());
  EXPECT_TRUE(Screen::autorotateToPortraitUpsideDown());
  EXPECT_TRUE(Screen::autorotateToLandscapeLeft());
  EXPECT_TRUE(Screen::autorotateToLandscapeRight());
}

TEST_F(ScreenTest, EachAutoRotationFlagChangesOnlyItself) {
  using Get = bool (*)();
  using Set = void (*)(bool);
  struct Flag {
    const char* name;
    Get get;
    Set set;
  } flags[] = {{"Portrait", Screen::autorotateToPortrait, Screen::SetAutorotateToPortrait},
               {"PortraitUpsideDown", Screen::autorotateToPortraitUpsideDown, Screen::SetAutorotateToPortraitUpsideDown},
               {"LandscapeLeft", Screen::autorotateToLandscapeLeft, Screen::SetAutorotateToLandscapeLeft},
               {"LandscapeRight", Screen::autorotateToLandscapeRight, Screen::SetAutorotateToLandscapeRight}};
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.name);
    f.set(false);
    // Comparing addresses gives the expected value: false for the flag just cleared, true for the
    // other three.
    for (const Flag& other : flags) EXPECT_EQ(other.get(), &other != &f) << other.name;
    // Set back to true, or the next round would find two flags cleared.
    f.set(true);
    EXPECT_TRUE(f.get());
  }
}

TEST_F(ScreenTest, ImpossibleSizesAndDensitiesAreArgumentErrors) {
  // Each row has one bad side, zero, negative or too large, so both width and height must be
  // checked.
  const std::pair<int, int> sizes[] = {{0, 720},     {1280, 0},    {-1, 720},
                                       {1280, -5},   {Screen::kMaxSize + 1, 720}, {1280, 100000}};
  for (auto [w, h] : sizes) {
    EXPECT_THROW(Screen::SetResolution(w, h), ArgumentError) << w << "x" << h;
  }
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  Screen::SetResolution(1, 1);  // the smallest real surface
  EXPECT_EQ(Screen::width(), 1);
  Screen::SetResolution(Screen::kMaxSize, Screen::kMaxSize);  // and the largest
  EXPECT_EQ(Screen::height(), Screen::kMaxSize);

  // NaN compares false with everything, so a plain test for a negative value would let it through.
  for (float dpi : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_THROW(Screen::SetDpi(dpi), ArgumentError) << dpi;
  }
  EXPECT_EQ(Screen::dpi(), 96.0f);
  Screen::SetDpi(0.0f);  // "unknown", as a device may report
  EXPECT_EQ(Screen::dpi(), 0.0f);
}

}  // namespace
}  // namespace engine
