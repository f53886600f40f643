// HttpClient: progress events across frames for a large body, unknown lengths, the no-progress
// time-out, status failures, cancellation and a client destroyed mid-download.
#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;

namespace {

// Runs HttpClient against a loopback server and checks which events it raises and in which frame.
// The /big route sends its first part and then waits at a gate, so a test can examine a
// half-finished download without relying on timing; /chunked sends a short body without announcing
// its length. Watch records progress and completions in the fixture, and the tests step frames
// until a condition holds before they compare. A held response has to be released before the
// fixture goes away, which TearDown does.
constexpr size_t kBig = 256 * 1024;
constexpr size_t kFirstPart = 64 * 1024;

class HttpClientTest : public nettest::NetTest {
 protected:
  // The server's constructor has already started it, so the routes are added here, before a test
  // body sends its first request.
  void SetUp() override {
    NetTest::SetUp();
    auto& s = server.server();
    // The first part at once, the rest once the test opens the gate.
    s.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
      // Passing kBig announces the full length up front, which is what lets the client report a
      // total and a percentage.
      res.set_content_provider(kBig, "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset == 0) return sink.write(body.data(), kFirstPart);
                                 // The wait is bounded; if it runs out, returning false aborts the
                                 // response.
                                 if (!server.gate.Wait()) return false;
                                 return sink.write(body.data() + offset, kBig - offset);
                               });
    });
    s.Get("/chunked", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
        // Offsets 0, 1000 and 2000 each send 1000 bytes; at 3000 the body is declared finished.
        if (offset < 3000) return sink.write(body.data() + offset, 1000);
        sink.done();
        return true;
      });
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("gone", "text/plain");
    });
  }
  // Opening the gate frees a handler that a test left waiting. Only then can the transfers drain,
  // and they must do so before the base class tears down, or one could run on into the next test.
  void TearDown() override {
    server.gate.Open();
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  struct Seen {
    int64_t frame;
    HttpClient::ProgressArgs args;
  };
  // Adds handlers that write into the fixture, so it should be called once per client; a second
  // call would record each event twice.
  void Watch(HttpClient& c) {
    c.downloadProgressChanged += [this](const HttpClient::ProgressArgs& p) { progress.push_back({Time::frameCount(), p}); };
    c.downloadDataCompleted += [this](const HttpClient::CompletedArgs& a) {
      completions.push_back(a);
      completedFrame = Time::frameCount();
    };
  }

  nettest::LoopbackServer server;
  // Byte i is (7 * i + 3) & 0xFF, so the body starts 3, 10, 17.
  std::string body = nettest::PatternBody(kBig, 3);
  std::vector<Seen> progress;
  std::vector<HttpClient::CompletedArgs> completions;
  int64_t completedFrame = -1;
};

TEST_F(HttpClientTest, ReportsProgressOverSeveralFramesThenCompletesOnce) {
  HttpClient client;
  Watch(client);
  client.DownloadDataAsync(server.Url("/big"));
  EXPECT_TRUE(client.isBusy());
  // A client carries one download at a time: a second request while busy throws and leaves the
  // first one running.
  EXPECT_THROW(client.DownloadDataAsync(server.Url("/big")), InvalidOperationError);
  ASSERT_TRUE(StepUntil([&] { return !progress.empty(); }));
  const int64_t firstFrame = progress.front().frame;
  EXPECT_GE(progress.back().args.bytesReceived, 1);
  EXPECT_LT(progress.back().args.bytesReceived, static_cast<int64_t>(kBig)) << "the rest is held back";
  EXPECT_TRUE(completions.empty());
  // With the gate still closed, extra frames must not bring a completion.
  StepFrames(2);
  EXPECT_TRUE(completions.empty());

  server.gate.Open();
  ASSERT_TRUE(StepUntil([&] { return !completions.empty(); }));
  // Gives a wrongly repeated completion the chance to appear before the count is checked.
  StepFrames(2);
  ASSERT_EQ(completions.size(), 1u);
  const auto& done = completions.front();
  EXPECT_TRUE(done.succeeded()) << done.error;
  EXPECT_EQ(done.result, body);
  EXPECT_EQ(done.statusCode, 200);

  EXPECT_GT(progress.back().frame, firstFrame) << "progress arrived in more than one frame";
  for (size_t i = 0; i < progress.size(); ++i) {
    EXPECT_EQ(progress[i].args.totalBytesToReceive, static_cast<int64_t>(kBig));
    if (i > 0) {
      // Strictly greater: a report is expected only when more bytes have arrived.
      EXPECT_GT(progress[i].args.bytesReceived, progress[i - 1].args.bytesReceived);
    }
  }
  EXPECT_EQ(progress.back().args.bytesReceived, static_cast<int64_t>(kBig));
  EXPECT_EQ(progress.back().args.progressPercentage, 100);
  // The last report and the completion may share a frame, so equality is allowed.
  EXPECT_LE(progress.back().frame, completedFrame) << "the last progress comes before completion";
  EXPECT_FALSE(client.isBusy());
}

