// The content store end to end: a pack built in code, served from a directory and from a
// loopback HTTP server; download sizes, label downloads with progress, verified cache writes,
// loads by address, scenes, release, and every way a key or a download can fail.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentStore.h"
#include "engine/content/TextAsset.h"
#include "tests/engine/content/store-fixtures/TestPack.h"
#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using storetest::PackServer;
using storetest::Serve;
namespace fs = std::filesystem;

namespace {

// An asset kind of this test only, so no loader of another engine area gets in the way.
class TestNumber : public Object {
 public:
  explicit TestNumber(int v) : value(v) {}
  int value;
};

// Holds a small pack and the means to offer it as a directory or over HTTP. SetUp fills the pack
// but does not initialise the store, so a test can still add entries, set serving modes or replace
// the scene reader before it calls one of the Init helpers.
class ContentStoreTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // The label "overlay" reaches Data/Config.xml twice, once by itself and once as a dependency
    // of the scene, but its bytes count once: 11 for the scene, 6 for the config and 300000 for
    // the big file make 300017.
    pack.Add("Data/Config.xml", "overlay/Config.xml", "<Set/>")
        .Add("Data/Big.bytes", "overlay/big.bin", nettest::PatternBody(300000, 1))
        .Add("Common/Shared.txt", "common/shared.txt", "shared")
        .Add("Overlay", "overlay/Overlay.scene", "OverlayRoot", "Scene", {"Data/Config.xml"})
        .Add("Numbers/Seven.num", "n/seven.num", "7", "Test.Number")
        .Add("Odd/Thing.bin", "n/thing.bin", "??", "Test.Unloadable")
        .Label("overlay", {"Overlay", "Data/Config.xml", "Data/Big.bytes"})
        .Label("common", {"Common/Shared.txt"});
    // Reads the first integer in the file, so "7" becomes a TestNumber of 7. The loader hands
    // ownership of the new object to its caller.
    ContentStore::RegisterLoader("Test.Number", [](const std::string& file, const std::string&) {
      std::ifstream in(file);
      int v = 0;
      in >> v;
      return std::unique_ptr<Object>(new TestNumber(v));
    });
    // Takes the whole scene text as the name of one GameObject, so building "Overlay" creates
    // "OverlayRoot". The builder captures the text by value because it runs after the reader has
    // returned and the reference may be gone.
    ContentStore::SetSceneReader([](const std::string& text, const std::string&) -> SceneManager::Builder {
      return [text] { GameObject::Create(text); };
    });
  }
  void TearDown() override {
    // The gate has to open before the wait below: a response still held back after a failed
    // assertion could keep the engine from becoming idle. Tests that use a directory have no
    // server.
    if (server) server->server.gate.Open();
    EXPECT_TRUE(StepUntilIdle());
    // The reader is set on the store itself, not on the fixture, so it is put back to the default
    // scene-file reader for whatever runs next.
    ContentStore::SetSceneReader(nullptr);
    NetTest::TearDown();
  }

  std::string RemoteDir() { return dataDir() + "/remote"; }
  // The pack is written out at this moment, so entries added to it afterwards do not reach the
  // remote directory.
  void InitFromDirectory() {
    pack.WriteTo(RemoteDir());
    Init(RemoteDir());
  }
  void InitFromServer() {
    server = std::make_unique<PackServer>(pack);
    Init(server->Base());
  }
  // Initialisation must not finish inside the call, even for a local directory. A failing ASSERT
  // here leaves only this helper and not the test, so the test goes on with a store that is not
  // ready.
  void Init(const std::string& remote) {
    auto op = ContentStore::Initialize(remote);
    EXPECT_FALSE(op->isDone());
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    ASSERT_EQ(op->status(), ContentStatus::Succeeded) << op->error();
  }
  // Steps frames until the operation ends, whether it succeeded or failed; callers check the
  // status themselves. As in Init, a failed ASSERT returns from this helper only.
  template <typename Op>
  void Wait(const std::shared_ptr<Op>& op) {
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
  }
  // Gives the bytes still to be fetched for a key, so it drops to 0 once everything behind the key
  // is cached. A failed query is reported here together with the key.
  int64_t DownloadSize(const std::string& key) {
    auto op = ContentStore::GetDownloadSize(key);
    Wait(op);
    EXPECT_EQ(op->status(), ContentStatus::Succeeded) << key << ": " << op->error();
    return op->bytes();
  }
  int64_t Size(const std::string& address) { return static_cast<int64_t>(pack.Get(address).bytes.size()); }
  // Every file below the cache folder, partial downloads included, by name.
  std::vector<std::string> CacheFiles() {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a cache folder that does not exist yet gives an empty list instead of
    // an exception.
    for (auto& e : fs::recursive_directory_iterator(ContentStore::cacheFolder(), ec))
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), ContentStore::cacheFolder()).string());
    // Directory order is unspecified, so the names are sorted here and the tests sort their
    // expected lists the same way.
    std::sort(out.begin(), out.end());
    return out;
  }
  // The name is the digest of the bytes plus the extension of the file in the pack, not that of
  // the address: Data/Big.bytes is stored in overlay/big.bin and so ends in ".bin".
  std::string CacheName(const std::string& address) {
    const auto& f = pack.Get(address);
    return Sha256::Hex(f.bytes) + fs::path(f.file).extension().string();
  }

  // Members are destroyed in reverse order, so the server goes away before the pack it was made
  // from.
  storetest::TestPack pack;
  std::unique_ptr<PackServer> server;
};

