// The caption lessons' 2-D map view: the pan bounds of each map lesson (including the inverted
// y bounds of a map shorter than the screen, kept as the lessons have them), the zoom factor of a
// pinch frame and its bounds, and the two components on a map driven by injected touches.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "lessons/subtitle/SubtitleMapView.h"

using namespace engine;
using namespace globe::subtitle;

namespace {

class MapViewTest : public engine::testing::EngineTest {};

TEST_F(MapViewTest, PanBoundsOfEachMapLesson) {
  struct Case {
    const MapRow& row;
    Vector2 size, scale, screen;
    Vector2 lowest, highest;
  };
  const Case cases[] = {
      // a = 2000 * 2 / 2 - 500 = 1500; b = 1000 * 2 / 2 - 300 = 700.
      {rows::kNeiWaiHeMap, {2000, 1000}, {2, 2}, {1000, 600}, {-1750, -800}, {1500, 700}},
      {rows::kFengmianyudaiTuiyiMap, {2000, 1000}, {2, 2}, {1000, 600}, {-1700, -800}, {1500, 700}},
      {rows::kChineseMainRiversMap, {2000, 1000}, {2, 2}, {1000, 600}, {-1500, -800}, {1500, 700}},
      {rows::kPollutantsSpreadMap, {2000, 1000}, {2, 2}, {1000, 600}, {-1500, -780}, {1500, 700}},
      // A map narrower and shorter than the screen: a = -200, b = -100.
      {rows::kNeiWaiHeMap, {300, 200}, {2, 2}, {1000, 600}, {-450, 0}, {200, -100}},
      {rows::kPollutantsSpreadMap, {300, 200}, {2, 2}, {1000, 600}, {-200, -100}, {200, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row.module) + " " + std::to_string(c.size.x));
    MapBounds b = MapBounds::Of(c.row, c.size, c.scale, c.screen);
    EXPECT_EQ(b.lowest, c.lowest);
    EXPECT_EQ(b.highest, c.highest);
  }
  // Bounding checks the lowest first: with inverted y bounds (lowest 0 above highest -100) a y
  // below 0 gives 0 and any other y the highest.
  MapBounds inverted = MapBounds::Of(rows::kNeiWaiHeMap, {300, 200}, {2, 2}, {1000, 600});
  EXPECT_EQ(inverted.Bound({0, -50}), Vector2(0, 0));
  EXPECT_EQ(inverted.Bound({0, 50}), Vector2(0, -100));
  EXPECT_EQ(inverted.Bound({-1000, 0}), Vector2(-450, -100));
  EXPECT_EQ(inverted.Bound({1000, 0}), Vector2(200, -100));
}

TEST_F(MapViewTest, PinchFactorCompoundsAndScalesStayInRange) {
  struct Case {
    float r, f;
  };
  const Case factors[] = {{1.5f, 1.15f}, {2.0f, 1.2f}, {1.0f, 0.9f}, {0.5f, 0.95f}, {1.01f, 1.101f}};
  for (const Case& c : factors) EXPECT_NEAR(PinchFactor(c.r), c.f, 1e-5) << c.r;
  const Case bounds[] = {{1.0f, 1.8f}, {1.8f, 1.8f}, {3.0f, 3.0f}, {5.0f, 5.0f}, {7.0f, 5.0f}};
  for (const Case& c : bounds) EXPECT_EQ(BoundScale(c.r), c.f) << c.r;
}

TEST_F(MapViewTest, TheMapPansWithOneFingerAndZoomsWithTwoOrTheWheel) {
  Screen::SetResolution(1000, 600);
  GameObject* parent = GameObject::Create("Lesson");
  parent->AddComponent<RectTransform>();
  auto* zoom = parent->AddComponent<MapScaleControlOf<rows::kNeiWaiHeMap>>();
  GameObject* mapObject = GameObject::Create("Map");
  auto* map = mapObject->AddComponent<RectTransform>();
  mapObject->transform()->SetParent(parent->transform(), false);
  map->SetSizeDelta({2000, 1000});
  map->SetLocalScale({2, 2, 1});
  auto* pan = mapObject->AddComponent<MapDragControllerOf<rows::kNeiWaiHeMap>>();
  StepFrames(1);
  ASSERT_EQ(zoom->rectTransform.get(), map);

  // One finger: the map follows the pixel movement since the drag began, within its bounds.
  ui::PointerEventData e(nullptr);
  InputInjector::Press({100, 100});
  StepFrames(1);
  e.position = {100, 100};
  pan->OnBeginDrag(e);
  e.position = {400, 150};
  pan->OnDrag(e);
  EXPECT_EQ(map->anchoredPosition(), Vector2(300, 50));
  e.position = {5100, -5100};
  pan->OnDrag(e);
  EXPECT_EQ(map->anchoredPosition(), Vector2(1500, -800));
  // A second finger stops the pan.
  InputInjector::Press({600, 300}, 1);
  StepFrames(1);
  e.position = {100, 100};
  pan->OnDrag(e);
  EXPECT_EQ(map->anchoredPosition(), Vector2(1500, -800));
  InputInjector::Release(1);
  InputInjector::Release(0);
  StepFrames(2);

  // Two fingers spreading to 1.5 times their start distance: x 1.15 on each moved frame, to 5.
  map->SetLocalScale({2, 2, 7});
  InputInjector::Press({400, 300}, 0);
  InputInjector::Press({600, 300}, 1);
  StepFrames(1);
  InputInjector::Move({350, 300}, 0);
  InputInjector::Move({650, 300}, 1);
  StepFrames(1);
  EXPECT_NEAR(map->localScale().x, 2 * 1.15f, 1e-4);
  EXPECT_EQ(map->localScale().z, 7);
  StepFrames(1);  // no finger moved: no change
  EXPECT_NEAR(map->localScale().x, 2 * 1.15f, 1e-4);
  for (int i = 0; i < 8; ++i) {
    InputInjector::Move({350.0f - (i % 2), 300}, 0);
    StepFrames(1);
  }
  EXPECT_EQ(map->localScale().x, 5.0f);
  InputInjector::Release(1);
  InputInjector::Release(0);
  StepFrames(2);

  // The wheel: 1.2 up, 0.8 down, within [1.8, 5].
  map->SetLocalScale({3, 3, 1});
  InputInjector::Scroll({0, 1});
  StepFrames(1);
  EXPECT_NEAR(map->localScale().x, 3.6f, 1e-4);
  InputInjector::Scroll({0, -1});
  StepFrames(1);
  EXPECT_NEAR(map->localScale().y, 2.88f, 1e-4);
  map->SetLocalScale({1, 1, 1});
  InputInjector::Scroll({0, -1});
  StepFrames(1);
  EXPECT_EQ(map->localScale().x, 1.8f) << "brought into range by the first zoom step";
}

}  // namespace
