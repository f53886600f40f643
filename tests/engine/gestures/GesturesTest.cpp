// The touch-gesture library: the order of its events over a tap, a drag's movement per frame, and
// the pinch ratio of two fingers closing and spreading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gestures/Gestures.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class GesturesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::CreateScene("Test");
    Gestures::OnFingerDown() += [this](const GestureFinger& f) { events.push_back("down " + std::to_string(f.index)); };
    Gestures::OnFingerUp() += [this](const GestureFinger& f) { events.push_back("up " + std::to_string(f.index)); };
    // One event adds an entry to each list, so equal indexes in ratios and deltas belong to the
    // same event until a test clears one of them.
    Gestures::OnGesture() += [this](const std::vector<GestureFinger>& fingers) {
      events.push_back("gesture " + std::to_string(fingers.size()));
      ratios.push_back(Gestures::GetPinchRatio(fingers));
      deltas.push_back(Gestures::GetScreenDelta(fingers));
    };
  }
  std::vector<std::string> events;
  std::vector<float> ratios;
  std::vector<Vector2> deltas;
};

TEST_F(GesturesTest, ATapRaisesDownThenTheGestureThenUp) {
  InputInjector::Tap({100, 100});
  StepFrames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"down 0", "gesture 1", "up 0"}));
  EXPECT_TRUE(Gestures::Fingers().empty());
  EXPECT_EQ(ratios.front(), 1.0f);  // one finger never pinches
}

TEST_F(GesturesTest, ADragMovesByItsStepEachFrame) {
  InputInjector::Drag({100, 100}, {140, 60}, 4);
  StepFrames(7);
  // Four steps mean five positions, counting the first touch. The way is (40, -40), so each step
  // is (10, -10).
  ASSERT_GE(deltas.size(), 5u);
  EXPECT_EQ(deltas[0], Vector2(0, 0));  // the first frame has no movement
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_NEAR(deltas[i].x, 10.0f, 1e-3f);
    EXPECT_NEAR(deltas[i].y, -10.0f, 1e-3f);
  }
}

TEST_F(GesturesTest, ThePinchRatioIsThePreviousSpreadOverTheCurrentOne) {
  InputInjector::Pinch({300, 300}, 200, 100, 4);  // closing: 200, 175, 150, 125, 100
  StepFrames(6);
  ASSERT_GE(ratios.size(), 5u);
  // The first event has no earlier spread to compare with, so its ratio is the neutral 1.
  EXPECT_FLOAT_EQ(ratios[0], 1.0f);
  // Closing fingers give a ratio above 1: 200 / 175 is about 1.14, and the last step, 125 / 100,
  // is 1.25.
  EXPECT_NEAR(ratios[1], 200.0f / 175.0f, 1e-4f);
  EXPECT_NEAR(ratios[4], 125.0f / 100.0f, 1e-4f);
  // Without this the indexes below would still point at the closing pinch.
  ratios.clear();
  InputInjector::Pinch({300, 300}, 100, 200, 2);  // spreading
  StepFrames(4);
  ASSERT_GE(ratios.size(), 2u);
  // The spread goes 100, 150, 200, so the second event gives 100 / 150, about 0.67; below 1 means
  // spreading.
  EXPECT_NEAR(ratios[1], 100.0f / 150.0f, 1e-4f);
}

}  // namespace
