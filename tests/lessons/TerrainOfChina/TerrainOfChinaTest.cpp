// The terrain of China lesson on the test clock: a section's sequence (labels, line, pieces and
// the diagram's unfolding at their times), presses while a section animates, the switch between
// sections, and the camera's zoom and drag within their bounds.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lessons/TerrainOfChina/TerrainOfChina.h"

using namespace engine;
using globe::ModuleSelection;
using globe::ReliefMapCtrl;
using globe::SectionCtrl;
using globe::SectionType;

namespace {

// Wires the module, the relief map and both sections by hand around one orthographic camera.
// Presses go straight to the module's handlers, and time advances only through the step calls, so
// each check falls at a known moment of the sequence.
class TerrainOfChinaTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4);
    GameObject* root = GameObject::Create("Lesson");
    // Everything on the root is wired while it is inactive and starts at SetActive(true), when the
    // sections and buttons are all assigned.
    root->SetActive(false);
    relief = root->AddComponent<ReliefMapCtrl>();
    for (auto* part : {&relief->part1_32, &relief->part2_32, &relief->part1_36, &relief->part2_36})
      *part = Ref<RectTransform>(GameObject::Create("part")->AddComponent<RectTransform>());
    // The order fixes the indices used by the tests: sections[0] is 32 and sections[1] is 36.
    for (SectionType type : {SectionType::Section32, SectionType::Section36}) {
      SectionCtrl* s = GameObject::Create("section")->AddComponent<SectionCtrl>();
      s->type = type;
      s->section = Ref<GameObject>(GameObject::Create("diagram"));
      s->lineImg = Ref<ui::Image>(GameObject::Create("line")->AddComponent<ui::Image>());
      s->txt1 = Ref<GameObject>(GameObject::Create("txt1"));
      s->txt2 = Ref<GameObject>(GameObject::Create("txt2"));
      s->point = Ref<GameObject>(GameObject::Create("point"));
      s->reliefMapCtrl = Ref<ReliefMapCtrl>(relief);
      sections.push_back(s);
    }
    m = root->AddComponent<ModuleSelection>();
    m->section32 = Ref<SectionCtrl>(sections[0]);
    m->section36 = Ref<SectionCtrl>(sections[1]);
    for (auto* b : {&m->btn_32, &m->btn_36, &m->back, &m->sound, &m->arrow})
      *b = Ref<ui::Button>(GameObject::Create("button")->AddComponent<ui::Button>());
    m->bg = Ref<RectTransform>(GameObject::Create("bg")->AddComponent<RectTransform>());
    root->SetActive(true);
    StepFrames(1);
  }
  Camera* camera = nullptr;
  ReliefMapCtrl* relief = nullptr;
  std::vector<SectionCtrl*> sections;
  ModuleSelection* m = nullptr;
};

TEST_F(TerrainOfChinaTest, ASectionsSequenceDrawsThenLiftsThePiecesAndUnfolds) {
  SectionCtrl* s = sections[0];
  EXPECT_FALSE(s->section->activeSelf());
  EXPECT_FALSE(m->bg->gameObject()->activeSelf());
  m->OnClickBtn32();
  // canClick stays false while a section animates and is true again once its sequence ends, which
  // the check after the loop confirms.
  EXPECT_FALSE(m->canClick);
  EXPECT_TRUE(m->bg->gameObject()->activeSelf());
  struct Sample {
    double at;  // seconds since the press
    float labels, fill, diagram;
    bool labelsShown;
  };
  double now = 0;
  // Four moments of the opening: labels at full size with the line still empty, the line filled,
  // the labels hidden again, and the diagram fully open.
  for (const Sample& c : {Sample{0.5, 1, 0, 0, true}, Sample{1.1, 1, 1, 0, true}, Sample{2.1, 1, 1, 0.0f, false},
                          Sample{2.5, 1, 1, 1, false}}) {
    // The sample times count from the press, so only the difference is stepped: 0.5, 0.6, 1.0 and
    // 0.4 s.
    StepSeconds(c.at - now);
    now = c.at;
    EXPECT_EQ(s->txt1->activeSelf(), c.labelsShown) << c.at;
    // The label, point and line values are compared only while the labels are shown; in the last
    // two samples the labels and fill columns are not read.
    if (c.labelsShown) {
      EXPECT_NEAR(s->txt1->transform()->localScale().x, c.labels, 1e-3) << c.at;
      EXPECT_NEAR(s->point->transform()->localScale().x, 0.3f, 1e-3) << c.at;
      EXPECT_NEAR(s->lineImg->fillAmount(), c.fill, 1e-3) << c.at;
    }
    // Between 2.0 and 2.4 s the diagram's scale is not compared, so the sample at 2.1 s checks
    // only that the labels are gone.
    if (c.at > 2.4) {
      EXPECT_NEAR(s->section->transform()->localScale().y, c.diagram, 1e-3) << c.at;
    } else if (c.at < 2.0) {
      EXPECT_NEAR(s->section->transform()->localScale().y, 0, 1e-3) << c.at;
    }
  }
  EXPECT_TRUE(m->canClick);
  // While the diagram is open, the first piece is flattened to zero height and the second is moved
  // 3000 units down. Closing has to undo both.
  EXPECT_NEAR(relief->part1_32->localScale().y, 0, 1e-3);
  EXPECT_NEAR(relief->part2_32->localPosition().y, -3000, 1e-2);
  // Closing folds the diagram in 0.3 s and puts the pieces back.
  m->OnClickBtn32();
  StepSeconds(0.5);
  EXPECT_FALSE(s->section->activeSelf());
  EXPECT_TRUE(m->canClick);
  EXPECT_NEAR(relief->part1_32->localScale().y, 1, 1e-3);
  EXPECT_NEAR(relief->part2_32->localPosition().y, 0, 1e-2);
}

