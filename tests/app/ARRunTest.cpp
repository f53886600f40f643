// The AR strands end to end through the built `globe` executable. The overlay: the catalogue
// opens, a tap on the spacecraft item and on the confirmation's download button downloads the
// label "aerospace" from a loopback content service and opens the overlay in 3-D mode; the mode
// mask's scan button switches the camera on, a simulated "found" puts the content on the target
// and a "lost" slides it back. The AR lesson: the same modes through the lesson hub, its mask's
// plain-AR button back to 3-D mode and its home button to the lesson catalogue. The pack is
// built by the content builder from the sample labels with small generated maps; the
// order of events is read from the run's log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using tooltest::WriteFile;

// A manifest of the labels "aerospace" and "testlesson": the sample overlay label as it is (with the
// other labels' assets it names) and the AR lesson scene and its mode mask on the overlay's globe
// model; every picture made from a tiny one.
std::string Manifest() {
  const nlohmann::json tiny = {{"input", std::string(GLOBE_SOURCE_DIR "/tests/tools/fixtures/tiny/north.png")},
                               {"filter", "scale=64:32"}};
  nlohmann::json overlay = runtest::SampleLabel("aerospace");
  for (auto& entry : overlay)
    if (entry.is_string()) entry = runtest::SampleAsset(entry.get<std::string>());
  auto copy = [](const char* address, const char* type, const char* file, const char* source) {
    return nlohmann::json{{"address", address}, {"type", type}, {"file", file}, {"copy", std::string(GLOBE_SOURCE_DIR "/") + source}};
  };
  nlohmann::json lesson = {copy("SampleARLesson", "Scene", "SampleARLesson.scene", "content/testlesson/SampleARLesson.scene"),
                           copy("CorvelCommonPrefabs/StuARModeMask.prefab", "Prefab", "StuARModeMask.prefab",
                                "content/arcommon/StuARModeMask.prefab"),
                           "AerospaceModels/TargetModels/Globe.glb", "AerospaceModels/Textures/mapn.jpg",
                           "AerospaceModels/Textures/maps.jpg"};
  for (auto& entry : overlay)
    if (entry.is_object() && entry.contains("image")) entry["image"] = tiny;
  nlohmann::json manifest = {{"format", 1}, {"version", "ar-run"}, {"labels", {{"aerospace", overlay}, {"testlesson", lesson}}}};
  return manifest.dump();
}

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

// The pack is built and served once for the suite; each run gets its own data folder.
class ARRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pack_ = new runtest::ServedPack(Manifest()); }
  static void TearDownTestSuite() {
    delete pack_;
    pack_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(pack_->error(), ""); }

  // Runs `globe` on the served pack with a script; the run's log (standard error). Paced by the
  // real clock when the script's times assume that loads done in real time have finished.
  static std::string Run(const std::string& name, const std::string& script, bool realPace = false) {
    const tooltest::TempDir& temp = pack_->temp();
    WriteFile(temp / (name + ".script"), script);
    tooltest::Finished run = tooltest::RunProgram({GLOBE_EXECUTABLE, "--data", (temp / (name + "-data")).string(),
                                                   "--content", pack_->url(), "--script", (temp / (name + ".script")).string(),
                                                   "--device", "desktop", "--pace", realPace ? "real" : "fast"});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.err;
  }
  static fs::path Shot(const std::string& name) { return pack_->temp() / (name + ".png"); }

  static inline runtest::ServedPack* pack_ = nullptr;
};

TEST_F(ARRunTest, CatalogueDownloadsTheOverlayWhichScansFindsAndLosesTheGlobe) {
  // Screen pixels from the bottom-left corner of the 1280x720 desktop screen: the spacecraft
  // item, the confirmation's download button, the mask's scan button. The download runs in real
  // time, so the script waits for the overlay scene.
  const std::string log = Run("overlay", "1.5 tap 170 520\n"
                                         "3 tap 770 216\n"
                                         "3 waitscene Aerospace\n"
                                         "8 screenshot " + Shot("overlay-3d").string() + "\n"
                                         "8.5 tap 1195 62\n"
                                         "10 ar earth tracked\n"
                                         "11.5 screenshot " + Shot("overlay-tracked").string() + "\n"
                                         "12 ar earth lost\n"
                                         "13 quit\n");
  const size_t opened = log.find("  加载场景Aerospace");
  ASSERT_NE(opened, std::string::npos) << "the download opens the overlay\n" << log;
  // 3-D mode on arrival (the lost half of entering it), then the found, then the real lost.
  const size_t entered = log.find("-------------  HandleLost start", opened);
  const size_t scanTap = log.find("overlay.script:5: tap");
  const size_t found = log.find("-------------  HandleFound start", opened);
  ASSERT_NE(entered, std::string::npos) << log;
  ASSERT_NE(found, std::string::npos) << "the scan and the simulated found reach the handler\n" << log;
  EXPECT_LT(entered, scanTap);
  EXPECT_LT(scanTap, found);
  EXPECT_NE(log.find("-------------  HandleLost start", found), std::string::npos) << log;
  EXPECT_EQ(log.find("DownloadDependenciesAsync Error"), std::string::npos) << log;
  EXPECT_EQ(log.find("could not be created"), std::string::npos) << log;
  EXPECT_EQ(runtest::NotUniform(Shot("overlay-3d")), "");
  EXPECT_EQ(runtest::NotUniform(Shot("overlay-tracked")), "");
}

TEST_F(ARRunTest, TheARLessonScansFindsLosesReturnsTo3DAndGoesHome) {
  // The mask's scan button (bottom right), its plain-AR button (bottom left), the home button.
  // The globe model arrives in real time after the scene: the scan at 3 s needs it in place.
  const std::string log = Run("lesson", "0.2 switch testlesson SampleARLesson\n"
                                        "0.2 waitscene SampleARLesson\n"
                                        "3 tap 1195 62\n"
                                        "4 ar earth tracked\n"
                                        "5.5 ar earth lost\n"
                                        "6 tap 84 62\n"
                                        "7 tap 104 670\n"
                                        "7 waitscene StudentDownloadManager\n"
                                        "8 quit\n",
                              true);
  const size_t opened = log.find("  加载场景SampleARLesson");
  ASSERT_NE(opened, std::string::npos) << log;
  // Entering 3-D mode, the found after the scan, the real lost, 3-D mode again from the mask.
  std::vector<size_t> at;
  for (const char* what : {"-------------  HandleLost start", "lesson.script:3: tap", "-------------  HandleFound start",
                           "lesson.script:5: ar", "-------------  HandleLost start", "lesson.script:6: tap",
                           "-------------  HandleLost start", "lesson.script:7: tap"}) {
    at.push_back(log.find(what, at.empty() ? opened : at.back() + 1));
    ASSERT_NE(at.back(), std::string::npos) << what << "\n" << log;
  }
  // The lesson catalogue tells the host it has started.
  EXPECT_NE(log.find("host message: SCENE_LOADED", at.back()), std::string::npos) << "home\n" << log;
  EXPECT_EQ(log.find("could not be created"), std::string::npos) << log;
}

#endif

}  // namespace
