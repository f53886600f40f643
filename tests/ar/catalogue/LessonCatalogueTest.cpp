// The lesson catalogue "StudentDownloadManager": the tap's order with the size asked at every
// tap, the download panel with its percentage, closing it during a download, and a second
// download of a label whose download runs.
#include <gtest/gtest.h>

#include "ar/catalogue/DownloadPanelUI.h"
#include "ar/catalogue/LumavoDownloadManager.h"
#include "ar/catalogue/ModuleItem.h"
#include "ar/catalogue/NetworkPanelUI.h"
#include "tests/ar/catalogue/CatalogueTestSupport.h"

using namespace engine;
using globe::DownloadPanelUI;
using globe::LumavoDownloadManager;
using globe::ModuleItem;
using globe::NetworkPanelUI;

namespace {

// Drives the lesson item from tap to scene switch and reads the result from the panels, the log
// and the switch objects. Each test initialises the store, then calls Open, which fills manager
// and lesson; Panel and the taps depend on both. A tap asks the size and fills the download panel,
// whose button starts the download, and a finished download shows up as an entry in Switches.
// Tests that need a running download hold the file back at the server's gate and open it later.
class LessonCatalogueTest : public cataloguetest::CatalogueTest {
 protected:
  void Open() {
    LoadCatalogue("StudentDownloadManager");
    manager = FindObjectOfType<LumavoDownloadManager>();
    ASSERT_NE(manager, nullptr);
    lesson = Item<ModuleItem>("testlesson");
    ASSERT_NE(lesson, nullptr);
  }
  DownloadPanelUI* Panel() const { return manager->downloadPanelUI.get(); }
  // Runs the tap's task to its end.
  void Tap(ModuleItem* item) {
    // Running the coroutine by hand gives a handle to wait on, so the size answer has been dealt
    // with when Tap returns.
    TaskHandle h = item->StartCoroutine(item->OnButtonClick());
    ASSERT_TRUE(StepUntil([&] { return !h.running(); }));
  }
  // A query leaves one message when it is answered and another when it fails, so the sum counts
  // both.
  int SizeQueries() const { return CountLog("下载downloadSize：") + CountLog("Failed to get download size: "); }

