// The globe-model selection screen, loaded from its built-in scene: highlights, the
// confirmation dialog, the completion action, and the hand-over to the download screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ar/data/ARDataDownloaderUICorvel.h"
#include "ar/data/ARDataManagerCorvel.h"
#include "ar/data/SkuSelectionUICorvel.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/ar/data/DataTestSupport.h"

using engine::GameObject;
using engine::PlayerPrefs;
using globe::ARDataDownloaderUICorvel;
using globe::FromSourceCorvel;
using globe::SkuSelectionUICorvel;

namespace {

// Points the download screen at the fixture's own package service and counts how often the
// completion action runs. The address and the action are static members, so they are in place
// before Open loads the scene and no screen is needed to set them.
class SkuSelectionUICorvelTest : public datatest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    ARDataDownloaderUICorvel::ARDataServiceBaseUrl = service.BaseUrl();
    // Added once per test. A confirmation uses the action up and Cancel drops it, so the counter
    // goes no higher than 1 unless a test adds another action.
    SkuSelectionUICorvel::OnCompleted += [this] { ++completions; };
  }

  // Loads the screen and gives it one frame to start before the log and the canvas are looked at.
  // A test that wants a stored key writes it before this call, because the highlights are already
  // expected when it returns. The result is null when the canvas or its component is missing.
  SkuSelectionUICorvel* Open() {
    SkuSelectionUICorvel::ShowAdditive();
    StepFrames(1);
    EXPECT_EQ(CountLogOfType(engine::LogType::Error) + CountLogOfType(engine::LogType::Warning), 0) << LogText();
    GameObject* canvas = GameObject::Find("SkuSelectionCanvas");
    EXPECT_NE(canvas, nullptr);
    return canvas ? canvas->GetComponent<SkuSelectionUICorvel>() : nullptr;
  }
  // Every model button of the screen by key (list and primary), for the highlight checks.
  static std::vector<engine::ui::Button*> Buttons(const SkuSelectionUICorvel* s) {
    // A key can have a button in both rows and is then entered twice. That is why the highlight
    // checks expect {"GTD", "GTD"} for a primary key but a single "KM120", which is highlighted in
    // one row alone.
    std::vector<engine::ui::Button*> all;
    for (const auto* list : {&s->items, &s->primaryButtons})
      for (const auto& b : *list) all.push_back(b.get());
    return all;
  }
  // The names of the buttons whose highlight shows, in list-then-primary order.
  static std::vector<std::string> Highlighted(const SkuSelectionUICorvel* s) {
    std::vector<std::string> names;
    for (engine::ui::Button* b : Buttons(s))
      if (b->transform()->Find("Selected")->gameObject()->activeSelf()) names.push_back(b->gameObject()->name());
    return names;
  }
  // Taps a model button of the list (opening the manual panel first) or of the primary row.
  void TapModel(SkuSelectionUICorvel* s, const std::string& key, bool inList = false) {
    // The panel starts closed and may still be open from an earlier tap, so the opening button is
    // pressed only when it is needed.
    if (inList && !s->manualSelectionPanel->activeSelf()) Press(s->SelectEarthBtn.get());
    // The braces hold a single pointer, so the outer loop runs once, over the row that inList
    // picks. A key that exists in both rows is therefore tapped in exactly the row the test asked
    // for.
    for (const auto* list : {inList ? &s->items : &s->primaryButtons})
      for (const auto& b : *list)
        if (b->gameObject()->name() == key) {
          b->Press();  // a plain listener: no press animation
          return;
        }
    // Reached only when no name matched, since a match returns. The failure is not fatal, and the
    // test goes on with its next check.
    ADD_FAILURE() << "no button " << key;
  }

  datatest::PackageService service;
  // Runs of the completion action that SetUp registers.
  int completions = 0;
};

TEST_F(SkuSelectionUICorvelTest, TheSceneListsEveryModelAndHighlightsTheStoredKey) {
  PlayerPrefs::SetString("EARTHTYPE", "GlobeTarget02_OT");  // a data-set name: its short code shows
  SkuSelectionUICorvel* s = Open();
  ASSERT_NE(s, nullptr);
  // 66 buttons in the list and 6 in the primary row: the loop below checks all 72 for a known key
  // and a "Selected" child, which Highlighted uses without a null check.
  EXPECT_EQ(s->items.size(), 66u);
  EXPECT_EQ(s->primaryButtons.size(), 6u);
  for (engine::ui::Button* b : Buttons(s)) {
    EXPECT_TRUE(globe::ARDataManagerCorvel::IsKnownSKU(b->gameObject()->name())) << b->gameObject()->name();
    EXPECT_NE(b->transform()->Find("Selected"), nullptr) << b->gameObject()->name();
  }
  EXPECT_EQ(Highlighted(s), (std::vector<std::string>{"GTD", "GTD"}));
  // The stored text is kept as it was written; only the highlight is worked out through the short
  // code. The tap at the end of this test depends on that difference.
  EXPECT_EQ(s->selectedSku, "GlobeTarget02_OT");
  EXPECT_FALSE(s->ConfirmDialog->activeSelf());
  EXPECT_FALSE(s->manualSelectionPanel->activeSelf());

  // The comparison with the selected key is exact: "GTD" is not "GlobeTarget02_OT".
  TapModel(s, "GTD");
  EXPECT_TRUE(s->ConfirmDialog->activeSelf());
  // The tapped key waits here until the dialog is answered.
  EXPECT_EQ(s->toBeSelectedSKU, "GTD");
}

