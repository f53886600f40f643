// The AR data download screen, loaded from its built-in scene over an empty one and driven
// through its buttons against a loopback AR data service.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ar/data/ARDataDownloaderUICorvel.h"
#include "ar/data/ARDataManagerCorvel.h"
#include "ar/data/UnPackerCorvel.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/ar/data/DataTestSupport.h"

using engine::GameObject;
using engine::PlayerPrefs;
using globe::ARDataDownloaderUICorvel;
using globe::ARDataManagerCorvel;
using globe::FromSourceCorvel;
namespace fs = std::filesystem;

namespace {

// Opens the download screen additively over an empty scene, presses its buttons and checks panels,
// bar, stored files and the remembered key. ShowARDataDownloaderIfNeeds decides whether the screen
// opens and leaves key and source in static members, which the screen uses from its creation on.
// Home leads to downloading and then to completed, or back to home after a failure; confirming
// runs the completion, and for Main it also stores the key and unloads the scene. The static
// members outlive a screen, so a test sets them anew through each opening.
constexpr const char* kScene = "ARDataDownloader";

class ARDataDownloaderUICorvelTest : public datatest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // The address is static and the service belongs to one test, so it has to be set again each
    // time before a download starts.
    ARDataDownloaderUICorvel::ARDataServiceBaseUrl = service.BaseUrl();
  }
  void TearDown() override {
    // The base teardown waits for idle, which a response still held at the gate would prevent.
    service.server.gate.Open();
    DataTest::TearDown();
  }

  // Opens the screen for key and lets it start; the screen component.
  ARDataDownloaderUICorvel* Open(const std::string& key, FromSourceCorvel source, bool force = false) {
    completions = 0;
    bool opened = ARDataDownloaderUICorvel::ShowARDataDownloaderIfNeeds(source, key, [this] { ++completions; }, force);
    EXPECT_TRUE(opened);
    // The screen's start runs with the next frame, so its errors and panels can be judged only
    // after one step.
    StepFrames(1);
    EXPECT_EQ(CountLogOfType(engine::LogType::Error), 0) << LogText();
    GameObject* canvas = GameObject::Find("ARDataDownloaderCanvas");
    EXPECT_NE(canvas, nullptr);
    // The checks above do not stop the test, so null is passed on and each caller asserts on it.
    return canvas ? canvas->GetComponent<ARDataDownloaderUICorvel>() : nullptr;
  }
  // Which panel shows: "home", "downloading", "completed", or a list when not exactly one.
  static std::string Panel(const ARDataDownloaderUICorvel* s) {
    // No active panel gives an empty string, and two give for example "home+completed", so a
    // comparison with a single name also proves that the others are hidden.
    std::string shown;
    if (s->HomePanel->activeSelf()) shown += "home";
    if (s->DownloadingPanel->activeSelf()) shown += shown.empty() ? "downloading" : "+downloading";
    if (s->CompletedPanel->activeSelf()) shown += shown.empty() ? "completed" : "+completed";
    return shown;
  }
  bool WaitForPanel(const ARDataDownloaderUICorvel* s, const std::string& panel) {
    return StepUntil([&] { return Panel(s) == panel; });
  }

  datatest::PackageService service;
  int completions = 0;
};

