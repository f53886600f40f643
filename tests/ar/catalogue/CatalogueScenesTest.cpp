// The two built-in catalogue scenes as the application loads them: every item with the parts the
// code reads, the shared panels wired to their holders, and the object the host talks to.
#include <gtest/gtest.h>

#include <set>

#include "ar/catalogue/DownloadManagerUI.h"
#include "ar/catalogue/ErrorPanel.h"
#include "ar/catalogue/LumavoDownloadManager.h"
#include "ar/catalogue/ModuleItem.h"
#include "ar/catalogue/ModuleItemCorvel.h"
#include "engine/core/Strings.h"
#include "frame/host/RNMessage.h"
#include "frame/host/SceneManage.h"
#include "tests/ar/catalogue/CatalogueTestSupport.h"

using namespace engine;

namespace {

class CatalogueScenesTest : public cataloguetest::CatalogueTest {
 protected:
  // Scene load problems are errors that name the scene file; the size queries of labels the
  // test pack lacks are the only other errors.
  void ExpectCleanLoad() {
    EXPECT_FALSE(LogContains(".scene:")) << LogText();
    EXPECT_EQ(CountLogOfType(LogType::Error), CountLog("Failed to get download size: ")) << LogText();
    GameObject* root = GameObject::Find("SceneRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<globe::SceneManage>(), nullptr);
    EXPECT_NE(root->GetComponent<globe::RNMessage>(), nullptr);
  }
  static std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
  }
};

TEST_F(CatalogueScenesTest, TheOverlayCatalogueListsEveryOverlayWithItsMarks) {
  InitStoreFromDirectory();
  LoadCatalogue("DownloadManager");
  ExpectCleanLoad();
  const std::set<std::string> overlays = {
      "Aerospace", "Buildings", "ContinentsSystem", "Dinosaur", "FamousPeople", "LanguageMap", "NatureGeology",
      "OceanCurrent", "PlantAndAnimalSystem", "Satellite", "SeaAnimals", "Universities", "State", "Weather",
      "WeatherSystem", "SunMoonSystem", "SolarSystem", "Exercises", "VR360", "OurPlanet", "PinTu"};
  std::set<std::string> scenes;
  for (auto* item : FindObjectsOfType<globe::ModuleItemCorvel>(true)) {
    SCOPED_TRACE(item->sceneName);
    scenes.insert(item->sceneName);
    EXPECT_EQ(item->assetLabel, Lower(item->sceneName));
    EXPECT_FALSE(item->categoryName.empty());
    ASSERT_TRUE(item->buttonObj && item->progressMark && item->downloadIcon && item->downloadedObj);
    auto* mark = item->progressMark->GetComponent<ui::Image>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->type(), ui::Image::Type::Filled);
    EXPECT_NE(mark->sprite(), nullptr) << "the icon of the confirmation panel";
    EXPECT_TRUE(item->buttonController && item->downloadManagerUI);
    EXPECT_NE(item->buttonController->GetRegistration(item->buttonObj.get()), nullptr);
  }
  EXPECT_EQ(scenes, overlays);
  auto* ui = FindObjectOfType<globe::DownloadManagerUI>();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->networkPanel && ui->downloadPanelUI && ui->noConnectionErrorPanel && ui->onlyOneErrorPanel);
  for (GameObject* panel : {ui->networkPanel.get(), ui->downloadPanelUI->gameObject(), ui->noConnectionErrorPanel.get(),
                            ui->onlyOneErrorPanel.get()})
    EXPECT_FALSE(panel->activeSelf()) << panel->name();
  // The message panels close through their own buttons.
  for (GameObject* panel : {ui->noConnectionErrorPanel.get(), ui->onlyOneErrorPanel.get()}) {
    panel->SetActive(true);
    StepFrames(1);
    Press(panel->GetComponent<globe::ErrorPanel>()->closeButton.get());
    EXPECT_FALSE(panel->activeSelf()) << panel->name();
  }
}

TEST_F(CatalogueScenesTest, TheLessonCatalogueListsTheSampleLessonAndTheLessonsWithPictureAndName) {
  InitStoreFromDirectory();
  LoadCatalogue("StudentDownloadManager");
  ExpectCleanLoad();
  std::set<std::string> labels;
  auto items = FindObjectsOfType<globe::ModuleItem>(true);
  for (auto* item : items) {
    SCOPED_TRACE(item->sceneName);
    EXPECT_TRUE(labels.insert(item->assetLabel).second) << "labels are unique";
    EXPECT_EQ(item->assetLabel, Lower(item->sceneName));
    auto* icon = Child(item, "Icon") ? Child(item, "Icon")->GetComponent<ui::Image>() : nullptr;
    auto* text = Child(item, "Text") ? Child(item, "Text")->GetComponent<ui::Text>() : nullptr;
    ASSERT_TRUE(icon && text);
    EXPECT_NE(icon->sprite(), nullptr);
    EXPECT_FALSE(text->text().empty());
    EXPECT_NE(item->buttonController->GetRegistration(item->gameObject()), nullptr) << "the item itself is tapped";
  }
  EXPECT_TRUE(labels.count("testlesson"));
  EXPECT_GE(items.size(), 60u);
  auto* manager = FindObjectOfType<globe::LumavoDownloadManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->networkPanelUI && manager->downloadPanelUI && manager->noConnectionError &&
              manager->downloadProgressUI);
  EXPECT_TRUE(manager->downloadPanelUI->progressImg && manager->downloadPanelUI->progressText);
  // The progress panel only resets itself whenever it is shown.
  globe::DownloadProgressPanel* progress = manager->downloadProgressUI.get();
  progress->progressLabel->SetText("77%");
  progress->progressBarImage->SetFillAmount(0.77f);
  progress->gameObject()->SetActive(true);
  EXPECT_EQ(progress->progressLabel->text(), "0%");
  EXPECT_EQ(progress->progressBarImage->fillAmount(), 0.0f);
  EXPECT_EQ(progress->downloadSizeLabel->text(), "资源下载中(0MB/0MB)");
}

}  // namespace
