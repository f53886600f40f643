// One package transfer from a loopback service: progress fractions, the package, and the
// failures that hand on no bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/data/ARDataDownloaderCorvel.h"
#include "tests/ar/data/DataTestSupport.h"

using globe::ARDataDownloaderCorvel;

namespace {

// Runs single transfers against loopback routes that hold, stream without a length, or fail, and
// records what the downloader reports. Watch connects the two callbacks to the fixture's vectors
// and has to come before Download; frames are then stepped until the expected state is reached. A
// package call with no bytes means failure. The gate decides when the held route sends its
// remainder, and body is the content both good routes serve.
class ARDataDownloaderCorvelTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    auto& s = server.server();
    // 2048 bytes announced; the first 512 at once, the rest once the gate opens.
    s.Get("/held.k", [this](const httplib::Request&, httplib::Response& res) {
      // The provider is called again with the offset reached: at 0 it writes 512 bytes, at 512 it
      // blocks on the gate and then writes the other 1536. Returning false ends the response
      // early.
      res.set_content_provider(body.size(), "application/octet-stream", [this](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset == 0) return sink.write(body.data(), 512);
        if (!server.gate.Wait()) return false;
        return sink.write(body.data() + offset, body.size() - offset);
      });
    });
    // No length announced.
    s.Get("/chunked.k", [this](const httplib::Request&, httplib::Response& res) {
      // Offsets 0, 512, 1024 and 1536 each write 512 bytes; at 2048 nothing is left and done
      // closes the stream.
      res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
        if (offset < body.size()) return sink.write(body.data() + offset, 512);
        sink.done();
        return true;
      });
    });
    s.Get("/missing.k", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    s.Get("/error.k", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
  }
  void TearDown() override {
    // The gate opens before the wait for idle, since a handler still blocked on it would keep its
    // transfer from finishing.
    server.gate.Open();
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  void Watch(ARDataDownloaderCorvel& d) {
    d.OnDownloading = [this](float f) { fractions.push_back(f); };
    // The package is copied, so the result stays readable after the downloader is gone.
    d.OnDownloaded = [this](const std::vector<uint8_t>& pkg) { results.push_back(pkg); };
  }

  nettest::LoopbackServer server;
  std::string body = nettest::PatternBody(2048, 1);
  std::vector<float> fractions;
  std::vector<std::vector<uint8_t>> results;
};

TEST_F(ARDataDownloaderCorvelTest, ReportsTheFractionReceivedThenHandsOnThePackageOnce) {
  ARDataDownloaderCorvel d(server.Url("/held.k"));
  Watch(d);
  d.Download();
  // With the gate closed the count rests at 512, so the fraction below is exactly 512 / 2048 =
  // 0.25.
  ASSERT_TRUE(StepUntil([&] { return d.receivedBytes == 512; }));
  EXPECT_EQ(fractions.back(), 0.25f);
  EXPECT_TRUE(results.empty());
  server.gate.Open();
  ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
  EXPECT_EQ(fractions.back(), 1.0f);
  EXPECT_EQ(datatest::AsText(results[0]), body);
  // Extra frames give a second package call the chance to appear before the count is checked.
  StepFrames(3);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(ARDataDownloaderCorvelTest, AnUnannouncedLengthReportsZero) {
  ARDataDownloaderCorvel d(server.Url("/chunked.k"));
  Watch(d);
  d.Download();
  ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
  ASSERT_FALSE(fractions.empty());
  // Without a total there is nothing to divide by, so every report is 0 while receivedBytes still
  // counts up to 2048.
  for (float f : fractions) EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(d.receivedBytes, 2048);
  EXPECT_EQ(datatest::AsText(results[0]), body);
}

TEST_F(ARDataDownloaderCorvelTest, FailedTransfersHandOnNoBytes) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/x.k";
  for (const std::string& url : {server.Url("/missing.k"), server.Url("/error.k"), refused}) {
    SCOPED_TRACE(url);
    // Cleared for each URL, or the result of the previous one would satisfy the wait at once.
    results.clear();
    ARDataDownloaderCorvel d(url);
    Watch(d);
    d.Download();
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    // The 404 and 500 answers carry text bodies; these must not be handed on as if they were a
    // package.
    EXPECT_TRUE(results[0].empty());
    StepFrames(2);
    EXPECT_EQ(results.size(), 1u);
  }
}

TEST_F(ARDataDownloaderCorvelTest, APackageBeyondTheLimitIsDroppedUnread) {
  ARDataDownloaderCorvel d(server.Url("/held.k"));
  d.maxPackageBytes = 1024;  // the service announces 2048
  Watch(d);
  d.Download();
  // The gate is still closed, so the refusal has to come from the announced length of 2048 and not
  // from counting bytes.
  ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
  EXPECT_TRUE(results[0].empty());
  EXPECT_TRUE(fractions.empty()) << "no progress reported for a refused package";
  EXPECT_TRUE(LogContains("larger than 1024 bytes"));

  // Without an announced length the cap holds as the bytes arrive.
  results.clear();
  ARDataDownloaderCorvel unannounced(server.Url("/chunked.k"));
  unannounced.maxPackageBytes = 1024;
  Watch(unannounced);
  unannounced.Download();
  ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
  EXPECT_TRUE(results[0].empty());
  // Two writes of 512 bytes just fit the limit of 1024; a third would make 1536, so the transfer
  // stops without counting it.
  EXPECT_LE(unannounced.receivedBytes, 1024);
}

TEST_F(ARDataDownloaderCorvelTest, ADownloaderDestroyedMidTransferCallsNothing) {
  {
    // The inner scope destroys the downloader with 512 of 2048 bytes received, while the fixture's
    // vectors live on to reveal a late call.
    ARDataDownloaderCorvel d(server.Url("/held.k"));
    Watch(d);
    d.Download();
    ASSERT_TRUE(StepUntil([&] { return d.receivedBytes == 512; }));
  }
  server.gate.Open();
  // Drops the fractions reported before the destruction, so whatever is found below could only
  // come from a late call.
  fractions.clear();
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(3);
  EXPECT_TRUE(fractions.empty());
  EXPECT_TRUE(results.empty());
}

}  // namespace
