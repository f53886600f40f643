// The board's touch handler under injected fingers: two fingers zoom within [1, 2], one finger
// pans within the screen bounds at any zoom, three fingers (or none) leave the board resting, and
// an inactive board ignores gestures; the Kunming front board's handler keeps its refreshed line's
// width in proportion to the zoom in every frame of a pinch, and the Jianghuai one does not.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/LineRenderer.h"
#include "frame/lessonkit/UIAlignUtil.h"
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

// A board whose handler sits on its aligner, with one line hole (marked for refresh or not).
template <const BoardRow& R>
struct LineBoard {
  RectTransform* board;
  LineRenderer* line;
  BoardTouchEvent* touch;
  explicit LineBoard(bool refreshed) {
    board = GameObject::Create("Board")->AddComponent<RectTransform>();
    board->SetSizeDelta({1200, 600});
    GameObject* l = GameObject::Create("Front");
    auto* lineRect = l->AddComponent<RectTransform>();
    lineRect->SetParent(board, false);
    line = l->AddComponent<LineRenderer>();
    line->SetWidths(4, 2);
    for (float x : {-100.0f, 100.0f}) {
      GameObject* p = GameObject::Create("P");
      p->AddComponent<RectTransform>()->SetParent(lineRect, false);
      RectTransform::From(p->transform())->SetAnchoredPosition({x, 0});
    }
    GameObject* h = GameObject::Create("Handler");
    h->SetActive(false);
    auto* align = h->AddComponent<globe::UIAlignUtil>();
    globe::UIAlignUtil::HoleData hole;
    hole.alignRectTransform = Ref<RectTransform>(board);
    hole.size = {10, 10};
    hole.adaptiveHeight = 600;
    hole.isUpdate = refreshed;
    align->holes = {hole};
    align->holeUIElements = {Ref<RectTransform>(lineRect)};
    touch = h->AddComponent<BoardTouchEventOf<R>>();
    touch->targetUI = Ref<RectTransform>(board);
    h->SetActive(true);
    align->AdaptiveUI();
  }
};

TEST_F(TouchEventTest, TheKunmingLineKeepsItsWidthInProportionToTheZoomInEveryFrameOfAPinch) {
  LineBoard<kKunmingquasistaticcessationpeak> kunming(true);
  ASSERT_TRUE(kunming.touch->uIAlignUtil);
  EXPECT_EQ(kunming.touch->lRList.size(), 1u);
  EXPECT_EQ(kunming.touch->noUIList.size(), 2u) << "the line's point rectangles";
  LineBoard<kJianghuaiquasistaticcessationpeak> jianghuai(true);
  StepFrames(1);

  for (size_t i = 0; i < 2; ++i) InputInjector::Press(Vector2(500 + 200 * i, 300), static_cast<int>(i));
  StepFrames(1);
  int zoomedFrames = 0;
  for (int f = 1; f <= 15; ++f) {
    InputInjector::Move(Vector2(500 - 20 * f, 300), 0);
    InputInjector::Move(Vector2(700 + 20 * f, 300), 1);
    StepFrames(1);
    const float zoom = kunming.board->localScale().x;
    if (zoom > 1.01f) ++zoomedFrames;
    EXPECT_NEAR(kunming.line->startWidth(), 4 * zoom, 1e-3) << "frame " << f;
    EXPECT_NEAR(kunming.line->endWidth(), 2 * zoom, 1e-3) << "frame " << f;
    EXPECT_FLOAT_EQ(jianghuai.line->startWidth(), 4) << "frame " << f;
  }
  EXPECT_GT(zoomedFrames, 5);
  EXPECT_GT(jianghuai.board->localScale().x, 1.5f) << "both boards zoomed";
  EXPECT_NE(BoardTouchEvent::getPinchScale, 1.0f);
  for (int i = 0; i < 2; ++i) InputInjector::Release(i);
  StepFrames(3);
  EXPECT_EQ(BoardTouchEvent::getPinchScale, 1.0f) << "the board rests";
  // With no finger down the layout stays as the last gesture frame left it.
  const float width = kunming.line->startWidth();
  kunming.board->SetLocalScale(Vector3(1, 1, 1));
  StepFrames(2);
  EXPECT_FLOAT_EQ(kunming.line->startWidth(), width);
}

}  // namespace
