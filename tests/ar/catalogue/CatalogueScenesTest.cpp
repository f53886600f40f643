// The two built-in catalogue scenes as the application loads them: every item with the parts the
// code reads, the shared panels wired to their holders, and the object the host talks to.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <vector>

#include "ar/catalogue/DownloadManagerUI.h"
#include "ar/catalogue/ErrorPanel.h"
#include "ar/catalogue/LumavoDownloadManager.h"
#include "ar/catalogue/ModuleItem.h"
#include "ar/catalogue/ModuleItemCorvel.h"
#include "engine/core/Strings.h"
#include "frame/host/RNMessage.h"
#include "frame/host/SceneManage.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/common/AndroidVersionCorvel.h"
#include "frame/common/GlobalScriptCorvel.h"
#include "tests/ar/catalogue/CatalogueTestSupport.h"

using namespace engine;

namespace {

// Loads each built-in catalogue scene through the fixture and inspects the live objects it finds
// there, without downloading anything. A store has to be initialised before LoadCatalogue, because
// the overlay items ask for their sizes as soon as they start. The first two tests walk the items
// and compare the scene names they collect with a fixed list, then check the panels reached from
// the scene's manager object. The last test puts a loopback version service in place before the
// load and follows one check from request to update panel.
class CatalogueScenesTest : public cataloguetest::CatalogueTest {
 protected:
  // Scene load problems are errors that name the scene file; the size queries of labels the
  // test pack lacks are the only other errors.
  void ExpectCleanLoad() {
    // A load problem names its scene file, so this one substring catches it whatever the rest of
    // the message says.
    EXPECT_FALSE(LogContains(".scene:")) << LogText();
    // Comparing the two counts lets failed size queries through without fixing their number. One
    // error of another kind makes the left side larger and fails the check.
    EXPECT_EQ(CountLogOfType(LogType::Error), CountLog("Failed to get download size: ")) << LogText();
    GameObject* root = GameObject::Find("SceneRoot");
    // ASSERT here returns from this helper only; the calling test carries on after it.
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<globe::SceneManage>(), nullptr);
    EXPECT_NE(root->GetComponent<globe::RNMessage>(), nullptr);
  }
  static std::string Lower(const std::string& s) {
    std::string out = s;
    // The cast to unsigned char comes first because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
  }
};

