// The overlay strand end to end through the built `globe` executable: the catalogue opens, a tap
// on the spacecraft item and on the confirmation's download button downloads the label
// "aerospace" from a loopback content service and opens the overlay in 3-D mode; the mode mask's
// scan button switches the camera on, a simulated "found" puts the content on the target and a
// "lost" slides it back. The pack is built by the content builder from the sample scene and
// mask with small generated maps; the order of events is read from the run's log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using tooltest::WriteFile;

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// A manifest of the label "aerospace": the sample overlay scene and mode mask as they are, the
// globe model and the four map textures made from a tiny picture.
std::string Manifest() {
  const fs::path src = GLOBE_SOURCE_DIR;
  const std::string map = "\"image\": { \"input\": " + Quoted(src / "tests/tools/fixtures/tiny/north.png") +
                          ", \"filter\": \"scale=64:32\" }";
  return "{ \"format\": 1, \"version\": \"overlay-run\", \"labels\": { \"aerospace\": [\n"
         "  { \"address\": \"Aerospace\", \"type\": \"Scene\", \"file\": \"Aerospace.scene\", \"copy\": " +
         Quoted(src / "content/aerospace/Aerospace.scene") +
         " },\n"
         "  { \"address\": \"CorvelCommonPrefabs/ARModeMask.prefab\", \"type\": \"Prefab\", \"file\": \"ARModeMask.prefab\","
         " \"copy\": " +
         Quoted(src / "content/arcommon/ARModeMask.prefab") +
         " },\n"
         "  { \"address\": \"AerospaceModels/TargetModels/Earth.prefab\", \"type\": \"Model\", \"file\": \"Earth.glb\",\n"
         "    \"globe\": { \"north\": \"AerospaceModels/Textures/mapn.jpg\", \"south\": \"AerospaceModels/Textures/maps.jpg\","
         " \"segments\": 16, \"rings\": 8, \"radius\": 0.15 } },\n"
         "  { \"address\": \"AerospaceModels/Textures/mapn.jpg\", \"type\": \"Texture2D\", " + map + " },\n"
         "  { \"address\": \"AerospaceModels/Textures/maps.jpg\", \"type\": \"Texture2D\", " + map + " },\n"
         "  { \"address\": \"CorvelCommonTexture/9131/mapn.jpg\", \"type\": \"Texture2D\", " + map + " },\n"
         "  { \"address\": \"CorvelCommonTexture/9131/maps.jpg\", \"type\": \"Texture2D\", " + map + " }\n"
         "] } }\n";
}

TEST(OverlayRunTest, CatalogueDownloadsTheOverlayWhichScansFindsAndLosesTheGlobe) {
#if !defined(GLOBE_EXECUTABLE) || !defined(GLOBE_CONTENT_BUILDER) || !defined(GLOBE_CONTENT_SERVER)
  GTEST_SKIP() << "the paths of the executable and the content tools are not compiled in";
#else
  const std::string builder = GLOBE_CONTENT_BUILDER;
  const std::string server = GLOBE_CONTENT_SERVER;
  tooltest::TempDir temp;
  WriteFile(temp / "source/manifest.json", Manifest());
  tooltest::Finished built = tooltest::RunProgram(
      {builder, "--source", (temp / "source").string(), "--out", (temp / "pack").string(), "--quiet"});
  ASSERT_EQ(built.status, 0) << built.err;

  tooltest::RunningProgram service({server, "--root", (temp / "pack").string(), "--quiet"});
  ASSERT_TRUE(service.started());
  const std::string listening = service.ReadLine();
  ASSERT_EQ(listening.rfind("listening on ", 0), 0u) << listening;

  // Screen pixels from the bottom-left corner of the 1280x720 desktop screen: the spacecraft
  // item, the confirmation's download button, the mask's scan button. The download runs in real
  // time, so the script waits for the overlay scene.
  const fs::path shots = temp / "shots";
  fs::create_directories(shots);
  WriteFile(temp / "run.script", "1.5 tap 170 520\n"
                                 "3 tap 770 216\n"
                                 "3 waitscene Aerospace\n"
                                 "8 screenshot " + (shots / "3d.png").string() + "\n"
                                 "8.5 tap 1195 62\n"
                                 "10 ar earth tracked\n"
                                 "11.5 screenshot " + (shots / "tracked.png").string() + "\n"
                                 "12 ar earth lost\n"
                                 "13 quit\n");
  tooltest::Finished run = tooltest::RunProgram({GLOBE_EXECUTABLE, "--data", (temp / "data").string(), "--content",
                                                 listening.substr(13), "--script", (temp / "run.script").string(),
                                                 "--device", "desktop"});
  const std::string& log = run.err;
  ASSERT_EQ(run.status, 0) << log;

  const size_t opened = log.find("  加载场景Aerospace");
  ASSERT_NE(opened, std::string::npos) << "the download opens the overlay\n" << log;
  // 3-D mode on arrival (the lost half of entering it), then the found, then the real lost.
  const size_t entered = log.find("-------------  HandleLost start", opened);
  const size_t scanTap = log.find("run.script:5: tap");
  const size_t found = log.find("-------------  HandleFound start", opened);
  ASSERT_NE(entered, std::string::npos) << log;
  ASSERT_NE(found, std::string::npos) << "the scan and the simulated found reach the handler\n" << log;
  EXPECT_LT(entered, scanTap);
  EXPECT_LT(scanTap, found);
  const size_t lost = log.find("-------------  HandleLost start", found);
  EXPECT_NE(lost, std::string::npos) << log;
  EXPECT_EQ(log.find("DownloadDependenciesAsync Error"), std::string::npos) << log;
  EXPECT_EQ(log.find("could not be created"), std::string::npos) << log;
  EXPECT_GT(fs::file_size(shots / "3d.png"), 1000u);
  EXPECT_GT(fs::file_size(shots / "tracked.png"), 1000u);
#endif
}

}  // namespace
