// The jigsaw on a screen built in code: the 0.1 s hold before a piece is picked up, the snap
// distance (a drop near its target snaps, one farther flies back), the success panel only once the
// last snap has ended, a map switch putting the shown map back, the map switcher's toggles, and the
// map camera's limits.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "overlays/PinTu/PinTuCorvel.h"
#include "tests/engine/ui/UITestUtil.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::uitest;
using namespace globe;

namespace {

// Builds the jigsaw screen without a scene file: an orthographic camera, a Chinese and a world map
// with one piece each, their lists, the drag layer and the success panel. Since a map has a single
// piece, one good drop completes it. Tests either drive the components directly or inject input,
// then step time to let holds and tweens run.
class PinTuTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Screen::SetResolution(1280, 720);
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camera = camObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // Half the view's height in units: 10 units over 720 pixels give the 72 pixels a unit that
    // DropAt counts with.
    camera->SetOrthographicSize(5);
    camObject->transform()->SetPosition(Vector3(0, 0, -10));
    freeCamera = camObject->AddComponent<FreeCameraCorvel>();

    Canvas* canvas = MakeCanvas();
    Transform* root = canvas->transform();
    for (const char* key : {"china", "world"}) {
      GameObject* mapObject = GameObject::Create(std::string(key) + "Map");
      // The map reaches 4 units to each side of its centre, so a drop 1.55 units off still hits it
      // and one 6 units off misses. Half the depth of 0.1 is the piece's z of -0.05.
      mapObject->AddComponent<BoxCollider>()->SetSize(Vector3(8, 4, 0.1f));
      // The piece's place lies on the collider's front face, so a drop's distance is in the plane.
      GameObject* piece = GameObject::Create("A");
      piece->transform()->SetParent(mapObject->transform(), false);
      piece->transform()->SetLocalPosition(Vector3(0, 0, -0.05f));
      SpriteRenderer* part = piece->AddComponent<SpriteRenderer>();
      PTMapCorvel* map = mapObject->AddComponent<PTMapCorvel>();
      map->parts.push_back(Ref<SpriteRenderer>(part));
      RectTransform* listRect = MakeBox(root, std::string(key) + "List", Rect(0, 0, 300, 600));
      RectTransform* content = MakeBox(listRect, "Content", Rect(0, 0, 300, 600));
      ScrollRect* list = listRect->gameObject()->AddComponent<ScrollRect>();
      list->content = Ref<RectTransform>(content);
      RectTransform* row = MakeBox(content, "A", Rect(0, 400, 300, 140));
      // The fixture never assigns the item's image, which RowAlpha reads; the item gets it from
      // this hierarchy, so keep the names and the nesting.
      MakeImage(MakeBox(row, "ContentArea", Rect(0, 0, 300, 140)), "Image", Rect(50, 10, 200, 120));
      PTListItemCorvel* item = row->gameObject()->AddComponent<PTListItemCorvel>();
      (std::string(key) == "china" ? chinaRow : worldRow) = item;
      (std::string(key) == "china" ? ui_chinaMap : ui_worldMap) = map;
      (std::string(key) == "china" ? ui_chinaList : ui_worldList) = list;
    }
    RectTransform* layerRect = MakeRect(root, "DragLayer", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f});
    Image* dragImage = MakeImage(layerRect, "Image", Rect(0, 0, 100, 100));
    // Starts hidden, so that ImageVisible turning true shows a pick-up.
    dragImage->SetEnabled(false);
    layer = layerRect->gameObject()->AddComponent<DragLayerCorvel>();
    successPanel = MakeBox(root, "SuccessPanel", Rect(0, 0, 100, 100))->gameObject();
    successPanel->SetActive(false);

    GameObject* uiObject = MakeBox(root, "Screen", Rect(0, 0, 1280, 720))->gameObject();
    // The references below are filled in before the first frame is stepped.
    ui = uiObject->AddComponent<PingTuUICorvel>();
    ui->chinaMap = Ref<PTMapCorvel>(ui_chinaMap);
    ui->worldMap = Ref<PTMapCorvel>(ui_worldMap);
    ui->chinaList = Ref<ScrollRect>(ui_chinaList);
    ui->worldList = Ref<ScrollRect>(ui_worldList);
    ui->freeCamera = Ref<FreeCameraCorvel>(freeCamera);
    ui->successPanel = Ref<GameObject>(successPanel);
    // The start state is checked without any further stepping, so the components must have run
    // their first frames here.
    StepFrames(2);
  }

  // Drops the carried piece "A" with the drag image dx world units right of the target.
  void DropAt(float dx) {
    // Calls the screen's handlers directly and so skips the hold; the layer's listItem, which a
    // real hold fills in, is therefore set by hand before the drop.
    ui->OnDragBegin("A");
    layer->listItem = Ref<PTListItemCorvel>(chinaRow);
    // (640, 360) is the screen's centre, where the camera sees the target at x = 0, y = 0. A dx of
    // 1.45 puts the image at x = 744.4, one of 1.55 at 751.6.
    layer->image->rectTransform()->SetPosition(Vector3(640 + dx * 72, 360, 0));  // 72 pixels a unit
    ui->OnDragEnd("A");
  }
  // The piece's renderer on the map; it is enabled only while the piece counts as placed.
  SpriteRenderer* Target() const { return ui_chinaMap->parts[0].get(); }
  float RowAlpha(PTListItemCorvel* row) const { return row->image->color().a; }

  Camera* camera = nullptr;
  FreeCameraCorvel* freeCamera = nullptr;
  PTMapCorvel *ui_chinaMap = nullptr, *ui_worldMap = nullptr;
  ScrollRect *ui_chinaList = nullptr, *ui_worldList = nullptr;
  PTListItemCorvel *chinaRow = nullptr, *worldRow = nullptr;
  DragLayerCorvel* layer = nullptr;
  GameObject* successPanel = nullptr;
  PingTuUICorvel* ui = nullptr;
};