TEST_F(CatalogueScenesTest, TheOverlayCatalogueListsEveryOverlayWithItsMarks) {
  InitStoreFromDirectory();
  LoadCatalogue("DownloadManager");
  ExpectCleanLoad();
  // The comparison after the loop works in both directions: an overlay missing from the scene
  // fails it, and so does an item whose scene is not listed here.
  const std::set<std::string> overlays = {
      "Aerospace", "Buildings", "ContinentsSystem", "Dinosaur", "FamousPeople", "LanguageMap", "NatureGeology",
      "OceanCurrent", "PlantAndAnimalSystem", "Satellite", "SeaAnimals", "Universities", "State", "Weather",
      "WeatherSystem", "SunMoonSystem", "SolarSystem", "Exercises", "VR360", "OurPlanet", "PinTu"};
  std::set<std::string> scenes;
  for (auto* item : FindObjectsOfType<globe::ModuleItemCorvel>(true)) {
    SCOPED_TRACE(item->sceneName);
    scenes.insert(item->sceneName);
    // The content label is the scene name in lower case, so "VR360" must carry the label "vr360".
    // An item that breaks this pairing would ask the store for a label other than its scene's.
    EXPECT_EQ(item->assetLabel, Lower(item->sceneName));
    EXPECT_FALSE(item->categoryName.empty());
    // This is an ASSERT because the lines below dereference these parts; a missing one ends the
    // test here and not in a crash.
    ASSERT_TRUE(item->buttonObj && item->progressMark && item->downloadIcon && item->downloadedObj);
    auto* mark = item->progressMark->GetComponent<ui::Image>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->type(), ui::Image::Type::Filled);
    EXPECT_NE(mark->sprite(), nullptr) << "the icon of the confirmation panel";
    EXPECT_TRUE(item->buttonController && item->downloadManagerUI);
    // The lookup uses the item's separate button object, where the lesson catalogue looks up the
    // item's own object.
    EXPECT_NE(item->buttonController->GetRegistration(item->buttonObj.get()), nullptr);
  }
  EXPECT_EQ(scenes, overlays);
  auto* ui = FindObjectOfType<globe::DownloadManagerUI>();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->networkPanel && ui->downloadPanelUI && ui->noConnectionErrorPanel && ui->onlyOneErrorPanel);
  // The shared panels must be hidden right after the load, before any tap. downloadPanelUI is a
  // component, so its game object is taken to fit the list.
  for (GameObject* panel : {ui->networkPanel.get(), ui->downloadPanelUI->gameObject(), ui->noConnectionErrorPanel.get(),
                            ui->onlyOneErrorPanel.get()})
    EXPECT_FALSE(panel->activeSelf()) << panel->name();
  // The message panels close through their own buttons.
  for (GameObject* panel : {ui->noConnectionErrorPanel.get(), ui->onlyOneErrorPanel.get()}) {
    // The panel starts hidden, so it is shown by hand; otherwise the check after the press would
    // pass without the button doing anything.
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
    // insert reports false in second when the label is already in the set, so the failure is
    // traced to the repeated item. As each label is its scene name in lower case, unique labels
    // also mean unique scene names, and the set of scenes built below hides no duplicates.
    EXPECT_TRUE(labels.insert(item->assetLabel).second) << "labels are unique";
    EXPECT_EQ(item->assetLabel, Lower(item->sceneName));
    // Child gives null for a path that does not exist. The test before GetComponent turns a
    // missing child into a failed assertion below.
    auto* icon = Child(item, "Icon") ? Child(item, "Icon")->GetComponent<ui::Image>() : nullptr;
    auto* text = Child(item, "Text") ? Child(item, "Text")->GetComponent<ui::Text>() : nullptr;
    ASSERT_TRUE(icon && text);
    EXPECT_NE(icon->sprite(), nullptr);
    EXPECT_FALSE(text->text().empty());
    EXPECT_NE(item->buttonController->GetRegistration(item->gameObject()), nullptr) << "the item itself is tapped";
  }
  // The sample lesson has to be checked here, since the erase of "TestLesson" further down does
  // nothing, and reports nothing, when the name is absent.
  EXPECT_TRUE(labels.count("testlesson"));
  // The 76 lessons: every lesson module of the lesson families (the
  // planet explorer under its voice group's name, since its module name is the solar-system
  // overlay's scene), beside the sample lesson.
  const std::set<std::string> lessons = {
      "AtmosphericHeatPreservation", "AtmosphericHeating", "AtmosphericWeakening", "BianZhiZuoYong",
      "CelestialBodiesSystem", "ChineseMainRivers", "ChineseNationalFeature", "CognitiveChange", "CognizeTellurion",
      "ColdFront", "CommonCelestialBodies", "ContinentsAndOceans", "CycloneAndAnticyclone", "DayNightDuration",
      "DengGaoXian", "DiQiaoWuZhi", "DiQiaoYunDong", "DiQiuDaXiao",
      "DistributionAndCharacteristicsOfClimateTypesInChina", "DiurnalAlternation", "EarthPlate", "EarthRevolution",
      "EarthSizeAndShape", "EclipticObliquity", "EthnicityTraitsAndDistribution", "FengLiZuoYong",
      "FengmianyudaiTuiyi", "GeologyAndConstruction", "GlacialErosion", "HaiBaGaoDu", "InnerEarthStructure",
      "Jianghuaiquasistaticcessationpeak", "JingHangYunHe", "JudgeTheTerrain", "Kunmingquasistaticcessationpeak",
      "LanguageDistribution", "LiuShuiZuoYong", "NeiWaiHe", "OceanCurrentNew", "OuterEarthStructure",
      "OverviewAndMainTypesOfTerrainInChina", "PlateMovement", "PlateMovementEffect",
      "PollutantsSpreadEffectByOceanCurrent", "QiYaDaiMoShi", "QixiangFengDai", "RotateEarth", "SailingExplore",
      "ShiJieQiHou", "ShiJieQiWen", "ShijieJiangshui", "ShijieRenkou", "ShuiXunHuan", "SolarSystemPlanet",
      "SunDirectPoint", "SunHeightChange", "TerrainInfluencePrecipitation", "TerrainInfluenceTemperature",
      "TerrainOfChina", "TerrainTypes", "TheInfluenceOfOceanCurrentsOnNavigation",
      "TheInfluenceOfTerrainAndTopography", "ThermalCirculation", "ThreeCellCirculation", "ThreeMajorReligions",
      "TimeDifference", "TopographicProfile", "VolcanicEarthquakeZone", "WarmFront", "WorldPopulation",
      "YanJiangHuoDong", "YangLiuDuiQiHou", "YangLiuDuiYuChangScene", "ZhongGuoDiXingPouMian", "ZhongGuoTieLu",
      "ZhongGuoTieLuGanXianFenBu",
  };
  // Guards the list itself: a name written twice would collapse in the set and leave fewer than
  // 76.
  ASSERT_EQ(lessons.size(), 76u);
  std::set<std::string> scenes;
  for (auto* item : items) scenes.insert(item->sceneName);
  scenes.erase("TestLesson");
  EXPECT_EQ(scenes, lessons);
  auto* manager = FindObjectOfType<globe::LumavoDownloadManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->networkPanelUI && manager->downloadPanelUI && manager->noConnectionError &&
              manager->downloadProgressUI);
  EXPECT_TRUE(manager->downloadPanelUI->progressImg && manager->downloadPanelUI->progressText);
  // The progress panel only resets itself whenever it is shown.
  globe::DownloadProgressPanel* progress = manager->downloadProgressUI.get();
  // Stale values go in first, 77% and a fill of 0.77, so that the zeros read afterwards can only
  // come from the reset. No frame is stepped after SetActive, so the reset has to happen within
  // that call.
  progress->progressLabel->SetText("77%");
  progress->progressBarImage->SetFillAmount(0.77f);
  progress->gameObject()->SetActive(true);
  EXPECT_EQ(progress->progressLabel->text(), "0%");
  EXPECT_EQ(progress->progressBarImage->fillAmount(), 0.0f);
  EXPECT_EQ(progress->downloadSizeLabel->text(), "资源下载中(0MB/0MB)");
}

