// The overlay catalogue "DownloadManager": size query at start and the item marks, the tap's
// decision order through its panels, the download with progress on the item, failure, and a
// download that ends after the catalogue was left.
#include <gtest/gtest.h>

#include "ar/catalogue/DownloadManagerUI.h"
#include "ar/catalogue/DownloadPanelUI.h"
#include "ar/catalogue/ErrorPanel.h"
#include "ar/catalogue/ModuleItemCorvel.h"
#include "ar/catalogue/NetworkPanelUI.h"
#include "tests/ar/catalogue/CatalogueTestSupport.h"

using namespace engine;
using globe::DownloadManagerUI;
using globe::DownloadPanelUI;
using globe::ModuleItemCorvel;
using globe::NetworkPanelUI;

namespace {

// Drives the loaded catalogue scene through taps and panel buttons, then checks the item marks,
// the panel shown, the store's download flag and the requested screen switches. Open runs after
// the store is initialised and before the panel helpers, because it waits for the aerospace size
// and fills the ui pointer they dereference. A tap ends in an error panel, the mobile data
// warning, the confirmation, a switch or nothing, and the confirmation is what starts a transfer,
// whose progress lands on the item's mark. The item flags and the store's isDownloading are shared
// state that the order test sets by hand.
class OverlayCatalogueTest : public cataloguetest::CatalogueTest {
 protected:
  // Loads the catalogue and waits until the aerospace item has its size.
  void Open() {
    LoadCatalogue("DownloadManager");
    // The size comes from an asynchronous query, so frames are stepped until it is positive
    // instead of reading it right after the load.
    ASSERT_TRUE(StepUntil([&] { return Item("aerospace")->downloadSize > 0; })) << LogText();
    ui = FindObjectOfType<DownloadManagerUI>();
    ASSERT_NE(ui, nullptr);
  }
  static ModuleItemCorvel* Item(const std::string& label) { return CatalogueTest::Item<ModuleItemCorvel>(label); }
  DownloadPanelUI* Confirm() const { return ui->downloadPanelUI.get(); }
  NetworkPanelUI* Warning() const { return ui->networkPanel->GetComponent<NetworkPanelUI>(); }
  // The same image serves two checks: its sprite is the item's icon, and its fill amount shows the
  // download progress.
  engine::ui::Image* Mark(ModuleItemCorvel* item) const { return item->progressMark->GetComponent<engine::ui::Image>(); }
  // A panel shown by one table row stays active until something hides it, so each row calls this
  // first to begin with all four hidden.
  void HideAllPanels() {
    for (GameObject* p : {ui->networkPanel.get(), Confirm()->gameObject(), ui->noConnectionErrorPanel.get(),
                          ui->onlyOneErrorPanel.get()})
      p->SetActive(false);
  }

