// The built-in pinyin check screen as the host opens it: a tap on each of its five buttons lists
// the set that button names, one entry per item named with the item's asset name, in set order,
// under the chosen title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/Startup.h"

using namespace engine;

namespace {

// Loads the built-in scene in the test process and drives it by injected taps instead of calling
// its code, so the button wiring, the list and the title are checked together. The test steps
// frames after the load and after each tap, then reads the result back from the scene's objects.
// The cases share one loaded scene, so each later one also shows that the entries of the set
// before are gone.
class PinYinCheckerSceneTest : public engine::testing::EngineTest {};

TEST_F(PinYinCheckerSceneTest, EachButtonListsTheSetItNames) {
  Screen::SetResolution(1280, 720);
  // The scene is registered by this call, so it has to come before the lookup and the load.
  app::RegisterBuiltinContent();
  ASSERT_TRUE(SceneManager::HasScene("PinYinChecker"));
  SceneManager::LoadScene("PinYinChecker");
  StepFrames(2);
  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  Transform* content = canvas->transform()->Find("Scroll View/Content");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->childCount(), 0) << "nothing is listed before a set is chosen";

  const struct {
    const char* button;
    const char* title;
    std::vector<std::string> names;
  } cases[] = {
      {"SeaAnimals", "海洋生物", {"Dolphin", "BlueWhale", "SeaTurtle", "Octopus", "Shark", "Jellyfish"}},
      {"LanguageMap", "世界语言",
       {"Chinese", "English", "French", "Russian", "Japanese", "Swahili", "Arabic", "Portuguese", "Esperanto"}},
      {"OBOR", "一带一路", {"Xian", "Samarkand", "Istanbul", "Quanzhou", "Colombo", "Mombasa"}},
      {"University", "著名学府",
       {"PekingUniversity", "UniversityOfTokyo", "NationalUniversityOfSingapore", "UniversityOfOxford", "HarvardUniversity",
        "UniversityOfSydney"}},
      {"FamousPeople", "历史名人", {"ZhangHeng", "ZhengHe", "Gandhi", "Copernicus", "Galileo", "Newton"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Transform* button = canvas->transform()->Find(c.button);
    ASSERT_NE(button, nullptr);
    // Corners 0 and 2 lie diagonally opposite, so their average is the button's middle: (100, 40)
    // and (300, 80) give a tap at (200, 60).
    const auto corners = dynamic_cast<RectTransform*>(button)->GetWorldCorners();
    InputInjector::Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    StepFrames(3);
    EXPECT_EQ(canvas->transform()->Find("Title")->gameObject()->GetComponent<ui::Text>()->text(), c.title);
    // Names are gathered from all children, so a left-over or doubled entry fails the comparison
    // below just as a missing or misplaced one does.
    std::vector<std::string> names;
    for (int i = 0; i < content->childCount(); ++i) {
      GameObject* entry = content->GetChild(i)->gameObject();
      names.push_back(entry->name());
      EXPECT_TRUE(entry->activeSelf()) << entry->name();
      EXPECT_FALSE(entry->GetComponent<ui::Text>()->text().empty()) << entry->name();
    }
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace
