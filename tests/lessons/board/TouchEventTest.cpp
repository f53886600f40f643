// The board's touch handler under injected fingers: two fingers zoom within [1, 2], one finger
// pans within the screen bounds at any zoom, three fingers (or none) leave the board resting, and
// an inactive board ignores gestures.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "lessons/board/TouchEvent.h"

using namespace engine;
using namespace globe::board;

namespace {

class TouchEventTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1200, 600);
    GameObject* b = GameObject::Create("Board");
    board = b->AddComponent<RectTransform>();
    board->SetSizeDelta({1200, 600});
    touch = GameObject::Create("Touch")->AddComponent<BoardTouchEventOf<kTheInfluenceOfTerrainAndTopography>>();
    touch->targetUI = Ref<RectTransform>(board);
    StepFrames(1);  // it starts
  }

  // Moves the fingers (finger i from from[i] by step each frame) for frames frames, fingers down
  // from the first frame and up after the last.
  void Fingers(std::vector<Vector2> from, std::vector<Vector2> step, int frames) {
    for (size_t i = 0; i < from.size(); ++i) InputInjector::Press(from[i], static_cast<int>(i));
    StepFrames(1);
    for (int f = 1; f <= frames; ++f) {
      for (size_t i = 0; i < from.size(); ++i) InputInjector::Move(from[i] + step[i] * static_cast<float>(f), static_cast<int>(i));
      StepFrames(1);
      track.push_back({board->localScale(), board->anchoredPosition()});
    }
    for (size_t i = 0; i < from.size(); ++i) InputInjector::Release(static_cast<int>(i));
    StepFrames(2);
  }

  struct Sample {
    Vector3 scale;
    Vector2 at;
  };
  std::vector<Sample> track;
  RectTransform* board = nullptr;
  BoardTouchEvent* touch = nullptr;
};

TEST_F(TouchEventTest, TheBoundsComeFromTheScreenAndTheRow) {
  EXPECT_EQ(touch->minBounds, Vector2(-800, -400));
  EXPECT_EQ(touch->maxBounds, Vector2(800, 400));
  EXPECT_EQ(touch->targetScale, Vector3(1, 1, 1));
  EXPECT_EQ(touch->fingerCount, 0);
}

TEST_F(TouchEventTest, TwoFingersOnlyZoomAndNeverBeyondOneToTwo) {
  // Spreading far: the zoom grows, stops at 2; the fingers' common movement does not pan.
  Fingers({{500, 300}, {700, 300}}, {{-30, 2}, {30, 2}}, 20);
  for (const Sample& s : track) {
    EXPECT_LE(s.scale.x, 2.0f + 1e-5f);
    EXPECT_LE(s.scale.y, 2.0f + 1e-5f);
    EXPECT_EQ(s.scale.z, 1);
    EXPECT_EQ(s.at, Vector2(0, 0));
  }
  EXPECT_NEAR(board->localScale().x, 2, 1e-3);
  EXPECT_EQ(touch->fingerCount, 0);
  // Closing far: it shrinks, stops at 1.
  track.clear();
  Fingers({{200, 300}, {1000, 300}}, {{35, 0}, {-35, 0}}, 10);
  for (const Sample& s : track) EXPECT_GE(s.scale.x, 1.0f - 1e-5f);
  EXPECT_NEAR(board->localScale().x, 1, 1e-3);
}

TEST_F(TouchEventTest, OneFingerOnlyPansAndStaysWithinTheBoundsAtAnyZoom) {
  Fingers({{600, 300}}, {{60, 30}}, 30);  // 1800 right, 900 up: far past the bounds
  for (const Sample& s : track) {
    EXPECT_LE(s.at.x, 800 + 1e-3);
    EXPECT_LE(s.at.y, 400 + 1e-3);
    EXPECT_EQ(s.scale, Vector3(1, 1, 1));
  }
  EXPECT_NEAR(board->anchoredPosition().x, 800, 1);
  EXPECT_NEAR(board->anchoredPosition().y, 400, 1);

  // Zoomed in, the same limits hold.
  Fingers({{500, 300}, {700, 300}}, {{-30, 0}, {30, 0}}, 10);
  ASSERT_NEAR(board->localScale().x, 2, 1e-3);
  track.clear();
  Fingers({{600, 300}}, {{-80, -40}}, 40);
  for (const Sample& s : track) {
    EXPECT_GE(s.at.x, -800 - 1e-3);
    EXPECT_GE(s.at.y, -400 - 1e-3);
  }
  EXPECT_NEAR(board->anchoredPosition().x, -800, 1);
  EXPECT_NEAR(board->anchoredPosition().y, -400, 1);
}

TEST_F(TouchEventTest, ThreeFingersNeitherZoomNorPanAndTheBoardRestsWhereItWas) {
  Fingers({{600, 300}}, {{5, 0}}, 10);
  const Vector2 rest = board->anchoredPosition();
  ASSERT_GT(rest.x, 30);
  Fingers({{300, 300}, {600, 300}, {900, 300}}, {{-20, 5}, {0, 5}, {20, 5}}, 10);
  for (const Sample& s : track) {
    EXPECT_EQ(s.scale, Vector3(1, 1, 1));
  }
  EXPECT_EQ(board->anchoredPosition(), rest);
  EXPECT_EQ(touch->velocity, Vector3::zero());
  EXPECT_EQ(touch->targetPos, Vector3(rest.x, rest.y, 0));
}

TEST_F(TouchEventTest, AnInactiveBoardIgnoresGestures) {
  board->gameObject()->SetActive(false);
  Fingers({{500, 300}, {700, 300}}, {{-20, 0}, {20, 0}}, 10);
  Fingers({{600, 300}}, {{20, 10}}, 10);
  EXPECT_EQ(board->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(board->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(touch->targetScale, Vector3(1, 1, 1));
  EXPECT_EQ(touch->fingerCount, 0) << "fingers still count wherever they touch";
  touch->HandlePinch(1.5f);
  EXPECT_EQ(touch->targetScale, Vector3(1, 1, 1));
}

}  // namespace