// Follows one label through its whole life: measured, downloaded, measured again as 0, checked on
// disk, then loaded by address.
TEST_F(ContentStoreTest, DirectoryRemoteDownloadsALabelIntoTheCacheAndLoadsByAddress) {
  InitFromDirectory();
  ASSERT_NE(ContentStore::catalogue(), nullptr);
  EXPECT_EQ(ContentStore::catalogue()->version(), "test-1");

  // Summed from the three files themselves, so the config's second mention as a dependency must
  // not add another 6 bytes.
  const int64_t overlay = Size("Overlay") + Size("Data/Config.xml") + Size("Data/Big.bytes");
  EXPECT_EQ(DownloadSize("overlay"), overlay);
  EXPECT_EQ(DownloadSize("Overlay"), Size("Overlay") + Size("Data/Config.xml")) << "an address counts its dependencies";
  EXPECT_EQ(DownloadSize("common"), Size("Common/Shared.txt"));

  auto dl = ContentStore::DownloadDependencies("overlay");
  EXPECT_FALSE(dl->isDone());
  Wait(dl);
  ASSERT_EQ(dl->status(), ContentStatus::Succeeded) << dl->error();
  auto st = dl->GetDownloadStatus();
  EXPECT_TRUE(st.isDone);
  EXPECT_EQ(st.totalBytes, overlay);
  EXPECT_EQ(st.downloadedBytes, overlay);
  EXPECT_EQ(st.percent(), 1.0f);

  EXPECT_EQ(DownloadSize("overlay"), 0);
  EXPECT_EQ(DownloadSize("common"), Size("Common/Shared.txt")) << "another label is still missing";
  // These three names must be the whole content of the cache folder, so a stray temporary file or
  // a file of another label would show up in the comparison.
  std::vector<std::string> expected{CacheName("Overlay"), CacheName("Data/Config.xml"), CacheName("Data/Big.bytes")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(CacheFiles(), expected) << "files named by digest; no partial file left";

  auto text = ContentStore::LoadAsset<TextAsset>("Data/Config.xml");
  EXPECT_FALSE(text->isDone()) << "a load never completes inside the call";
  // The file is already cached, so the load needs no transfer and has to be ready after exactly
  // one frame.
  const int64_t asked = Time::frameCount();
  StepFrames(1);
  ASSERT_TRUE(text->isDone());
  EXPECT_EQ(Time::frameCount(), asked + 1);
  ASSERT_EQ(text->status(), ContentStatus::Succeeded) << text->error();
  ASSERT_NE(text->result(), nullptr);
  EXPECT_EQ(text->result()->text(), "<Set/>");
  EXPECT_EQ(text->result()->name(), "Config");
}

TEST_F(ContentStoreTest, HttpDownloadReportsProgressOverSeveralFrames) {
  server = std::make_unique<PackServer>(pack);
  // The mode has to be set before the download starts, as it decides how the request for this file
  // is answered.
  server->SetMode("overlay/big.bin", Serve::HoldBack);  // half of it, then the rest on the gate
  Init(server->Base());

  auto dl = ContentStore::DownloadDependencies("overlay");
  struct Sample {
    int64_t frame;
    DownloadStatus status;
  };
  std::vector<Sample> samples;
  // Records the progress and also tells whether the download is done, so it can serve directly as
  // the condition for StepUntil and take a sample each time that is evaluated.
  auto sample = [&] {
    samples.push_back({Time::frameCount(), dl->GetDownloadStatus()});
    return dl->isDone();
  };
  // The two small files come to 17 bytes, so any count above that proves that part of the big file
  // has arrived, whatever order the files came in.
  const int64_t beforeBig = Size("Overlay") + Size("Data/Config.xml");
  // Also stops when the download ends early, so a failure shows in the next assertion instead of
  // running into the time limit of the wait.
  ASSERT_TRUE(StepUntil([&] { return sample() || dl->GetDownloadStatus().downloadedBytes > beforeBig; }));
  ASSERT_FALSE(dl->isDone());
  // These three samples fall while the rest is held back, so they lie strictly between 0 and 1.
  // The count of at least 3 further down rests on them.
  for (int i = 0; i < 3; ++i) {
    StepFrames(1);
    sample();
  }
  EXPECT_FALSE(dl->isDone()) << "the rest is held back";
  const float held = dl->GetDownloadStatus().percent();
  EXPECT_GT(held, 0.0f);
  EXPECT_LT(held, 1.0f);
  EXPECT_FLOAT_EQ(dl->progress(), held);

  server->server.gate.Open();
  ASSERT_TRUE(StepUntil(sample));
  ASSERT_EQ(dl->status(), ContentStatus::Succeeded) << dl->error();
  // Counts the samples with partial progress and checks that the byte count never goes back from
  // one sample to the next.
  int framesInBetween = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float p = samples[i].status.percent();
    if (p > 0.0f && p < 1.0f) ++framesInBetween;
    if (i > 0) {
      EXPECT_GE(samples[i].status.downloadedBytes, samples[i - 1].status.downloadedBytes);
    }
  }
  EXPECT_GE(framesInBetween, 3);
  // The sample is taken before the condition returns true, so the last one belongs to the finished
  // download.
  EXPECT_EQ(samples.back().status.percent(), 1.0f);

  auto big = ContentStore::LoadAsset<TextAsset>("Data/Big.bytes");
  Wait(big);
  ASSERT_EQ(big->status(), ContentStatus::Succeeded) << big->error();
  // Compares all the bytes, as a body put together from two separated halves could have the right
  // length and still be wrong.
  EXPECT_EQ(big->result()->bytes(), pack.Get("Data/Big.bytes").bytes);

  // Everything is on the device: a second download and the load fetch nothing.
  auto again = ContentStore::DownloadDependencies("overlay");
  Wait(again);
  EXPECT_EQ(again->status(), ContentStatus::Succeeded);
  EXPECT_EQ(again->GetDownloadStatus().totalBytes, 0);
  // The count covers the first download, the load and the repeated download together, so a single
  // request shows that the later two were served from the cache.
  EXPECT_EQ(server->Requests("overlay/big.bin"), 1);
  EXPECT_EQ(DownloadSize("overlay"), 0);
}

