// The globe-model screens end to end through the built `globe` executable, run as a new user
// would: the walk-through scripts/model-demo.script (the host opens the selection screen, a tap
// picks the model KM101, whose AR data package downloads from the loopback service and is
// stored), and the back key in the overlay catalogue. The service is the content service with the
// package the content builder makes from content/services, as ./run.sh serves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/app/RunTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;
using tooltest::ReadFile;
using tooltest::WriteFile;

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// One small label (the application needs a catalogue) and the service stand-ins of the sample
// content, from the same sources.
std::string Manifest() {
  const fs::path services = fs::path(GLOBE_SOURCE_DIR) / "content/services";
  return "{ \"format\": 1, \"version\": \"model-run\",\n"
         "  \"labels\": { \"sample\": [ { \"address\": \"SampleData/version.txt\", \"type\": \"TextAsset\", \"copy\": " +
         Quoted(services / "version/vs.php") + " } ] },\n"
         "  \"files\": [\n"
         "    { \"file\": \"Vesko/Data/KM101.k\", \"arPackage\": { \"json\": " + Quoted(services / "KM101/app.json") +
         ", \"xml\": " + Quoted(services / "KM101/app.xml") + ", \"data\": " + Quoted(services / "KM101/app.dat") + " } },\n"
         "    { \"file\": \"version/vs.php\", \"copy\": " + Quoted(services / "version/vs.php") + " } ] }\n";
}

#if defined(GLOBE_EXECUTABLE) && defined(GLOBE_CONTENT_BUILDER) && defined(GLOBE_CONTENT_SERVER)

class ModelRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pack_ = new runtest::ServedPack(Manifest()); }
  static void TearDownTestSuite() {
    delete pack_;
    pack_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(pack_->error(), ""); }

  // Runs `globe` as ./run.sh does, with every service on the loopback service; the finished run.
  static tooltest::Finished Run(const std::string& name, const std::string& script) {
    const tooltest::TempDir& temp = pack_->temp();
    const std::string& url = pack_->url();
    WriteFile(temp / (name + ".script"), script);
    return tooltest::RunProgram({GLOBE_EXECUTABLE, "--data", (temp / (name + "-data")).string(), "--content", url,
                                 "--web-service", url + "/p/index.php/", "--version-service", url + "/version/",
                                 "--ar-data-service", url + "/Vesko/Data", "--script", (temp / (name + ".script")).string(),
                                 "--device", "desktop"});
  }
  static const tooltest::TempDir& Temp() { return pack_->temp(); }

  static inline runtest::ServedPack* pack_ = nullptr;
};

TEST_F(ModelRunTest, TheWalkThroughPicksAModelWhoseARDataDownloadsAndIsStored) {
  // The walk-through as it comes, its screenshots written to the test's folder.
  const std::string script = std::regex_replace(ReadFile(GLOBE_SOURCE_DIR "/scripts/model-demo.script"),
                                                std::regex(R"(screenshot (\S+))"), "screenshot " + Temp().path().string() + "/$1");
  tooltest::Finished run = Run("model", script);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& log = run.err;
  const size_t opened = log.find("host SceneRoot loadScene SkuSelection");
  ASSERT_NE(opened, std::string::npos) << log;
  // Nothing goes wrong on the way. The catalogue the run starts in asks the sizes of its items,
  // whose labels this pack lacks; those answers may come in after the host message.
  EXPECT_EQ(runtest::UnexpectedErrors(log.substr(opened)), "") << log.substr(opened);
  EXPECT_EQ(log.find("did not appear"), std::string::npos) << "the completed panel shows\n" << log;
  EXPECT_NE(log.find("waitobject CompletedPanel"), std::string::npos) << log;

  // The package's three sections, stored in the model's hidden folder of the data folder.
  const fs::path stored = Temp() / "model-data/.KM101";
  for (const char* file : {"app.json", "app.xml", "app.dat"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(fs::is_regular_file(stored / file));
    EXPECT_EQ(ReadFile(stored / file), ReadFile(fs::path(GLOBE_SOURCE_DIR) / "content/services/KM101" / file));
  }
  for (const char* shot : {"model-selection.png", "model-manual.png", "model-confirm.png", "model-download.png",
                           "model-downloaded.png"})
    EXPECT_EQ(runtest::NotUniform(Temp().path() / shot), "");
}

TEST_F(ModelRunTest, TheBackKeyInTheOverlayCatalogueQuits) {
  // Without the start-up object the run would go on to the screenshot line and end a second later.
  tooltest::Finished run = Run("back", "1 key Escape\n3 screenshot " + (Temp().path() / "never.png").string() + "\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("back.script:1: key Escape"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("back.script:2:"), std::string::npos) << "the application quit at the back key\n" << run.err;
  EXPECT_FALSE(fs::exists(Temp().path() / "never.png"));
}

#endif

}  // namespace