  DownloadManagerUI* ui = nullptr;
};

TEST_F(OverlayCatalogueTest, TheSizeAskedAtStartSetsTheMarksAndTheSizeOnTheConfirmation) {
  InitStoreFromDirectory();
  // Dinosaur is fetched before the scene loads, so the query its item makes at start finds the
  // content already stored.
  Download("dinosaur");
  Open();
  // Open waits for the aerospace size only; the dinosaur answer may arrive in a later frame and
  // needs its own wait.
  ASSERT_TRUE(StepUntil([&] { return Item("dinosaur")->isDownloaded; }));
  struct Case {
    const char* label;
    bool downloaded;
    float size;
    const char* sizeText;  // on the confirmation panel; null for a downloaded item
  };
  // Size 0 alone does not mean downloaded: dinosaur and buildings both end with 0, but only
  // dinosaur has the flag and the downloaded mark.
  const Case cases[] = {
      {"aerospace", false, cataloguetest::kLabelMiB, "1.3MB"},
      {"dinosaur", true, 0, nullptr},
      // Not in the content catalogue: the failed query leaves the scene's marks, size 0.
      {"buildings", false, 0, "0.0MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ModuleItemCorvel* item = Item(c.label);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->isDownloaded, c.downloaded);
    EXPECT_EQ(item->downloadSize, c.size);
    // The downloaded mark and the pair of progress mark and icon exclude each other, so exactly
    // one side shows for each item.
    EXPECT_EQ(Shown(item->downloadedObj.get()), c.downloaded);
    EXPECT_EQ(Shown(item->progressMark.get()), !c.downloaded);
    EXPECT_EQ(Shown(item->downloadIcon.get()), !c.downloaded);
    if (!c.sizeText) continue;
    // Called directly instead of through a tap; it shows the confirmation even when the size is 0,
    // as for buildings.
    item->HandleDownload();
    EXPECT_TRUE(Shown(Confirm()));
    EXPECT_EQ(Confirm()->sizeText->text(), c.sizeText);
    EXPECT_EQ(Confirm()->moduleText->text(), item->categoryName);
    // Without this check two null sprites would compare equal and the icon comparison below would
    // pass while showing nothing.
    ASSERT_NE(Mark(item)->sprite(), nullptr);
    EXPECT_EQ(Confirm()->module->overrideSprite(), Mark(item)->sprite()) << "the item's icon";
    Confirm()->OnClose(nullptr);
    EXPECT_FALSE(Shown(Confirm()));
    EXPECT_FALSE(RM()->isDownloading) << "closing starts nothing";
  }
  EXPECT_EQ(Item("aerospace")->categoryName, "航天");
  // This line comes from the buildings item, whose label the content catalogue lacks; the other
  // two queries succeed.
  EXPECT_TRUE(LogContains("Failed to get download size: ")) << LogText();
}

TEST_F(OverlayCatalogueTest, ATapDecidesInOrderNetworkRunningDownloadOwnDownloadDownloadedThenOffers) {
  InitStoreFromDirectory();
  Open();
  // Inside this test the enumerator Warning hides the fixture's helper of the same name, so the
  // panel is reached through ui->networkPanel.
  enum Outcome { NoConnection, OnlyOne, Nothing, Opens, Warning, Confirmation };
  using R = NetworkReachability;
  struct Case {
    const char* what;
    R network;
    bool storeDownloading, itemDownloading, downloaded;
    Outcome outcome;
  };
  // Rows with several flags set prove the precedence. With no network, a downloaded item still
  // gives NoConnection; with the network up and the store flag and both item flags set, the
  // store's flag wins and gives OnlyOne.
  const Case cases[] = {
      {"no network, even for a downloaded item", R::NotReachable, false, false, true, NoConnection},
      {"no network comes before a running download", R::NotReachable, true, true, false, NoConnection},
      {"another label downloading", R::ReachableViaLocalAreaNetwork, true, false, false, OnlyOne},
      {"its own download running: still the only-one panel", R::ReachableViaLocalAreaNetwork, true, true, true, OnlyOne},
      {"its own flag alone", R::ReachableViaLocalAreaNetwork, false, true, false, Nothing},
      {"downloaded", R::ReachableViaLocalAreaNetwork, false, false, true, Opens},
      {"downloaded, on mobile data: no warning", R::ReachableViaCarrierDataNetwork, false, false, true, Opens},
      {"not downloaded", R::ReachableViaLocalAreaNetwork, false, false, false, Confirmation},
      {"not downloaded, on mobile data", R::ReachableViaCarrierDataNetwork, false, false, false, Warning},
  };
  ModuleItemCorvel* item = Item("aerospace");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HideAllPanels();
    // All four inputs are written in every row, so nothing carries over from the row before, and
    // the flags stand in for a transfer that is not really running.
    Network::SetReachability(c.network);
    RM()->isDownloading = c.storeDownloading;
    item->isDownloading = c.itemDownloading;
    item->isDownloaded = c.downloaded;

    item->OnButtonClick(nullptr);

    EXPECT_EQ(Shown(ui->noConnectionErrorPanel.get()), c.outcome == NoConnection);
    EXPECT_EQ(Shown(ui->onlyOneErrorPanel.get()), c.outcome == OnlyOne);
    EXPECT_EQ(Shown(ui->networkPanel.get()), c.outcome == Warning);
    EXPECT_EQ(Shown(Confirm()), c.outcome == Confirmation);
    auto switches = Switches();
    // The count is asserted before the first element is read, and it also proves that the rows
    // ending in a panel or in nothing request no switch.
    ASSERT_EQ(switches.size(), c.outcome == Opens ? 1u : 0u);
    if (c.outcome == Opens) {
      EXPECT_EQ(switches[0]->assetBundleName, "aerospace");
      EXPECT_EQ(switches[0]->screenId, "Aerospace");
    }
    // A switch left behind would be counted in the next row, which expects zero or exactly one.
    DropSwitches();
  }
  RM()->isDownloading = false;
}

TEST_F(OverlayCatalogueTest, OnMobileDataTheWarningThenTheConfirmationThenProgressOnTheItemThenTheOverlay) {
  // The server holds back part of the listed file until the gate opens, which gives the test a
  // steady half-way state to look at.
  InitFromServer({"aerospace/blob.bin"});
  Network::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  Open();
  ModuleItemCorvel* item = Item("aerospace");

  // Cancel only hides the warning.
  Press(item->buttonObj.get());
  ASSERT_TRUE(Shown(ui->networkPanel.get()));
  Press(Warning()->cancelButton.get());
  EXPECT_FALSE(Shown(ui->networkPanel.get()));
  EXPECT_FALSE(Shown(Confirm()));

  Press(item->buttonObj.get());
  // Accepting the warning leads on to the confirmation and not straight to the transfer, so mobile
  // data takes two agreements.
  Press(Warning()->downloadButton.get());
  EXPECT_FALSE(Shown(ui->networkPanel.get()));
  ASSERT_TRUE(Shown(Confirm()));
  EXPECT_FALSE(RM()->isDownloading) << "only the confirmation starts the download";

  // The first report (nothing done) fills the mark; half the bytes leave it half full.
  engine::ui::Image* mark = Mark(item);
  // 0.3 is a marker that neither the first report (1.0) nor the half-way one (0.5) produces, so
  // the wait below ends at the first value written by the download.
  mark->SetFillAmount(0.3f);
  Confirm()->downloadButton->GetComponent<engine::ui::Button>()->Press();
  ASSERT_TRUE(StepUntil([&] { return mark->fillAmount() != 0.3f; }));
  EXPECT_EQ(mark->fillAmount(), 1.0f);
  EXPECT_TRUE(item->isDownloading);
  EXPECT_TRUE(RM()->isDownloading);
  EXPECT_FALSE(Shown(Confirm()));
  EXPECT_FALSE(Confirm()->onDowloadClick) << "the download action is spent";
  // The fill is the share still to come: nothing done gives 1.0, and half done gives 0.5.
  ASSERT_TRUE(StepUntil([&] { return mark->fillAmount() == 0.5f; }));
  EXPECT_FALSE(Shown(item->downloadIcon.get()));
  EXPECT_TRUE(Switches().empty());

  server->server.gate.Open();
  // The switch is the last step of a successful download, so the flags and marks below can be read
  // without further waiting.
  ASSERT_TRUE(StepUntil([&] { return !Switches().empty(); })) << LogText();
  EXPECT_FALSE(item->isDownloading);
  EXPECT_TRUE(item->isDownloaded);
  EXPECT_FALSE(Shown(item->progressMark.get()));
  EXPECT_TRUE(Shown(item->downloadedObj.get()));
  EXPECT_EQ(Switches()[0]->assetBundleName, "aerospace");
  EXPECT_EQ(Switches()[0]->screenId, "Aerospace");
}

TEST_F(OverlayCatalogueTest, AFailedDownloadIsLoggedAndTheItemOffersItAgain) {
  InitFromServer({"aerospace/blob.bin"}, storetest::Serve::Missing);
  Open();
  ModuleItemCorvel* item = Item("aerospace");
  item->OnButtonClick(nullptr);
  Confirm()->OnDownloadBtnClick(nullptr);
  // No frame has been stepped since the click, so the item is marked as downloading within the
  // call itself.
  EXPECT_TRUE(item->isDownloading);
  // The item and the store keep separate flags; both must be clear, or the second tap below would
  // end before the confirmation.
  ASSERT_TRUE(StepUntil([&] { return !item->isDownloading && !RM()->isDownloading; }));

  EXPECT_TRUE(LogContains("DownloadDependenciesAsync Error\n")) << LogText();
  EXPECT_TRUE(LogContains("404")) << LogText();
  EXPECT_FALSE(item->isDownloaded);
  EXPECT_TRUE(Shown(item->progressMark.get()));
  EXPECT_TRUE(Shown(item->downloadIcon.get()));
  EXPECT_FALSE(Shown(item->downloadedObj.get()));
  EXPECT_TRUE(Switches().empty());

  // The first confirmation used up its action, so this tap has to set a new one for the retry to
  // work.
  item->OnButtonClick(nullptr);
  EXPECT_TRUE(Shown(Confirm()));
  EXPECT_TRUE(Confirm()->onDowloadClick);
}

}  // namespace
