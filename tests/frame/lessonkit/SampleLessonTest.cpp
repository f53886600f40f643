// The sample lesson scene: loads from its file, plays headless from its start button through the
// timeline, the board layout and the detail buttons, and leaves without a single warning.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/lessonkit/DetailBtnControll.h"
#include "frame/lessonkit/TimeUIControllerUtil.h"
#include "frame/lessonkit/UIAlignUtil.h"

using namespace engine;
using globe::TimeUIControllerUtil;

namespace {

class SampleLessonTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::RegisterScene("SampleLesson", SceneFile::Builder(GLOBE_SOURCE_DIR "/content/testlesson/SampleLesson.scene"));
    SceneManager::RegisterScene("StudentDownloadManager", [] { GameObject::Create("Catalogue"); });
  }

  static RectTransform* RectOf(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
  }

  int Problems() const { return static_cast<int>(logs().size()) - CountLogOfType(LogType::Log); }
};

TEST_F(SampleLessonTest, PlaysFromItsStartButtonAndLeavesCleanly) {
  ASSERT_TRUE(SceneManager::LoadScene("SampleLesson").IsValid());
  StepSeconds(0.5);
  EXPECT_EQ(Problems(), 0) << LogText();

  // Before the start: the board is as authored and the timeline waits.
  auto* timeline = GameObject::Find("Timeline")->GetComponent<TimeUIControllerUtil>();
  ASSERT_NE(timeline, nullptr);
  ASSERT_EQ(timeline->timeObjects.size(), 3u);
  EXPECT_FALSE(timeline->isPlaying);
  RectTransform* arrow = RectOf("Canvas/Board/Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->anchoredPosition(), Vector2(-300, -200));

  // The detail buttons selected their first entry.
  auto* panelText = GameObject::Find("Canvas/Panel/Text")->GetComponent<ui::Text>();
  EXPECT_EQ(panelText->text(), "Windward: the air rises, cools and its water falls as rain.");
  EXPECT_TRUE(GameObject::Find("Canvas/Details/Btn1")->GetComponent<ui::Toggle>()->isOn());

  GameObject::Find("Canvas/StartButton")->GetComponent<ui::Button>()->Press();
  EXPECT_EQ(GameObject::Find("Canvas/StartButton"), nullptr);
  EXPECT_TRUE(timeline->isInitOver);
  EXPECT_TRUE(timeline->isPlaying);
  EXPECT_EQ(timeline->timeObjects[0].doType, TimeUIControllerUtil::DoType::UIMove);
  EXPECT_EQ(timeline->timeObjects[1].doType, TimeUIControllerUtil::DoType::SpriteFilled_Image);
  EXPECT_EQ(timeline->timeObjects[2].doType, TimeUIControllerUtil::DoType::Alpha_Text);

  // The board at 1000 / 900 of its authored height: the river runs through its three points.
  RectTransform* board = RectOf("Canvas/Board");
  Vector3 city = board->InverseTransformPoint(RectOf("Canvas/Board/City")->position());
  EXPECT_NEAR(city.x, -500, 0.01);
  EXPECT_NEAR(city.y, 222.222, 0.01);
  auto* river = GameObject::Find("Canvas/Board/River")->GetComponent<LineRenderer>();
  EXPECT_EQ(river->positionCount(), 3);
  EXPECT_NEAR(river->startWidth(), 4 * 1000.0f / 900, 1e-4);

  StepSeconds(3);
  EXPECT_EQ(arrow->anchoredPosition(), Vector2(300, -200));
  EXPECT_FLOAT_EQ(GameObject::Find("Canvas/Board/Caption")->GetComponent<ui::Text>()->color().a, 1);
  EXPECT_TRUE(GameObject::Find("Canvas/Board/Legend")->activeSelf());
  EXPECT_FALSE(timeline->timeObjects[1].isEnd);  // the rain loops

  // The second detail button moves the camera; the panel's arrow slides the panel away.
  GameObject::Find("Canvas/Details/Btn2")->GetComponent<ui::Toggle>()->SetIsOn(true);
  EXPECT_EQ(Camera::main()->transform()->position(), Vector3(2, 0, -8));
  RectTransform* panel = RectOf("Canvas/Panel");
  StepSeconds(1);
  GameObject::Find("Canvas/Panel/PanelArrow")->GetComponent<ui::Button>()->Press();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 100 - 260);

  // Leaving restores what the timeline drove and nothing complains.
  SceneManager::LoadScene("StudentDownloadManager");
  StepFrames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "StudentDownloadManager");
  EXPECT_EQ(Problems(), 0) << LogText();
}

}  // namespace
