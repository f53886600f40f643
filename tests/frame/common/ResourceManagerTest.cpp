// The content-store front: download sizes in MiB, label downloads over a loopback content service
// with progress, StopPreload, asset and scene loads with their error lines, and task ownership.
#include <gtest/gtest.h>

#include "engine/content/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "frame/common/ProgressTracker.h"
#include "frame/common/ResourceManager.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::ProgressTracker;
using globe::ResourceManager;

namespace {

// Drives the resource manager's downloads and loads against a small pack, read either from a
// directory or from a loopback server. The server can hold back half of a large file until its
// gate opens, which gives a test a steady point in mid-download to look at progress, stop the
// reports or change the scene. Each test brings up the store first, starts an operation with
// counting callbacks, and steps frames until a counter or a log line shows the end. Tasks started
// by the manager run on its singleton, while those started through Caller belong to a component in
// the current scene.
constexpr int64_t kBig = 3 * 1048576;

class ResourceManagerTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // The label covers the 6 bytes of "<Set/>" and the 3 MiB file, so its total is kBig + 6. The
    // 1572864 bytes of the blob are exactly 1.5 MiB, a value a float holds without rounding.
    pack.Add("TestOverlayData/Config.xml", "overlay/config.xml", "<Set/>")
        .Add("TestOverlayData/Big.bytes", "overlay/big.bin", nettest::PatternBody(kBig, 3))
        .Add("OneAndAHalf/Blob.bytes", "misc/blob.bin", nettest::PatternBody(1572864, 5))
        .Add("Scenes/TestOverlay.scene", "scenes/TestOverlay.scene",
             R"({"objects": [{"name": "OverlayRoot"}]})", "Scene")
        .Add("Scenes/Broken.scene", "scenes/Broken.scene", "not a scene", "Scene")
        .Label("testoverlay", {"TestOverlayData/Config.xml", "TestOverlayData/Big.bytes"});
  }
  void TearDown() override {
    // A test that ended early may have left a reply waiting on the gate; it is released before the
    // base class tears down.
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }
  void InitFromServer() {
    server = std::make_unique<storetest::PackServer>(pack);
    InitStore(server->Base());
  }
  ResourceManager* RM() { return ResourceManager::Instance(); }
  // Starts a task on a component of the test (the caller's own component).
  MonoBehaviour* Caller() {
    if (!caller_) caller_ = GameObject::Create("Caller")->AddComponent<MonoBehaviour>();
    return caller_.get();
  }

  std::unique_ptr<storetest::PackServer> server;
  Ref<MonoBehaviour> caller_;
};

TEST_F(ResourceManagerTest, ProgressTrackerKeepsTheStoresFractionAndConvertsBytesToMiB) {
  ProgressTracker t(2.5f);
  EXPECT_EQ(t.GetAssetTotalSize(), 2.5f);
  EXPECT_EQ(t.GetProgress(), 0.0f);
  // The fraction is stored as given and not worked out from the sizes: 1572864 bytes are 1.5 MiB,
  // which of 2.5 would be 0.6 and not 0.25.
  t.UpdateProgress(0.25f, 1572864);
  EXPECT_EQ(t.GetProgress(), 0.25f);
  EXPECT_EQ(t.GetCurrentDownloadSize(), 1.5f);
  EXPECT_EQ(t.CurrentDownloadSize(), t.GetCurrentDownloadSize());
}

