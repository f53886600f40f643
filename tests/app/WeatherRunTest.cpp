// The live weather overlay's walk-throughs run by the globe executable against the sample
// content's "weather" label and the loopback weather service (globe-weather-server on the sample
// replies): scripts/weather-demo.script opens the item with icons on the markers, taps a marker,
// the current-location marker, a city whose forecast fails and one after it, opens a forecast
// from the city list's Europe tab and goes back, with nothing logged at error level;
// scripts/weather-offline-demo.script does it with the service stopped: the error notice shows
// for the status list and for every marker tap, and taps keep working.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/OverlayRunSupport.h"
#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER) && \
    defined(GLOBE_WEATHER_SERVER)

bool Yellow(engine::Color c) { return c.r > 0.8f && c.g > 0.55f && c.b < 0.3f; }
bool Red(engine::Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }
bool Bluish(engine::Color c) { return c.b > c.r + 0.1f; }

class WeatherRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pack_.error(), ""); }
  // Starts the loopback weather service on the sample replies; its address, "" when it did not start.
  static std::string StartService(tooltest::RunningProgram& service) {
    const std::string listening = service.started() ? service.ReadLine() : "";
    return listening.rfind("listening on ", 0) == 0 ? listening.substr(13) : "";
  }
  static std::vector<std::string> ServiceArgs() {
    return {GLOBE_WEATHER_SERVER, "--replies", GLOBE_SOURCE_DIR "/tools/weather-server/replies", "--quiet"};
  }
  const fs::path temp() const { return pack_.temp().path(); }
  runtest::ServedPack pack_{runtest::OverlayManifest("weather")};
};

TEST_F(WeatherRunTest, MarkersAndTheCityListOpenForecastsFromTheServiceAndGoBack) {
  tooltest::RunningProgram service(ServiceArgs());
  const std::string url = StartService(service);
  ASSERT_NE(url, "");
  tooltest::Finished run =
      runtest::RunWalkThrough(pack_, "weather", {"--weather-service", url, "--location", "31.23,121.47", "--pace", "real"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  EXPECT_EQ(runtest::UnexpectedErrors(log), "") << log;
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene Weather", "Toronto is not exist in status map",
                                          "weather-beijing.png", "weather-list-london.png",
                                          "waitscene DownloadManager"}),
            "")
      << log;
  // Paris, on the markers' skip list and missing from the status list too, gets no marker (one
  // would log that it is not in the status map, as Toronto's does).
  EXPECT_EQ(log.find("Paris is not exist in status map"), std::string::npos) << log;
  for (const char* shot : {"weather-catalogue.png", "weather-globe.png", "weather-beijing.png", "weather-closed.png",
                           "weather-current.png", "weather-error.png", "weather-error-gone.png",
                           "weather-newdelhi.png", "weather-list.png", "weather-list-europe.png",
                           "weather-list-london.png", "weather-list-closed.png", "weather-back.png"})
    EXPECT_EQ(runtest::NotUniform(temp() / shot), "") << shot;
  auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(temp() / shot, x, y); };
  // Beijing's marker shows the sunny icon of its status; its forecast has China's flag and the
  // sunny icon in today's block, where the globe stood.
  EXPECT_TRUE(Yellow(at("weather-globe.png", 707, 430)));
  EXPECT_TRUE(Red(at("weather-beijing.png", 203, 660)));
  EXPECT_TRUE(Yellow(at("weather-beijing.png", 95, 385)));
  EXPECT_FALSE(Yellow(at("weather-closed.png", 95, 385)));
  EXPECT_TRUE(Yellow(at("weather-closed.png", 707, 430)));
  // The current location (Shanghai) is overcast: a grey icon, not Beijing's.
  const engine::Color overcast = at("weather-current.png", 95, 385);
  EXPECT_FALSE(Yellow(overcast));
  EXPECT_NEAR(overcast.r, overcast.b, 0.1f);
  // Moscow's failure: the red notice, gone 2 s later; then New Delhi's forecast (cloudy) opens.
  EXPECT_TRUE(Red(at("weather-error.png", 400, 360)));
  EXPECT_FALSE(Red(at("weather-error-gone.png", 400, 360)));
  EXPECT_TRUE(Bluish(at("weather-newdelhi.png", 95, 385)));
  // London's row of the Europe tab (its second, after Moscow's) opens its
  // forecast over the list; closing it shows the list again.
  EXPECT_NE(tooltest::ReadFile(temp() / "weather-list.png"), tooltest::ReadFile(temp() / "weather-list-europe.png"));
  EXPECT_TRUE(Bluish(at("weather-list-london.png", 95, 385)));
  EXPECT_FALSE(Bluish(at("weather-list-closed.png", 95, 385)));
}

TEST_F(WeatherRunTest, WithTheServiceStoppedEveryRequestShowsTheErrorNoticeAndTapsKeepWorking) {
  std::string stopped;
  {
    tooltest::RunningProgram service(ServiceArgs());
    stopped = StartService(service);
  }  // the service stops here; its address answers nothing
  ASSERT_NE(stopped, "");
  tooltest::Finished run = runtest::RunWalkThrough(pack_, "weather-offline", {"--weather-service", stopped, "--pace", "real"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  // The only errors are the failures themselves: the status list's and one per marker tap.
  std::istringstream lines(runtest::UnexpectedErrors(log));
  std::vector<std::string> errors;
  for (std::string line; std::getline(lines, line);) errors.push_back(line);
  ASSERT_EQ(errors.size(), 4u) << log;
  EXPECT_EQ(errors[0].rfind("[Error] getWeaterInfo error:", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1], "[Error] 网络连接失败，确认当前网络可用！");
  EXPECT_EQ(errors[2].rfind("[Error] getWeaterInfo error:", 0), 0u) << errors[2];
  EXPECT_EQ(errors[3].rfind("[Error] getWeaterInfo error:", 0), 0u) << errors[3];
  EXPECT_EQ(runtest::MissingInOrder(log, {"waitscene Weather", "weather-offline-error.png",
                                          "weather-offline-again.png", "waitscene DownloadManager"}),
            "")
      << log;
  auto at = [&](const char* shot, int x, int y) { return runtest::PixelAt(temp() / shot, x, y); };
  // Every marker shows the "no data" icon (grey, not Beijing's sunny one).
  EXPECT_FALSE(Yellow(at("weather-offline-globe.png", 707, 430)));
  EXPECT_FALSE(Red(at("weather-offline-globe.png", 400, 360)));
  EXPECT_TRUE(Red(at("weather-offline-error.png", 400, 360)));
  EXPECT_FALSE(Red(at("weather-offline-error-gone.png", 400, 360)));
  EXPECT_TRUE(Red(at("weather-offline-again.png", 400, 360)));
}

#endif

}  // namespace