TEST_F(PinTuTest, TheChinaMapStartsEmptyWithItsListShown) {
  EXPECT_TRUE(ui->isChinaMode);
  EXPECT_FALSE(Target()->enabled());
  EXPECT_TRUE(ui_chinaList->gameObject()->activeSelf());
  EXPECT_FALSE(ui_worldList->gameObject()->activeSelf());
  EXPECT_FALSE(ui_worldMap->gameObject()->activeSelf());
}

TEST_F(PinTuTest, OnlyAHoldOfAtLeastATenthOfASecondPicksThePieceUp) {
  PointerEventData data(nullptr);
  chinaRow->OnPointerDown(data);
  StepSeconds(0.05);
  chinaRow->OnPointerUp(data);
  // By now 0.25 s have passed since the press, so a hold that the release had not cancelled would
  // have fired.
  StepSeconds(0.2);
  EXPECT_FALSE(layer->ImageVisible());
  EXPECT_FLOAT_EQ(RowAlpha(chinaRow), 1.0f) << "a short press neither picks up nor dims";

  chinaRow->OnPointerDown(data);
  StepSeconds(0.15);
  EXPECT_TRUE(layer->ImageVisible());
  EXPECT_FLOAT_EQ(RowAlpha(chinaRow), 68.0f / 255.0f);
  EXPECT_EQ(layer->listItem.get(), chinaRow);
  EXPECT_EQ(ui->currentTargetName, "A");
  EXPECT_FALSE(ui_chinaList->enabled()) << "the lists do not scroll during a drag";
}

// 1.45 is just inside the limit of 1.5, as 1.55 in the fly-back test is just outside; together
// they pin the snap distance.
TEST_F(PinTuTest, ADropNearItsPlaceSnapsAndTheSuccessPanelWaitsForTheSnapToEnd) {
  DropAt(1.45f);
  EXPECT_TRUE(chinaRow->IsEmitted());
  // Scrolling returns with the drop itself, before the snap has ended.
  EXPECT_TRUE(ui_chinaList->enabled());
  StepSeconds(0.2);
  EXPECT_FALSE(successPanel->activeSelf()) << "the snap tween is still running";
  EXPECT_FALSE(Target()->enabled());
  // 0.4 s after the drop in total: the snap has to end between the two checks.
  StepSeconds(0.2);
  EXPECT_TRUE(Target()->enabled());
  EXPECT_TRUE(successPanel->activeSelf()) << "the map's only piece is placed";

  // World map and back: the China map is empty again and its row back in the list.
  ui->OnMapSwitched(false);
  EXPECT_FALSE(ui_chinaMap->gameObject()->activeSelf());
  ui->OnMapSwitched(true);
  EXPECT_FALSE(Target()->enabled());
  EXPECT_FALSE(chinaRow->IsEmitted());
  EXPECT_FLOAT_EQ(RowAlpha(chinaRow), 1.0f);
}

// The first distance lands on the map and is refused for being too far, the second misses the
// collider. Both passes use the same row and layer, so the first flight must have finished cleanly
// before the second drop.
TEST_F(PinTuTest, ADropFartherThanOneAndAHalfUnitsFliesBack) {
  for (float dx : {1.55f, 6.0f /* off the map: the ray hits nothing */}) {
    DropAt(dx);
    EXPECT_FALSE(chinaRow->IsEmitted()) << dx;
    EXPECT_TRUE(layer->busy) << dx;
    StepSeconds(0.35);
    EXPECT_FALSE(layer->busy) << dx;
    EXPECT_FALSE(layer->ImageVisible()) << dx;
    // The same image carries the next piece, so it must be opaque again after the flight.
    EXPECT_FLOAT_EQ(layer->image->color().a, 1.0f) << dx;
    EXPECT_FALSE(Target()->enabled()) << dx;
    EXPECT_FALSE(successPanel->activeSelf()) << dx;
  }
}

