// Transfers that share a limit: never more than the limit at once, the rest begin on the network
// thread as places free up, and one cancelled while it waits never runs.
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

}  // namespace
