// The command-line options of the host, device and platform services, and what they set.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "ar/data/ARDataDownloaderUICorvel.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineTest.h"
#include "frame/common/AndroidVersionCorvel.h"
#include "frame/common/GlobalScriptCorvel.h"

namespace {

using namespace engine;

// Each test turns an argument list into a CommandLine with ParseCommandLine. All but the first
// then pass it to ApplySettings and read the result back from the static state of the engine and
// lesson classes. An empty argument list stands for the defaults.
class HostOptionsTest : public engine::testing::EngineTest {};

TEST_F(HostOptionsTest, OptionsParseOrNameWhatTheyTake) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // substring; empty = accepted
  };
  // The two permission options take different words: both know granted and refused, but on-request
  // belongs to the camera and failing to the gallery. The rejected rows pin the part of the
  // message that lists the accepted words or quotes the bad value.
  const Case cases[] = {
      {{"--script", "s.txt", "--host-stdio", "--gallery", "/tmp/g"}, ""},
      {{"--device", "phone", "--camera-permission", "refused", "--gallery-permission", "failing"}, ""},
      {{"--device", "1080x2340@400", "--camera-permission", "on-request"}, ""},
      {{"--pace", "fast", "--host-stdio"}, ""},
      {{"--script"}, "--script needs a value"},
      {{"--pace", "slow"}, "real or fast"},
      {{"--device", "watch"}, "phone, tablet, desktop or WIDTHxHEIGHT@DPI, not 'watch'"},
      {{"--camera-permission", "maybe"}, "granted, refused or on-request"},
      {{"--gallery-permission", "denied"}, "granted, refused or failing"},
      {{"--camera", "desk.jpg", "--camera", "frames,front,rotation=90,mirrored"}, ""},
      {{"--camera", "desk.jpg,sideways"}, "--camera desk.jpg,sideways: unknown camera property"},
  };
  for (const auto& c : cases) {
    app::CommandLine cl = app::ParseCommandLine(c.args);
    // An accepted row needs its own branch: find("") matches at position 0 of any string, so the
    // substring check would pass even when parsing had failed.
    if (c.error.empty()) EXPECT_EQ(cl.error, "") << c.args.front();
    else EXPECT_NE(cl.error.find(c.error), std::string::npos) << cl.error;
  }
  app::CommandLine cl = app::ParseCommandLine({"--script", "s.txt", "--host-stdio"});
  EXPECT_EQ(cl.script, "s.txt");
  EXPECT_TRUE(cl.hostStdio);
  EXPECT_FALSE(app::ParseCommandLine({}).hostStdio);  // standard input is left alone by default
  EXPECT_EQ(app::ParseCommandLine({"--pace", "real"}).realTime, true);
  // Without --pace the optional stays empty, so "not given" can be told apart from an explicit
  // "real", which holds true.
  EXPECT_FALSE(app::ParseCommandLine({}).realTime.has_value());
}

TEST_F(HostOptionsTest, CamerasBecomeTheDevicesInOrderAndThereAreNoneWithoutTheOption) {
  app::ApplySettings(app::ParseCommandLine({}));
  EXPECT_TRUE(WebCam::devices().empty());
  // The option repeats, one device for each use, numbered from 0 in the order given. The ",front"
  // suffix is a property and not part of the path, as the logged path below shows. That second
  // path does not exist, yet its device is still listed and the problem is just logged.
  app::ApplySettings(app::ParseCommandLine({"--camera", dataDir(), "--camera", dataDir() + "/front.png,front"}));
  // ASSERT rather than EXPECT, because the lines below index both entries and would read past the
  // end of a shorter list.
  ASSERT_EQ(WebCam::devices().size(), 2u);
  EXPECT_EQ(WebCam::devices()[0].name, "Camera 0");
  EXPECT_FALSE(WebCam::devices()[0].isFrontFacing);
  EXPECT_TRUE(WebCam::devices()[1].isFrontFacing);
  EXPECT_TRUE(LogContains("--camera " + dataDir() + "/front.png: no such file or folder"));
}

TEST_F(HostOptionsTest, ADeviceSetsMetricsScreenAndPlatform) {
  struct Case {
    std::string device;
    RuntimePlatform platform;
    int width;
    int height;
  };
  // A custom size counts as an Android device: "720x1280@320" gives width 720 and height 1280. Of
  // these rows, desktop alone reports LinuxPlayer.
  const Case cases[] = {
      {"phone", RuntimePlatform::Android, 1080, 2340},
      {"tablet", RuntimePlatform::Android, 1200, 1920},
      {"720x1280@320", RuntimePlatform::Android, 720, 1280},
      {"desktop", RuntimePlatform::LinuxPlayer, 1280, 720},
  };
  for (const auto& c : cases) {
    // The settings are process-wide, so each row starts from a reset engine; otherwise a value
    // left by the previous device could satisfy this row's checks.
    engine::testing::ResetEngine();
    app::ApplySettings(app::ParseCommandLine({"--device", c.device, "--gallery", dataDir() + "/g",
                                              "--camera-permission", "refused", "--gallery-permission", "failing"}));
    EXPECT_EQ(Application::platform(), c.platform) << c.device;
    EXPECT_EQ(Screen::width(), c.width) << c.device;
    EXPECT_EQ(Screen::height(), c.height) << c.device;
    EXPECT_EQ(DisplayMetrics::current().widthPixels, c.width) << c.device;
    // This compares the two sources of the density with each other, not with the number after the
    // @.
    EXPECT_EQ(Screen::dpi(), DisplayMetrics::current().xdpi) << c.device;
    EXPECT_EQ(Gallery::root(), dataDir() + "/g");
    EXPECT_EQ(Gallery::permission(), GalleryPermission::Failing);
    EXPECT_FALSE(CameraPermission::HasUserAuthorization());
  }
  // The last row left the camera refused, so the reset comes before checking that no options means
  // a desktop player with the camera allowed.
  engine::testing::ResetEngine();
  app::ApplySettings(app::ParseCommandLine({}));
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_TRUE(CameraPermission::HasUserAuthorization());
}

TEST_F(HostOptionsTest, ServiceAddressesSetTheSettingsAndTheLogStaysOn) {
  app::ApplySettings(app::ParseCommandLine({}));
  EXPECT_EQ(globe::ARDataDownloaderUICorvel::ARDataServiceBaseUrl, globe::ARDataDownloaderUICorvel::kDefaultARDataServiceBaseUrl);
  EXPECT_FALSE(globe::GlobalScriptCorvel::LogOffAtStart) << "the desktop application keeps its log";
  app::ApplySettings(app::ParseCommandLine({"--web-service", "http://127.0.0.1:1/p/index.php/", "--version-service",
                                            "http://127.0.0.1:1/v/", "--ar-data-service", "http://127.0.0.1:1/Vesko/Data"}));
  // The base is joined as given: its trailing slash meets the path's leading one, hence the double
  // slash in the expected text.
  EXPECT_EQ(globe::GlobalScriptCorvel::ServerTimeUrl(), "http://127.0.0.1:1/p/index.php//Pellano/servertime");
  EXPECT_EQ(globe::AndroidVersionCorvel::VersionServiceBaseUrl, "http://127.0.0.1:1/v/");
  // This base has no trailing slash, so PackageUrl supplies the separator as well as the ".k"
  // ending: "Data" and "KM120" become "Data/KM120.k".
  EXPECT_EQ(globe::ARDataDownloaderUICorvel::PackageUrl("KM120"), "http://127.0.0.1:1/Vesko/Data/KM120.k");
}

}  // namespace
