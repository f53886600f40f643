// The sample lesson's home button: a press plays the registry's animation, then the plain fade
// takes the user back to the lesson catalogue.
#include <gtest/gtest.h>

#include "ar/catalogue/LessonHomeButton.h"
#include "engine/scene/SceneFile.h"
#include "frame/common/SMFadeTransitionCorvel.h"
#include "tests/ar/catalogue/CatalogueTestSupport.h"

using namespace engine;

namespace {

// Follows one press of the home button from the sample lesson through the fade to the lesson
// catalogue, with no content store set up.
class LessonHomeButtonTest : public cataloguetest::CatalogueTest {};

TEST_F(LessonHomeButtonTest, TheSampleLessonsHomeButtonReturnsToTheLessonCatalogue) {
  // The lesson is registered straight from its scene file, so no download has to come first.
  SceneManager::RegisterScene("TestLesson", SceneFile::Builder(GLOBE_SOURCE_DIR "/content/testlesson/TestLesson.scene"));
  SceneManager::LoadScene("TestLesson");
  StepFrames(2);
  GameObject* home = GameObject::Find("BtnHome");
  ASSERT_NE(home, nullptr);
  ASSERT_NE(FindObjectOfType<globe::LessonHomeButton>(), nullptr);

  home->GetComponent<ui::Button>()->Press();
  StepFrames(1);
  EXPECT_EQ(FindObjectOfType<globe::SMFadeTransitionCorvel>(), nullptr) << "the press animation plays first";
  // Half a second outlasts the press animation, after which the fade must exist and name its
  // target.
  StepSeconds(0.5);
  auto* fade = FindObjectOfType<globe::SMFadeTransitionCorvel>();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->screenId, "StudentDownloadManager");

  // The fade switches scenes some frames later, so the test polls the active scene.
  ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name() == "StudentDownloadManager"; }));
  EXPECT_NE(GameObject::Find("SceneRoot"), nullptr);
}

}  // namespace