TEST_F(PinTuTest, TheMapCameraStaysWithinItsLimits) {
  // Long pans right and up, then a wide pinch out and a narrow one in.
  for (int i = 0; i < 6; ++i) {
    // Each drag takes 10 frames; stepping 14 lets it finish before the next one starts.
    InputInjector::Drag(Vector2(1200, 100), Vector2(100, 700), 10);
    StepFrames(14);
  }
  // Only the size of the offset is limited here; the direction is checked for x alone, below.
  EXPECT_LE(std::fabs(freeCamera->x), 5.0f);
  EXPECT_LE(std::fabs(freeCamera->y), 5.0f);
  EXPECT_GT(freeCamera->x, 0.5f) << "dragging left moves the camera right";
  // The fingers go from 50 to 700 pixels apart over 40 frames. A smaller orthographic size means a
  // closer view, so spreading must lower it, but not below 1.
  InputInjector::Pinch(Vector2(640, 360), 50, 700, 40);
  StepFrames(44);
  EXPECT_GE(camera->orthographicSize(), 1.0f);
  EXPECT_LT(camera->orthographicSize(), 5.0f) << "spreading fingers zooms in";
  InputInjector::Pinch(Vector2(640, 360), 700, 10, 40);
  StepFrames(44);
  EXPECT_LE(camera->orthographicSize(), 10.0f);
  EXPECT_GT(camera->orthographicSize(), 5.0f);
  // The reset must undo both the pan and the zoom, back to the position and size given in SetUp.
  freeCamera->ResetState();
  EXPECT_EQ(camera->transform()->position(), Vector3(0, 0, -10));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
}

TEST_F(PinTuTest, ADragThatStartsOnThePieceListDoesNotPanTheMap) {
  // The injected press has to reach the list through the UI, so this test needs an event system,
  // with a frame to start in.
  MakeEventSystem();
  StepFrames(1);
  // The row's image spans x 50 to 250 and y 410 to 530, so the press falls on its centre.
  InputInjector::Drag(Vector2(150, 470), Vector2(1200, 100), 10);  // from the row's picture
  StepFrames(14);
  EXPECT_FLOAT_EQ(freeCamera->x, 0.0f);
  EXPECT_FLOAT_EQ(freeCamera->y, 0.0f);
  // x = 700 is clear of the 300 pixel wide lists. The drag goes right, so the camera moves left
  // and x turns negative.
  InputInjector::Drag(Vector2(700, 300), Vector2(1200, 100), 10);  // from the map
  StepFrames(14);
  EXPECT_LT(freeCamera->x, -0.5f) << "a drag on the map pans it";
}

// Clicks run from the toggle through the switcher's OnSwitched to the screen's OnMapSwitched, so
// toggles and maps are checked together.
TEST_F(PinTuTest, EveryToggleClickSwitchesTheMapAndTheToggleThatIsOnCannotBeClicked) {
  GameObject* switcherObject = GameObject::Create("MapSwitcher");
  auto* china = GameObject::Create("China")->AddComponent<ClickCallbackToggleCorvel>();
  auto* world = GameObject::Create("World")->AddComponent<ClickCallbackToggleCorvel>();
  china->SetIsOn(true);
  world->SetIsOn(false);
  auto* switcher = switcherObject->AddComponent<MapSwitcherCorvel>();
  switcher->china = Ref<ClickCallbackToggleCorvel>(china);
  switcher->world = Ref<ClickCallbackToggleCorvel>(world);
  ui->switcher = Ref<MapSwitcherCorvel>(switcher);
  switcher->OnSwitched = [this](bool isChina) { ui->OnMapSwitched(isChina); };
  StepFrames(1);
  // The test never sets onClick itself; the switcher has to have hooked it up during the frame
  // just stepped.
  ASSERT_TRUE(world->onClick);

  PointerEventData data(nullptr);
  data.button = PointerEventData::InputButton::Left;
  world->OnPointerClick(data);
  EXPECT_TRUE(world->isOn());
  EXPECT_FALSE(china->isOn());
  EXPECT_FALSE(world->interactable());
  // The toggle that went off must become clickable again, or the last click below could not lead
  // back to the China map.
  EXPECT_TRUE(china->interactable());
  EXPECT_FALSE(ui->isChinaMode);
  EXPECT_TRUE(ui_worldMap->gameObject()->activeSelf());

  world->OnPointerClick(data);  // on already: not clickable, nothing changes
  EXPECT_TRUE(world->isOn());
  EXPECT_FALSE(ui->isChinaMode);
  china->OnPointerClick(data);
  EXPECT_TRUE(ui->isChinaMode);
  EXPECT_FALSE(world->isOn());
}

}  // namespace