  LumavoDownloadManager* manager = nullptr;
  ModuleItem* lesson = nullptr;
};

TEST_F(LessonCatalogueTest, ATapIgnoresAnEmptyLabelThenNeedsTheNetworkThenAsksTheSizeAndOffersOrOpens) {
  InitStoreFromDirectory();
  Open();
  enum Outcome { Nothing, NoConnection, Warning, Offered, Opens };
  using R = NetworkReachability;
  struct Case {
    const char* what;
    const char* label;
    R network;
    bool downloadedFirst;  // the label is put on the device before the tap
    Outcome outcome;
    int sizeQueries;
  };
  // The rows run in one scene and share one store, so their order matters: the two that put the
  // label on the device come last, because content is missing only until then.
  const Case cases[] = {
      {"empty label, even without network", "", R::NotReachable, false, Nothing, 0},
      {"no network", "testlesson", R::NotReachable, false, NoConnection, 0},
      {"missing content", "testlesson", R::ReachableViaLocalAreaNetwork, false, Offered, 1},
      {"missing content on mobile data", "testlesson", R::ReachableViaCarrierDataNetwork, false, Warning, 1},
      {"no network, content on the device", "testlesson", R::NotReachable, true, NoConnection, 0},
      // The size is asked again at this tap, so content that arrived since opens at once.
      {"content on the device", "testlesson", R::ReachableViaLocalAreaNetwork, true, Opens, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous row may have left its panel open or a switch behind, and either would be taken
    // for this row's outcome.
    for (GameObject* p : {manager->networkPanelUI.get(), Panel()->gameObject(), manager->noConnectionError.get()})
      p->SetActive(false);
    DropSwitches();
    // Comes before the network is set, so the row without network still starts with the label on
    // the device.
    if (c.downloadedFirst) Download("testlesson");
    Network::SetReachability(c.network);
    lesson->assetLabel = c.label;
    // The log grows over all rows, so only the difference to this count belongs to the current
    // tap.
    const int queries = SizeQueries();

    Tap(lesson);

    EXPECT_EQ(SizeQueries() - queries, c.sizeQueries);
    // Each panel is compared with the expected outcome, so these three checks also prove that the
    // other panels stayed hidden. For Nothing and Opens all three must be hidden.
    EXPECT_EQ(Shown(manager->noConnectionError.get()), c.outcome == NoConnection);
    EXPECT_EQ(Shown(manager->networkPanelUI.get()), c.outcome == Warning);
    EXPECT_EQ(Shown(Panel()), c.outcome == Offered);
    auto switches = Switches();
    ASSERT_EQ(switches.size(), c.outcome == Opens ? 1u : 0u);
    if (c.outcome == Opens) {
      EXPECT_EQ(switches[0]->assetBundleName, "testlesson");
      EXPECT_EQ(switches[0]->screenId, "TestLesson");
    }
    if (c.outcome == Offered) {
      EXPECT_EQ(Panel()->moduleText->text(), "示例课程") << "the child \"Text\"";
      auto* icon = Child(lesson, "Icon")->GetComponent<engine::ui::Image>();
      ASSERT_NE(icon->sprite(), nullptr);
      EXPECT_EQ(Panel()->module->overrideSprite(), icon->sprite()) << "the child \"Icon\"";
      EXPECT_EQ(Panel()->sizeText->text(), "1.3MB");
    }
    if (c.outcome == Warning) {
      manager->networkPanelUI->GetComponent<NetworkPanelUI>()->DownloadClick(nullptr);
      EXPECT_FALSE(Shown(manager->networkPanelUI.get()));
      EXPECT_TRUE(Shown(Panel())) << "the warning's download button goes on to the download panel";
    }
  }
}

TEST_F(LessonCatalogueTest, TheDownloadPanelShowsThePercentage) {
  InitStoreFromDirectory();
  Open();
  struct Case {
    float p;
    const char* text;
  };
  // 0.426 is 42.6 percent and must read "43%", where cutting off the decimals would give "42%".
  // The fill takes the value unrounded, which is why it can be compared exactly.
  for (const Case& c : {Case{0.426f, "43%"}, Case{0, "0%"}, Case{1, "100%"}}) {
    lesson->GetCurrentProgress(c.p);
    EXPECT_EQ(Panel()->progressImg->fillAmount(), c.p);
    EXPECT_EQ(Panel()->progressText->text(), c.text);
  }
}

TEST_F(LessonCatalogueTest, TheDownloadShowsItsProgressAndClosingResetsThePanelButTheLessonStillOpens) {
  // The held file is the label's only one and stops after half its bytes, 655360 of 1310720, so
  // progress rests at 50% until the gate opens.
  InitFromServer({"testlesson/blob.bin"});
  Open();
  Press(lesson->gameObject());
  ASSERT_TRUE(StepUntil([&] { return Shown(Panel()); }));
  EXPECT_EQ(Panel()->progressText->text(), "0%");
  Press(Panel()->downloadButton.get());
  ASSERT_TRUE(StepUntil([&] { return Panel()->progressText->text() == "50%"; })) << LogText();
  EXPECT_EQ(Panel()->progressImg->fillAmount(), 0.5f);
  EXPECT_TRUE(Shown(Panel())) << "the panel stays open during the download";
  EXPECT_FALSE(Panel()->onDowloadClick) << "its download button does nothing now";
  EXPECT_TRUE(lesson->isDownloading);

  Press(Panel()->closeButton.get());
  EXPECT_FALSE(Shown(Panel()));
  EXPECT_EQ(Panel()->progressImg->fillAmount(), 0.0f);
  EXPECT_EQ(Panel()->progressText->text(), "0%");
  // The file is still held at the gate here, so the flag follows the progress reports and not the
  // transfer itself.
  EXPECT_FALSE(RM()->isDownloading) << "the progress reports have stopped";

  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([&] { return !Switches().empty(); })) << LogText();
  // The rest of the file has arrived by now, so a report still reaching the panel would have moved
  // the text away from 0%.
  EXPECT_EQ(Panel()->progressText->text(), "0%") << "no progress reports after closing";
  EXPECT_EQ(Switches()[0]->assetBundleName, "testlesson");
  EXPECT_EQ(Switches()[0]->screenId, "TestLesson");
}

TEST_F(LessonCatalogueTest, ASecondDownloadOfALabelWhoseDownloadRunsOpensTheLessonOnce) {
  InitFromServer({"testlesson/blob.bin"});
  Open();
  Tap(lesson);
  Panel()->OnDownloadBtnClick(nullptr);
  ASSERT_TRUE(StepUntil([&] { return Panel()->progressText->text() == "50%"; })) << LogText();

  // A second tap during the download offers the download again, and it starts a second one.
  Tap(lesson);
  // The first click cleared this handler; the second tap sets it again, which lets the panel's
  // button start another download.
  ASSERT_TRUE(Panel()->onDowloadClick);
  Panel()->OnDownloadBtnClick(nullptr);
  EXPECT_FALSE(Panel()->onDowloadClick);

  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([&] { return !Switches().empty(); })) << LogText();
  // The loop above stops at the first switch. Idling and a few more frames give the second
  // download time to open another one, so the count of 1 means something.
  ASSERT_TRUE(StepUntilIdle());
  StepFrames(5);
  EXPECT_EQ(Switches().size(), 1u);
  EXPECT_FALSE(RM()->isDownloading);
  EXPECT_EQ(CountLog("DownloadDependenciesAsync Error"), 0) << LogText();
}

}  // namespace