TEST_F(HttpClientTest, UnknownLengthIsMinusOne) {
  HttpClient client;
  Watch(client);
  client.DownloadDataAsync(server.Url("/chunked"));
  ASSERT_TRUE(StepUntil([&] { return !completions.empty(); }));
  EXPECT_EQ(completions.front().result, body.substr(0, 3000));
  ASSERT_FALSE(progress.empty());
  for (auto& p : progress) {
    EXPECT_EQ(p.args.totalBytesToReceive, -1);
    // Without a total there is nothing to take a percentage of, so it stays 0 up to the end.
    EXPECT_EQ(p.args.progressPercentage, 0);
  }
}

TEST_F(HttpClientTest, FailsWhenNothingArrivesForTooLongOrTheStatusIsAnError) {
  HttpClient client;
  Watch(client);
  // The gate stays closed, so after the first part nothing more arrives and this limit is what
  // ends the download.
  client.noProgressTimeoutMs = 300;
  client.DownloadDataAsync(server.Url("/big"));  // stalls after the first part
  ASSERT_TRUE(StepUntil([&] { return !completions.empty(); }));
  EXPECT_FALSE(completions[0].succeeded());
  EXPECT_FALSE(completions[0].cancelled);
  EXPECT_EQ(completions[0].error, "Request timeout");
  // The part that did arrive is dropped, not handed over as a result.
  EXPECT_TRUE(completions[0].result.empty());

  // The same client can be used again after a failure. Its second completion is added to the
  // first, hence the wait for a size of 2.
  client.DownloadDataAsync(server.Url("/missing"));
  ASSERT_TRUE(StepUntil([&] { return completions.size() == 2; }));
  EXPECT_EQ(completions[1].error, "HTTP/1.1 404 Not Found");
  // The server's error text "gone" is not passed on; the status line becomes the error.
  EXPECT_TRUE(completions[1].result.empty());
  EXPECT_EQ(completions[1].statusCode, 404);
}

TEST_F(HttpClientTest, ABodyBeyondMaxBytesFailsAsItArrives) {
  // Unannounced: refused once the received bytes pass the cap, not once the body is whole.
  // Announced: refused from the length, while the server still holds the rest back.
  const struct { const char* path; int64_t cap; } cases[] = {{"/chunked", 1500}, {"/big", 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    completions.clear();
    // A new client for each case, because calling Watch again on the same one would record its
    // events twice.
    HttpClient client;
    Watch(client);
    client.maxBytes = c.cap;
    client.DownloadDataAsync(server.Url(c.path));
    ASSERT_TRUE(StepUntil([&] { return !completions.empty(); }));
    EXPECT_EQ(completions[0].error, "Response larger than " + std::to_string(c.cap) + " bytes");
    EXPECT_TRUE(completions[0].result.empty());
    EXPECT_FALSE(client.isBusy());
  }
  // At the cap exactly the body is taken.
  completions.clear();
  HttpClient client;
  Watch(client);
  // The chunked body is exactly 3000 bytes, so the cap is inclusive.
  client.maxBytes = 3000;
  client.DownloadDataAsync(server.Url("/chunked"));
  ASSERT_TRUE(StepUntil([&] { return !completions.empty(); }));
  EXPECT_TRUE(completions[0].succeeded()) << completions[0].error;
}

TEST_F(HttpClientTest, CancelCompletesAsCancelledInALaterFrame) {
  HttpClient client;
  Watch(client);
  client.DownloadDataAsync(server.Url("/big"));
  ASSERT_TRUE(StepUntil([&] { return !progress.empty(); }));
  client.CancelAsync();
  client.CancelAsync();  // a second cancel changes nothing
  // CancelAsync raises nothing from inside the call; the completion follows with the next frame.
  EXPECT_TRUE(completions.empty());
  StepFrames(1);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_TRUE(completions[0].cancelled);
  EXPECT_TRUE(completions[0].result.empty());
  EXPECT_FALSE(client.isBusy());
  size_t reports = progress.size();
  // Lets the server send the rest after the cancel; those late bytes must add neither progress nor
  // a second completion.
  server.gate.Open();
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(3);
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(progress.size(), reports);
}

TEST_F(HttpClientTest, ADestroyedClientRaisesNothing) {
  {
    // The inner scope destroys the client while its transfer is still held at the gate.
    HttpClient client;
    Watch(client);
    client.DownloadDataAsync(server.Url("/big"));
    ASSERT_TRUE(StepUntil([&] { return !progress.empty(); }));
  }
  size_t reports = progress.size();
  server.gate.Open();
  // The transfer has to end even though its client is gone, and the extra frames after it would
  // show any late event.
  EXPECT_TRUE(StepUntilIdle());
  StepFrames(3);
  EXPECT_TRUE(completions.empty());
  EXPECT_EQ(progress.size(), reports);
}

}  // namespace
