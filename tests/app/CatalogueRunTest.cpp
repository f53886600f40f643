// The lesson strand end to end through the built `globe` executable: a host message opens the
// lesson catalogue, a tap on the sample lesson and on the download panel's download button
// downloads its label from a loopback content service and opens the lesson, and the lesson's home
// button returns to the catalogue. Everything is read from the run's log on standard error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Sha256.h"
#include "tests/frame/common/ServiceTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using tooltest::ReadFile;
using tooltest::WriteFile;

// The label "testlesson" as the content service offers it: the sample lesson scene and the clips
// its scene data names. Returns the label's size in bytes.
int64_t WritePack(const fs::path& root) {
  struct File {
    std::string address, file, type, bytes;
  };
  std::vector<File> files = {
      {"TestLessonAudio/click.mp3", "testlesson/click.mp3", "AudioClip", servicetest::Wav(0.06)},
      {"TestLessonAudio/1001.ogg", "testlesson/1001.ogg", "AudioClip", servicetest::Wav(0.5)},
      {"TestLessonAudio/bgm.ogg", "testlesson/bgm.ogg", "AudioClip", servicetest::Wav(1.0)},
      {"TestLesson", "testlesson/TestLesson.scene", "Scene", ReadFile(GLOBE_SOURCE_DIR "/content/testlesson/TestLesson.scene")},
  };
  nlohmann::json catalogue = {{"format", 1}, {"version", "catalogue-run"}, {"assets", nlohmann::json::object()}};
  int64_t total = 0;
  std::vector<std::string> addresses;
  for (const File& f : files) {
    WriteFile(root / f.file, f.bytes);
    nlohmann::json entry = {{"file", f.file}, {"size", f.bytes.size()}, {"sha256", engine::Sha256::Hex(f.bytes)}, {"type", f.type}};
    if (f.type == "Scene") entry["dependencies"] = {"TestLessonAudio/click.mp3", "TestLessonAudio/1001.ogg", "TestLessonAudio/bgm.ogg"};
    catalogue["assets"][f.address] = entry;
    addresses.push_back(f.address);
    total += static_cast<int64_t>(f.bytes.size());
  }
  catalogue["labels"] = {{"testlesson", addresses}};
  WriteFile(root / "catalogue.json", catalogue.dump(2));
  return total;
}

// The content service next to the executable, unless the build names it.
std::string ContentServer() {
#ifdef GLOBE_CONTENT_SERVER
  return GLOBE_CONTENT_SERVER;
#else
  return (fs::path(GLOBE_EXECUTABLE).parent_path().parent_path() / "tools" / "globe-content-server").string();
#endif
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(CatalogueRunTest, TheHostOpensTheLessonCatalogueATapDownloadsAndOpensTheLessonAndHomeReturns) {
#ifndef GLOBE_EXECUTABLE
  GTEST_SKIP() << "the path of the globe executable is not compiled in";
#else
  const std::string server = ContentServer();
  if (!fs::exists(server)) GTEST_SKIP() << "the content service is not built: " << server;
  tooltest::TempDir temp;
  const int64_t labelBytes = WritePack(temp / "pack");
  tooltest::RunningProgram service({server, "--root", (temp / "pack").string(), "--quiet"});
  ASSERT_TRUE(service.started());
  const std::string listening = service.ReadLine();
  ASSERT_EQ(listening.rfind("listening on ", 0), 0u) << listening;

  // Taps are screen pixels from the bottom-left corner of the 1280x720 desktop screen, where the
  // catalogues' canvas units are pixels: the first lesson card, the download panel's download
  // button, the lesson's home button at the top left. The download and the loads run in real
  // time, so the script waits for each scene instead of guessing how long they take.
  WriteFile(temp / "run.script",
            "0.5 host SceneRoot loadScene StudentDownloadManager\n"
            "1.5 tap 232 490\n"
            "3 tap 770 191\n"
            "3 waitscene TestLesson\n"
            "5.5 tap 104 670\n"
            "5.5 waitscene StudentDownloadManager\n"
            "8 quit\n");
  tooltest::Finished run = tooltest::RunProgram({GLOBE_EXECUTABLE, "--data", (temp / "data").string(), "--content",
                                                 listening.substr(13), "--script", (temp / "run.script").string(),
                                                 "--device", "desktop"});
  const std::string& log = run.err;
  ASSERT_EQ(run.status, 0) << log;

  const size_t opened = log.find("SceneManage loadScene: StudentDownloadManager False");
  const size_t sized = log.find("下载downloadSize：" + std::to_string(labelBytes));
  const size_t lesson = log.find("  加载场景TestLesson");
  ASSERT_NE(opened, std::string::npos) << log;
  ASSERT_NE(sized, std::string::npos) << "the tap asks for the label's size\n" << log;
  ASSERT_NE(lesson, std::string::npos) << "the download opens the lesson\n" << log;
  EXPECT_LT(opened, sized);
  EXPECT_LT(sized, lesson);
  // The hub, the catalogue the host opened, and the catalogue again after the home button.
  const size_t home = log.find("run.script:5: tap");
  ASSERT_NE(home, std::string::npos) << log;
  EXPECT_LT(lesson, home);
  EXPECT_EQ(Count(log, "host message: SCENE_LOADED"), 3u) << log;
  EXPECT_LT(home, log.rfind("host message: SCENE_LOADED")) << log;
  EXPECT_EQ(Count(log, "DownloadDependenciesAsync Error"), 0u) << log;
  EXPECT_EQ(Count(log, "Scene Load Error"), 0u) << log;
#endif
}

}  // namespace