TEST_F(SkuSelectionUICorvelTest, TappingTheSelectedKeyDoesNothing) {
  PlayerPrefs::SetString("EARTHTYPE", "GTC");
  SkuSelectionUICorvel* s = Open();
  ASSERT_NE(s, nullptr);
  TapModel(s, "GTC");
  // The same key is tapped in the list as well, because its two buttons must both recognise the
  // selected key.
  TapModel(s, "GTC", /*inList=*/true);
  EXPECT_FALSE(s->ConfirmDialog->activeSelf());
  EXPECT_EQ(s->toBeSelectedSKU, "");
}

TEST_F(SkuSelectionUICorvelTest, ConfirmingABuiltInKeyStoresItAndCompletesOnce) {
  SkuSelectionUICorvel* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(Highlighted(s).empty()) << "nothing stored, nothing highlighted";
  TapModel(s, "GTE");
  // Storing, highlighting and completing all hang on this press; the tap before it only opened the
  // dialog.
  Press(s->Ok.get());
  EXPECT_FALSE(s->ConfirmDialog->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetString("EARTHTYPE"), "GTE");
  EXPECT_EQ(Highlighted(s), (std::vector<std::string>{"GTE", "GTE"}));
  EXPECT_EQ(completions, 1);

  // A second confirmation without a new action stores, but raises nothing.
  TapModel(s, "GTH");
  Press(s->Ok.get());
  EXPECT_EQ(PlayerPrefs::GetString("EARTHTYPE"), "GTH");
  EXPECT_EQ(completions, 1);
  // Neither GTE nor GTH needed a download, so both confirmations passed without that scene.
  EXPECT_EQ(LoadedCount("ARDataDownloader"), 0);
}

TEST_F(SkuSelectionUICorvelTest, CancelClearsTheCompletion) {
  SkuSelectionUICorvel* s = Open();
  ASSERT_NE(s, nullptr);
  TapModel(s, "GTG");
  // Cancel takes away the action from SetUp along with the dialog. The later confirmation of GTI
  // therefore stores its key and leaves the counter at 0.
  Press(s->Cancel.get());
  EXPECT_FALSE(s->ConfirmDialog->activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey("EARTHTYPE"));
  TapModel(s, "GTI");
  Press(s->Ok.get());
  EXPECT_EQ(PlayerPrefs::GetString("EARTHTYPE"), "GTI");
  EXPECT_EQ(completions, 0);
}

TEST_F(SkuSelectionUICorvelTest, AModelCodeWithoutDataOpensTheDownloadScreenFirst) {
  // The package has to be on the service before the download is started further down.
  service.Put("KM120", datatest::SamplePackage(512));
  // With this source the download screen leaves EARTHTYPE alone, so the "GTD" stored here can
  // still be read back after the download.
  SkuSelectionUICorvel::source = FromSourceCorvel::None;
  PlayerPrefs::SetString("EARTHTYPE", "GTD");
  SkuSelectionUICorvel* s = Open();
  ASSERT_NE(s, nullptr);
  TapModel(s, "KM120", /*inList=*/true);
  Press(s->Ok.get());
  // Fatal, because the steps below look up objects of the download scene and use them without a
  // null check.
  ASSERT_EQ(LoadedCount("ARDataDownloader"), 1);
  EXPECT_EQ(ARDataDownloaderUICorvel::SKU, "KM120");
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Highlighted(s), (std::vector<std::string>{"GTD", "GTD"})) << "not selected before the download";

  // The download screen gets a frame of its own before its buttons are pressed.
  StepFrames(1);
  auto* d = GameObject::Find("ARDataDownloaderCanvas")->GetComponent<ARDataDownloaderUICorvel>();
  Press(d->OkToDownload.get());
  // The download takes an unknown number of frames, so the test steps until the completed panel
  // shows instead of counting them.
  ASSERT_TRUE(StepUntil([&] { return d->CompletedPanel->activeSelf(); }));
  // Acknowledging the finished download is what makes KM120 the selected key and runs the
  // completion action; the confirmation dialog alone did neither.
  Press(d->OkToCompleted.get());
  EXPECT_EQ(Highlighted(s), std::vector<std::string>{"KM120"});
  EXPECT_EQ(s->selectedSku, "KM120");
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(PlayerPrefs::GetString("EARTHTYPE"), "GTD") << "source None: the download screen stores nothing";

  // Stored now: confirming it again needs no download.
  TapModel(s, "GTD");
  // GTD is confirmed in between because KM120 is the selected key by now, and tapping the selected
  // key opens no dialog.
  Press(s->Ok.get());
  TapModel(s, "KM120", true);
  Press(s->Ok.get());
  EXPECT_EQ(PlayerPrefs::GetString("EARTHTYPE"), "KM120");
  // One request in the whole test: the second confirmation of KM120 found its data stored and did
  // not ask the service again.
  EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(SkuSelectionUICorvelTest, CloseRunsTheOpenersActionAndTheManualPanelOpensAndCloses) {
  int closes = 0;
  // Static like the completion action, so it can be added before the screen exists.
  SkuSelectionUICorvel::OnClose += [&closes] { ++closes; };
  SkuSelectionUICorvel* s = Open();
  ASSERT_NE(s, nullptr);
  Press(s->Close.get());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(LoadedCount("SkuSelection"), 1) << "the screen does not close itself";
  Press(s->SelectEarthBtn.get());
  EXPECT_TRUE(s->manualSelectionPanel->activeSelf());
  Press(s->Back.get());
  EXPECT_FALSE(s->manualSelectionPanel->activeSelf());

  SkuSelectionUICorvel::DestoryUI();
  // A frame is stepped before the lookup, so the check does not depend on the canvas vanishing
  // inside the call.
  StepFrames(1);
  EXPECT_EQ(GameObject::Find("SkuSelectionCanvas"), nullptr);
}

}  // namespace
