// The UI tween shortcuts move what they name and die with their object.
#include <gtest/gtest.h>

#include "engine/tween/Shortcuts.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

using namespace engine::uitest;

// Starts tweens on a UI image, its rectangle and its canvas group, then steps frames and reads the
// properties back. At 60 frames a second, 30 frames are half of a one-second tween, which makes
// the linear halfway values easy to check. The tweens are tied to the object they move, and their
// handles tell whether they are still running.
class UITweensTest : public testing::EngineTest {};

TEST_F(UITweensTest, ShortcutsReachTheirEndValuesAndDieWithTheirObject) {
  Screen::SetResolution(1000, 800);
  Canvas* canvas = MakeCanvas();
  Image* img = MakeImage(canvas->transform(), "Panel", Rect(0, 0, 100, 100));
  RectTransform* rt = img->rectTransform();
  auto* group = img->gameObject()->AddComponent<CanvasGroup>();
  img->SetType(Image::Type::Filled);
  img->SetFillAmount(0.0f);
  DOAnchorPos(rt, {200, 100}, 1.0f).SetEase(Ease::Linear);
  DOSizeDelta(rt, {300, 50}, 1.0f).SetEase(Ease::Linear);
  DOFade(img, 0.0f, 1.0f).SetEase(Ease::Linear);
  DOFade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
  // The end value 3 becomes 1 before the tween starts, so halfway is 0.5. Clamping only the result
  // would show 1 by then.
  DOFillAmount(img, 3.0f, 1.0f).SetEase(Ease::Linear);
  StepFrames(30);
  // Halfway from 0 to 200 is 100; the width goes from 100 to 300, so it is 200, and the group's
  // alpha from 1 to 0.5 is at 0.75.
  EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3);
  EXPECT_NEAR(rt->sizeDelta().x, 200, 1e-3);
  EXPECT_NEAR(img->color().a, 0.5f, 1e-5);
  EXPECT_NEAR(group->alpha(), 0.75f, 1e-5);
  EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-5) << "the end value is clamped to the fill range first";
  StepFrames(30);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(200, 100));
  EXPECT_EQ(rt->sizeDelta(), Vector2(300, 50));
  EXPECT_EQ(img->color().a, 0.0f);

  Tweener moving = DOAnchorPosY(rt, 500, 1.0f);
  StepFrames(5);
  EXPECT_TRUE(moving.IsActive());
  // The tween has run for only 5 of its 60 frames, so it can't have ended by itself when it is
  // checked below.
  Object::Destroy(img->gameObject());
  StepFrames(5);
  EXPECT_FALSE(moving.IsActive()) << "the tween died with its object";
  // A null target gives back an inactive handle, so callers can still query it.
  EXPECT_FALSE(DOAnchorPos(nullptr, {0, 0}, 1.0f).IsActive());
}

TEST_F(UITweensTest, ColourFlashBlinksAnOddCountOfTimesAndEndsOpaque) {
  Screen::SetResolution(1000, 800);
  Canvas* canvas = MakeCanvas();
  Image* img = MakeImage(canvas->transform(), "RightBG", Rect(0, 0, 100, 100));
  img->SetColor(Color(1, 1, 1, 0));
  // 0.7 s at 60 frames a second, five balanced flashes: each flash is 0.14 s, up then down.
  Tweener flash = DOColor(img, Color(1, 1, 1, 1), 0.7f).SetEase(Ease::Flash, 5, 0);
  // One sample per frame, about 42 over the 0.7 s, or roughly eight for each flash, enough to see
  // each rise and fall.
  std::vector<float> alphas;
  while (flash.IsActive()) {
    StepFrames(1);
    alphas.push_back(img->color().a);
  }
  int rises = 0;
  // A rise is counted where alpha starts to go up after falling or standing still, so a climb over
  // several frames counts once. The i == 1 test comes first because there is no sample at i - 2
  // yet.
  for (size_t i = 1; i < alphas.size(); ++i)
    if (alphas[i] > alphas[i - 1] && (i == 1 || alphas[i - 1] <= alphas[i - 2])) ++rises;
  EXPECT_EQ(rises, 3) << "flashes 1, 3 and 5 rise towards opaque, 2 and 4 fall back";
  EXPECT_EQ(img->color(), Color(1, 1, 1, 1));
}

}  // namespace
}  // namespace engine
