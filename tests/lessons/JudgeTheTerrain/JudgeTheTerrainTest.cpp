// The terrain judging lesson's ring on a small scene built in code: five items with models,
// labels and highlights, the three carousel images and the two turn buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lessons/JudgeTheTerrain/JudgeTheTerrain.h"

using namespace engine;
using namespace globe::judgetheterrain;

namespace {

class JudgeTheTerrainTest : public engine::testing::EngineTest {
 protected:
  // Builds the lesson with the given number of items; 0 leaves the ring empty. It adds to items_
  // and does not clear it, so it is meant to be called once per test.
  void Build(int items) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 2, -10});

    GameObject* root = GameObject::Create("Lesson");
    // The root stays inactive until the references below are set. Components such as KnowledgeBox
    // and ButtonOperation are added under it, so they first wake with their images, buttons and
    // items in place.
    root->SetActive(false);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->transform()->SetParent(root->transform(), false);
    auto image = [&](const char* name, Vector2 pos) {
      GameObject* go = GameObject::Create(name);
      auto* rt = go->AddComponent<RectTransform>();
      rt->SetParent(canvas->transform(), false);
      rt->SetAnchoredPosition(pos);
      rt->SetSizeDelta({100, 100});
      return go->AddComponent<ui::Image>();
    };
    ui::Image* center = image("Center", {0, 0});
    center->rectTransform()->SetSizeDelta({512, 512});
    ui::Image* left = image("Left", {-400, 0});
    ui::Image* right = image("Right", {400, 0});
    // Both buttons lie at the same spot, which does no harm because the tests call Press on them
    // and never touch them by position.
    auto button = [&](const char* name) { return image(name, {0, -300})->gameObject()->AddComponent<ui::Button>(); };
    ops = canvas->AddComponent<ButtonOperation>();
    ops->leftButton = Ref<ui::Button>(button("Left Button"));
    ops->rightButton = Ref<ui::Button>(button("Right Button"));

    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->SetParent(root->transform(), false);
    box = ring->AddComponent<KnowledgeBox>();
    box->center = Ref<ui::Image>(center);
    box->left = Ref<ui::Image>(left);
    box->right = Ref<ui::Image>(right);
    Texture2D* texture = Texture2D::Create(2, 2);
    for (int k = 0; k < items; ++k) {
      GameObject* item = GameObject::Create("Item" + std::to_string(k));
      item->transform()->SetParent(ring->transform(), false);
      // 72 degrees is a fifth of a circle, so the items are evenly spread only when there are five
      // of them.
      const float a = 72.0f * static_cast<float>(k);
      // Item 0 lands at (0, 0, -4), the point of the ring nearest to the camera; item 1 lands at
      // about (3.8, 0, -1.24).
      item->transform()->SetLocalPosition({4 * std::sin(a * 3.14159265f / 180), 0, -4 * std::cos(a * 3.14159265f / 180)});
      item->transform()->SetLocalEulerAngles({0, a, 0});
      GameObject* model = GameObject::Create("Model");
      model->transform()->SetParent(item->transform(), false);
      // 270 is the upper end of the tilt range, so a model begins at a limit and can at first only
      // be tilted downwards.
      model->transform()->SetLocalEulerAngles({270, 0, 0});
      GameObject* label = GameObject::Create("Label");
      label->transform()->SetParent(item->transform(), false);
      GameObject* glow = GameObject::Create("Glow");
      glow->transform()->SetParent(item->transform(), false);
      auto* renderer = glow->AddComponent<MeshRenderer>();
      // Each glow has a material of its own, so the front item's blink cannot change the look of
      // the others.
      renderer->SetSharedMaterial(Material::Create(Shader::Find("Standard")));
      auto* know = item->AddComponent<Knowledge>();
      // The sprites share one texture and differ only in name, "p0" to "p4", which is how the
      // tests tell which picture an image shows.
      know->sprite = Ref<Sprite>(Sprite::Create(texture, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 100, {}, "p" + std::to_string(k)));
      know->textTrans = Ref<Transform>(label->transform());
      know->hightLightRender = Ref<MeshRenderer>(renderer);
      items_.push_back(know);
    }
    // The components wake here, and the two frames after it let their start-up finish before a
    // test looks.
    root->SetActive(true);
    StepFrames(2);
  }
  // Euler angles are read back from 0 up to 360, so a ring turned by -72 gives 288.
  float RingY() const { return box->transform()->eulerAngles().y; }
  // Lists the numbers of all items that are not hidden. With fewer than ten items a text of length
  // 1 means exactly one item in front.
  std::string Front() const {
    std::string s;
    for (size_t k = 0; k < items_.size(); ++k)
      if (!items_[k]->isHide) s += std::to_string(k);
    return s;
  }

  KnowledgeBox* box = nullptr;
  ButtonOperation* ops = nullptr;
  // Kept in the order of creation, so the position here is the item's index in the ring.
  std::vector<Knowledge*> items_;
};