TEST_F(ResourceManagerTest, DownloadSizeIsTheMissingMiBAndAFailedQueryCallsNothing) {
  InitStoreFromDirectory();
  // With this file already in the cache, its missing size is 0. That is still an answer, unlike
  // the unknown key, which only logs.
  Download("TestOverlayData/Config.xml");
  struct Case {
    const char* key;
    bool answers;
    float mib;
    const char* logged;
  };
  const Case cases[] = {
      {"OneAndAHalf/Blob.bytes", true, 1.5f, "下载downloadSize：1572864"},
      {"TestOverlayData/Config.xml", true, 0.0f, "下载downloadSize：0"},
      {"no-such-label", false, 0, "Failed to get download size: Unknown content key 'no-such-label'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ClearLog();
    int calls = 0;
    // No size can be -1, so an answer of 0 is told apart from no answer.
    float got = -1;
    auto task = Caller()->StartCoroutine(RM()->GetDownLoadAssetSize(c.key, [&](float mib) { ++calls, got = mib; }));
    ASSERT_TRUE(StepUntil([&] { return !task.running(); }));
    EXPECT_EQ(calls, c.answers ? 1 : 0);
    if (c.answers) {
      EXPECT_EQ(got, c.mib);
    }
    EXPECT_TRUE(LogContains(c.logged)) << LogText();
  }
}

TEST_F(ResourceManagerTest, LabelDownloadFromALoopbackServiceReportsProgressAndEndsWithIsDownloadingCleared) {
  InitFromServer();
  server->SetMode("overlay/big.bin", storetest::Serve::HoldBack);  // half of it, then the rest on the gate
  int starts = 0, completions = 0;
  std::vector<const ProgressTracker*> trackers;
  std::vector<float> fractions;
  std::vector<int64_t> frames;
  ContentStatus finished = ContentStatus::None;
  RM()->PreloadAll(
      "testoverlay", "TestOverlay", [&] { ++starts; },
      [&](const ProgressTracker& p) {
        // The address is kept, not a copy, to check later that the same tracker is passed to each
        // report.
        trackers.push_back(&p);
        fractions.push_back(p.GetProgress());
        frames.push_back(Time::frameCount());
      },
      [&](const DownloadOperation& op) {
        ++completions;
        finished = op.status();
      });
  // The start callback has run by the time PreloadAll returns, before any frame is stepped.
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(RM()->isDownloading);

  // The server sends about half of the large file and then waits, so progress passes 0.3 but
  // cannot reach 1 until the gate opens.
  ASSERT_TRUE(StepUntil([&] { return !fractions.empty() && fractions.back() > 0.3f; }));
  EXPECT_EQ(fractions.front(), 0.0f) << "the first report comes in the frame the download starts";
  EXPECT_LT(fractions.back(), 1.0f);
  EXPECT_TRUE(RM()->isDownloading);
  const ProgressTracker& tracker = *trackers.back();
  // Made the same way as the tracker's total, in float and with the same factor, so that the two
  // can be compared exactly: 3145734 bytes, just over 3 MiB.
  const float total = static_cast<float>(kBig + 6) * ProgressTracker::kBytesToMiB;
  EXPECT_EQ(tracker.GetAssetTotalSize(), total);
  // Here the fraction and the size come from the same download and must agree, within rounding.
  EXPECT_NEAR(tracker.GetCurrentDownloadSize() / total, tracker.GetProgress(), 1e-4);

  server->server.gate.Open();
  // Waits for both signs of the end, since the completion callback and the cleared flag need not
  // fall in the same frame.
  ASSERT_TRUE(StepUntil([&] { return completions == 1 && !RM()->isDownloading; }));
  EXPECT_EQ(finished, ContentStatus::Succeeded);
  for (const ProgressTracker* t : trackers) EXPECT_EQ(t, trackers.front()) << "one tracker for the whole download";
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1) << "one report per frame";
  for (size_t i = 1; i < fractions.size(); ++i) EXPECT_GE(fractions[i], fractions[i - 1]);
  // Further frames would show a second completion call.
  StepFrames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(ContentStore::IsCached("TestOverlayData/Big.bytes"));
}

TEST_F(ResourceManagerTest, FailedLabelDownloadHandsOverTheFailedOperation) {
  InitFromServer();
  server->SetMode("overlay/big.bin", storetest::Serve::Missing);
  std::string error;
  ContentStatus finished = ContentStatus::None;
  // An empty name and null start and progress callbacks are accepted. The status and the error are
  // copied inside the callback, so the test does not need the operation afterwards.
  RM()->PreloadAll("testoverlay", "", nullptr, nullptr, [&](const DownloadOperation& op) {
    finished = op.status();
    error = op.error();
  });
  ASSERT_TRUE(StepUntil([&] { return finished != ContentStatus::None && !RM()->isDownloading; }));
  EXPECT_EQ(finished, ContentStatus::Failed);
  EXPECT_NE(error.find("404"), std::string::npos) << error;
}

TEST_F(ResourceManagerTest, StopPreloadEndsTheReportsButTheDownloadStillCompletes) {
  InitFromServer();
  RM()->StopPreload();  // before any download: nothing
  EXPECT_FALSE(RM()->isDownloading);

  server->SetMode("overlay/big.bin", storetest::Serve::HoldBack);
  int reports = 0, completions = 0;
  RM()->PreloadAll("testoverlay", "", nullptr, [&](const ProgressTracker&) { ++reports; },
                   [&](const DownloadOperation&) { ++completions; });
  // Two reports show that the reporting is under way and repeats, so the unchanged count later is
  // the work of StopPreload.
  ASSERT_TRUE(StepUntil([&] { return reports >= 2; }));
  RM()->StopPreload();
  EXPECT_FALSE(RM()->isDownloading) << "the catalogue no longer refuses a tap as a second download";
  const int stoppedAt = reports;
  server->server.gate.Open();
  // Stopping ends the reports and clears the flag, but the transfer goes on and its completion
  // callback still comes.
  ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
  EXPECT_EQ(reports, stoppedAt);
  EXPECT_FALSE(RM()->isDownloading);
}

