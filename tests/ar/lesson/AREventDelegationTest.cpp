// The process-wide AR relay and the AR engine start that the lesson toolkit's detail buttons use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/lesson/AREventDelegation.h"
#include "engine/ar/AR.h"
#include "engine/testing/EngineTest.h"
#include "frame/lessonkit/DetailBtnControll.h"

using globe::AREventDelegation;

namespace {

class AREventDelegationTest : public engine::testing::EngineTest {};

TEST_F(AREventDelegationTest, RelaysReachTheirSubscribersInOrderAndNobodyElse) {
  // Without subscribers nothing happens.
  AREventDelegation::HandlePlainAR();
  AREventDelegation::HandleFound("earth");
  AREventDelegation::HandleLost("earth");

  // Each entry records the relay and its argument, so one comparison checks the order of
  // subscribers, the names passed on, and that "moon" reached lost but not found.
  std::vector<std::string> seen;
  AREventDelegation::plainAR += [&] { seen.push_back("plain"); };
  AREventDelegation::found += [&](std::string n) { seen.push_back("found1:" + n); };
  AREventDelegation::found += [&](std::string n) { seen.push_back("found2:" + n); };
  AREventDelegation::lost += [&](std::string n) { seen.push_back("lost:" + n); };
  AREventDelegation::HandleFound("earth");
  AREventDelegation::HandleLost("moon");
  AREventDelegation::HandlePlainAR();
  EXPECT_EQ(seen, (std::vector<std::string>{"found1:earth", "found2:earth", "lost:moon", "plain"}));
}

TEST_F(AREventDelegationTest, AProcessResetDropsTheSubscribers) {
  int calls = 0;
  // The subscriber list is static and would outlive this test, while the lambda refers to a local;
  // the reset has to drop it before the next relay.
  AREventDelegation::found += [&](std::string) { ++calls; };
  engine::testing::ResetEngine();
  AREventDelegation::HandleFound("");
  EXPECT_EQ(calls, 0);
}

TEST_F(AREventDelegationTest, DetailButtonsStartTheAREngine) {
  // Checked first because the hook is called below and must have been set by then.
  ASSERT_TRUE(globe::DetailBtnControll::initializeAREngine);
  ASSERT_FALSE(engine::ar::AREngine::IsInitialized());
  globe::DetailBtnControll::initializeAREngine();
  // Both states are accepted, since the start may finish at once or only in the next frame; after
  // one step it must be complete.
  EXPECT_TRUE(engine::ar::AREngine::IsInitializing() || engine::ar::AREngine::IsInitialized());
  StepFrames(1);
  EXPECT_TRUE(engine::ar::AREngine::IsInitialized());
}

}  // namespace
