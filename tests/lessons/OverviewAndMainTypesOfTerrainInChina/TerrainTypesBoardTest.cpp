// The terrain types of China board: its groups out of view from creation, the holes laid over the
// fitted map for its current height, a terrain press growing its own group in over 1 s and
// shrinking the others over 0.5 s with the pressed button white and the others grey, presses
// during running tweens and of the same button, an unknown key, the layout-only switch that binds
// nothing, a click that does not load, and the touch handler that zooms and pans even while the
// board's object is inactive.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lessons/OverviewAndMainTypesOfTerrainInChina/OverviewAndMainTypesOfTerrainInChinaUIManager.h"
#include "lessons/board/TouchEvent.h"
#include "tests/lessons/LoopbackContent.h"

using namespace engine;
using globe::OverviewAndMainTypesOfTerrainInChinaUIManager;
using Manager = OverviewAndMainTypesOfTerrainInChinaUIManager;

namespace {

// The order of this list is shared by the button references in BuildBoard, by Button(i) and by the
// groups in rectTransformDatas, so index 1 means the plateau button and the plateau group alike.
// Reordering one of them alone would make the tests press one type and measure another.
const char* const kButtons[] = {"Img_mountain", "Img_plateau", "Img_basin", "Img_plain", "Img_hills"};

// A test calls StartContent, then BuildBoard, then waits on Ready before it clicks, because the
// buttons have no trigger until the manager binds them. The layout and the hidden groups can be
// checked earlier.
class TerrainTypesBoardTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // At 0.05 s a frame, stepping 0.6 s is twelve frames, two more than a 0.5 s shrink needs.
    frameTime = 0.05;
    Screen::SetResolution(1280, 720);
    SceneManager::RegisterScene("StudentDownloadManager", [] { GameObject::Create("Catalogue"); });
  }
  // The clip has to be added before Start, which writes the catalogue out. With click false the
  // store still initialises, but the manager's click address is not in the catalogue and its load
  // fails.
  void StartContent(bool click = true) {
    if (click) content.Add(Manager::kClickAddress, lessontest::Wav(0.1f), "AudioClip");
    ASSERT_TRUE(content.Start([this](const std::function<bool()>& p) { return StepUntil(p); }));
  }
  static GameObject* Ui(const std::string& name, Transform* parent, Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>()->SetSizeDelta(size);
    if (parent) go->transform()->SetParent(parent, false);
    return go;
  }
  static Ref<RectTransform> Rect(GameObject* go) { return Ref<RectTransform>(RectTransform::From(go->transform())); }

  // A 1280 x 720 canvas; the map (authored 2000 x 1000, so height 1000) fitted into it at 2:1, that
  // is 1280 x 640 now: s = 0.64. Each terrain type has a group of two markers.
  void BuildBoard(bool layoutOnly = false) {
    GameObject* root = Ui("Canvas", nullptr, {1280, 720});
    root->AddComponent<Canvas>();
    // The canvas stays inactive while the manager's fields are filled in, and switching it on at
    // the end starts the manager with a complete board. Activated earlier, it would find no groups
    // to hide and no buttons to tint.
    root->SetActive(false);
    // The 10 x 10 size is a placeholder that the fitter replaces: at 2:1 the 1280 width allows a
    // height of 640, which fits in 720, and 640 / 1000 gives the scale 0.64.
    GameObject* map = Ui("Map", root->transform(), {10, 10});
    auto* fitter = map->AddComponent<ui::AspectRatioFitter>();
    fitter->aspectMode = ui::AspectRatioFitter::AspectMode::FitInParent;
    fitter->aspectRatio = 2;
    m = root->AddComponent<Manager>();
    m->autoAdaptiveHeight = 1000;
    m->alignRectTransform = Rect(map);
    m->isNotTerrainInChina = layoutOnly;
    std::vector<Ref<RectTransform>*> buttons = {&m->img_btns_mountain, &m->img_btns_plateau, &m->img_btns_basin,
                                                &m->img_btns_plain, &m->img_btns_hills};
    for (size_t i = 0; i < 5; ++i) {
      GameObject* button = Ui(kButtons[i], root->transform(), {120, 50});
      // The tinted image is the button's child's: the first image on the button or below it.
      Ui("Label", button->transform())->AddComponent<ui::Image>()->SetColor(Color(0.2f, 0.2f, 0.2f, 1));
      *buttons[i] = Rect(button);
      Manager::RectTransformData group;
      // Dropping the four characters of "Img_" turns "Img_mountain" into the group name
      // "mountain", with markers "mountain0" and "mountain1".
      group.name = std::string(kButtons[i]).substr(4);
      for (int k = 0; k < 2; ++k) group.worldRectTransforms.push_back(Rect(Ui(group.name + std::to_string(k), map->transform())));
      m->rectTransformDatas.push_back(group);
    }
    m->img_home = Rect(Ui("Home", root->transform()));
    m->img_home->gameObject()->AddComponent<ui::Image>();
    root->SetActive(true);
  }
  // Calls the trigger directly instead of sending input through a raycast, so the event has to
  // name the button as the object hit. An unbound button fails here with its name.
  static void Click(RectTransform* button) {
    auto* trigger = button->gameObject()->GetComponent<ui::EventTrigger>();
    ASSERT_NE(trigger, nullptr) << button->gameObject()->name() << " is not bound";
    ui::PointerEventData e;
    e.pointerCurrentRaycast.gameObject = Ref<GameObject>(button->gameObject());
    trigger->OnPointerClick(e);
  }
  // BuildBoard adds no EventTrigger, so finding one means the manager has bound the button.
  bool Bound(RectTransform* r) const { return r->gameObject()->GetComponent<ui::EventTrigger>() != nullptr; }
  // Home serves as the sign that binding is done. It gets bound after a failed click load too, but
  // not on a layout-only board, where this wait would time out.
  bool Ready() { return StepUntil([&] { return Bound(m->img_home.get()); }); }
  float GroupScale(size_t group, int k = 0) const { return m->rectTransformDatas[group].worldRectTransforms[k]->localScale().x; }
  // Child 0 is the "Label" that BuildBoard puts under each button; the button itself carries no
  // image.
  static Color Tint(RectTransform* button) { return button->GetChild(0)->gameObject()->GetComponent<ui::Image>()->color(); }
  RectTransform* Button(size_t i) const {
    const Ref<RectTransform>* all[] = {&m->img_btns_mountain, &m->img_btns_plateau, &m->img_btns_basin, &m->img_btns_plain,
                                       &m->img_btns_hills};
    return all[i]->get();
  }

  // As a member of the fixture the service outlives TearDown, so it can still answer while the
  // scene is taken apart.
  lessontest::LoopbackContent content;
  // Not owned: the component belongs to the canvas object. Null until BuildBoard has run.
  Manager* m = nullptr;
};