TEST_F(ARDataDownloaderUICorvelTest, OpensOnlyForModelsWithoutDataOrWhenForced) {
  // Stored data for KM130.
  const std::string stored = ARDataManagerCorvel::GetStorageFolder("KM130");
  fs::create_directories(stored);
  // One byte per file is enough, because stored data is judged by the presence of the three files
  // and not by their content.
  for (const char* f : {"app.json", "app.xml", "app.dat"}) std::ofstream(stored + "/" + f) << "x";

  struct Case {
    const char* key;
    bool force;
    bool opens;
  };
  // Force lifts the checks for built-in models and stored data but not the one for a known key:
  // GTD changes from refused to opened, KM999 stays refused. KM120 and GTJ open unforced, being
  // known models with no data yet.
  const Case cases[] = {
      {"GTD", false, false}, {"GlobeTarget05_OT", false, false}, {"KM130", false, false},
      {"", false, false},    {"KM999", true, false},             {"../x", true, false},  // not models: refused
      {"GTD", true, true},   {"KM130", true, true},              {"KM120", false, true}, {"GTJ", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.force ? " forced" : ""));
    // A marker that is no key: a refused call has to leave it in place, an accepted one replaces
    // it.
    ARDataDownloaderUICorvel::SKU = "before";
    EXPECT_EQ(ARDataDownloaderUICorvel::ShowARDataDownloaderIfNeeds(FromSourceCorvel::Main, c.key, nullptr, c.force), c.opens);
    EXPECT_EQ(LoadedCount(kScene), c.opens ? 1 : 0);
    EXPECT_EQ(ARDataDownloaderUICorvel::SKU, c.opens ? c.key : "before");
    if (c.opens) {
      EXPECT_EQ(ARDataDownloaderUICorvel::Source, FromSourceCorvel::Main);
      // Without the unload and the frame after it, the next accepted row would count two scenes
      // instead of one.
      engine::SceneManager::UnloadSceneAsync(kScene);
      StepFrames(1);
    }
  }
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(ARDataDownloaderUICorvelTest, BuiltInKeyShowsDownloadingForAMomentWithoutATransfer) {
  ARDataDownloaderUICorvel* s = Open("GTD", FromSourceCorvel::None, /*force=*/true);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Panel(s), "home");
  // Pressed directly, because the Press helper steps 0.4 seconds and would run past the 0.141
  // seconds for which the downloading panel shows.
  s->OkToDownload->GetComponent<engine::ui::Button>()->Press();
  ASSERT_TRUE(WaitForPanel(s, "downloading"));
  const float shown = engine::Time::time();
  ASSERT_TRUE(WaitForPanel(s, "completed"));
  const float elapsed = engine::Time::time() - shown;
  EXPECT_GE(elapsed, 0.141f);
  // The panel changes only on frame boundaries, so up to two frames are allowed on top of the
  // 0.141 seconds.
  EXPECT_LE(elapsed, 0.141f + 2 * static_cast<float>(frameTime));
  StepFrames(1);
  EXPECT_EQ(s->Progress->fillAmount(), 1.0f);
  EXPECT_TRUE(service.requests().empty());
  EXPECT_FALSE(fs::exists(ARDataManagerCorvel::GetSkuDataConfigPath("GTD")));
}

TEST_F(ARDataDownloaderUICorvelTest, DownloadFillsTheBarStoresTheSectionsAndMainStoresTheKeyAndUnloads) {
  const datatest::Bytes pkg = datatest::SamplePackage(4096);
  service.Put("KM120", pkg);
  // The service looks at this setting when a request arrives, so it has to be set before the
  // download button is pressed.
  service.HoldSecondHalf();
  // A different key is stored beforehand, so the later checks can tell an untouched preference
  // from an overwritten one.
  PlayerPrefs::SetString("EARTHTYPE", "GTD");
  ARDataDownloaderUICorvel* s = Open("KM120", FromSourceCorvel::Main);
  ASSERT_NE(s, nullptr);
  const std::string folder = dataDir() + "/.KM120";
  EXPECT_EQ(s->saveFolder, folder);
  EXPECT_TRUE(fs::is_directory(folder)) << "made when the screen is created";

  Press(s->OkToDownload.get());
  EXPECT_EQ(Panel(s), "downloading");
  // Half of the package: 0.95 x 0.5 on the bar, nothing stored yet.
  const float half = 0.95f * 0.5f;
  ASSERT_TRUE(StepUntil([&] { return s->currentProgress == half; }));
  // The progress value is set first; one more frame brings it to the bar image.
  StepFrames(1);
  EXPECT_EQ(s->Progress->fillAmount(), half);
  EXPECT_FALSE(ARDataManagerCorvel::IsSkuDataExists("KM120"));

  service.server.gate.Open();
  ASSERT_TRUE(StepUntil([&] { return s->currentProgress == 1.0f; }));
  EXPECT_TRUE(ARDataManagerCorvel::IsSkuDataExists("KM120")) << "the bar is full only once the files are written";
  // Splitting the same package gives the expected contents, in the order app.json, app.xml,
  // app.dat.
  auto sections = globe::UnPackerCorvel::Split(pkg);
  ASSERT_TRUE(sections);
  EXPECT_EQ(datatest::ReadFile(folder + "/app.json"), datatest::AsText((*sections)[0]));
  EXPECT_EQ(datatest::ReadFile(folder + "/app.xml"), datatest::AsText((*sections)[1]));
  EXPECT_EQ(datatest::ReadFile(folder + "/app.dat"), datatest::AsText((*sections)[2]));
  EXPECT_EQ(service.requests(), std::vector<std::string>{"/Vesko/Data/KM120.k"});
  ASSERT_TRUE(WaitForPanel(s, "completed"));
  EXPECT_EQ(PlayerPrefs::GetString("EARTHTYPE"), "GTD") << "stored only on confirmation";

  Press(s->OkToCompleted.get());
  EXPECT_EQ(PlayerPrefs::GetString("EARTHTYPE"), "KM120");
  EXPECT_EQ(completions, 1);
  // The unload is asynchronous, so the scene is counted only after some more frames.
  StepFrames(2);
  EXPECT_EQ(LoadedCount(kScene), 0);
}