// A label's files are fetched a few at once: one that is held back does not hold up the others,
// and the whole label ends up in the cache, each file once, no partial file left.
TEST_F(ContentStoreTest, ALabelsFilesArriveSeveralAtOnce) {
  std::vector<std::string> addresses = {"Data/Big.bytes"};
  int64_t others = 0;
  // The sizes run from 1000 to 2100 bytes and come to 18600 in all. Because they differ, so do the
  // contents and the digests, and the twelve files get twelve separate cache names.
  for (int i = 0; i < 12; ++i) {
    const std::string address = "Many/File" + std::to_string(i) + ".bytes";
    pack.Add(address, "many/f" + std::to_string(i) + ".bin", nettest::PatternBody(1000 + 100 * i, 10 + i));
    addresses.push_back(address);
    others += Size(address);
  }
  // The label has to be in the pack before the server is made and the catalogue is read.
  pack.Label("many", addresses);
  server = std::make_unique<PackServer>(pack);
  server->SetMode("overlay/big.bin", Serve::HoldBack);
  Init(server->Base());

  auto dl = ContentStore::DownloadDependencies("many");
  ASSERT_TRUE(StepUntil([&] { return dl->isDone() || dl->GetDownloadStatus().downloadedBytes >= others; }));
  EXPECT_FALSE(dl->isDone()) << "the held-back file is still under way";
  server->server.gate.Open();
  Wait(dl);
  ASSERT_EQ(dl->status(), ContentStatus::Succeeded) << dl->error();
  // 18600 bytes of small files and 300000 of the big one: 318600 in total.
  EXPECT_EQ(dl->GetDownloadStatus().downloadedBytes, others + Size("Data/Big.bytes"));
  std::vector<std::string> expected;
  for (const std::string& a : addresses) {
    expected.push_back(CacheName(a));
    // Requests are counted by the file path in the pack, not by address, hence the lookup.
    EXPECT_EQ(server->Requests(pack.Get(a).file), 1) << a;
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(CacheFiles(), expected);
}

// Downloads that overlap on files share them: the later one waits for the earlier one's files to
// be durable instead of fetching and writing them again, so both end in the same frame; a file the
// earlier one could not bring is fetched by the later one itself.
TEST_F(ContentStoreTest, OverlappingDownloadsOfTheSameFilesFetchEachOnceAndEndTogether) {
  server = std::make_unique<PackServer>(pack);
  server->SetMode("overlay/big.bin", Serve::HoldBack);
  Init(server->Base());

  auto first = ContentStore::DownloadDependencies("overlay");
  // Waits for the first bytes so that the second download really starts in the middle of the
  // first. Checking isDone as well ends the wait if the first one fails.
  ASSERT_TRUE(StepUntil([&] { return first->isDone() || first->GetDownloadStatus().downloadedBytes > 0; }));
  auto second = ContentStore::DownloadDependencies("overlay");
  // A load needs its file too, so it has to join the running transfer in the same way as a second
  // download.
  auto load = ContentStore::LoadAsset<TextAsset>("Data/Big.bytes");
  StepFrames(3);
  EXPECT_FALSE(first->isDone() || second->isDone() || load->isDone()) << "the held-back file is still under way";
  server->server.gate.Open();
  // -1 stands for "not finished yet"; the frame is stored only the first time an operation is seen
  // done, so later checks don't overwrite it.
  int64_t firstDone = -1, secondDone = -1, loadDone = -1;
  ASSERT_TRUE(StepUntil([&] {
    // The cast in the first pair fixes the element type to the common base pointer, and the other
    // two pairs convert to it. All three operations are looked at in one pass, so those that end
    // together get the same frame number.
    for (auto [op, frame] : {std::pair{static_cast<ContentOperation*>(first.get()), &firstDone},
                             {second.get(), &secondDone}, {load.get(), &loadDone}})
      if (op->isDone() && *frame < 0) *frame = Time::frameCount();
    return firstDone >= 0 && secondDone >= 0 && loadDone >= 0;
  }));
  ASSERT_EQ(first->status(), ContentStatus::Succeeded) << first->error();
  ASSERT_EQ(second->status(), ContentStatus::Succeeded) << second->error();
  ASSERT_EQ(load->status(), ContentStatus::Succeeded) << load->error();
  EXPECT_EQ(secondDone, firstDone);
  EXPECT_EQ(loadDone, firstDone);
  EXPECT_EQ(second->GetDownloadStatus().percent(), 1.0f);
  EXPECT_EQ(load->result()->bytes(), pack.Get("Data/Big.bytes").bytes);
  for (const char* a : {"Overlay", "Data/Config.xml", "Data/Big.bytes"}) EXPECT_EQ(server->Requests(pack.Get(a).file), 1) << a;
  std::vector<std::string> expected{CacheName("Data/Big.bytes"), CacheName("Data/Config.xml"), CacheName("Overlay")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(CacheFiles(), expected) << "each file once, no partial file left";
}

// Both downloads start before a frame has run. The first fails on the cut-off body; the second
// then asks for the file itself and fails as well, because the server still cuts it off.
TEST_F(ContentStoreTest, AFileTheEarlierOfOverlappingDownloadsCouldNotBringIsFetchedByTheLaterOne) {
  server = std::make_unique<PackServer>(pack);
  server->SetMode("overlay/big.bin", Serve::Truncate);
  Init(server->Base());

  auto first = ContentStore::DownloadDependencies("overlay");
  auto second = ContentStore::DownloadDependencies("overlay");
  Wait(first);
  Wait(second);
  EXPECT_EQ(first->status(), ContentStatus::Failed);
  EXPECT_EQ(second->status(), ContentStatus::Failed);
  EXPECT_NE(second->error().find("Data/Big.bytes"), std::string::npos) << second->error();
  // Two requests, one from each download, while the config, which the first one did bring, was
  // asked for once and is shared.
  EXPECT_EQ(server->Requests("overlay/big.bin"), 2);
  EXPECT_EQ(server->Requests("overlay/Config.xml"), 1);
  EXPECT_TRUE(ContentStore::IsCached("Data/Config.xml"));
  EXPECT_FALSE(ContentStore::IsCached("Data/Big.bytes"));
}

// Runs the same round for each kind of failure: download, check what is left behind, then retry
// against a server that works again.
TEST_F(ContentStoreTest, ABrokenDownloadLeavesNoUsableFileAndARetryCompletes) {
  InitFromServer();
  struct Case {
    Serve how;
    const char* mentions;
  };
  // The failures show at different stages: a body that ends too soon, a body that arrives but has
  // the wrong content, and a request answered with an error status.
  const Case cases[] = {
      {Serve::Truncate, "Failed to receive data"},
      {Serve::Corrupt, "Digest mismatch"},
      {Serve::Missing, "HTTP/1.1 404 Not Found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    // The retry of the previous round filled the cache. Without clearing it, the next download
    // would find every file present and never meet the new failure.
    ASSERT_TRUE(ContentStore::ClearCache());
    server->SetMode("overlay/big.bin", c.how);
    auto dl = ContentStore::DownloadDependencies("overlay");
    Wait(dl);
    ASSERT_EQ(dl->status(), ContentStatus::Failed);
    EXPECT_NE(dl->error().find(c.mentions), std::string::npos) << dl->error();
    EXPECT_NE(dl->error().find("Data/Big.bytes"), std::string::npos) << dl->error();
    EXPECT_FALSE(ContentStore::IsCached("Data/Big.bytes"));
    // Neither the finished name nor a partial file may remain. The first check searches for the
    // name inside the path, so it would also catch the file in a subfolder or with something
    // appended.
    for (const std::string& f : CacheFiles()) {
      EXPECT_EQ(f.find(CacheName("Data/Big.bytes")), std::string::npos) << f;
      EXPECT_EQ(f.find(".partial"), std::string::npos) << f;
    }
    // Only the 300000 bytes of the big file are missing; the other 17 were verified and stay, so
    // the retry need not fetch them again.
    EXPECT_EQ(DownloadSize("overlay"), Size("Data/Big.bytes")) << "the files before it are kept";
    // A load fetches a missing file by itself. The server still misbehaves at this point, so the
    // load has to fail and must not hand out an asset.
    auto load = ContentStore::LoadAsset<TextAsset>("Data/Big.bytes");
    Wait(load);
    EXPECT_EQ(load->status(), ContentStatus::Failed);
    EXPECT_EQ(load->result(), nullptr);

    server->SetMode("overlay/big.bin", Serve::Normal);
    // A new operation is enough to recover; the store is not initialised again after a failed
    // download.
    auto retry = ContentStore::DownloadDependencies("overlay");
    Wait(retry);
    ASSERT_EQ(retry->status(), ContentStatus::Succeeded) << retry->error();
    EXPECT_TRUE(ContentStore::IsCached("Data/Big.bytes"));
    EXPECT_EQ(DownloadSize("overlay"), 0);
  }
}

TEST_F(ContentStoreTest, ADamagedCachedFileCountsAsMissingAndIsFetchedAgain) {
  InitFromDirectory();
  auto dl = ContentStore::DownloadDependencies("common");
  Wait(dl);
  ASSERT_EQ(dl->status(), ContentStatus::Succeeded) << dl->error();
  // Cuts the file from 6 bytes to 2 under its proper name, so being present is not enough to count
  // as cached.
  fs::resize_file(ContentStore::cacheFolder() + "/" + CacheName("Common/Shared.txt"), 2);
  EXPECT_FALSE(ContentStore::IsCached("Common/Shared.txt"));
  // The whole 6 bytes are due again, not just the 4 that were cut off.
  EXPECT_EQ(DownloadSize("common"), Size("Common/Shared.txt"));
  // No download is asked for first: the load itself has to notice the damage and replace the file.
  auto load = ContentStore::LoadAsset<TextAsset>("Common/Shared.txt");
  Wait(load);
  ASSERT_EQ(load->status(), ContentStatus::Succeeded) << load->error();
  EXPECT_EQ(load->result()->text(), "shared");
}

TEST_F(ContentStoreTest, AddressesWithTheSameBytesShareACachedFile) {
  pack.Add("Dup/A.xml", "d/a.xml", "same").Add("Dup/C.xml", "d/c.xml", "same").Add("Dup/B.txt", "d/b.txt", "same");
  pack.Label("dup", {"Dup/A.xml", "Dup/C.xml", "Dup/B.txt"});
  InitFromDirectory();
  // Each body is 4 bytes long. The two .xml files share one cache file and the .txt needs its own,
  // so 4 + 4 = 8 are due, not 12.
  EXPECT_EQ(DownloadSize("dup"), 8) << "one file per digest and extension";
  auto dl = ContentStore::DownloadDependencies("dup");
  Wait(dl);
  ASSERT_EQ(dl->status(), ContentStatus::Succeeded) << dl->error();
  EXPECT_EQ(DownloadSize("dup"), 0);
  // Every address must load through the shared files, including the one whose own path in the pack
  // may never have been fetched.
  for (const char* address : {"Dup/A.xml", "Dup/C.xml", "Dup/B.txt"}) {
    auto load = ContentStore::LoadAsset<TextAsset>(address);
    Wait(load);
    ASSERT_EQ(load->status(), ContentStatus::Succeeded) << address << ": " << load->error();
    EXPECT_EQ(load->result()->text(), "same");
  }
}

TEST_F(ContentStoreTest, AnAddressIsAKeyNeverAPath) {
  InitFromDirectory();
  // Covers a path out of the pack, an absolute path, a path that would normalise to a real
  // address, a wrong letter case, the file path of a real entry, an address that is not there and
  // an empty one. Addresses are compared exactly, so none of them matches.
  for (const char* address : {"../catalogue.json", "/etc/passwd", "Data/../Data/Config.xml", "data/config.xml",
                              "overlay/Config.xml", "Data/Nope.xml", ""}) {
    auto load = ContentStore::LoadAsset<TextAsset>(address);
    EXPECT_TRUE(load->isDone()) << address << ": an unknown address fails at once";
    EXPECT_EQ(load->status(), ContentStatus::Failed) << address;
    EXPECT_NE(load->error().find("Unknown content address"), std::string::npos) << load->error();
    auto scene = ContentStore::LoadScene(address);
    EXPECT_EQ(scene->status(), ContentStatus::Failed) << address;
    // This takes a key, which may be a label or an address, so its message differs. Its failure is
    // awaited, while those of the load and the scene are read straight after the call.
    auto size = ContentStore::GetDownloadSize(address);
    Wait(size);
    EXPECT_EQ(size->status(), ContentStatus::Failed) << address;
    EXPECT_NE(size->error().find("Unknown content key"), std::string::npos) << size->error();
  }
  auto dl = ContentStore::DownloadDependencies("no-such-label");
  Wait(dl);
  EXPECT_EQ(dl->status(), ContentStatus::Failed);
  // None of the refused requests may have written anything into the cache.
  EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(ContentStoreTest, EveryOperationFailsWithTheReasonTheStoreIsNotReady) {
  // Asked before any Initialize, the operation must still come to an end and carry the reason,
  // rather than wait for an initialisation that nobody started.
  auto early = ContentStore::GetDownloadSize("overlay");
  Wait(early);
  EXPECT_EQ(early->status(), ContentStatus::Failed);
  EXPECT_NE(early->error().find("not been initialised"), std::string::npos) << early->error();

  // A catalogue whose file path leaves the pack is refused when read.
  pack.Add("Evil", "../secret.txt", "x");
  pack.WriteTo(RemoteDir());
  auto init = ContentStore::Initialize(RemoteDir());
  auto waiting = ContentStore::LoadAsset<TextAsset>("Data/Config.xml");  // started while it runs
  Wait(init);
  EXPECT_EQ(init->status(), ContentStatus::Failed);
  EXPECT_NE(init->error().find("not a plain relative path"), std::string::npos) << init->error();
  Wait(waiting);
  EXPECT_EQ(waiting->status(), ContentStatus::Failed);
  // The load that was waiting takes over the error of the initialisation, so its caller learns the
  // real cause.
  EXPECT_EQ(waiting->error(), init->error());
  EXPECT_EQ(ContentStore::catalogue(), nullptr);

  // The store may be initialised again after a failure, and operations started from then on report
  // the error of this newer attempt, not the earlier one. The port is one nothing listens on, so
  // the connection is refused.
  auto refused = ContentStore::Initialize("http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/pack");
  auto size = ContentStore::GetDownloadSize("overlay");
  Wait(refused);
  Wait(size);
  EXPECT_NE(refused->error().find("Cannot connect to destination host"), std::string::npos) << refused->error();
  EXPECT_EQ(size->error(), refused->error());

  auto missing = ContentStore::Initialize(dataDir() + "/no-such-remote");
  Wait(missing);
  EXPECT_EQ(missing->status(), ContentStatus::Failed);
}

TEST_F(ContentStoreTest, OperationsStartedDuringInitialisationWaitForIt) {
  server = std::make_unique<PackServer>(pack);
  auto init = ContentStore::Initialize(server->Base());
  auto size = ContentStore::GetDownloadSize("common");
  auto load = ContentStore::LoadAsset<TextAsset>("Common/Shared.txt");
  // Only the load is awaited. It was started last, and by the time it is done the initialisation
  // and the size query must have ended too.
  Wait(load);
  EXPECT_TRUE(init->isDone());
  ASSERT_TRUE(size->isDone());
  // The full 6 bytes show that the query ran first; after the load had cached the file it would
  // have given 0.
  EXPECT_EQ(size->bytes(), Size("Common/Shared.txt")) << "measured before the load fetched it";
  ASSERT_EQ(load->status(), ContentStatus::Succeeded) << load->error();
  EXPECT_EQ(load->result()->text(), "shared");
  // The load fetched the file itself, so its own download status counts those bytes.
  EXPECT_NE(load->GetDownloadStatus().totalBytes, 0);
}

TEST_F(ContentStoreTest, LoadsAreSharedAndTheLastReleaseDestroysTheAsset) {
  InitFromDirectory();
  auto a = ContentStore::LoadAsset<TextAsset>("Data/Config.xml");
  auto b = ContentStore::LoadAsset<TextAsset>("Data/Config.xml");
  Wait(a);
  Wait(b);
  ASSERT_NE(a->result(), nullptr);
  // Both loads must return the same object, not two equal copies.
  EXPECT_EQ(a->result(), b->result());
  // The Ref turns false once its object is destroyed, so it shows the asset's lifetime from
  // outside without keeping it alive.
  Ref<TextAsset> held(a->result());

  ContentStore::Release(a);
  EXPECT_FALSE(a->IsValid());
  EXPECT_EQ(a->asset(), nullptr);
  EXPECT_EQ(a->status(), ContentStatus::Succeeded) << "a released operation keeps its status";
  // The second release must not use up the share that b still holds; the Ref check below would
  // fail if it did.
  ContentStore::Release(a);  // twice changes nothing
  // Destruction may wait for the next frame, so a frame is stepped before looking at the Ref.
  // Checked at once, it could still seem loaded.
  StepFrames(1);
  EXPECT_TRUE(held) << "still loaded by b";

  ContentStore::Release(b);
  StepFrames(1);
  EXPECT_FALSE(held) << "the last release destroys it";

  // After the last release, the same address can be loaded again and gives a live asset.
  auto c = ContentStore::LoadAsset<TextAsset>("Data/Config.xml");
  Wait(c);
  ASSERT_NE(c->result(), nullptr);
  Ref<TextAsset> fresh(c->result());
  // Releases through the asset instead of the operation; c holds the only share, so the asset
  // goes.
  ContentStore::Release(c->result());
  StepFrames(1);
  EXPECT_FALSE(fresh) << "released by asset";
  // Releasing a null operation must be accepted without effect.
  ContentStore::Release(std::shared_ptr<ContentOperation>());

  auto dl = ContentStore::DownloadDependencies("common", /*autoReleaseHandle=*/true);
  bool validInHandler = false;
  // The handler records whether the handle is still valid while it runs. The flag is captured by
  // reference, which works because the wait below ends before this scope does.
  dl->OnCompleted([&](AsyncOperation&) { validInHandler = dl->IsValid(); });
  Wait(dl);
  EXPECT_TRUE(validInHandler) << "released after the completion handlers ran";
  EXPECT_FALSE(dl->IsValid());
  EXPECT_EQ(dl->status(), ContentStatus::Succeeded);
}

TEST_F(ContentStoreTest, LoadsGoThroughTheLoaderOfTheEntrysType) {
  InitFromDirectory();
  auto seven = ContentStore::LoadAsset<TestNumber>("Numbers/Seven.num");
  Wait(seven);
  ASSERT_EQ(seven->status(), ContentStatus::Succeeded) << seven->error();
  EXPECT_EQ(seven->result()->value, 7);
  // The name comes from the address without folder and extension: the file in the pack is
  // n/seven.num, with a small s.
  EXPECT_EQ(seven->result()->name(), "Seven");

  // Asking for the base class accepts an entry of any type, and the object behind it is still the
  // TextAsset its own loader made.
  auto asObject = ContentStore::LoadAsset<Object>("Data/Config.xml");
  Wait(asObject);
  EXPECT_NE(dynamic_cast<TextAsset*>(asObject->asset()), nullptr);

  struct Case {
    std::shared_ptr<AssetLoadOperation> op;
    const char* mentions;
  };
  // All three loads start while the array is being built, so they are under way together before
  // the first one is awaited. The first asks for an address that is already loaded, but under the
  // wrong type.
  Case cases[] = {
      {ContentStore::LoadAsset<TextAsset>("Numbers/Seven.num"), "is a Test.Number, not a TextAsset"},
      {ContentStore::LoadAsset<TestNumber>("Data/Config.xml"), "is a TextAsset, not a"},
      {ContentStore::LoadAsset<Object>("Odd/Thing.bin"), "No loader is registered for content type 'Test.Unloadable'"},
  };
  for (auto& c : cases) {
    Wait(c.op);
    EXPECT_EQ(c.op->status(), ContentStatus::Failed) << c.mentions;
    EXPECT_NE(c.op->error().find(c.mentions), std::string::npos) << c.op->error();
    // A refused load gives no asset at all, not even one of the type the entry really has.
    EXPECT_EQ(c.op->asset(), nullptr);
  }
  EXPECT_EQ(seven->result()->value, 7) << "a refused load leaves the loaded asset alone";
}

TEST_F(ContentStoreTest, ScenesAreBuiltByTheSceneReaderAndFailuresAreReported) {
  InitFromServer();
  // Nothing was downloaded beforehand, so the scene load has to fetch the scene file and its
  // dependency from the server itself.
  auto scene = ContentStore::LoadScene("Overlay");
  EXPECT_FALSE(scene->isDone());
  Wait(scene);
  ASSERT_EQ(scene->status(), ContentStatus::Succeeded) << scene->error();
  EXPECT_EQ(scene->sceneName(), "Overlay");
  EXPECT_TRUE(scene->scene().IsValid());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Overlay");
  EXPECT_NE(GameObject::Find("OverlayRoot"), nullptr);
  EXPECT_TRUE(ContentStore::IsCached("Data/Config.xml")) << "its dependency came with it";

  struct Case {
    const char* what;
    std::string address;
    ContentStore::SceneReader reader;
    const char* mentions;
  };
  // The first reader fails only later, when its builder runs, and the second fails straight away;
  // both messages must reach the operation. A null reader selects the scene-file reader, which
  // expects JSON and gets "OverlayRoot". The last reader would succeed, so that failure comes from
  // the entry's type.
  const Case cases[] = {
      {"builder throws", "Overlay",
       [](const std::string&, const std::string&) -> SceneManager::Builder {
         return [] { throw FormatError("bad object 3"); };
       },
       "bad object 3"},
      {"reader refuses", "Overlay",
       [](const std::string&, const std::string&) -> SceneManager::Builder { throw FormatError("not a scene file"); },
       "not a scene file"},
      {"reader gives nothing", "Overlay",
       [](const std::string&, const std::string&) -> SceneManager::Builder { return nullptr; }, "Reading the scene"},
      {"scene-file reader on a file that is not a scene file", "Overlay", nullptr, "broken JSON"},
      {"not a scene", "Data/Config.xml",
       [](const std::string&, const std::string&) -> SceneManager::Builder { return [] {}; }, "not a Scene"},
  };
  for (const Case& c : cases) {
    // Each case replaces the reader of the one before, and TearDown restores the default after the
    // last.
    ContentStore::SetSceneReader(c.reader);
    auto failed = ContentStore::LoadScene(c.address);
    Wait(failed);
    EXPECT_EQ(failed->status(), ContentStatus::Failed) << c.what;
    EXPECT_NE(failed->error().find(c.mentions), std::string::npos) << c.what << ": " << failed->error();
  }
}

TEST_F(ContentStoreTest, ScenesAndTemplatesAreSceneFileDocuments) {
  pack.Add("Prefabs/Marker.prefab", "p/Marker.prefab", R"({"objects": [{"id": 1, "name": "Marker"}]})", "Prefab")
      .Add("Real", "scenes/Real.scene",
           R"({"objects": [{"id": 1, "name": "FromFile"}, {"id": 2, "name": "Child", "parent": 1}]})", "Scene",
           {"Prefabs/Marker.prefab"});
  // Takes out the reader that SetUp installed, which would make the whole JSON text the name of a
  // single object.
  ContentStore::SetSceneReader(nullptr);  // the scene-file reader
  InitFromDirectory();
  auto scene = ContentStore::LoadScene("Real");
  Wait(scene);
  ASSERT_EQ(scene->status(), ContentStatus::Succeeded) << scene->error();
  GameObject* root = GameObject::Find("FromFile");
  ASSERT_NE(root, nullptr);
  // Object 2 names object 1 as its parent, so it must hang below the root instead of standing
  // beside it.
  EXPECT_EQ(root->transform()->childCount(), 1);
  EXPECT_TRUE(ContentStore::IsCached("Prefabs/Marker.prefab")) << "downloaded as the scene's dependency";

  auto marker = ContentStore::LoadAsset<Prefab>("Prefabs/Marker.prefab");
  Wait(marker);
  ASSERT_EQ(marker->status(), ContentStatus::Succeeded) << marker->error();
  // The loaded prefab is only the template; Instantiate makes the object in the scene and marks
  // its name with "(Clone)".
  GameObject* copy = Instantiate(marker->result());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Marker(Clone)");
}

TEST_F(ContentStoreTest, ASceneLoadedWithoutActivationWaitsForIt) {
  InitFromDirectory();
  auto scene = ContentStore::LoadScene("Overlay", LoadSceneMode::Single, /*activateOnLoad=*/false, 100);
  EXPECT_EQ(scene->priority, 100);
  // Ten frames leave time for the load to get as far as it can, so what still holds it back is the
  // missing activation. Its objects must not exist yet either.
  StepFrames(10);
  EXPECT_FALSE(scene->isDone());
  EXPECT_EQ(GameObject::Find("OverlayRoot"), nullptr);
  // Lets the waiting scene go on; its objects are built only after this call.
  scene->ActivateAsync();
  Wait(scene);
  EXPECT_EQ(scene->status(), ContentStatus::Succeeded) << scene->error();
  EXPECT_NE(GameObject::Find("OverlayRoot"), nullptr);
}

// Partial files of killed runs are cleaned at start, but a second instance sharing the data folder
// keeps its downloads in flight.
TEST_F(ContentStoreTest, InitializeRemovesOnlyPartialFilesOfEndedProcessesAndItsOwn) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit ends the child at once, without the exit handlers and buffered output it inherited from
  // the test program.
  if (child == 0) ::_exit(0);
  // Collecting the child matters: until then it stays a zombie whose process id still exists, and
  // its partial file could pass for that of a running instance.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // an instance that has ended
  const std::string partial = ContentStore::cacheFolder() + "/.partial/";
  fs::create_directories(partial);
  const std::string sha(64, 'a');
  // The process id sits between the digest and a further number, and it decides what happens to
  // the file. This one belongs to the child that has just ended.
  const std::string ended = sha + "." + std::to_string(child) + ".1.part";
  const std::string own = sha + "." + std::to_string(::getpid()) + ".7.part";
  // The parent process is certain to be another one that is alive, so it stands for a second
  // instance with a download in flight.
  const std::string running = sha + "." + std::to_string(::getppid()) + ".3.part";
  const std::string odd = "leftover.part";
  // The temporary stream closes at the end of each statement, so the files are complete before the
  // store starts.
  for (const auto& name : {ended, own, running, odd}) std::ofstream(partial + name) << "bytes";

  InitFromDirectory();
  // Only the file of the running process survives. The one with this process's own id goes because
  // no download of it is under way yet, and the one without any id goes too.
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{".partial/" + running});
}

}  // namespace