TEST_F(TerrainTypesBoardTest, StartsWithEveryGroupOutOfViewWhiteButtonsAndTheHolesLaidForTheMapsHeight) {
  StartContent();
  BuildBoard();
  // No frame has been stepped yet, so activation alone must hide the groups and whiten the
  // buttons. Reading the second marker shows that hiding does not stop at the first.
  for (size_t g = 0; g < 5; ++g) EXPECT_EQ(m->rectTransformDatas[g].worldRectTransforms[1]->localScale(), Vector3::zero());
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Tint(Button(i)), Color(1, 1, 1, 1)) << kButtons[i];

  // Holes: a marker, a sized label, and a band as wide as the root canvas.
  struct Hole {
    Vector2 offset, size;
    Manager::AdaptiveType type;
    Vector2 localAt, expectedSize;  // in the map's space, after the layout
  };
  // Offsets and sizes are in authored map units and shrink by 0.64: 500 becomes 320, -250 becomes
  // -160 and a 50 side becomes 32. The Width row takes the canvas width of 1280 and scales only
  // its height, 60 to 38.4.
  const Hole table[] = {
      {{500, -250}, {50, 50}, Manager::AdaptiveType::None, {320, -160}, {32, 32}},
      {{-1000, 200}, {300, 80}, Manager::AdaptiveType::Height, {-640, 128}, {192, 51.2f}},
      {{0, 0}, {100, 60}, Manager::AdaptiveType::Width, {0, 0}, {1280, 38.4f}},
  };
  for (const Hole& h : table) {
    Manager::HoleData d;
    d.offset = h.offset;
    d.size = h.size;
    d.adaptiveType = h.type;
    // Holes and their elements are paired by index, so both lists grow together, and before the
    // first frame, when the layout reads them.
    m->holes.push_back(d);
    m->holeUIElements.push_back(Rect(Ui("Hole", m->gameObject()->transform(), {1, 1})));
  }
  StepFrames(1);  // it starts
  EXPECT_NEAR(m->adaptiveScale, 0.64f, 1e-5f);
  for (size_t i = 0; i < std::size(table); ++i) {
    SCOPED_TRACE(i);
    RectTransform* e = m->holeUIElements[i].get();
    // The elements are children of the canvas, not of the map, so their world position is
    // converted into the map's space before it is compared.
    const Vector3 local = m->alignRectTransform->InverseTransformPoint(e->position());
    EXPECT_NEAR(local.x, table[i].localAt.x, 1e-3f);
    EXPECT_NEAR(local.y, table[i].localAt.y, 1e-3f);
    EXPECT_NEAR(e->sizeDelta().x, table[i].expectedSize.x, 1e-3f);
    EXPECT_NEAR(e->sizeDelta().y, table[i].expectedSize.y, 1e-3f);
  }
  ASSERT_TRUE(Ready());
  for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(Bound(Button(i))) << kButtons[i];
  EXPECT_EQ(CountLogOfType(LogType::Warning) + CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(TerrainTypesBoardTest, APressGrowsItsGroupInOverASecondShrinksTheOthersAndTintsTheButtons) {
  StartContent();
  BuildBoard();
  ASSERT_TRUE(Ready());
  Click(Button(1));  // plateaus
  // Checked without stepping a frame: the tint is set at once, not tweened.
  EXPECT_EQ(Tint(Button(1)), Color(1, 1, 1, 1));
  for (size_t i : {0u, 2u, 3u, 4u}) EXPECT_EQ(Tint(Button(i)), Color(0.5f, 0.5f, 0.5f, 1)) << kButtons[i];
  StepSeconds(0.5);
  EXPECT_GT(GroupScale(1), 0.2f);
  EXPECT_LT(GroupScale(1), 1.0f) << "still growing at half a second";
  EXPECT_EQ(Button(1)->localScale(), Vector3(1, 1, 1)) << "the press pulse is killed with the other tweens";
  // 1.1 s have now passed since the press, enough for the 1 s growth as well as the 0.5 s shrink.
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(GroupScale(1), 1);
  EXPECT_FLOAT_EQ(GroupScale(1, 1), 1);
  for (size_t g : {0u, 2u, 3u, 4u}) EXPECT_FLOAT_EQ(GroupScale(g), 0);

  // The same button again: its group stays in view.
  Click(Button(1));
  // Shorter than the 1 s growth, so a group that restarted from zero would still be below 1 here.
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(GroupScale(1), 1);

  // Basins pressed while plateaus still grow back in: the plateaus shrink from where they were.
  Click(Button(3));
  // Pressing the plains first brings the plateaus down to 0, so that the next press has to grow
  // them again.
  StepSeconds(0.6);
  ASSERT_FLOAT_EQ(GroupScale(1), 0);
  Click(Button(1));
  // Stops with both tweens under way: the plateaus partly grown and the plains partly shrunk. The
  // two scales are kept as upper bounds for the next press.
  StepSeconds(0.3);
  const float grown = GroupScale(1);
  const float shrunk = GroupScale(3);
  ASSERT_GT(grown, 0.1f);
  ASSERT_LT(grown, 0.95f);
  Click(Button(2));
  // One frame is enough to show where the new tweens begin; a longer step could hide a jump up to
  // 1 or straight to 0.
  StepFrames(1);
  EXPECT_LE(GroupScale(1), grown) << "shrinks from where it was, not from 1";
  EXPECT_GT(GroupScale(1), 0.0f);
  EXPECT_LE(GroupScale(3), shrunk);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(GroupScale(1), 0);
  EXPECT_GT(GroupScale(2), 0.3f);

  // A key that names no group shrinks every group away.
  m->ShowAppointUI("volcano");
  StepSeconds(0.6);
  for (size_t g = 0; g < 5; ++g) EXPECT_FLOAT_EQ(GroupScale(g), 0) << g;

  Click(m->img_home.get());
  StepSeconds(0.3);
  EXPECT_NE(GameObject::Find("Catalogue"), nullptr);
}

TEST_F(TerrainTypesBoardTest, TheLayoutOnlySwitchHidesTheGroupsAndBindsNothingNotEvenHome) {
  StartContent();
  BuildBoard(true);
  // A fixed wait, since Ready would never succeed here. It gives the manager a second in which any
  // binding or click request would show up.
  StepSeconds(1);
  for (size_t g = 0; g < 5; ++g) EXPECT_FLOAT_EQ(GroupScale(g), 0);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(Bound(Button(i)));
  EXPECT_FALSE(Bound(m->img_home.get()));
  EXPECT_EQ(Tint(Button(0)), Color(0.2f, 0.2f, 0.2f, 1)) << "not tinted either";
  EXPECT_TRUE(content.Asked().empty()) << "no click requested";
  EXPECT_NEAR(m->adaptiveScale, 0.64f, 1e-5f) << "the board is still laid out";
}

TEST_F(TerrainTypesBoardTest, AClickThatDoesNotLoadLeavesTheButtonsBoundAndSilent) {
  StartContent(false);
  BuildBoard();
  ASSERT_TRUE(Ready());
  // The failure is logged once, and Ready has already shown that it does not hold up the binding.
  EXPECT_EQ(CountLog("click.mp3 did not load"), 1) << LogText();
  Click(Button(4));
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(GroupScale(4), 1);
  Click(m->img_home.get());
  StepSeconds(0.3);
  EXPECT_NE(GameObject::Find("Catalogue"), nullptr);
}

TEST_F(TerrainTypesBoardTest, TheTouchHandlerZoomsAndPansEvenWhileTheBoardIsInactive) {
  GameObject* b = Ui("Board", nullptr, {1280, 720});
  RectTransform* board = RectTransform::From(b->transform());
  // The handler sits on an object of its own and only refers to the board, so switching the board
  // off does not switch the handler off.
  auto* touch = GameObject::Create("Touch")->AddComponent<globe::board::BoardTouchEventOf<globe::board::kOverviewAndMainTypesOfTerrainInChina>>();
  touch->targetUI = Ref<RectTransform>(board);
  StepFrames(1);
  EXPECT_NEAR(touch->maxBounds.x, 1280 / 1.5f, 1e-3f);
  EXPECT_NEAR(touch->maxBounds.y, 720 / 1.5f, 1e-3f);
  b->SetActive(false);
  // Presses finger i at from[i], moves it by step[i] a frame for the given frames, then releases
  // it. Positions are computed from the start point, not added up. One entry makes a drag, two
  // make a pinch.
  auto fingers = [&](std::vector<Vector2> from, std::vector<Vector2> step, int frames) {
    for (size_t i = 0; i < from.size(); ++i) InputInjector::Press(from[i], static_cast<int>(i));
    StepFrames(1);
    for (int f = 1; f <= frames; ++f) {
      for (size_t i = 0; i < from.size(); ++i) InputInjector::Move(from[i] + step[i] * static_cast<float>(f), static_cast<int>(i));
      StepFrames(1);
    }
    for (size_t i = 0; i < from.size(); ++i) InputInjector::Release(static_cast<int>(i));
    StepFrames(2);
  };
  // The fingers go from 200 to 1400 apart, a sevenfold spread, yet the scale is expected to stop
  // at 2.
  fingers({{500, 300}, {700, 300}}, {{-30, 0}, {30, 0}}, 20);
  EXPECT_NEAR(board->localScale().x, 2, 1e-3f);
  // The drag covers 1800 x 900, past the bounds of about 853 x 480, so the board must stop at the
  // bounds on both axes.
  fingers({{600, 300}}, {{60, 30}}, 30);
  EXPECT_NEAR(board->anchoredPosition().x, 1280 / 1.5f, 1);
  EXPECT_NEAR(board->anchoredPosition().y, 720 / 1.5f, 1);
}

}  // namespace