TEST_F(JudgeTheTerrainTest, TheButtonsTurnTheRingOneItemAndTheNewItemComesToTheFrontAfterItsPicture) {
  Build(5);
  ASSERT_EQ(box->count(), 5);
  EXPECT_EQ(Front(), "0");
  EXPECT_EQ(box->center->sprite()->name(), "p0");
  EXPECT_EQ(box->left->sprite()->name(), "p1") << "the item before is item k + 1";
  EXPECT_EQ(box->right->sprite()->name(), "p4");
  // At rest the side images already hold the neighbours' pictures but are fully transparent.
  EXPECT_EQ(box->left->color().a, 0);
  EXPECT_FLOAT_EQ(items_[0]->textTrans->localScale().x, 1);

  // Each row: the button pressed 0.6 s after the last, the index, the ring's angle read back in
  // [0, 360), and the way the ring turned (sign of its angle change half-way).
  struct Press {
    bool left;
    int index;
    float angle;
    float direction;
  };
  // The resting angle is -72 × index brought into 0 to 360: index 1 gives 288 and index 4 gives
  // 72. The rows build on each other; the second and third cross the wrap, from 288 to 0 and from
  // index 0 to 4.
  const Press presses[] = {{true, 1, 288, -1},  {false, 0, 0, 1},   {false, 4, 72, 1},  {false, 3, 144, 1},
                           {false, 2, 216, 1}, {false, 1, 288, 1}, {false, 0, 0, 1}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.index);
    const float before = RingY();
    (p.left ? ops->leftButton : ops->rightButton)->Press();
    // The index changes with the press itself, ahead of the turn and the picture.
    EXPECT_EQ(box->currentIndex(), p.index);
    StepSeconds(0.25);
    float moved = RingY() - before;
    // The raw difference can jump by a full turn. Going from 0 towards 288, a reading of 324 gives
    // 324, which becomes -36: a small turn backwards.
    if (moved > 180) moved -= 360;
    if (moved < -180) moved += 360;
    EXPECT_GT(moved * p.direction, 10) << "the shortest way";
    EXPECT_EQ(Front().size(), 1u) << "the old item stays in front until the picture has come in";
    // 0.6 s in all since the press, so the turn has ended and the next row's press is accepted.
    StepSeconds(0.35);
    EXPECT_NEAR(RingY(), p.angle, 0.01);
    EXPECT_EQ(Front(), std::to_string(p.index));
    EXPECT_EQ(box->center->sprite()->name(), "p" + std::to_string(p.index));
    EXPECT_FLOAT_EQ(box->center->color().a, 1);
  }
  // The items sent back: label hidden, model at tilt 270, blink at its start.
  EXPECT_FLOAT_EQ(items_[1]->textTrans->localScale().x, 0);
  EXPECT_FLOAT_EQ(items_[1]->tilt(), 270);
  EXPECT_FALSE(items_[1]->blink().IsPlaying());
  EXPECT_TRUE(items_[0]->blink().IsPlaying()) << "the front item blinks";
}

