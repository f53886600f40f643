// Transfers that share a limit: never more than the limit at once, the rest begin on the network
// thread as places free up, and one cancelled while it waits never runs. A callback may cancel
// its own transfer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/net/Transfer.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;

namespace {

class TransferTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    server.server().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      const int now = ++inside;
      int seen = most.load();
      while (now > seen && !most.compare_exchange_weak(seen, now)) {
      }
      ++requests;
      server.gate.Wait();
      res.set_content("body", "text/plain");
      --inside;
    });
  }
  void TearDown() override {
    server.gate.Open();
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }

  nettest::LoopbackServer server;
  std::atomic<int> inside{0}, most{0}, requests{0};
};

TEST_F(TransferTest, TransfersSharingALimitRunAFewAtATimeAndAWaitingOneCanBeCancelled) {
  auto limit = std::make_shared<net::TransferLimit>(2);
  std::vector<net::Transfer> transfers;
  std::vector<long> statuses;
  for (int i = 0; i < 5; ++i) {
    net::TransferRequest req;
    req.url = server.Url("/held");
    req.limit = limit;
    transfers.push_back(net::Transfer::Start(std::move(req), {}, nullptr,
                                             [&statuses](net::TransferResult r) { statuses.push_back(r.status); }));
  }
  ASSERT_TRUE(StepUntil([&] { return requests == 2; }));
  StepFrames(3);
  EXPECT_EQ(requests, 2) << "the others wait for a place";
  transfers[4].Cancel();  // still waiting: it never begins

  server.gate.Open();
  ASSERT_TRUE(StepUntil([&] { return statuses.size() == 4; }));
  EXPECT_EQ(statuses, std::vector<long>(4, 200));
  EXPECT_EQ(most, 2);
  EXPECT_EQ(requests, 4);
  EXPECT_TRUE(StepUntilIdle());
  EXPECT_EQ(limit->running, 0);
}

// The size guard of a download cancels its transfer from the progress callback, then goes on
// with what it captured: the callback must stay whole until it returns.
TEST_F(TransferTest, AProgressCallbackThatCancelsItsTransferStaysWholeUntilItReturns) {
  server.server().Get("/body", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(nettest::PatternBody(64 * 1024), "application/octet-stream");
  });
  net::TransferRequest req;
  req.url = server.Url("/body");
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> watch = captured;
  net::Transfer transfer;
  int calls = 0;
  bool wholeAfterCancel = false;
  transfer = net::Transfer::Start(
      std::move(req), {},
      [&, captured](int64_t, int64_t) {
        ++calls;
        transfer.Cancel();
        wholeAfterCancel = !watch.expired();  // `captured` lives in this callback alone
      },
      [](net::TransferResult) { ADD_FAILURE() << "done ran after Cancel"; });
  captured.reset();
  ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
  EXPECT_TRUE(wholeAfterCancel);
  EXPECT_FALSE(transfer.active());
  EXPECT_TRUE(StepUntilIdle());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(watch.expired()) << "a cancelled transfer lets its callbacks go";
}

}  // namespace