TEST_F(ARDataDownloaderUICorvelTest, SourceNoneRunsTheCompletionOnceAndStays) {
  // A built-in key reaches the completed panel without a package on the service, which leaves only
  // the confirmation to test.
  ARDataDownloaderUICorvel* s = Open("GTC", FromSourceCorvel::None, /*force=*/true);
  ASSERT_NE(s, nullptr);
  Press(s->OkToDownload.get());
  ASSERT_TRUE(WaitForPanel(s, "completed"));
  Press(s->OkToCompleted.get());
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("EARTHTYPE"));
  // With source None the screen stays open, so its button can be pressed again and must not run
  // the completion twice.
  Press(s->OkToCompleted.get());
  StepFrames(3);
  EXPECT_EQ(completions, 1) << "the completion runs at most once";
  EXPECT_EQ(LoadedCount(kScene), 1);
  EXPECT_EQ(Panel(s), "completed");
}

TEST_F(ARDataDownloaderUICorvelTest, FailuresReturnHomeForARetryWithoutStoredData) {
  ARDataDownloaderUICorvel* s = Open("KM141", FromSourceCorvel::Main);
  ASSERT_NE(s, nullptr);
  const std::string folder = ARDataManagerCorvel::GetStorageFolder("KM141");

  // Not on the service: a 404.
  Press(s->OkToDownload.get());
  ASSERT_TRUE(WaitForPanel(s, "home"));
  EXPECT_EQ(s->currentProgress, 0.0f);
  EXPECT_FALSE(fs::exists(folder)) << "the empty folder is cleared";

  // A package whose second length runs past its end.
  service.Put("KM141", datatest::Package({{"{}"}, {"xml", 0, 1000}, {"dat"}}));
  // The second header claims 1000 bytes, but only 11 follow it: the 3 of its own body and the 8 of
  // the last section. The transfer succeeds and the split is what fails.
  Press(s->OkToDownload.get());
  ASSERT_TRUE(WaitForPanel(s, "home"));
  EXPECT_FALSE(ARDataManagerCorvel::IsSkuDataExists("KM141"));
  EXPECT_TRUE(LogContains("run past the end"));

  // The retry with a sound package completes.
  service.Put("KM141", datatest::SamplePackage(300));
  Press(s->OkToDownload.get());
  ASSERT_TRUE(WaitForPanel(s, "completed"));
  EXPECT_TRUE(ARDataManagerCorvel::IsSkuDataExists("KM141"));
  // One request for each press: the 404, the broken package and the sound one. A failure is
  // neither remembered nor retried by itself.
  EXPECT_EQ(service.requests().size(), 3u);
  // The completion belongs to the button on the completed panel, which this test never presses.
  EXPECT_EQ(completions, 0);
}

TEST_F(ARDataDownloaderUICorvelTest, AScreenWithoutAModelKeyDoesNothing) {
  for (const char* key : {"", "../../outside"}) {
    SCOPED_TRACE(key);
    // The key is set and the scene loaded by hand, because ShowARDataDownloaderIfNeeds refuses
    // such keys and would not open the screen.
    ARDataDownloaderUICorvel::SKU = key;
    engine::SceneManager::LoadScene(kScene, engine::LoadSceneMode::Additive);
    StepFrames(1);
    auto* s = GameObject::Find("ARDataDownloaderCanvas")->GetComponent<ARDataDownloaderUICorvel>();
    // A key that is no model has no storage folder, and the empty path is what keeps the screen
    // from making one.
    EXPECT_EQ(s->saveFolder, "");
    Press(s->OkToDownload.get());
    StepFrames(10);
    EXPECT_EQ(Panel(s), "home");
    engine::SceneManager::UnloadSceneAsync(kScene);
    StepFrames(1);
  }
  EXPECT_TRUE(service.requests().empty());
  // Model folders start with a dot, so a name of that kind in the data folder would be one made
  // for the bad key.
  for (const std::string& name : datatest::FilesIn(dataDir())) EXPECT_NE(name[0], '.') << name << ": no model folder made";
  EXPECT_FALSE(fs::exists(fs::path(dataDir()).parent_path() / "outside"));
}

}  // namespace