TEST_F(ResourceManagerTest, AssetLoadCallsOnCompletedOnceOrLogsTheFailure) {
  InitStoreFromDirectory();
  struct Case {
    const char* address;
    bool completes;
  };
  for (const Case& c : {Case{"TestOverlayData/Config.xml", true}, Case{"TestOverlayData/Missing.xml", false}}) {
    SCOPED_TRACE(c.address);
    ClearLog();
    int starts = 0, completions = 0;
    std::string text;
    RM()->LoadAsset<TextAsset>(c.address, [&] { ++starts; }, nullptr, [&](TextAsset* t) {
      ++completions;
      text = t->text();
    });
    EXPECT_EQ(starts, 1);
    // Either outcome ends the wait, so the wrong one fails at the checks below and not by running
    // out of time.
    ASSERT_TRUE(StepUntil([&] { return completions > 0 || LogContains("Asset Load Error: "); }));
    // Leaves time for a second callback, or for one that follows the error line.
    StepFrames(2);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    if (c.completes) {
      EXPECT_EQ(text, "<Set/>");
      EXPECT_FALSE(LogContains("Asset Load Error: "));
    } else {
      EXPECT_TRUE(LogContains("Asset Load Error: Unknown content address 'TestOverlayData/Missing.xml'")) << LogText();
    }
  }
}

TEST_F(ResourceManagerTest, AssetLoadOnTheSingletonSurvivesASceneChangeButACallersTaskStopsWithTheCaller) {
  InitFromServer();
  server->SetMode("overlay/big.bin", storetest::Serve::HoldBack);
  SceneManager::RegisterScene("Next", [] {});
  int singletonLoads = 0, callerLoads = 0, callerProgress = 0;
  // Both tasks ask for the same held-back file, so the only difference between them is the object
  // they run on: the manager here, a scene component next.
  RM()->LoadAsset<TextAsset>("TestOverlayData/Big.bytes", nullptr, nullptr, [&](TextAsset*) { ++singletonLoads; });
  Caller()->StartCoroutine(RM()->CoroutineLoadAsset<TextAsset>(
      "TestOverlayData/Big.bytes", nullptr, [&](const ProgressTracker&) { ++callerProgress; },
      [&](TextAsset*) { ++callerLoads; }));
  // Makes sure the caller's task is really running before its scene goes; otherwise its silence
  // would prove nothing.
  ASSERT_TRUE(StepUntil([&] { return callerProgress > 0; }));
  SceneManager::LoadScene("Next");  // the caller goes with its scene
  // Opened only after the scene change was asked for, so neither load can have finished before it.
  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([&] { return singletonLoads == 1; }));
  StepFrames(2);
  EXPECT_EQ(callerLoads, 0);
}

TEST_F(ResourceManagerTest, SceneLoadCompletesOnlyWhenTheSceneLoaded) {
  InitStoreFromDirectory();
  struct Case {
    const char* key;
    bool completes;
    const char* logged;
  };
  // The two failures differ: the broken scene has an address but its content cannot be read, while
  // the unknown one has no address at all.
  const Case cases[] = {
      {"Scenes/TestOverlay.scene", true, nullptr},
      {"Scenes/Broken.scene", false, "Scene Load Error: Reading the scene 'Scenes/Broken.scene' failed"},
      {"Scenes/Unknown.scene", false, "Scene Load Error: Unknown content address 'Scenes/Unknown.scene'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ClearLog();
    int starts = 0, completions = 0;
    RM()->LoadScene(c.key, [&] { ++starts; }, nullptr, [&] { ++completions; });
    // A failed load never calls the completion callback, so the error line is what ends the wait
    // for it.
    ASSERT_TRUE(StepUntil([&] { return completions > 0 || LogContains("Scene Load Error: "); }));
    StepFrames(2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    if (c.logged) {
      EXPECT_TRUE(LogContains(c.logged)) << LogText();
    }
    if (c.completes) {
      // The scene is named after its file, without the folder and the extension of the key.
      EXPECT_EQ(SceneManager::GetActiveScene().name(), "TestOverlay");
      EXPECT_NE(GameObject::Find("OverlayRoot"), nullptr);
    }
  }
}

TEST_F(ResourceManagerTest, LogsOnceWhenTheContentStoreHasInitialised) {
  const std::string remote = dataDir() + "/remote";
  pack.WriteTo(remote);
  auto init = ContentStore::Initialize(remote);
  // The first call creates the manager. It has to come after Initialize and before any stepping,
  // so that the manager sees the initialisation end.
  RM();  // enabled while the initialisation runs
  EXPECT_FALSE(LogContains("ResourceManager: content store initialised"));
  ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
  // The message belongs to the moment initialisation is done, so it was absent above and is there
  // exactly once now.
  EXPECT_EQ(CountLog("ResourceManager: content store initialised"), 1);
}

}  // namespace