TEST_F(CatalogueScenesTest, TheOverlayCatalogueChecksTheVersionOnTheFirstLaunchAndItsBackKeyQuits) {
  InitStoreFromDirectory();
  nettest::LoopbackServer versions;
  // The request handler runs on a thread of the HTTP server while the test steps frames, so each
  // access to asked takes this mutex.
  std::mutex m;
  std::vector<std::string> asked;
  // The reply is a version and a download address joined by "$". The part before it, 2.0.0, is
  // what the update panel must show as the latest version.
  versions.server().Get("/version/vs.php", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(m);
    asked.push_back(req.get_param_value("v") + " " + req.get_param_value("pn"));
    res.set_content("2.0.0$http://example.com/globe.apk", "text/plain");
  });
  // Has to be set before the scene loads, because the load triggers the check. The base ends in a
  // slash, and vs.php after it gives the path registered above.
  globe::AndroidVersionCorvel::VersionServiceBaseUrl = versions.Url("/version/");
  Application::SetVersion("1.2.0");
  // The request is expected to carry only the segment "globe" of this identifier as pn, next to
  // the version 1.2.0.
  Application::SetIdentifier("com.corvel.globe.android");
  auto requests = [&] {
    std::lock_guard lock(m);
    return asked.size();
  };

  LoadCatalogue("DownloadManager");
  ASSERT_TRUE(StepUntil([&] { return requests() == 1; })) << "the first launch asks the version service";
  // The request has reached the server at this point, but its answer may still be on the way;
  // going idle and stepping a few frames lets it arrive and the panel appear.
  ASSERT_TRUE(StepUntilIdle());
  StepFrames(3);
  {
    std::lock_guard lock(m);
    EXPECT_EQ(asked.front(), "1.2.0 globe");
  }
  GameObject* panel = GameObject::Find("VersionController");
  ASSERT_NE(panel, nullptr) << "the update panel shows";
  EXPECT_EQ(panel->transform()->Find("Box/txt_currentversion")->GetComponent<ui::Text>()->text(), "最新版本:2.0.0");
  EXPECT_TRUE(globe::GlobalScriptCorvel::HasInstance()) << "the catalogue carries the start-up object";

  // Back in the catalogue later: no second check; the back key quits there.
  LoadCatalogue("DownloadManager");
  // These frames and the wait for idle give a second request time to reach the server, so a count
  // still at 1 means that none was sent.
  StepFrames(5);
  EXPECT_TRUE(StepUntilIdle());
  EXPECT_EQ(requests(), 1u);
  // Checked before the key goes down, so that the quit request seen afterwards is the key's doing.
  EXPECT_FALSE(Application::quitRequested());
  InputInjector::KeyDown(KeyCode::Escape);
  StepFrames(2);
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