// The lock lasts longer than 0.3 s and is over at 0.55 s, counted from the press that was
// accepted.
TEST_F(JudgeTheTerrainTest, APressWithinTheLockIsIgnoredAndTheNextAfterItIsAccepted) {
  Build(5);
  frameTime = 0.05;
  ops->leftButton->Press();
  EXPECT_FALSE(box->accepting());
  StepSeconds(0.3);
  // These two presses come 0.25 s before the lock is next checked. That it is open by then shows
  // that an ignored press does not start the lock again.
  ops->leftButton->Press();
  ops->rightButton->Press();
  EXPECT_EQ(box->currentIndex(), 1) << "ignored while locked";
  StepSeconds(0.25);
  EXPECT_TRUE(box->accepting()) << "0.55 s after the first press";
  ops->leftButton->Press();
  EXPECT_EQ(box->currentIndex(), 2);
}

TEST_F(JudgeTheTerrainTest, ADragStepThatLeavesTheTiltRangeIsDroppedWhole) {
  Build(5);
  frameTime = 0.01;  // step = travel × 100 × 0.01 = travel
  // HandleRotation is called directly and scales by the frame's duration, so one frame must pass
  // for the 0.01 s set above to take effect.
  StepFrames(1);
  Knowledge* front = items_[0];
  ASSERT_FLOAT_EQ(front->tilt(), 270);
  front->HandleRotation(0);  // the last height 0 (a zero step)
  // Each row: the pointer height, so the step is the height's change, and the tilt after it.
  struct Step {
    float y;
    float tilt;
  };
  // The pointer height is remembered even when its step is dropped. After the refused move to 10,
  // going to -50 counts as -60 and takes 240 to 180; measured from the last accepted height, -30,
  // it would be -20 and end at 220.
  const Step steps[] = {{-30, 240},  // −30: inside
                        {10, 240},   // +40 would make 280: dropped
                        {-50, 180},  // −60: exactly at the limit
                        {-51, 180},  // −1 would make 179: dropped
                        {39, 270},   // +90 back up to the other limit
                        {40, 270}};  // +1: dropped
  for (const Step& s : steps) {
    SCOPED_TRACE(s.y);
    front->HandleRotation(s.y);
    EXPECT_NEAR(front->tilt(), s.tilt, 1e-3);
    // The ring and item 0 both stand at angle 0, so the model's world rotation is the tilt alone.
    // The comparison catches a tilt value and a model that have drifted apart.
    EXPECT_LT(Quaternion::Angle(front->modelTransform()->rotation(), Quaternion::Euler(s.tilt, 0, 0)), 0.05f)
        << "the model turned by the applied steps only";
  }
}

// With no items there is no index to move to and no picture to show, so the presses must leave the
// index at 0.
TEST_F(JudgeTheTerrainTest, ARingWithoutItemsIgnoresItsButtons) {
  Build(0);
  EXPECT_TRUE(LogContains("without items"));
  ops->leftButton->Press();
  ops->rightButton->Press();
  StepSeconds(1);
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_TRUE(box->accepting());
}

TEST_F(JudgeTheTerrainTest, TheFirstMoveOfATouchTiltsByTheTravelSinceTheTouchBegan) {
  Build(5);
  frameTime = 0.01;
  // Lets the new frame time take effect before the touch begins, since the size of the tilt step
  // depends on it.
  StepFrames(1);
  InputInjector::Press({600, 500});
  // The touch has to be seen at its starting height for one frame, so that the move that follows
  // is measured from 500.
  StepFrames(1);
  InputInjector::Move({600, 200});  // 300 px down: a tenth of it, 30 degrees
  StepFrames(1);
  // 30 degrees down from the starting tilt of 270. Measured from a height of 0 instead of 500, the
  // travel would have been upwards and the step refused.
  EXPECT_NEAR(items_[0]->tilt(), 240, 1e-3);
  // The injector is driven by static calls and does not belong to the fixture, so the touch is let
  // go and processed before the test ends.
  InputInjector::Release();
  StepFrames(2);
}

}  // namespace