TEST_F(TerrainOfChinaTest, APressDuringAnAnimationOnlyClicksAndASwitchWaitsForTheFold) {
  m->OnClickBtn32();
  StepSeconds(1.0);
  // One second in, 32 is still animating, so this press must leave the selection as it was.
  m->OnClickBtn36();
  EXPECT_TRUE(m->is32);
  EXPECT_FALSE(m->is36);
  // This brings the total to 2.5 s, when the opening of 32 has finished and the next press can
  // switch.
  StepSeconds(1.5);
  m->OnClickBtn36();
  // The flags and the background change within the press itself; only the opening of 36 is
  // delayed.
  EXPECT_FALSE(m->is32);
  EXPECT_TRUE(m->is36);
  EXPECT_FALSE(m->bg->gameObject()->activeSelf());
  StepSeconds(0.3);
  EXPECT_FALSE(sections[1]->section->activeSelf()) << "36 waits 0.4 s for 32 to fold";
  // Now 0.6 s after the switch, past the 0.4 s wait, so the labels of 36 are up and clicks are
  // blocked again.
  StepSeconds(0.3);
  EXPECT_TRUE(sections[1]->txt1->activeSelf());
  EXPECT_FALSE(m->canClick);
  // In all 3.1 s since the switch: the wait of 0.4 s plus an opening that the first test finds
  // finished by 2.5 s. Only the pieces of 36 stay active.
  StepSeconds(2.5);
  EXPECT_TRUE(m->canClick);
  EXPECT_TRUE(relief->part1_36->gameObject()->activeSelf());
  EXPECT_FALSE(relief->part1_32->gameObject()->activeSelf());
}

TEST_F(TerrainOfChinaTest, TheCameraZoomsAndMovesWithinItsBounds) {
  GestureFinger f;
  std::vector<GestureFinger> two(2);
  // Closing fingers (ratio 2) twice: 4 -> 8 clamped to 6.5; spreading (0.25): clamped to 2.5.
  two[0].lastScreenPosition = {0, 0};
  // The distance between the fingers shrinks from 200 to 100, which gives the ratio of 2.
  two[1].lastScreenPosition = {200, 0};
  two[0].screenPosition = {50, 0};
  two[1].screenPosition = {150, 0};
  m->Gesture_OnGesture(two);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 6.5f);
  // Swapping the previous and current positions turns the pinch into a spread with ratio 0.5. One
  // call takes 6.5 to 3.25, still in range; the second would give 1.625 and stops at 2.5.
  std::swap(two[0].lastScreenPosition, two[0].screenPosition);
  std::swap(two[1].lastScreenPosition, two[1].screenPosition);
  m->Gesture_OnGesture(two);
  m->Gesture_OnGesture(two);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.5f);
  // One finger: no zoom; the drag moves only when it began off the interface (no event system
  // here), with the finger in x and against it in y, within the bounds.
  std::vector<GestureFinger> one(1);
  one[0].lastScreenPosition = {100, 100};
  one[0].screenPosition = {200, 150};
  m->Gesture_OnGesture(one);
  EXPECT_EQ(camera->transform()->position().x, 0) << "no finger went down yet";
  m->Gesture_OnFingerDown(f);
  m->Gesture_OnGesture(one);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.5f);
  // The finger moved by (100, 50) and the camera by (1, -0.5), so a pixel is worth 0.01 units
  // here, with y reversed.
  EXPECT_NEAR(camera->transform()->position().x, 1.0f, 1e-4);
  EXPECT_NEAR(camera->transform()->position().y, -0.5f, 1e-4);
  // Roughly 1000 units of travel on each axis, far past the bounds. The downward drag ends at +6
  // because y is reversed.
  one[0].screenPosition = {100000, -100000};
  m->Gesture_OnGesture(one);
  EXPECT_FLOAT_EQ(camera->transform()->position().x, 6);
  EXPECT_FLOAT_EQ(camera->transform()->position().y, 6);
  // After the finger is lifted, a drag that would carry the camera to the opposite bound in x must
  // leave it at 6.
  m->Gesture_OnFingerUp(f);
  one[0].screenPosition = {-100000, 0};
  m->Gesture_OnGesture(one);
  EXPECT_FLOAT_EQ(camera->transform()->position().x, 6);
}

}  // namespace
