// The UI tween shortcuts move what they name and die with their object.
#include <gtest/gtest.h>

#include "engine/tween/Shortcuts.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

using namespace engine::uitest;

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
  DOFillAmount(img, 3.0f, 1.0f).SetEase(Ease::Linear);
  StepFrames(30);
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
  Object::Destroy(img->gameObject());
  StepFrames(5);
  EXPECT_FALSE(moving.IsActive()) << "the tween died with its object";
  EXPECT_FALSE(DOAnchorPos(nullptr, {0, 0}, 1.0f).IsActive());
}

}  // namespace
}  // namespace engine
